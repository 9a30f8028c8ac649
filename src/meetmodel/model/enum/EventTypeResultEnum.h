/*
 * Defines the ways of scoring as constants that pair a stored name with the text shown for it.
 * Reading a name yields a value even when there is no name, with PLACING given as the default.
 */
#pragma once

#include "enum/Enum.h"

namespace tarvello {

/// How an event's races are scored.
class EventTypeResultEnum : public Enum
{
public:
    static constexpr auto NAME = "EventTypeResultEnum"_L1;
    static const EventTypeResultEnum NONE, PLACING, POINTS, ELIMINATION;

    static QList<EventTypeResultEnum> list() { return {PLACING, POINTS, ELIMINATION}; }
    // Puts the prompt first; getNameEnum() searches list() and so does not look for "None".
    static QList<EventTypeResultEnum> comboList() { return QList{NONE} + list(); }
    static EventTypeResultEnum getNameEnum(const OptionalText& name)
    {
        return findByName(list(), name.value_or(""), PLACING);
    }

private:
    using Enum::Enum;
};

inline constexpr EventTypeResultEnum EventTypeResultEnum::NONE{NAME, "None", "Select Event Type Result..."};
inline constexpr EventTypeResultEnum EventTypeResultEnum::PLACING{NAME, "Placing", "Placing"};
inline constexpr EventTypeResultEnum EventTypeResultEnum::POINTS{NAME, "Points", "Points"};
inline constexpr EventTypeResultEnum EventTypeResultEnum::ELIMINATION{NAME, "Elimination", "Elimination"};

} // namespace tarvello
