/*
 * Hashes passwords with libsodium, makes random tokens and uids, and rations the memory that
 * hashing takes. `HashingTurn::take` either returns a turn or leaves a `Place` in the queue of the
 * caller's address and throws `NotYet`. When a turn ends, its destructor calls `Turns::giveBack`,
 * which picks the next place, marks it as handed and wakes its request, which then calls `take`
 * again. The counts and queues are shared by the whole process under one mutex.
 */
#include "service/Secrets.h"

#include "service/NotYet.h"

#include <QCryptographicHash>
#include <QHashFunctions>

#include <sodium.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace tarvello::Secrets {
namespace {

void requireSodium()
{
    // `sodium_init` returns 1 when the library is already running, so calling this repeatedly does
    // no harm; only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

// Two digits for each byte, so 12 bytes give 24 digits.
QString randomHex(qsizetype byteCount)
{
    requireSodium();
    QByteArray bytes(byteCount, 0);
    randombytes_buf(bytes.data(), size_t(byteCount));
    return bytes.toHex();
}

} // namespace

// One caller's wait. The caller holds it through a shared pointer and the queue only weakly, so
// letting go of it is enough to leave the queue.
class HashingTurn::Place
{
public:
    explicit Place(bool newPassword)
        : newPassword(newPassword)
    {
    }
    // A copy would give the same turn back a second time.
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place();

    const bool newPassword;
    /// Both under the turns' lock.
    bool handed = false;
    std::function<void()> wake;
};

namespace {

/// The turns at hashing, and the places that wait for one.
class Turns
{
public:
    static Turns& all()
    {
        static Turns turns;
        return turns;
    }

    std::mutex mutex;
    // At 64 MiB for each hash, 4 turns keep hashing within 256 MiB.
    int free = 4;
    /// Of `free`, those that a new password may take.
    int freeForNew = 2;

    struct Queue
    {
        // Taken from the latest caller to join, and it ranks all the places of the address.
        int failures = 0;
        // The flag repeats the place's `newPassword`, so that the queue can be searched without
        // locking the weak pointers.
        std::deque<std::pair<std::weak_ptr<HashingTurn::Place>, bool>> places;
    };
    std::unordered_map<QString, Queue> waiting;
    /// The addresses that wait, in the order of their turns.
    std::deque<QString> order;

    // Both counts matter: three logins leave `free` at 1 and `freeForNew` at 2, while two
    // registrations leave them at 2 and 0, when a login may still start but a registration may
    // not.
    bool mayTake(bool newPassword) const { return free > 0 && (!newPassword || freeForNew > 0); }

    void taken(bool newPassword)
    {
        --free;
        freeForNew -= int(newPassword);
    }

    /// Gives a turn back, handing it to the place that comes next.
    void giveBack(bool newPassword)
    {
        std::unique_lock lock(mutex);
        ++free;
        freeForNew += int(newPassword);
        std::shared_ptr<HashingTurn::Place> next = nextPlace();
        if (!next)
            return;
        // The turn is counted as taken again before the lock is released, so a newcomer cannot
        // slip in ahead of the place.
        taken(next->newPassword);
        next->handed = true;
        // Moved out under the lock but called without it, since the woken request may call `take`,
        // which locks the same mutex.
        const std::function<void()> wake = std::exchange(next->wake, {});
        lock.unlock();
        if (wake)
            wake();
        // A place that is let go here hands its turn on, without the lock.
    }

private:
    // Needs the lock. Returns null when nobody who waits may use what is free, which can happen
    // while registrations are still queued.
    std::shared_ptr<HashingTurn::Place> nextPlace()
    {
        const auto mayTakeOne = [&](const QString& address) {
            return std::ranges::any_of(waiting[address].places,
                                       [&](const auto& place) { return mayTake(place.second); });
        };
        for (;;) {
            std::erase_if(order, [&](const QString& address) {
                Queue& queue = waiting[address];
                std::erase_if(queue.places, [](const auto& place) { return place.first.expired(); });
                if (!queue.places.empty())
                    return false;
                waiting.erase(address);
                return true;
            });
            // The first in turn of the addresses that have failed the fewest.
            auto best = order.end();
            for (auto address = order.begin(); address != order.end(); ++address) {
                if (mayTakeOne(*address)
                    && (best == order.end() || waiting[*address].failures < waiting[*best].failures))
                    best = address;
            }
            if (best == order.end())
                return nullptr;
            const QString address = *best;
            order.erase(best);
            Queue& queue = waiting[address];
            // Not always the front place: when new passwords have used up their share, a login
            // behind a registration goes first.
            const auto chosen =
                std::ranges::find_if(queue.places, [&](const auto& place) { return mayTake(place.second); });
            std::shared_ptr<HashingTurn::Place> place = chosen->first.lock();
            queue.places.erase(chosen);
            if (queue.places.empty())
                waiting.erase(address);
            else
                order.push_back(address);
            // The caller may have let go since the sweep above, in which case the search starts
            // over.
            if (place)
                return place;
        }
    }
};

} // namespace

HashingTurn::Place::~Place()
{
    // The flag is read under the lock, but `giveBack` takes that lock itself, so it has to be
    // released first.
    bool wasHanded = false;
    {
        const std::lock_guard lock(Turns::all().mutex);
        wasHanded = handed;
    }
    if (wasHanded)
        Turns::all().giveBack(newPassword);
}

HashingTurn HashingTurn::take(std::shared_ptr<Place>& place, const QString& address, int failures, bool newPassword)
{
    Turns& turns = Turns::all();
    std::unique_lock lock(turns.mutex);
    if (place && place->handed) {
        // From here the returned `HashingTurn` owns the turn; with the flag still set, `~Place`
        // would give it back as well.
        place->handed = false;
        lock.unlock();
        // Only after the unlock, because the destructor of the place locks the mutex.
        place.reset();
        return HashingTurn(newPassword);
    }
    // A free turn is one that nobody waiting could take.
    if (!place && turns.mayTake(newPassword)) {
        turns.taken(newPassword);
        return HashingTurn(newPassword);
    }
    // A caller that looks again before its turn keeps the place it has, and with it its position
    // in the queue.
    if (!place) {
        place = std::make_shared<Place>(newPassword);
        Turns::Queue& queue = turns.waiting[address];
        // An address stands in `order` once, however many places it has.
        if (queue.places.empty())
            turns.order.push_back(address);
        queue.failures = failures;
        queue.places.emplace_back(place, newPassword);
    }
    // The request that waits is run again when the turn is handed to it, and looks again now and then meanwhile.
    constexpr std::chrono::seconds LOOK_AGAIN(30);
    throw NotYet{std::chrono::steady_clock::now() + LOOK_AGAIN,
                 [weak = std::weak_ptr(place)](std::function<void()> wake) {
                     const std::shared_ptr<Place> waiting = weak.lock();
                     if (!waiting)
                         return wake();
                     std::unique_lock lock(Turns::all().mutex);
                     // The turn may have been handed over between the throw and this call, when
                     // there was no `wake` to call yet. Without this check the request would sleep
                     // until its next look.
                     if (waiting->handed) {
                         lock.unlock();
                         return wake();
                     }
                     waiting->wake = std::move(wake);
                 }};
}

HashingTurn::HashingTurn(bool newPassword)
    : m_newPassword(newPassword)
{
    requireSodium();
}

HashingTurn::HashingTurn(HashingTurn&& other) noexcept
    : m_held(std::exchange(other.m_held, false))
    , m_newPassword(other.m_newPassword)
{
}

HashingTurn::~HashingTurn()
{
    if (m_held)
        Turns::all().giveBack(m_newPassword);
}

QString hashPassword(const QString& password, const HashingTurn&)
{
    requireSodium();
    const std::string utf8 = password.toStdString();
    char hash[crypto_pwhash_STRBYTES];
    // The result is a text that ends in a null and contains the salt and the limits, so
    // `verifyPassword` needs nothing else to repeat the hash.
    if (crypto_pwhash_str_alg(hash, utf8.data(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("There is not enough memory to hash a password");
    return QString::fromLatin1(static_cast<const char*>(hash));
}

bool verifyPassword(const QString& hash, const QString& password, const HashingTurn&)
{
    requireSodium();
    const std::string utf8 = password.toStdString();
    return crypto_pwhash_str_verify(hash.toStdString().c_str(), utf8.data(), utf8.size()) == 0;
}

void spendPasswordCheck(const QString& password, const HashingTurn& turn)
{
    // Made once, on the first turn that needs it.
    static const QString unmatchable = hashPassword(newToken(), turn);
    verifyPassword(unmatchable, password, turn);
}

QString newToken()
{
    return randomHex(32);
}

// There is no salt, so the same token always gives the same hash and a login can be found by it.
QByteArray hashToken(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

QString newUid(const QString& kind)
{
    // "User" gives "User-" and 24 hexadecimal digits, 29 characters in all.
    return kind + u'-' + randomHex(12);
}

} // namespace tarvello::Secrets
