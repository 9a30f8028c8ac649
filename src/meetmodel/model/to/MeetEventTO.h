/*
 * Carries an event's row: its settings, its links by uid and the sync dates of its lists. Numbers
 * start at 0 and flags at false, while enums and dates start empty, so that a missing one can be
 * told from a set one.
 */
#pragma once

#include "enum/GenderEnum.h"
#include "meetmodel/model/enum/EventFormatEnum.h"
#include "meetmodel/model/enum/EventTypeEnum.h"
#include "meetmodel/model/enum/EventTypeResultEnum.h"
#include "meetmodel/model/enum/MeetEventStatusEnum.h"
#include "model/to/BaseTO.h"

namespace tarvello {

struct MeetEventTO : BaseTO
{
    static constexpr auto NAME = "MeetEventTO"_L1;

    OptionalText meet_uid;
    OptionalText alleyType_uid;
    QString eventName;
    int eventNumber = 0;
    QString category;
    int preferredStarters = 0;
    int maxStarters = 0;
    int teamSize = 0;
    std::optional<MeetEventStatusEnum> status;
    std::optional<GenderEnum> gender;
    std::optional<EventTypeEnum> type;
    std::optional<EventTypeResultEnum> typeResult;
    std::optional<EventFormatEnum> format;
    bool harshCuts = false;
    int toAdvance = 0;
    int numberOfRounds = 0;
    bool preDrawAllowed = false;
    std::optional<Instant> entrantsSyncDate;
    std::optional<Instant> roundsSyncDate;
    // Results and races are fetched for a whole event or for one round, so RoundTO has these two
    // dates as well.
    std::optional<Instant> resultsSyncDate;
    std::optional<Instant> racesSyncDate;
};

} // namespace tarvello
