#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/TextInput.h"
#include "views/classes/MediatedView.h"

namespace tarvello {

/// What the login and registration screens share: a narrow form that ends in a cancel button and a message line, and
/// that is emptied when it leaves the screen, so that the next person at the device finds no password in it.
class CredentialsView : public MediatedView
{
public:
    explicit CredentialsView(const QString& title);

    void setMessage(const QString& text, Label::Ink ink = &Theme::danger);

    /// Shows the code and the text of a "notifyloginreject"; `what` is "Login" or "Registration".
    void showRejection(const QString& what, const Notification& rejection);

protected:
    ScrollPane* form() const { return m_form; }
    void addFooter();
    virtual void clear();

private:
    ScrollPane* m_form;
    Label* loginmsg = nullptr;
};

} // namespace tarvello
