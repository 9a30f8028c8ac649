/*
 * Declares the registration form, whose accessors read the fields live, so they answer what is
 * typed at the moment of the call.
 */
#pragma once

#include "views/classes/CredentialsView.h"

namespace tarvello {

/// Registers a new user, who is then logged in.
class RegisterViewVC : public CredentialsView
{
public:
    static constexpr auto NAME = "RegisterViewVC"_L1;

    RegisterViewVC();

    QString user() const { return tiUser->text(); }
    QString email() const { return tiEmail->text(); }
    QString password() const { return tiPassword->text(); }

protected:
    Ref<Mediator> mediator() override;

private:
    void submit();

    // Members are initialised in this order, which is therefore the order in which the constructor
    // adds the fields to the form.
    TextInput* tiUser;
    TextInput* tiEmail;
    TextInput* tiPassword;
    TextInput* tiConfirmedPassword;
};

} // namespace tarvello
