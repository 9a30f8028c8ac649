#pragma once

#include <QString>

#include <memory>

/// Passwords, tokens and the service's own uids.
namespace tarvello::Secrets {

/// A turn at hashing, which each check of a password and each new password takes: each hash takes 64 MiB, so a crowd
/// logging in takes turns, and new passwords take at most half of them, so that a crowd of registrations keeps no
/// login waiting for long. Who waits for a turn holds no thread: `take` raises `NotYet`, keeping the caller's place in
/// the queue of its address, and the caller takes its turn when it comes again. Addresses take turns, those that have
/// failed the fewest logins first; an address's own wait first come, first served. Safe on any number of threads.
class HashingTurn
{
public:
    /// Where a caller waits for a turn; a turn handed to it that it never takes goes to the next.
    class Place;

    /// A turn now, or `NotYet` while `place` waits for one; `failures` of `address` rank it among the addresses.
    static HashingTurn take(std::shared_ptr<Place>& place, const QString& address, int failures, bool newPassword);

    HashingTurn(HashingTurn&& other) noexcept;
    HashingTurn& operator=(HashingTurn&&) = delete;
    HashingTurn(const HashingTurn&) = delete;
    HashingTurn& operator=(const HashingTurn&) = delete;
    ~HashingTurn();

private:
    explicit HashingTurn(bool newPassword);

    bool m_held = true;
    bool m_newPassword;
};

/// Argon2id with a random salt, each on a turn of its own. Hashing and verifying are slow on purpose: never do them
/// while writing.
QString hashPassword(const QString& password, const HashingTurn& turn);
bool verifyPassword(const QString& hash, const QString& password, const HashingTurn& turn);

/// Takes as long as `verifyPassword` for a user who does not exist, so that a refusal's time does not tell.
void spendPasswordCheck(const QString& password, const HashingTurn& turn);

QString newToken();
QByteArray hashToken(const QString& token);

/// `kind`, a dash and random digits.
QString newUid(const QString& kind);

} // namespace tarvello::Secrets
