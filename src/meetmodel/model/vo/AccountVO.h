#pragma once

#include "model/constants/ModelConstants.h"
#include "model/vo/BaseVO.h"

namespace tarvello {

/// An organisation that owns data and grants role profiles. The rights test files it under its own uid.
class AccountVO : public BaseVO
{
public:
    static constexpr auto NAME = "AccountVO"_L1;
    static constexpr auto ALIAS = "com.vornu.classes.model.vo.AccountVO"_L1;

    static Ref<AccountVO> create(const QString& uid = {}, const QString& accountName = {})
    {
        auto account = std::make_shared<AccountVO>(NAME, uid);
        account->accountName = accountName;
        return account;
    }

    void setUid(const QString& uid) override { assignUid(uid); }
    QString accountUID() const override { return uid(); }
    QString source() const override { return ModelConstants::AMFPHP_SERVER; }

    QString accountName;

private:
    using BaseVO::BaseVO;
};

} // namespace tarvello
