/*
 * Connects the life cycle of a screen to the hooks of its subclass and turns user actions into
 * AppEvents for listeners further up. At activation the subclass prepares itself before its new
 * mediator is announced; at deactivation the view itself is sent. The header buttons and the
 * application menu change nothing themselves, they only send events or open the menu.
 */
#include "views/classes/MediatedView.h"

#include "kit/dialogs/AlertPopUp.h"

namespace tarvello {

MediatedView::MediatedView(const QString& title)
    : View(title)
{
    // A pointer to a virtual member reaches the subclass's override when the event arrives. A
    // direct call from this constructor would not.
    addEventListener(ADDED_TO_STAGE, this, &MediatedView::addedToStageComplete);
    addEventListener(CREATION_COMPLETE, this, &MediatedView::creationCompleted);
    addEventListener(REMOVING, this, &MediatedView::removing);
    addEventListener(VIEW_ACTIVATE, this, [this] {
        activated();
        sendEvent(AppEvent::VIEW_ACTIVATED, {}, mediator());
    });
    addEventListener(VIEW_DEACTIVATE, this,
                     [this] { sendEvent(AppEvent::VIEW_DEACTIVATED, {}, static_cast<View*>(this)); });
}

void MediatedView::sendEvent(const QString& type, const QString& action, const Payload& data, const Payload& related,
                             const Ref<BaseVO>& owner)
{
    // The event is a temporary that ends with this call, so a listener that acts later needs its
    // own copy.
    dispatchEvent(AppEvent(type, action, data, related, owner));
}

AlertPopUp* MediatedView::confirm(const QString& title, const QString& message, const std::function<void()>& confirmed)
{
    auto* alert = new AlertPopUp(title, message);
    // The answer comes after this method has returned. The caller gets the alert so that it can
    // still add options or a CLOSE listener.
    alert->onCommit(this, confirmed);
    alert->open(this);
    return alert;
}

Button* MediatedView::addBackButton()
{
    auto* button = addTo<Button>(navigationContent(), "btnBack", Button::Kind::HeaderIcon, "Back", "arrow_back");
    // Going back is addressed to the navigator, unlike Cancel and Discard, which go through
    // request() to the screen's own mediator.
    button->addEventListener(Button::CLICK, this,
                             [this] { sendEvent(AppEvent::VIEW_NAVIGATOR_TYPE, AppEvent::POP_VIEW); });
    return button;
}

Button* MediatedView::addCancelButton()
{
    auto* button = addTo<Button>(navigationContent(), "btnCancel", Button::Kind::HeaderText, "Cancel");
    button->addEventListener(Button::CLICK, this, [this] { request(AppEvent::CANCEL_SELECT); });
    return button;
}

Button* MediatedView::addDiscardButton()
{
    auto* button = addTo<Button>(navigationContent(), "btnDiscard", Button::Kind::HeaderText, "Discard");
    button->addEventListener(Button::CLICK, this, [this] { request(AppEvent::DISCARD_DETAIL); });
    return button;
}

Button* MediatedView::addMenuButton()
{
    auto* button = addTo<Button>(navigationContent(), "menuButton", Button::Kind::HeaderIcon, "Menu", "menu");
    button->addEventListener(Button::CLICK, this, [this, button] { openMenu(button); });
    return button;
}

void MediatedView::addApplicationMenu()
{
    // The outer function runs now and the inner one when the item is chosen, so the type is
    // captured by value; a reference would outlive its argument.
    const auto sending = [this](const QString& type) { return [this, type] { sendEvent(type); }; };
    // This replaces the items set so far, so a screen adds its own after this call.
    viewMenuItems = {{"Home", "home", sending(AppEvent::SHOW_HOME)},
                     {"Options", "settings", sending(AppEvent::SHOW_OPTIONS)},
                     {"Login", "login", sending(AppEvent::SHOW_LOGIN)},
                     {"Logout", "logout", sending(AppEvent::LOGOUT)}};
}

} // namespace tarvello
