#pragma once

#include "model/events/SecurityErrorEvent.h"
#include "model/events/SecurityEvent.h"
#include "platform/events/EventDispatcher.h"

namespace tarvello {

class AccountVO;

/// The logins, accounts and profiles of one data source. Results are dispatched on it as `SecurityEvent`s and
/// `SecurityErrorEvent`s. At this level no operation does or reports anything.
class SecurityDAO : public QObject, public EventDispatcher
{
public:
    /// Whether a login or a registration will be answered.
    virtual bool canLogIn() const { return false; }

    virtual void logIn(const Ref<UserVO>& /*user*/, const OptionalText& /*password*/, const OptionalText& /*profile*/)
    {
    }
    virtual void registerUser(const Ref<UserVO>& /*user*/, const OptionalText& /*password*/) {}
    virtual void logOut() {}
    virtual void addClient(const Ref<UserVO>& /*user*/, const QString& /*client*/) {}
    virtual void createAccount(const Ref<UserVO>& /*user*/, const Ref<AccountVO>& /*account*/) {}
    virtual void getUserProfiles(const Ref<UserVO>& /*user*/) {}
    virtual void getAccountProfiles(const Ref<AccountVO>& /*account*/) {}
    virtual void getUsers(const Ref<AccountVO>& /*account*/) {}
    virtual void getAccounts() {}
};

/// A local database has no users.
using SQLiteSecurityDAO = SecurityDAO;

} // namespace tarvello
