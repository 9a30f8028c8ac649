#pragma once

#include "platform/events/EventDispatcher.h"

#include <QWidget>

namespace tarvello {

/// A widget that dispatches events, which bubble through the components around it, and that applies its changes in
/// one commit step: a setter stores its value, raises a flag and calls `invalidateProperties()`.
class Component : public QWidget, public EventDispatcher
{
public:
    explicit Component(QWidget* parent = nullptr);

    /// Asks for a commit step from the event loop. Any number of requests give one step; one made inside the step
    /// gives another.
    void invalidateProperties();

    /// Runs the commit step now, if one is due.
    void validateNow();

protected:
    virtual void commitProperties() {}

    /// Runs after another theme was applied. A component that reads the theme only while it paints needs nothing here.
    virtual void themeChanged() {}

    EventDispatcher* parentDispatcher() const override;
    bool event(QEvent* event) override;

private:
    bool m_commitDue = false;
};

} // namespace tarvello
