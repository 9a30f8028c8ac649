#pragma once

#include "model/vo/BaseVO.h"

namespace tarvello {

/// A user as the security service knows them. The uid may be assigned, so that a decoded user keeps the service's.
class UserVO : public BaseVO
{
public:
    static constexpr auto NAME = "UserVO"_L1;
    static constexpr auto ALIAS = "com.vornu.model.vo.UserVO"_L1;

    static Ref<UserVO> create() { return std::make_shared<UserVO>(NAME); }

    void setUid(const QString& uid) override { assignUid(uid); }
    QString accountUID() const override { return m_accountUID; }
    void setAccountUID(const QString& accountUID) override { m_accountUID = accountUID; }

    OptionalText username;
    OptionalText clientId; ///< The user's customer record at the card-payment gateway.
    OptionalText user_email;

private:
    using BaseVO::BaseVO;

    QString m_accountUID;
};

} // namespace tarvello
