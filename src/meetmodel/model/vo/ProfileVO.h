#pragma once

#include "model/vo/BaseVO.h"

namespace tarvello {

/// One role profile that an account grants a user, as the login and options screens list it.
class ProfileVO : public BaseVO
{
public:
    static constexpr auto NAME = "ProfileVO"_L1;

    static Ref<ProfileVO> create(const QString& uid = {}) { return std::make_shared<ProfileVO>(NAME, uid); }

    QString profileDesc() const { return accountName + '.' + entityType + '.' + dataID; }

    bool selected = false; ///< Marked for the next login.
    QString accountName;
    QString dataID; ///< The uid of the item that the profile applies to.
    QString entityType;
    QString profileName;

private:
    using BaseVO::BaseVO;
};

} // namespace tarvello
