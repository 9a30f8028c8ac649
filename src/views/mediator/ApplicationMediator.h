#pragma once

#include "kit/containers/VRXTabbedViewNavigator.h"
#include "platform/mvc/Mediator.h"
#include "views/event/AppEvent.h"

#include <QSet>

namespace tarvello {

/// The mediator of the three top-level tabs. It keeps the facade's mediators in step with the screens on show, logs the
/// last user in again, switches tabs, serves the options stack and shows every error meant for the user.
class ApplicationMediator : public Mediator
{
public:
    static constexpr auto NAME = "ApplicationMediator"_L1;

    enum Tab { HOME, OPTIONS, LOGIN };

    explicit ApplicationMediator(VRXTabbedViewNavigator& tabs);

    void onRegister() override;
    void onRemove() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const Notification& notification) override;

private:
    enum class PendingLogin { None, AtStart, Retry };

    void followScreens();
    void followMenu();
    void handleAppEvent(const AppEvent& event);
    void showTab(Tab tab);
    void askBeforeLosingWork(const std::function<void()>& proceed);
    bool holdsUnsavedWork() const;
    void logInAgain(PendingLogin occasion);
    void goHome();
    void showError(const QString& message);

    VRXTabbedViewNavigator& m_tabs;
    PendingLogin m_pendingLogin = PendingLogin::None;
    QSet<QString> m_errorsOnShow;
};

} // namespace tarvello
