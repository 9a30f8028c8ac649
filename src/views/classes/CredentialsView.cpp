/*
 * Gives its subclasses a form of limited width, reports messages in it and empties it on
 * `VIEW_DEACTIVATE`, which a change of tabs also sends. A subclass adds its fields to `form()` and
 * then calls `addFooter`, which creates the message line that `setMessage` and `clear` write to.
 */
#include "views/classes/CredentialsView.h"

namespace tarvello {

CredentialsView::CredentialsView(const QString& title)
    : MediatedView(title)
    , m_form(addTo<ScrollPane>(content(), "vgLogin"))
{
    m_form->setMaximumContentWidth(Metrics::FORM_WIDTH);
    addEventListener(VIEW_DEACTIVATE, this, &CredentialsView::clear);
}

void CredentialsView::setMessage(const QString& text, Label::Ink ink)
{
    loginmsg->setText(text);
    loginmsg->setInk(ink);
}

void CredentialsView::showRejection(const QString& what, const Notification& rejection)
{
    // A text "Unknown user" of type "E1" reads "Login Rejected - Unknown user:E1"; a body that is
    // not a string leaves the text empty.
    setMessage(what + " Rejected - " + rejection.body.value<QString>().value_or("") + ':' + rejection.type);
}

void CredentialsView::addFooter()
{
    auto* btnCancel = m_form->add<Button>("btnCancel", Button::Kind::Plain, "Cancel");
    btnCancel->addEventListener(Button::CLICK, this, [this] { request(AppEvent::CANCEL); });
    loginmsg = m_form->add<Label>("loginmsg");
    loginmsg->setWordWrap(true);
}

void CredentialsView::clear()
{
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* input = dynamic_cast<TextInput*>(child))
            input->setText({});
    }
    setMessage({});
}

} // namespace tarvello
