/*
 * Defines the statuses of a race as constants with a stored name, a longer display text, two
 * hexadecimal values and a closing number. Stored names and texts differ, as in "Started" and
 * "Race In Progress", so the one cannot be used to look up the other. LOAD is offered by
 * comboList() alone.
 */
#pragma once

#include "enum/StatusEnum.h"

namespace tarvello {

/// A race's status, derived from its starters and times. Stores hold "Completed" here and "Complete" elsewhere.
class RaceStatusEnum : public StatusEnum
{
public:
    static constexpr auto NAME = "RaceStatusEnum"_L1;
    static const RaceStatusEnum LOAD, HOLD, PENDING, READY, STARTED, FINISHED, COMPLETED;

    static QList<RaceStatusEnum> list() { return {PENDING, READY, STARTED, FINISHED, COMPLETED, HOLD}; }
    static QList<RaceStatusEnum> comboList() { return QList{LOAD} + list(); }
    // Passes PENDING where the other status enums pass OPEN, since a race has no OPEN status.
    static std::optional<RaceStatusEnum> getNameEnum(const OptionalText& name) { return findStatus(name, PENDING); }

private:
    using StatusEnum::StatusEnum;
};

// In this enum both hexadecimal values of a constant are the same.
inline constexpr RaceStatusEnum RaceStatusEnum::LOAD{NAME, "Load", "Loading...", 0xFEAFB1, 0xFEAFB1, 0};
inline constexpr RaceStatusEnum RaceStatusEnum::HOLD{NAME, "Hold", "Race On Hold", 0xFEAFB1, 0xFEAFB1, 1};
inline constexpr RaceStatusEnum RaceStatusEnum::PENDING{NAME, "Pending", "Pending", 0xFFE0C1, 0xFFE0C1, 2};
inline constexpr RaceStatusEnum RaceStatusEnum::READY{NAME, "Ready", "Ready", 0xE8FFDD, 0xE8FFDD, 3};
inline constexpr RaceStatusEnum RaceStatusEnum::STARTED{NAME, "Started", "Race In Progress", 0x54A8FC, 0x54A8FC, 4};
inline constexpr RaceStatusEnum RaceStatusEnum::FINISHED{NAME, "Finished", "Race Finished", 0xCEFFFF, 0xCEFFFF, 5};
inline constexpr RaceStatusEnum RaceStatusEnum::COMPLETED{NAME, "Completed", "Race Completed", 0xD0D0E8, 0xD0D0E8, 6};

} // namespace tarvello
