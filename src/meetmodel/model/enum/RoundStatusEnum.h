/*
 * Defines the statuses of a round as constants with a stored name, a display text, two equal
 * hexadecimal values and a closing number. The real statuses are in list(), while comboList() adds
 * LOAD in front. A lookup by name returns an optional, which the caller must check.
 */
#pragma once

#include "enum/StatusEnum.h"

namespace tarvello {

/// A round's status, derived from its races.
class RoundStatusEnum : public StatusEnum
{
public:
    static constexpr auto NAME = "RoundStatusEnum"_L1;
    static const RoundStatusEnum LOAD, HOLD, PENDING, OPEN, MARSHALLING, READY, RUNNING, COMPLETED;

    // OPEN (3) stands before PENDING (2) and HOLD (1) comes last, so a position in this list is
    // not the closing number.
    static QList<RoundStatusEnum> list() { return {OPEN, PENDING, MARSHALLING, READY, RUNNING, COMPLETED, HOLD}; }
    static QList<RoundStatusEnum> comboList() { return QList{LOAD} + list(); }
    static std::optional<RoundStatusEnum> getNameEnum(const OptionalText& name) { return findStatus(name, OPEN); }

private:
    using StatusEnum::StatusEnum;
};

inline constexpr RoundStatusEnum RoundStatusEnum::LOAD{NAME, "Load", "Loading...", 0xFEAFB1, 0xFEAFB1, 0};
inline constexpr RoundStatusEnum RoundStatusEnum::HOLD{NAME, "Hold", "Round Held", 0xFEAFB1, 0xFEAFB1, 1};
inline constexpr RoundStatusEnum RoundStatusEnum::PENDING{NAME, "Pending", "Pending", 0xFFE0C1, 0xFFE0C1, 2};
inline constexpr RoundStatusEnum RoundStatusEnum::OPEN{NAME, "Open", "Open", 0xCEFFFF, 0xCEFFFF, 3};
inline constexpr RoundStatusEnum RoundStatusEnum::MARSHALLING{NAME,     "Marshalling", "Marshalling",
                                                              0xFFFFDF, 0xFFFFDF,      4};
inline constexpr RoundStatusEnum RoundStatusEnum::READY{NAME, "Ready", "Ready", 0xE8FFDD, 0xE8FFDD, 5};
inline constexpr RoundStatusEnum RoundStatusEnum::RUNNING{NAME, "Running", "Round In Progress", 0x54A8FC, 0x54A8FC, 6};
// The stored name is "Complete", not the "Completed" of RaceStatusEnum, so names cannot be carried
// over between the two.
inline constexpr RoundStatusEnum RoundStatusEnum::COMPLETED{NAME, "Complete", "Round Completed", 0xD0D0E8, 0xD0D0E8, 7};

} // namespace tarvello
