/*
 * Answers what a caller may do by looking for one role that fits both the place and a test of its
 * profile. It also gathers, in two flags of the caller, whether the records read so far were ones
 * that the caller may change.
 */
#include "service/Caller.h"

#include <algorithm>

namespace tarvello {
namespace {

template <class Test>
bool holds(const Caller& caller, const QString& account, const QString& meet, Test profileCounts)
{
    return std::ranges::any_of(caller.roles, [&](const Role& role) {
        // A role without a meet covers the whole account. The reverse does not hold: when `meet`
        // is empty, a role limited to one meet does not match.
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

bool Caller::mayWrite(const Record& record) const
{
    return holds(*this, record.account, record.meet, [](const QString& profile) { return profile != Role::ATHLETE; });
}

bool Caller::mayReadMeet(const Record& meet) const
{
    return meet["publicInd"].toFlag() || hasRole(meet.account, meet.uid);
}

void Caller::noteRead(const QString& account, const QString& meet) const
{
    // Flags are set here and not cleared, so a single read outside the caller's rights outweighs
    // those within them.
    const bool may = holds(*this, account, meet, [](const QString& profile) { return profile != Role::ATHLETE; });
    (may ? readWhatItMayChange : readWhatItMayNotChange) = true;
}

std::optional<bool> Caller::readAsOfficial() const
{
    if (!readWhatItMayChange && !readWhatItMayNotChange)
        return std::nullopt;
    // The public has no user and is never an official.
    return !user.isEmpty() && !readWhatItMayNotChange;
}

void Caller::requireLogin() const
{
    if (user.isEmpty())
        throw Refusal(Refusal::NOT_LOGGED_IN, lapsed ? "Your login has expired. Log in again." : "Log in first.");
}

} // namespace tarvello
