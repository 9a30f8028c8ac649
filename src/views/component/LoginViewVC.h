#pragma once

#include "kit/components/MyList.h"
#include "meetmodel/model/vo/ProfileVO.h"
#include "views/classes/CredentialsView.h"

namespace tarvello {

/// Asks for the user name, then for the password and, if the user wants, one of their profiles.
class LoginViewVC : public CredentialsView
{
public:
    static constexpr auto NAME = "LoginViewVC"_L1;

    LoginViewVC();

    void setProfiles(const Ref<ValueObjectCollection>& profiles);

    /// The one ticked profile, or none.
    Ref<ProfileVO> selectedProfile() const;

    /// Shows that a login is under way. The controls stay in use, in case no answer comes.
    void setAuthenticating(bool authenticating) { vgBusy->setVisible(authenticating); }

    QString user;
    QString password;

protected:
    Ref<Mediator> mediator() override;
    void clear() override;

private:
    void next();
    void logIn();
    void showPasswordStep(bool shown);
    void profileSelected(const Ref<ProfileVO>& tapped);

    QWidget* vgUser;
    QWidget* vgPassword;
    QWidget* vgBusy;
    TextInput* tiUser;
    TextInput* tiPassword;
    Label* lbUser;
    MyList* accessList;
    Button* btnNext;
    Button* btnLogin;
};

} // namespace tarvello
