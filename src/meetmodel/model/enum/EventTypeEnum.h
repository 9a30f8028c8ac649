#pragma once

#include "enum/Enum.h"

namespace tarvello {

/// Who enters an event: single competitors, teams or relay teams.
class EventTypeEnum : public Enum
{
public:
    static constexpr auto NAME = "EventTypeEnum"_L1;
    static const EventTypeEnum NONE, INDIVIDUAL, TEAM, RELAY;

    static QList<EventTypeEnum> list() { return {INDIVIDUAL, TEAM, RELAY}; }
    static QList<EventTypeEnum> comboList() { return QList{NONE} + list(); }

    /// Goes by the first letter, so that it also reads the free text of an import file.
    static EventTypeEnum getNameEnum(const OptionalText& name)
    {
        for (const EventTypeEnum& type : list()) {
            if (name && name->startsWith(type.name().front(), Qt::CaseInsensitive))
                return type;
        }
        return INDIVIDUAL;
    }

private:
    using Enum::Enum;
};

inline constexpr EventTypeEnum EventTypeEnum::NONE{NAME, "None", "Select Event Type..."};
inline constexpr EventTypeEnum EventTypeEnum::INDIVIDUAL{NAME, "Individual", "Individual Event"};
inline constexpr EventTypeEnum EventTypeEnum::TEAM{NAME, "Team", "Team Event"};
inline constexpr EventTypeEnum EventTypeEnum::RELAY{NAME, "Relay", "Relay Event"};

} // namespace tarvello
