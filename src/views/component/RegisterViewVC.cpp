/*
 * Builds the registration form and checks it on the spot before any account is asked for. The
 * button and the Enter key in each of the four fields lead to submit(), which either shows one
 * message and stops or sends AppEvent::REGISTER.
 */
#include "views/component/RegisterViewVC.h"

#include "views/mediator/RegisterViewMediator.h"

namespace tarvello {

RegisterViewVC::RegisterViewVC()
    : CredentialsView("Register")
    , tiUser(form()->add<TextInput>("tiUser", "User name", "person"))
    , tiEmail(form()->add<TextInput>("tiEmail", "E-mail address", "mail"))
    , tiPassword(form()->add<TextInput>("tiPassword", "Password", "lock"))
    , tiConfirmedPassword(form()->add<TextInput>("tiConfirmedPassword", "Password again", "lock"))
{
    tiEmail->setSoftKeyboardType("email");
    tiPassword->setDisplayAsPassword(true);
    tiConfirmedPassword->setDisplayAsPassword(true);

    auto* btnRegister = form()->add<Button>("btnRegister", Button::Kind::Filled, "Register");
    addFooter();
    btnRegister->addEventListener(Button::CLICK, this, &RegisterViewVC::submit);
    for (TextInput* input : {tiUser, tiEmail, tiPassword, tiConfirmedPassword})
        input->addEventListener(TextInput::ENTER, this, &RegisterViewVC::submit);
}

Ref<Mediator> RegisterViewVC::mediator()
{
    return std::make_shared<RegisterViewMediator>(*this);
}

void RegisterViewVC::submit()
{
    // The tests run in order and the first failure wins, so a blank form reports only the missing
    // user name. Nothing is requested until all of them pass.
    if (user().isEmpty()) {
        setMessage("Username is required");
    } else if (email().isEmpty()) {
        setMessage("User Email Addres is required");
    } else if (password().isEmpty() || password() != tiConfirmedPassword->text()) {
        // Reached by an empty password as well as by two that differ, as "abc" and "abd" do.
        setMessage("Invalid Passwords entered");
    } else {
        setMessage("Processing...", &Theme::secondText);
        request(AppEvent::REGISTER);
    }
}

} // namespace tarvello
