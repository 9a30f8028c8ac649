#pragma once

#include "platform/events/Event.h"

namespace tarvello {

/// What a form row sends. It bubbles and carries only its type: a handler reads the new value from the row.
class DataItemEvent : public Event
{
public:
    static constexpr auto DATA_CHANGE = "dataChange"_L1;
    static constexpr auto DATA_EDIT = "edit"_L1;
    static constexpr auto DATA_EDIT_COMPLETE = "editComplete"_L1;
    static constexpr auto DATA_ADD_ACTION = "dataAddAction"_L1;
    static constexpr auto DATA_REM_ACTION = "dataRemAction"_L1;

    explicit DataItemEvent(const QString& type)
        : Event(type, Bubbles)
    {
    }
};

} // namespace tarvello
