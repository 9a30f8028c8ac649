/*
 * Runs a login in two steps on one form, the user name first and then the password with an
 * optional profile. The first step requests the profiles and reveals the second without waiting
 * for them; setProfiles fills the list when they come. LOGIN is sent without a payload, so the
 * user, the password and the selected profile are to be read from this object. clear brings the
 * form back to the first step.
 */
#include "views/component/LoginViewVC.h"

#include "meetmodel/model/vo/UserVO.h"
#include "platform/ui/BusyIndicator.h"
#include "views/mediator/LoginViewMediator.h"
#include "views/renderer/SecurityRows.h"

namespace tarvello {

LoginViewVC::LoginViewVC()
    : CredentialsView("Login")
{
    vgUser = form()->add<QWidget>("vgUser");
    tiUser = addTo<TextInput>(columnLayout(vgUser), "tiUser", "User name", "person");

    vgPassword = form()->add<QWidget>("vgPassword");
    auto* passwordStep = columnLayout(vgPassword, Metrics::MARGIN);
    lbUser = addTo<Label>(passwordStep, "lbUser", "", TextStyle::Heading);
    tiPassword = addTo<TextInput>(passwordStep, "tiPassword", "Password", "lock");
    tiPassword->setDisplayAsPassword(true);
    accessList = addTo<MyList>(passwordStep, "accessList",
                               profileRows([this](const Ref<ProfileVO>& profile) { profileSelected(profile); }));
    accessList->setBorderVisible(true);
    accessList->setPullToRefresh(false);
    accessList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Three and a half rows, so the half row at the edge shows that the list scrolls. The
    // multiplication comes first because 7 / 2 alone would be 3 in integers.
    accessList->setFixedHeight(Metrics::LIST_ROW * 7 / 2);

    btnNext = form()->add<Button>("btnNext", Button::Kind::Filled, "Next");
    btnLogin = form()->add<Button>("btnLogin", Button::Kind::Filled, "Login");
    addFooter();
    vgBusy = form()->add<BusyIndicator>("vgBusy");

    btnNext->addEventListener(Button::CLICK, this, &LoginViewVC::next);
    tiUser->addEventListener(TextInput::ENTER, this, &LoginViewVC::next);
    btnLogin->addEventListener(Button::CLICK, this, &LoginViewVC::logIn);
    tiPassword->addEventListener(TextInput::ENTER, this, &LoginViewVC::logIn);
    // This comes last because clear touches the list, the busy indicator and the controls of both
    // steps.
    LoginViewVC::clear();
}

void LoginViewVC::setProfiles(const Ref<ValueObjectCollection>& profiles)
{
    accessList->setData(valueOf(profiles, &RecordView::list));
    accessList->setVisible(profiles && !profiles->isEmpty());
}

// Returns the first ticked row; profileSelected keeps it to one at most.
Ref<ProfileVO> LoginViewVC::selectedProfile() const
{
    for (const auto& row : accessList->dataProvider()->items()) {
        if (auto profile = as<ProfileVO>(row); profile->selected)
            return profile;
    }
    return nullptr;
}

Ref<Mediator> LoginViewVC::mediator()
{
    return std::make_shared<LoginViewMediator>(*this);
}

void LoginViewVC::clear()
{
    CredentialsView::clear();
    user.clear();
    password.clear();
    // With no profiles the list is hidden as well as emptied.
    setProfiles(nullptr);
    setAuthenticating(false);
    showPasswordStep(false);
}

void LoginViewVC::next()
{
    user = tiUser->text();
    const auto applicant = UserVO::create();
    applicant->username = user;
    request(AppEvent::GET_PROFILES, applicant);

    lbUser->setText(user);
    showPasswordStep(true);
    tiPassword->setFocus();
}

void LoginViewVC::logIn()
{
    password = tiPassword->text();
    // Removes the message of an earlier attempt before the new one starts.
    setMessage({});
    setAuthenticating(true);
    request(AppEvent::LOGIN);
}

void LoginViewVC::showPasswordStep(bool shown)
{
    vgUser->setVisible(!shown);
    btnNext->setVisible(!shown);
    vgPassword->setVisible(shown);
    btnLogin->setVisible(shown);
}

void LoginViewVC::profileSelected(const Ref<ProfileVO>& tapped)
{
    for (const auto& row : accessList->dataProvider()->items()) {
        const auto profile = as<ProfileVO>(row);
        // Unticks all rows but the tapped one, which is toggled. With A ticked, a tap on B leaves
        // only B; a second tap on B leaves none, which is a valid choice.
        profile->selected = profile == tapped && !profile->selected;
    }
    accessList->redrawRows();
}

} // namespace tarvello
