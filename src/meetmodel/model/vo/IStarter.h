#pragma once

#include "platform/base/Text.h"

namespace tarvello {

/// What a list of starters shows and sorts by. Such a list mixes results with entrants that have none yet.
class IStarter
{
public:
    /// Stands in for a text whose record has not arrived.
    static constexpr auto LOADING = "loading...."_L1;

    virtual ~IStarter() = default;

    virtual QString entrantName() const = 0;

    /// The club of an individual, or the last names of a team's members.
    virtual QString entrantDesc() const = 0;
    virtual QString clubName() const = 0;

    // An entrant is in no round, race or lane.
    virtual int roundSeq() const { return 0; }
    virtual int raceSeq() const { return 0; }
    virtual QString alleyDesc() const { return {}; }
};

} // namespace tarvello
