/*
 * Answers what the current user may do and keeps the login for the next start. A question about
 * rights turns the record into an account key and an item uid, which the access list then judges.
 * The stored login lives in an encrypted store that is opened on first use and shared by the user
 * name, password and profile methods.
 */
#include "meetmodel/model/manager/SecurityManager.h"

#include "meetmodel/classes/SecurityConstants.h"
#include "meetmodel/model/vo/MeetCompetitorVO.h"
#include "platform/base/Error.h"
#include "platform/base/Folders.h"
#include "platform/base/Trace.h"

namespace tarvello {
namespace {

constexpr auto USER_ID = "userid"_L1;
constexpr auto USER_PASSWORD = "userpassword"_L1;
constexpr auto USER_PROFILE = "userprofile"_L1;

// Records of the local databases go by the fixed local account, whatever account uid they carry,
// so they meet the grant that every AccessList starts with.
QString accountKeyOf(const BaseVO& record)
{
    const QString source = record.source();
    const bool local = source == ModelConstants::SQLITE_LOCAL_SYNC || source == ModelConstants::SQLITE_LOCAL_ASYNC;
    return local ? ModelConstants::LOCAL_ACCOUNT_UID : record.accountUID();
}

} // namespace

SecurityManager& SecurityManager::getInstance()
{
    static SecurityManager instance;
    return instance;
}

void SecurityManager::reset()
{
    loggedInUser = nullptr;
    accounts.clear();
    // A fresh list still holds the local grant, so local records stay permitted with nobody logged
    // in.
    m_acl = {};
    m_store.reset();
}

bool SecurityManager::authorised(const QString& functionName, const Ref<BaseVO>& entity) const
{
    // Without a record only rights granted for "*" as account and item count; a profile held for
    // one meet does not.
    if (!entity)
        return m_acl.allows(AccessList::ANY, AccessList::ANY, functionName);

    const auto entry = as<MeetCompetitorVO>(entity);
    const Ref<BaseVO> item = entry ? entry->meet() : entity;
    // An entry that has no meet is refused.
    return item && m_acl.allows(accountKeyOf(*item), item->uid(), functionName);
}

bool SecurityManager::mayChange(const Ref<BaseVO>& entity) const
{
    using namespace SecurityConstants;
    const auto holds = [&](QLatin1StringView profile) { return authorised(profile, entity); };
    return std::ranges::any_of(std::array{ADMIN_PROFILE, CHIEF_REFEREE_PROFILE, CHIEF_MARSHAL_PROFILE, REFEREE_PROFILE,
                                          MARSHAL_PROFILE, STARTER_PROFILE, FINISH_PROFILE, TEAM_MANAGER_PROFILE},
                               holds);
}

Ref<AccountVO> SecurityManager::account() const
{
    return loggedInUser ? accounts.getByUID(loggedInUser->accountUID()) : nullptr;
}

void SecurityManager::whenStoredLoginReady(QObject* context, std::function<void()> work)
{
    store().whenReady(context, std::move(work));
}

OptionalText SecurityManager::userName()
{
    return stored(USER_ID);
}

void SecurityManager::setUserName(const OptionalText& name)
{
    // Clearing the name takes the profile and password along, so neither is left to be paired with
    // another user.
    if (name && !name->isEmpty())
        store().setItem(USER_ID, name->toUtf8());
    else
        store().removeItems({USER_ID, USER_PROFILE, USER_PASSWORD});
}

QString SecurityManager::password()
{
    return stored(USER_PASSWORD).value_or("");
}

void SecurityManager::setPassword(const OptionalText& password)
{
    // The try also covers opening the store, so a failure there is traced too and does not reach
    // the caller.
    try {
        // Only an unset password is skipped; an empty one is written.
        if (password)
            store().setItem(USER_PASSWORD, password->toUtf8());
    } catch (const Error& error) {
        trace(NAME, "setPassword", messageOf(error));
    }
}

QString SecurityManager::profileId()
{
    return stored(USER_PROFILE).value_or("");
}

void SecurityManager::setProfileId(const OptionalText& profileId)
{
    // Unlike the password, an empty profile id counts as none and removes the stored one, if there
    // is one.
    if (profileId && !profileId->isEmpty())
        store().setItem(USER_PROFILE, profileId->toUtf8());
    else if (stored(USER_PROFILE))
        store().removeItems({USER_PROFILE});
}

EncryptedStore& SecurityManager::store()
{
    // reset() drops the object, so the next call builds a new one here.
    if (!m_store)
        m_store = std::make_unique<EncryptedStore>(Folders::storage());
    return *m_store;
}

OptionalText SecurityManager::stored(const QString& key)
{
    const auto bytes = store().getItem(key);
    return bytes ? OptionalText(QString::fromUtf8(*bytes)) : std::nullopt;
}

} // namespace tarvello
