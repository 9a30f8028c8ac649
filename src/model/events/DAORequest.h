#pragma once

#include "model/vo/BaseVO.h"

namespace tarvello {

/// Which request of a data-access object an event answers.
struct DAORequest
{
    enum Kind {
        None,
        Write,    ///< A create, an update or an erase.
        FetchAll, ///< `selectAll`.
        FetchBy   ///< A fetch by another record, such as `getAllByMeet`; that record is the `key`.
    };

    /// What of the record a write carries.
    enum Carries {
        Whole,   ///< The record as it stands, or its erasure.
        Status,  ///< Its status alone, worked out on the device from the records below it.
        Members, ///< A change of its members.
    };

    bool isFetch() const { return kind == FetchAll || kind == FetchBy; }

    Kind kind = None;
    Ref<BaseVO> key;
    int listGeneration = 0; ///< The owner's, when the fetch was asked for.
    bool ofCommand = false; ///< A write in a named transaction, whose command answers for its failure.
    Carries carries = Whole;

    /// The records of a write of their check-in flags alone, which may answer in the name of their owner.
    QList<Ref<BaseVO>> checkIns;

    /// The flag that the write carried for each of `checkIns`, in the same order: what the store holds once it has
    /// confirmed the write, although another tap may have changed the box since.
    QList<bool> checkInsSent;
};

} // namespace tarvello
