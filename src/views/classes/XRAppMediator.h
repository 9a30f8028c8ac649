#pragma once

#include "platform/mvc/Facade.h"
#include "views/classes/MediatedView.h"

#include <QPointer>

namespace tarvello {

/// The base of every screen's mediator. It is registered under its screen's name and carries out the screen's requests.
class XRAppMediator : public Mediator
{
public:
    explicit XRAppMediator(MediatedView& screen);

    void onRegister() override;
    void onRemove() override;

protected:
    /// A subclass handles its own actions and then calls the base, which ignores those it does not know. An error
    /// raised here is shown to the user.
    virtual void handleViewEvent(const AppEvent& event);

    /// Also hands the screen's events of `type` to `handleViewEvent`.
    void listenTo(const QString& type);

    void showError(const QString& message) const;

    /// Raises an `Error` once the mediator has been removed.
    MediatedView& screen() const { return *required(m_screen, "The screen"); }
    bool hasScreen() const { return m_screen; }

private:
    QPointer<MediatedView> m_screen;
};

/// A mediator that knows the class of its screen.
template <class Screen, class Base = XRAppMediator>
class MediatorOf : public Base
{
public:
    template <class... Args>
    explicit MediatorOf(Screen& screen, Args&&... args)
        : Base(screen, std::forward<Args>(args)...)
    {
    }

protected:
    Screen& view() const { return static_cast<Screen&>(this->screen()); }

    template <class P>
    P& proxy() const
    {
        return this->facade().template proxy<P>();
    }
};

} // namespace tarvello
