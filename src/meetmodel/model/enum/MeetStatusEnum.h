/*
 * Defines the statuses of a meet in the same form as the other status enums: stored name, display
 * text, two hexadecimal values and a closing number. LOAD is kept out of list() and appears only
 * in comboList(). Looking up a name gives an optional, so a caller must be ready for none.
 */
#pragma once

#include "enum/StatusEnum.h"

namespace tarvello {

/// A meet's status, derived from its events. Only `LOCKED` is set by a user.
class MeetStatusEnum : public StatusEnum
{
public:
    static constexpr auto NAME = "MeetStatusEnum"_L1;
    static const MeetStatusEnum LOAD, CONFIGURE, CLOSED, OPEN, READY, RUNNING, COMPLETED, LOCKED;

    // Here the order does follow the closing numbers, from CONFIGURE (1) to LOCKED (7).
    static QList<MeetStatusEnum> list() { return {CONFIGURE, CLOSED, OPEN, READY, RUNNING, COMPLETED, LOCKED}; }
    static QList<MeetStatusEnum> comboList() { return QList{LOAD} + list(); }
    static std::optional<MeetStatusEnum> getNameEnum(const OptionalText& name) { return findStatus(name, OPEN); }

private:
    using StatusEnum::StatusEnum;
};

inline constexpr MeetStatusEnum MeetStatusEnum::LOAD{NAME, "Load", "Loading...", 0xFEAFB1, 0xFC0A10, 0};
inline constexpr MeetStatusEnum MeetStatusEnum::CONFIGURE{NAME, "Configure", "Configure", 0xFFFFBB, 0xFFFF04, 1};
inline constexpr MeetStatusEnum MeetStatusEnum::CLOSED{NAME, "Closed", "Closed", 0xF2C695, 0xE3851C, 2};
inline constexpr MeetStatusEnum MeetStatusEnum::OPEN{NAME, "Open", "Open", 0xDDFECF, 0x57FA12, 3};
inline constexpr MeetStatusEnum MeetStatusEnum::READY{NAME, "Ready", "Ready", 0xCEFFFF, 0x00FFFF, 4};
inline constexpr MeetStatusEnum MeetStatusEnum::RUNNING{NAME, "Running", "Running", 0xB7D6EE, 0x318ACC, 5};
inline constexpr MeetStatusEnum MeetStatusEnum::COMPLETED{NAME, "Complete", "Completed", 0xD0D0E8, 0x6060B0, 6};
// Both hexadecimal values equal those of COMPLETED, so only the name, text and number tell the two
// apart.
inline constexpr MeetStatusEnum MeetStatusEnum::LOCKED{NAME, "Locked", "Locked", 0xD0D0E8, 0x6060B0, 7};

} // namespace tarvello
