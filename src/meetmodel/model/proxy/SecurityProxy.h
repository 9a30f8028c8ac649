#pragma once

#include "meetmodel/model/vo/AccountVO.h"
#include "meetmodel/model/vo/CredentialsVO.h"
#include "model/dao/SecurityDAO.h"
#include "model/events/SecurityErrorEvent.h"
#include "model/events/SecurityEvent.h"
#include "model/proxy/SourceBoundProxy.h"

namespace tarvello {

/// Carries logins and the requests about accounts to every data source, and keeps the `SecurityManager` up to date.
class SecurityProxy : public SourceBoundProxy
{
public:
    static constexpr auto NAME = "SecurityProxy"_L1;

    SecurityProxy();

    /// Both end in "notifyloginsuccess", or in "notifyloginreject" with the code (a QString) as body and the message as
    /// type. Where no source takes logins, the refusal comes at once. Once accepted, every list of a source that takes
    /// logins is due to come again whole; a login as somebody else than the user logged in first takes away their
    /// records.
    void login(const CredentialsVO& credentials);
    void registerUser(const CredentialsVO& credentials);

    /// Forgets the user, the rights and the stored login, and sends "notifylogoutsuccess", all at once. A source that
    /// takes logins loses its records and ends the login at the service; the other sources keep theirs.
    void logout();

    /// Both end in "securityupdated".
    void addClientId(const QString& client);
    void createAccount(const Ref<AccountVO>& account);

    /// Both end in "showprofiles", with a `Collection<ProfileVO>`.
    void getUserProfiles(const Ref<UserVO>& user);
    void getAccountProfiles(const Ref<AccountVO>& account);

    /// Ends in "showusers", with the rows as an `AmfList`.
    void getUsers(const Ref<AccountVO>& account);

    /// Ends in "accountsloaded". Each source is asked once when it opens.
    void getAccounts();

private:
    using Request = std::function<void(SecurityDAO&)>;

    void attach(AppDataSource& ds) override;
    void detach(AppDataSource& ds) override;

    void askEverySource(const Request& request) const;
    void apply(const CredentialsVO& credentials, const Request& request);
    std::optional<CredentialsVO> takePending(const Ref<UserVO>& applicant);

    void processLogin(const SecurityEvent& event);
    void processLogOut();
    void forgetUser();
    void processFailure(const SecurityErrorEvent& event);
    void processProfiles(const SecurityEvent& event);
    void processUsers(const SecurityEvent& event);
    void processAccounts(const SecurityEvent& event);
    void processUpdated();

    QList<CredentialsVO> m_pending; ///< The automatic login and a typed one may both be on their way.
};

} // namespace tarvello
