#include "service/Caller.h"

#include <algorithm>

namespace tarvello {
namespace {

template <class Test>
bool holds(const Caller& caller, const QString& account, const QString& meet, Test profileCounts)
{
    return std::ranges::any_of(caller.roles, [&](const Role& role) {
        return role.account == account && (role.meet.isEmpty() || role.meet == meet) && profileCounts(role.profile);
    });
}

} // namespace

bool Caller::hasRole(const QString& account, const QString& meet) const
{
    return holds(*this, account, meet, [](const QString&) { return true; });
}

bool Caller::administers(const QString& account, const QString& meet) const
{
    return holds(*this, account, meet, [](const QString& profile) { return profile == Role::ADMINISTRATOR; });
}

bool Caller::mayChange(const QString& account, const QString& meet) const
{
    const bool may = holds(*this, account, meet, [](const QString& profile) { return profile != Role::ATHLETE; });
    metWhatItMayChange |= may;
    return may;
}

bool Caller::mayWrite(const Record& record) const
{
    return mayChange(record.account, record.meet);
}

bool Caller::mayReadMeet(const Record& meet) const
{
    return mayChange(meet.account, meet.uid) || meet["publicInd"].toFlag() || hasRole(meet.account, meet.uid);
}

void Caller::requireLogin() const
{
    if (user.isEmpty())
        throw Refusal(Refusal::NOT_LOGGED_IN, lapsed ? "Your login has expired. Log in again." : "Log in first.");
}

} // namespace tarvello
