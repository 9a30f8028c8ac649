#pragma once

#include "service/Arguments.h"
#include "service/Caller.h"
#include "service/Database.h"
#include "service/LoginThrottle.h"
#include "service/Secrets.h"

namespace tarvello {

/// The methods of "SecurityService". Each takes effect at once, outside any transaction, and acts for the holder of
/// the token, whichever user record the call carries.
class Security
{
public:
    /// A request may hold no more than this many logins, registrations and logouts, each of which is a password
    /// check or a write.
    static constexpr int MAX_LOGINS = 3;

    /// `token` and `peer`, the caller's address, are the request's. A login or a logout replaces the token for the
    /// calls that follow in the same request. A login or registration that still waits for its turn at
    /// `patienceEnds` is refused as busy.
    Security(Database& database, LoginThrottle& throttle, std::chrono::milliseconds loginLife, QString token,
             QString peer, std::chrono::steady_clock::time_point patienceEnds);

    ~Security();
    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;

    const Caller& caller();

    /// The caller, once a call has asked who it is; null before.
    const Caller* identified() const { return m_caller ? &*m_caller : nullptr; }

    /// Unset when there is no such method.
    std::optional<AmfValue> call(QStringView method, const Arguments& arguments);

private:
    AmfValue logIn(const Arguments& arguments);
    AmfValue registerUser(const Arguments& arguments);
    AmfValue logOut(const Arguments& arguments);
    AmfValue setClient(const Arguments& arguments);
    AmfValue createAccount(const Arguments& arguments);
    AmfValue getUserProfiles(const Arguments& arguments);
    AmfValue getAccountProfiles(const Arguments& arguments);
    AmfValue getUsers(const Arguments& arguments);
    AmfValue getAccounts(const Arguments& arguments);

    void countLogin();
    /// Gives back the admission and the place in the queue of a login or registration that waits.
    void stopWaiting();

    /// The uid of the user who goes by `typed`, when `password` is theirs. An unknown name costs as long.
    std::optional<QString> userWithPassword(const QString& typed, const QString& password,
                                            const Secrets::HashingTurn& turn);
    Caller identify(Sql& sql) const;
    AmfValue admit(const std::function<QString(Sql&)>& findUser, const QString& role, const QString& tokenKey);

    Database& m_database;
    LoginThrottle& m_throttle;
    const std::chrono::milliseconds m_loginLife;
    QString m_token;
    const QString m_peer;
    const std::chrono::steady_clock::time_point m_patienceEnds;
    int m_logins = 0;
    std::optional<Caller> m_caller;
    /// Where a login or registration of the request waits for its turn at hashing, across its runs, and the name of
    /// the login or the registration that the throttle admitted meanwhile.
    std::shared_ptr<Secrets::HashingTurn::Place> m_hashingPlace;
    std::optional<QString> m_admittedLogin;
    bool m_admittedRegistration = false;
};

} // namespace tarvello
