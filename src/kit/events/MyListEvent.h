#pragma once

#include "platform/events/Event.h"

namespace tarvello {

/// A list was pulled down and let go. It bubbles.
class MyListEvent : public Event
{
public:
    static constexpr auto DO_REFRESH = "doRefresh"_L1;

    MyListEvent()
        : Event(DO_REFRESH, Bubbles)
    {
    }
};

} // namespace tarvello
