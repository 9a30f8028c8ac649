#pragma once

#include "platform/base/Text.h"

namespace tarvello {

class EventDispatcher;

/// Something that happened, named by its `type`. Subclasses add what the listeners need to know.
class Event
{
public:
    enum Reach { Local, Bubbles };

    explicit Event(QString type, Reach reach = Local)
        : m_type(std::move(type))
        , m_reach(reach)
    {
    }
    virtual ~Event() = default;

    const QString& type() const { return m_type; }

    /// The dispatcher on which the event was raised.
    EventDispatcher* target() const { return m_target; }

    /// Keeps a bubbling event from climbing further. The present dispatcher's other listeners still hear it.
    void stopPropagation() { m_reach = Local; }

    /// Asks the sender not to do what it would do next.
    void preventDefault() { m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    friend class EventDispatcher;

    QString m_type;
    Reach m_reach;
    EventDispatcher* m_target = nullptr;
    bool m_defaultPrevented = false;
};

} // namespace tarvello
