#pragma once

#include "platform/events/EventDispatcher.h"

namespace tarvello {

/// A report of a native extension: `code` says what kind, and `level` holds its text.
class StatusEvent : public Event
{
public:
    static constexpr auto STATUS = "status"_L1;

    StatusEvent(QString code, QString level)
        : Event(STATUS)
        , code(std::move(code))
        , level(std::move(level))
    {
    }

    QString code;
    QString level;
};

/// An open native extension. It takes named calls and dispatches `StatusEvent`s.
class ExtensionContext : public EventDispatcher
{
public:
    /// Most calls have no result. A failure raises an `Error`.
    virtual OptionalText call(const QString& name) = 0;
};

} // namespace tarvello
