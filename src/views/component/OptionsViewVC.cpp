/*
 * Builds the options screen as three pages and keeps it in step with the login. setLogin stores
 * the user and the account and raises securityChanged; commitProperties then refills the rows and
 * decides which controls show. A change of page asks for the same commit, which then just renews
 * the heading. The widgets are made once, in the constructor, so a new login changes their data
 * and visibility. The buttons do no work on accounts or databases themselves: they send requests
 * and events.
 */
#include "views/component/OptionsViewVC.h"

#include "kit/containers/PageControl.h"
#include "kit/dialogs/MsgBox.h"
#include "managers/SessionManager.h"
#include "meetmodel/classes/SecurityConstants.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewNavigator.h"
#include "views/component/ManageThemeViewVC.h"
#include "views/mediator/OptionViewMediator.h"
#include "views/renderer/SecurityRows.h"

#include <QCoreApplication>

namespace tarvello {

OptionsViewVC::OptionsViewVC()
    : MediatedView("Options")
{
    setTabBarVisible(false);
    addMenuButton();
    addApplicationMenu();

    auto* heading = rowLayout(nullptr, 0, {Metrics::MARGIN, Metrics::MARGIN, Metrics::MARGIN, 0});
    content()->addLayout(heading);
    vcHeader = addTo<Label>(heading, "vcHeader", "", TextStyle::Heading);
    viewList = addTo<ViewList>(content(), "viewList");
    addTo<PageControl>(content(), "pageControl", viewList);
    content()->setStretchFactor(viewList, 1);

    // The pages must exist before the first commit, because commitProperties writes to their rows
    // and button without a null check.
    createUserPage();
    createSecurityPage();
    createApplicationPage();
    viewList->addEventListener(ViewList::CHANGE, this, &OptionsViewVC::invalidateProperties);
    invalidateProperties();
}

void OptionsViewVC::setLogin(const Ref<UserVO>& user, const Ref<AccountVO>& account)
{
    m_user = user;
    m_account = account;
    securityChanged = true;
    invalidateProperties();
}

Ref<Mediator> OptionsViewVC::mediator()
{
    return std::make_shared<OptionViewMediator>(*this);
}

void OptionsViewVC::commitProperties()
{
    vcHeader->setText(viewList->selectedItem() ? viewList->selectedItem()->label : "Details");
    // Reads and clears the flag in one step, so a commit caused by a change of page stops here.
    // The flag starts as true, so the first commit fills the rows even if setLogin has not been
    // called.
    if (!std::exchange(securityChanged, false))
        return;

    const QString username = valueOf(m_user, &UserVO::username).value_or("");
    // A named user without an account may create one: "ann" with no account gives true, and once
    // setLogin brings an account it turns false. Having no user counts the same as an empty name.
    const bool canCreate = !username.isEmpty() && !m_account;
    const bool isAdministrator =
        !username.isEmpty() && SecurityManager::getInstance().authorised(SecurityConstants::ADMIN_PROFILE, m_account);
    btnCreateAccount->setVisible(canCreate);
    vcAccountSecurity->setVisible(m_account && isAdministrator);
    vcUserId->setData(username);
    vcEmail->setData(valueOf(m_user, &UserVO::user_email).value_or(""));

    // An answer that arrives meanwhile must not wipe the name being typed for a new account.
    if (!canCreate || !vcAccountName->editable())
        vcAccountName->setData(valueOf(m_account, &AccountVO::accountName));
    // Must follow the check above, which needs the editable state left by the previous commit.
    // When canCreate turns from false to true, the field is still locked from that commit, so it
    // is written once more and the name of an earlier account goes.
    vcAccountName->setEditable(canCreate);
    accessList->setEmptyHint(username.isEmpty() ? "Nobody is logged in. Choose Login from the menu."
                                                : "No profiles yet.");
}

void OptionsViewVC::createUserPage()
{
    ViewListItem* page = viewList->addPage("vcUserDetails", "User");
    Card* card = page->addCard();
    vcUserId = card->add<LabelDataItem>("vcUserId", "User name");
    vcEmail = card->add<LabelDataItem>("vcEmail", "E-mail");
    vcAccountName = card->add<TextDataItem>("vcAccountName", "Account");
    btnCreateAccount = page->add<Button>("btnCreateAccount", Button::Kind::Filled, "Create account");
    btnCreateAccount->addEventListener(Button::CLICK, this, &OptionsViewVC::createAccount);

    page->add<Label>("lbProfiles", "Profiles", TextStyle::Action);
    accessList = page->add<MyList>("accessList", profileRows());
    accessList->setBorderVisible(true);
    accessList->setPullToRefresh(false);
}

void OptionsViewVC::createSecurityPage()
{
    vcAccountSecurity = viewList->addPage("vcAccountSecurity", "Account Security");
    userList = vcAccountSecurity->add<MyList>("userList", userRows());
    userList->setBorderVisible(true);
    userList->setPullToRefresh(false);
}

void OptionsViewVC::createApplicationPage()
{
    // These values are read once, while the page is built; commitProperties does not refresh them.
    const SessionManager& session = SessionManager::getInstance();
    ViewListItem* page = viewList->addPage("vcApplication", "Application");
    Card* card = page->addCard();
    card->add<LabelDataItem>("vcVersion", "Version")->setData(QCoreApplication::applicationVersion());
    card->add<LabelDataItem>("vcFormfactor", "Form factor")->setData(session.formfactor());
    card->add<LabelDataItem>("vcDensity", "Density")->setData(QString::number(session.runtimeDPI) + " dpi");

    auto* btnThemes = page->add<Button>("btnThemes", Button::Kind::Filled, "Themes", "palette");
    auto* btnCreateDB =
        page->add<Button>("btnCreateDB", Button::Kind::Danger, "Erase and recreate local data", "delete_forever");
    btnThemes->addEventListener(Button::CLICK, this, [this] { navigator()->pushView<ManageThemeViewVC>(); });
    btnCreateDB->addEventListener(Button::CLICK, this, [this] { sendEvent(AppEvent::APP_TYPE, AppEvent::CREATE_DB); });
}

void OptionsViewVC::createAccount()
{
    // The button shows just while commitProperties finds a user without an account, so the name is
    // all that is checked here.
    if (vcAccountName->data().isEmpty())
        MsgBox::ShowMsgBox("Error", "accountNameChange Name required");
    else
        request(AppEvent::CREATE_ACCOUNT, vcAccountName->data());
}

} // namespace tarvello
