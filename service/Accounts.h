#pragma once

#include "service/Caller.h"
#include "service/Sql.h"

namespace tarvello {

/// The accounts and the roles that users hold in them.
class Accounts
{
public:
    explicit Accounts(Sql& sql)
        : m_sql(sql)
    {
    }

    /// Gives `owner` a new account with every profile and the standard alley types.
    void create(const QString& owner, const QString& name);

    void grant(const QString& user, const Role& role);

    /// False when the user did not hold the role.
    bool revoke(const QString& user, const Role& role);

    /// A user's rights. They work in the account of `chosenRole`, else in their own, else in the first one granted.
    Caller callerFor(const QString& user, const QString& chosenRole);

    /// The rows from which a client builds its access-control list.
    AmfList accessRows(const Caller& caller);

    AmfList accountRows(const Caller& caller);
    AmfList roleRowsOfUser(const QString& user);
    AmfList roleRowsOfAccount(const QString& account);
    AmfList profileRows(const QString& account);

private:
    AmfList roleRows(const QString& column, const QString& value);

    Sql& m_sql;
};

} // namespace tarvello
