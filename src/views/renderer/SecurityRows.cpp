#include "views/renderer/SecurityRows.h"

#include "meetmodel/model/vo/ProfileVO.h"

namespace tarvello {

namespace {

/// One profile held by one user of an account.
struct AccountUser : BaseVO
{
    explicit AccountUser(const AmfValue& row)
        : BaseVO("AccountUser"_L1)
        , userName(row["USER_ID"].toText())
        , userDesc(row["PROFILE_NAME"].toText() + '@' + row["ACCOUNT_NAME"].toText() + '.' + row["ENTITY_TYPE"].toText()
                   + '.' + row["DATA_ID"].toText())
    {
    }

    const QString userName;
    const QString userDesc;
};

} // namespace

RowKind profileRows(const RowAction& profileSelected)
{
    return {.labelFunction = &ProfileVO::profileName,
            .messageFunction = &ProfileVO::profileDesc,
            .checkBoxFunction = &ProfileVO::selected,
            .checkBoxEnabledFunction = bool(profileSelected),
            .checkBoxChanged = profileSelected};
}

Ref<RecordList> userRecords(const AmfList& rows)
{
    QList<Ref<BaseVO>> users;
    for (const AmfValue& row : rows)
        users.append(std::make_shared<AccountUser>(row));
    return std::make_shared<RecordList>(users);
}

RowKind userRows()
{
    return {.labelFunction = &AccountUser::userName, .messageFunction = &AccountUser::userDesc};
}

} // namespace tarvello
