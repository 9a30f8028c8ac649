#include "Hostile.h"

#include <QRegularExpression>

#include <thread>

namespace tarvello::hostile {
namespace {

constexpr int FREE_FAILURES_OF_A_NAME = 3;
constexpr int FREE_FAILURES_OF_AN_ADDRESS = 10;

Call logIn(const QString& name, const QString& password)
{
    return {"SecurityService/login", {userNamed(name), password, ""}};
}

/// What a login was answered.
struct Outcome
{
    /// The code of its refusal; "" when it was let in.
    QString refusal;
    QString message;
    Millis took{};
};

Outcome tryLogIn(const Target& target, const QString& from, const QString& name, const QString& password)
{
    const Clock::time_point start = Clock::now();
    const QByteArray address = from.toLatin1();
    const AmfValue answered = reply(address.constData(), target, logIn(name, password));
    return {answered.isNull() ? u"unanswered"_s : refusalOf(answered), answered["error"]["message"].toText(),
            Clock::now() - start};
}

bool registered(const Target& target, const QString& name)
{
    return refusalOf(reply("127.0.0.1", target, {"SecurityService/register", {userNamed(name), "right-" + name}}))
        .isEmpty();
}

/// A login that must wait, with the moment at which it may come again.
struct Waiting
{
    QString from;
    QString name;
    Clock::time_point until;
};

/// Fails `failures` logins from `addresses` in turn, then tries `name`'s right password from `from`: it must be told to
/// wait. Unset when it was not.
std::optional<Waiting> guess(const Target& target, Report& report, const QString& kind,
                             const std::function<std::pair<QString, QString>(int)>& failure, int failures,
                             const QString& from, const QString& name)
{
    for (int i = 0; i < failures; ++i) {
        const auto [address, guessed] = failure(i);
        if (const QString refused = tryLogIn(target, address, guessed, "wrong").refusal; refused != u"NotLoggedIn") {
            report.fail(u"failure %1 %2 is answered %3"_s.arg(i + 1).arg(kind, refused));
            return std::nullopt;
        }
    }
    const Outcome waiting = tryLogIn(target, from, name, "right-" + name);
    // The service tells the seconds left as it answers, rounded up: they have run out by then at the latest.
    const Clock::time_point refusedAt = Clock::now();
    if (waiting.refusal != u"TooManyAttempts") {
        report.fail(u"a right password after %1 failures %2 is let in at once"_s.arg(failures).arg(kind));
        return std::nullopt;
    }
    const QRegularExpression wait(u"^Too many wrong passwords\\. Wait (\\d+) seconds and try again\\.$"_s);
    const QRegularExpressionMatch told = wait.match(waiting.message);
    if (!told.hasMatch()) {
        report.fail(u"the refusal %1 says \"%2\""_s.arg(kind, waiting.message));
        return std::nullopt;
    }
    report.note(u"wait after %1 failures %2"_s.arg(failures).arg(kind), told.captured(1).toDouble(), "s");
    return Waiting{from, name, refusedAt + std::chrono::seconds(told.captured(1).toInt())};
}

/// 50 wrong logins in one packet, as a guesser would send them: the service checks only a few.
void packetOfGuesses(const Target& target, Report& report)
{
    constexpr int GUESSES = 50;
    std::vector<Call> calls;
    for (int i = 0; i < GUESSES; ++i)
        calls.push_back(logIn(u"nobody%1"_s.arg(i), "wrong"));
    const Millis before = processorTime(target.pid);
    const std::vector<AmfMessage> answered = replies("127.0.7.1", target, calls);
    const Millis spent = processorTime(target.pid) - before;
    if (answered.size() != GUESSES)
        return report.fail(u"%1 of %2 logins in one packet are answered"_s.arg(answered.size()).arg(GUESSES));
    report.note(
        "of 50 logins in one packet, passwords checked",
        double(std::ranges::count_if(answered, [](const AmfMessage& one) { return refusalOf(one) == u"NotLoggedIn"; })),
        "");
    report.time("processor time of the service for 50 wrong logins in one packet", spent, Millis(1000),
                Report::Like::LoginProcessor);
}

Millis median(std::vector<Millis> times)
{
    std::ranges::nth_element(times, times.begin() + qsizetype(times.size() / 2));
    return times[times.size() / 2];
}

/// Logins of known names with wrong passwords and of unknown names, in turn, each from an address of its own so that
/// none must wait.
void refusalTimes(const Target& target, Report& report, int tries)
{
    const int knownNames = (tries + FREE_FAILURES_OF_A_NAME - 1) / FREE_FAILURES_OF_A_NAME;
    for (int i = 0; i < knownNames; ++i)
        registered(target, u"known%1"_s.arg(i));
    std::vector<Millis> known, unknown;
    for (int i = 0; i < tries; ++i) {
        const QString knownName = u"known%1"_s.arg(i / FREE_FAILURES_OF_A_NAME);
        known.push_back(tryLogIn(target, u"127.0.8.%1"_s.arg(2 * i + 1), knownName, "wrong").took);
        unknown.push_back(tryLogIn(target, u"127.0.8.%1"_s.arg(2 * i + 2), u"unknown%1"_s.arg(i), "wrong").took);
    }
    const double ratio = median(unknown) / median(known);
    report.note(u"median refusal of a known name, of %1"_s.arg(tries), median(known).count(), "ms");
    report.note(u"median refusal of an unknown name, of %1"_s.arg(tries), median(unknown).count(), "ms");
    // The few tries of the short pass, on a machine busy with other work, differ by more; a name that costs no hash
    // is refused many times sooner all the same.
    report.figure("the slower median against the quicker", 100 * std::max(ratio, 1 / ratio), target.quick ? 200 : 125,
                  "%");
}

} // namespace

/// Guesses of passwords: many in one packet, many for one name and many from one address, and logins of names that do
/// not exist. The service checks few, makes guessers wait and lets the right password in after the wait, and takes as
/// long to refuse an unknown name as a wrong password.
void logins(const Target& target, Report& report)
{
    if (!registered(target, "owner") || !registered(target, "other"))
        return report.fail("the users cannot register");

    // The waits are begun first, so that they run out while the rest is measured.
    const auto fromEach = [](int i) { return std::pair(u"127.0.5.%1"_s.arg(i + 1), u"owner"_s); };
    const auto ofEach = [](int i) { return std::pair(u"127.0.6.1"_s, u"guess%1"_s.arg(i)); };
    const std::optional<Waiting> waits[] = {
        guess(target, report, "of one name", fromEach, FREE_FAILURES_OF_A_NAME + 1, "127.0.9.1", "owner"),
        guess(target, report, "from one address", ofEach, FREE_FAILURES_OF_AN_ADDRESS + 1, "127.0.6.1", "other"),
    };
    packetOfGuesses(target, report);
    refusalTimes(target, report, target.quick ? 5 : 15);

    for (const std::optional<Waiting>& waiting : waits) {
        if (!waiting)
            continue;
        std::this_thread::sleep_until(waiting->until);
        if (const QString refused = tryLogIn(target, waiting->from, waiting->name, "right-" + waiting->name).refusal;
            !refused.isEmpty())
            report.fail(u"the right password of %1 after the wait is answered %2"_s.arg(waiting->name, refused));
    }
}

} // namespace tarvello::hostile
