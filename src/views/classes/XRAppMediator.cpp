/*
 * Ties a mediator to its screen and carries out the requests that need no knowledge of the
 * screen's class. Registration adds a listener for the screen's events, each of which goes to the
 * virtual `handleViewEvent`, and removal takes the listeners away and lets go of the screen.
 */
#include "views/classes/XRAppMediator.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "platform/ui/ViewNavigator.h"

namespace tarvello {

XRAppMediator::XRAppMediator(MediatedView& screen)
    : Mediator(screen.name())
    , m_screen(&screen)
{
}

void XRAppMediator::onRegister()
{
    listenTo(AppEvent::VIEW_TYPE);
}

void XRAppMediator::onRemove()
{
    // The pointer is null if the screen was destroyed first.
    if (m_screen)
        m_screen->removeEventListeners(this);
    m_screen.clear();
}

void XRAppMediator::handleViewEvent(const AppEvent& event)
{
    if (event.action == AppEvent::CANCEL_SELECT)
        screen().navigator()->popView();
    else if (event.action == AppEvent::SHOW_MESSAGE)
        showError(messageOf(*required(event.related.value<Error>(), "The message")));
}

void XRAppMediator::listenTo(const QString& type)
{
    screen().addEventListener<AppEvent>(type, this, [this](const AppEvent& event) {
        // Errors stop here and become a notification, so none escapes into the screen's event
        // dispatch.
        try {
            handleViewEvent(event);
        } catch (const std::exception& error) {
            showError(mediatorName() + "Mediator.handleViewEvent exception caught on action " + event.action + " - "
                      + messageOf(error));
        }
    });
}

void XRAppMediator::showError(const QString& message) const
{
    sendNotification(AppNotifications::APP_ERROR, {}, message);
}

} // namespace tarvello
