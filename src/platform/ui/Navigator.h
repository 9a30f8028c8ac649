#pragma once

#include "platform/ui/Component.h"

namespace tarvello {

class View;

/// What a screen stack and a tab set share: each is active exactly while the screen or the tab that holds it is. One
/// that nothing holds becomes active once it is shown.
class Navigator : public Component
{
public:
    /// Bubbles when a stack's label, its top screen or that screen's wish for a tab bar changes.
    static constexpr auto NAVIGATOR_CHANGE = "navigatorChange"_L1;

    using Component::Component;

    bool isActive() const { return m_active; }

    /// For whatever holds the navigator, outside the handlers of its screens.
    void setActive(bool active);

    /// The screen on show; none until the navigator has been active.
    virtual View* activeView() const = 0;

    /// The nearest screen or navigator around this one, if any.
    QWidget* holder() const;

protected:
    /// Brings the screens in line with `isActive()`.
    virtual void activeChanged() = 0;

    void showEvent(QShowEvent* event) override;

private:
    bool m_active = false;
};

} // namespace tarvello
