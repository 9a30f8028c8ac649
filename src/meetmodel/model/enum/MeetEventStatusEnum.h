/*
 * Defines the statuses of an event, each with a stored name, a display text, two hexadecimal
 * values and a closing number. list() holds the real statuses, and comboList() puts LOAD before
 * them. A name is looked up through findStatus(), whose result may be empty, so callers have to
 * deal with that.
 */
#pragma once

#include "enum/StatusEnum.h"

namespace tarvello {

/// An event's status, derived from its entrants and rounds.
class MeetEventStatusEnum : public StatusEnum
{
public:
    static constexpr auto NAME = "MeetEventStatusEnum"_L1;
    static const MeetEventStatusEnum LOAD, HOLD, READY, MARSHALLING, RUNNING, OPEN, COMPLETED;

    // This order is its own and does not follow the closing numbers: MARSHALLING (3) comes first
    // and HOLD (1) last.
    static QList<MeetEventStatusEnum> list() { return {MARSHALLING, OPEN, READY, RUNNING, COMPLETED, HOLD}; }
    static QList<MeetEventStatusEnum> comboList() { return QList{LOAD} + list(); }
    static std::optional<MeetEventStatusEnum> getNameEnum(const OptionalText& name) { return findStatus(name, OPEN); }

private:
    using StatusEnum::StatusEnum;
};

inline constexpr MeetEventStatusEnum MeetEventStatusEnum::LOAD{NAME, "Load", "Loading...", 0xFEAFB1, 0xFD3E43, 0};
inline constexpr MeetEventStatusEnum MeetEventStatusEnum::HOLD{NAME, "Hold", "On Hold", 0xFEAFB1, 0xFD3E43, 1};
inline constexpr MeetEventStatusEnum MeetEventStatusEnum::READY{NAME, "Ready", "Ready", 0xE8FFDD, 0x5FFF11, 2};
// The stored name is "Marshal", while RoundStatusEnum stores "Marshalling" for its own constant.
inline constexpr MeetEventStatusEnum MeetEventStatusEnum::MARSHALLING{NAME,     "Marshal", "Marshalling",
                                                                      0xFFFFDF, 0xFFFF66,  3};
inline constexpr MeetEventStatusEnum MeetEventStatusEnum::RUNNING{NAME, "Running", "Running", 0x54A8FC, 0x036CD6, 4};
inline constexpr MeetEventStatusEnum MeetEventStatusEnum::OPEN{NAME, "Open", "Open", 0xCEFFFF, 0x40FFFF, 5};
inline constexpr MeetEventStatusEnum MeetEventStatusEnum::COMPLETED{NAME,     "Complete", "Completed",
                                                                    0xD0D0E8, 0x6464B3,   6};

} // namespace tarvello
