#pragma once

#include "kit/components/LabelDataItem.h"
#include "kit/components/MyList.h"
#include "kit/components/TextDataItem.h"
#include "kit/containers/ViewList.h"
#include "meetmodel/model/vo/AccountVO.h"
#include "meetmodel/model/vo/UserVO.h"
#include "views/classes/MediatedView.h"

namespace tarvello {

class Label;

/// Shows who is logged in, with which account and rights, and leads to the themes and to recreating the local
/// databases.
class OptionsViewVC : public MediatedView
{
public:
    static constexpr auto NAME = "OptionsViewVC"_L1;

    OptionsViewVC();

    /// Either may be none.
    void setLogin(const Ref<UserVO>& user, const Ref<AccountVO>& account);

    MyList* accessList = nullptr;
    MyList* userList = nullptr;

protected:
    Ref<Mediator> mediator() override;
    void commitProperties() override;

private:
    void createUserPage();
    void createSecurityPage();
    void createApplicationPage();
    void createAccount();

    Ref<UserVO> m_user;
    Ref<AccountVO> m_account;
    bool securityChanged = true;
    Label* vcHeader;
    ViewList* viewList;
    ViewListItem* vcAccountSecurity = nullptr;
    LabelDataItem* vcUserId = nullptr;
    LabelDataItem* vcEmail = nullptr;
    TextDataItem* vcAccountName = nullptr;
    Button* btnCreateAccount = nullptr;
};

} // namespace tarvello
