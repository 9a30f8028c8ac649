/*
 * Defines the event formats, with a placeholder entry for selection lists and a lookup by name.
 */
#pragma once

#include "enum/Enum.h"

namespace tarvello {

/// How an event's rounds are laid out. Each format has its `MeetEventFormatManager`.
class EventFormatEnum : public Enum
{
public:
    static constexpr auto NAME = "EventFormatEnum"_L1;
    static const EventFormatEnum NONE, HEATTOFINAL, ROUNDROBIN, GRADEDROUNDS;

    // Leaves out `NONE`, so a lookup by name cannot return it.
    static QList<EventFormatEnum> list() { return {HEATTOFINAL, ROUNDROBIN, GRADEDROUNDS}; }
    static QList<EventFormatEnum> comboList() { return QList{NONE} + list(); }
    static EventFormatEnum getNameEnum(const OptionalText& name)
    {
        // Case is ignored, so "roundrobin" finds `ROUNDROBIN`, while a missing name or "None"
        // falls back to `HEATTOFINAL`.
        return findByName(list(), name.value_or(""), HEATTOFINAL, Qt::CaseInsensitive);
    }

private:
    using Enum::Enum;
};

// Defined after the class, because its type is incomplete inside its own body.
inline constexpr EventFormatEnum EventFormatEnum::NONE{NAME, "None", "Select Event Format..."};
inline constexpr EventFormatEnum EventFormatEnum::HEATTOFINAL{NAME, "HeatToFinal", "Heats to Finals"};
inline constexpr EventFormatEnum EventFormatEnum::ROUNDROBIN{NAME, "RoundRobin", "Round Robin with Finals"};
inline constexpr EventFormatEnum EventFormatEnum::GRADEDROUNDS{NAME, "GradedRounds", "Graded Rounds"};

} // namespace tarvello
