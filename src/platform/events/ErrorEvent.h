#pragma once

#include "platform/events/Event.h"

namespace tarvello {

/// A failure and its text. It does not bubble.
class ErrorEvent : public Event
{
public:
    ErrorEvent(const QString& type, QString text)
        : Event(type)
        , text(std::move(text))
    {
    }

    const QString text;
};

} // namespace tarvello
