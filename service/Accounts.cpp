/*
 * Keeps accounts and the roles that users hold on them, and answers the rows from which a client
 * reads its rights. Creating an account grants its owner every profile, and both granting and
 * revoking draw a new stamp. `callerFor` gathers a user's roles, the account they act in and the
 * newest stamp of those roles into a `Caller`, from which `accessRows` derives the table of
 * rights. Row methods name their columns through `rowsWithKeys`, which pairs by position, so the
 * keys must follow the order of the columns.
 */
#include "service/Accounts.h"

#include "service/Schema.h"
#include "service/Secrets.h"

#include <QSet>

namespace tarvello {
namespace {

constexpr int STANDARD_ALLEYS = 26;

/// No screen creates alley types, so every account starts with these two.
void addAlleyTypes(Sql& sql, const QString& account)
{
    const qint64 stamp = Schema::nextStamp(sql);
    for (const bool lettered : {false, true}) {
        Record type{.entity = &Entities::ALLEY_TYPE,
                    .uid = Secrets::newUid("AlleyType"),
                    .account = account,
                    .version = 1,
                    .lastUpdated = stamp,
                    .values = {lettered ? "Lettered" : "Numbered"}};
        // Position 1 becomes "A" or "1" and position 26 "Z" or "26". A larger `STANDARD_ALLEYS`
        // would run past the alphabet.
        for (int position = 1; position <= STANDARD_ALLEYS; ++position)
            type.putMember({position, lettered ? QChar('A' + position - 1) : QString::number(position), "", 0});
        Schema::store(sql, type, stamp);
    }
}

AmfList rowsWithKeys(const std::vector<AmfList>& rows, const QStringList& keys)
{
    AmfList objects;
    for (const AmfList& row : rows) {
        AmfObject object;
        // The number of members so far serves as the column index, so the first key takes column
        // 0.
        for (const QString& key : keys)
            object.members.emplace_back(key, row.at(object.members.size()));
        objects.emplace_back(std::move(object));
    }
    return objects;
}

} // namespace

void Accounts::create(const QString& owner, const QString& name)
{
    // A user may own one account at most, and account names are unique. Both are checked before
    // anything is written.
    if (!m_sql.value("SELECT 1 FROM account WHERE owner = ?", {owner}).isNull())
        throw Refusal(Refusal::CONFLICT, "You already have an account.");
    if (!m_sql.value("SELECT 1 FROM account WHERE name = ?", {name}).isNull())
        throw Refusal(Refusal::CONFLICT, "This account name is already taken.");

    const QString account = Secrets::newUid("Account");
    m_sql.run("INSERT INTO account VALUES (?, ?, ?)", {account, name, owner});
    // The empty meet makes each of these a role on the whole account.
    for (const auto profile : Role::PROFILES)
        grant(owner, {account, {}, profile});
    addAlleyTypes(m_sql, account);
}

void Accounts::grant(const QString& user, const Role& role)
{
    // `OR IGNORE` skips a row that would break a uniqueness rule of the table instead of raising
    // an error. The stamp is drawn either way.
    m_sql.run("INSERT OR IGNORE INTO role VALUES (?, ?, ?, ?, ?, ?)",
              {Secrets::newUid("Profile"), user, role.account, role.meet, role.profile, Schema::nextStamp(m_sql)});
}

bool Accounts::revoke(const QString& user, const Role& role)
{
    // The new stamp makes the user's open transactions check their rights again.
    Schema::nextStamp(m_sql);
    // `RETURNING` yields a row for each role removed, so an empty result means that the user did
    // not hold this role, and the answer is false.
    return !m_sql
                .query("DELETE FROM role WHERE user = ? AND account = ? AND meet = ? AND profile = ? RETURNING uid",
                       {user, role.account, role.meet, role.profile})
                .empty();
}

Caller Accounts::callerFor(const QString& user, const QString& chosenRole)
{
    // The first row decides the account acted in: that of the chosen role, else one the user owns,
    // else that of the earliest role. An owner of A with a role on B acts in B by choosing that
    // role; a `chosenRole` that is not theirs leaves them in A. Without any role the account stays
    // empty.
    const auto rows = m_sql.query(u"SELECT account, meet, profile, stamp FROM role "
                                  "JOIN account ON account.uid = role.account WHERE user = ?1 "
                                  "ORDER BY role.uid = ?2 DESC, owner = ?1 DESC, role.rowid"_s,
                                  {user, chosenRole});
    Caller caller{.user = user, .account = rows.empty() ? QString() : rows[0][0].toText()};
    for (const AmfList& row : rows) {
        caller.roles.push_back({row[0].toText(), row[1].toText(), row[2].toText()});
        caller.rightsStamp = std::max(caller.rightsStamp, row[3].toInteger());
    }
    return caller;
}

AmfList Accounts::accessRows(const Caller& caller)
{
    // A client looks up account, item and profile in turn. It tries "*" only where a key is absent, and never goes
    // back.
    std::vector<AmfList> rows;
    QSet<QString> listed;
    for (const Role& role : caller.roles) {
        listed.insert(role.account);
        rows.push_back({role.account, role.meet.isEmpty() ? "*" : role.meet, role.profile});
        if (!role.meet.isEmpty())
            continue;

        // A meet with a role of its own would hide the roles on the whole account.
        for (const Role& narrow : caller.roles) {
            if (narrow.account == role.account && !narrow.meet.isEmpty())
                rows.push_back({role.account, narrow.meet, role.profile});
        }
        // Clubs and competitors are tested as account "*".
        if (role.account == caller.account)
            rows.push_back({"*", "*", role.profile});
    }

    // Listing the other accounts keeps their public meets from being tested as account "*" too.
    for (const AmfList& row : m_sql.query("SELECT DISTINCT account FROM meet WHERE publicInd AND NOT deleted")) {
        // An account where the caller holds a role, even on a single meet, already has its key in
        // the table and needs no such row.
        if (!listed.contains(row[0].toText()))
            rows.push_back({row[0], "*", "None"});
    }
    return rowsWithKeys(rows, {"ACCOUNT_UID", "DATA_ID", "FUNCTION_CODE"});
}

AmfList Accounts::accountRows(const Caller& caller)
{
    // The subquery lists an account once, where a join would repeat it for each role the user
    // holds there.
    return rowsWithKeys(
        m_sql.query(
            "SELECT uid, name FROM account WHERE uid IN (SELECT account FROM role WHERE user = ?) ORDER BY name",
            {caller.user}),
        {"uid", "accountName"});
}

AmfList Accounts::roleRowsOfUser(const QString& user)
{
    return roleRows("user.uid", user);
}

AmfList Accounts::roleRowsOfAccount(const QString& account)
{
    return roleRows("account.uid", account);
}

AmfList Accounts::roleRows(const QString& column, const QString& value)
{
    // `column` becomes part of the statement, since a placeholder can stand only for a value; both
    // callers pass a fixed column name. A role with an empty meet is shown as type "Account" with
    // the id "*".
    const QString statement =
        u"SELECT role.uid, user.name, account.name, iif(meet = '', 'Account', 'Meet'), iif(meet = '', '*', meet), "
        "profile FROM role JOIN user ON user.uid = role.user JOIN account ON account.uid = role.account "
        "WHERE %1 = ? ORDER BY user.name, role.rowid"_s.arg(column);
    return rowsWithKeys(m_sql.query(statement, {value}),
                        {"PROFILE_UID", "USER_ID", "ACCOUNT_NAME", "ENTITY_TYPE", "DATA_ID", "PROFILE_NAME"});
}

AmfList Accounts::profileRows(const QString& account)
{
    // An unknown account gives a null name, and the rows still come back, one for each profile.
    const AmfValue name = m_sql.value("SELECT name FROM account WHERE uid = ?", {account});
    std::vector<AmfList> rows;
    rows.reserve(std::size(Role::PROFILES));
    for (const auto profile : Role::PROFILES)
        rows.push_back({name, "Account", profile});
    return rowsWithKeys(rows, {"ACCOUNT_NAME", "ENTITY_TYPE", "PROFILE_NAME"});
}

} // namespace tarvello
