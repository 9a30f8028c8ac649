#pragma once

#include "meetmodel/model/manager/AccessList.h"
#include "meetmodel/model/vo/AccountVO.h"
#include "meetmodel/model/vo/UserVO.h"
#include "model/vo/Collection.h"
#include "platform/store/EncryptedStore.h"

namespace tarvello {

/// Knows who is logged in, what they may do, and the login kept for the next start. The security proxy fills it.
class SecurityManager
{
public:
    static constexpr auto NAME = "SecurityManager"_L1;

    static SecurityManager& getInstance();

    /// Back to how a run begins: nobody is logged in, and the stored login is read again when next asked for.
    void reset();

    /// Whether the user holds the role profile `functionName` for the record. An entry goes by its meet.
    bool authorised(const QString& functionName, const Ref<BaseVO>& entity = nullptr) const;
    void setAcl(AccessList acl) { m_acl = std::move(acl); }

    /// Whether the user may change the record, as the service decides it: with any profile for it but an athlete's.
    bool mayChange(const Ref<BaseVO>& entity) const;

    /// The logged-in user's account, or none while it is not among `accounts`.
    Ref<AccountVO> account() const;

    /// Runs `work` once the stored login can be read: at once, or when the keychain has answered.
    void whenStoredLoginReady(QObject* context, std::function<void()> work);

    /// No name, or "", forgets the whole stored login. An `Error` of the store reaches the caller.
    OptionalText userName();
    void setUserName(const OptionalText& name);

    /// A password that is unset, or cannot be written, leaves the stored one as it was.
    QString password();
    void setPassword(const OptionalText& password);

    /// The role profile chosen at the last login; "" for none.
    QString profileId();
    void setProfileId(const OptionalText& profileId);

    Ref<UserVO> loggedInUser; ///< None before the first login; a user without a name after a logout.
    Collection<AccountVO> accounts;

private:
    SecurityManager() = default;

    EncryptedStore& store();
    OptionalText stored(const QString& key);

    AccessList m_acl;
    std::unique_ptr<EncryptedStore> m_store;
};

} // namespace tarvello
