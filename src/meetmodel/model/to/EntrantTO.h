#pragma once

#include "model/to/BaseTO.h"

#include <QStringList>

namespace tarvello {

struct EntrantTO : BaseTO
{
    static constexpr auto NAME = "Entrant"_L1;

    OptionalText meetEvent_uid;
    OptionalText club_uid;
    QString teamName;
    int ranking = 0;
    int score = 0;
    int draw = 0;
    bool checkedIn = false;
    QStringList members; ///< The uids of the meet competitors, in member order.
};

} // namespace tarvello
