#pragma once

#include "platform/events/EventDispatcher.h"

namespace tarvello {

/// The application-wide announcement that closes every open row menu.
class ScrollingEvent : public Event
{
public:
    static constexpr auto SCROLLING_STARTED = "scrollingStarted"_L1;

    /// Where the announcement is heard.
    static EventDispatcher& runtime()
    {
        static EventDispatcher dispatcher;
        return dispatcher;
    }

    static void announce() { runtime().dispatchEvent(ScrollingEvent()); }

    ScrollingEvent()
        : Event(SCROLLING_STARTED, Bubbles)
    {
    }
};

} // namespace tarvello
