#pragma once

#include "model/connection/RemoteConnection.h"
#include "model/dao/SecurityDAO.h"

namespace tarvello {

class AMFPHPDataSource;

/// The remote security service, called on the default connection. An accepted login gives the data source its account
/// and its tokens, and a logout takes the tokens once it has left. Only a login or registration reports a fault; a
/// faulted logout counts as done.
class AMFPHPSecurityDAO : public SecurityDAO
{
public:
    static constexpr auto NAME = "AMFPHPSecurityDAO"_L1;

    explicit AMFPHPSecurityDAO(AMFPHPDataSource& dataSource);

    bool canLogIn() const override { return true; }
    void logIn(const Ref<UserVO>& user, const OptionalText& password, const OptionalText& profile) override;
    void registerUser(const Ref<UserVO>& user, const OptionalText& password) override;
    void logOut() override;
    void addClient(const Ref<UserVO>& user, const QString& client) override;
    void createAccount(const Ref<UserVO>& user, const Ref<AccountVO>& account) override;
    void getUserProfiles(const Ref<UserVO>& user) override;
    void getAccountProfiles(const Ref<AccountVO>& account) override;
    void getUsers(const Ref<AccountVO>& account) override;
    void getAccounts() override;

private:
    /// How a login and a registration differ.
    struct Admission
    {
        const char* method;
        const char* tokenMember;
        const char* title;
    };

    void admit(const Admission& admission, const Ref<UserVO>& applicant, AmfList arguments);
    void takeLogin(const Admission& admission, const Ref<UserVO>& applicant, const AmfValue& reply);
    void ask(const char* method, AmfList arguments, const QString& eventType);
    void call(const char* method, AmfList arguments, RemoteConnection::Callbacks callbacks,
              RemoteConnection::Batching batching = RemoteConnection::SharesPacket);
    void endWatch();
    void connectionLost(const ModelErrorEvent& error);
    RemoteConnection& connection() const;

    AMFPHPDataSource& m_dataSource;
    int m_pendingLogins = 0;
};

} // namespace tarvello
