#pragma once

#include "platform/amf/AmfPacket.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

struct ssl_st;

/// Plays clients that the product never is against a running service, and checks figures that the service must hold.
/// Each mode is a function of its own file, listed once in the table of Modes.cpp.
namespace tarvello::hostile {

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

/// The service under test, as the command line names it.
struct Target
{
    quint16 port = 0;
    int pid = 0;

    /// The service's database file.
    QString db;

    /// The service's own limit on the arrival of a request.
    Millis requestLimit{5000};

    /// A short, bounded pass with smaller numbers, as CI runs it.
    bool quick = false;

    /// Whether the service speaks TLS, which every connection then does too.
    bool tls = false;
};

/// What this machine does for a lone caller in the same run, loaded as it is: a login to the service at rest, whose
/// hash is work of the processor as the service's answers to a crowd are, and the processor time that it costs.
struct Pace
{
    Millis login{};
    Millis loginProcessor{};

    /// Measured just before a mode plays: the median of a few logins of names that do not exist, which cost a hash as
    /// any login does, each from an address that no mode uses.
    static Pace of(const Target& target);
};

/// The figures of a mode, printed as they come; the mode fails when one is beyond its limit.
class Report
{
public:
    /// With `pace`, as in the short pass, times are judged against it.
    explicit Report(QString mode, std::optional<Pace> pace = std::nullopt);

    /// `value` must not exceed `limit`.
    void figure(const QString& name, double value, double limit, const QString& unit);

    /// What a time is, as the short pass judges it.
    enum class Like {
        /// The slowest of honest calls beside a crowd, and what else waits for the service's answers.
        Call,
        /// The slowest of logins beside a crowd.
        Login,
        /// The service's processor time for logins.
        LoginProcessor,
    };

    /// A time, which must not exceed `limit`. The short pass, which runs with the tests on a debugging build and on
    /// machines busy with other work, allows a set multiple of the same run's pace instead, when that is more.
    void time(const QString& name, Millis value, Millis limit, Like like);

    /// What `time` allows for a time of `like` whose limit is `limit`.
    Millis allowed(Millis limit, Like like) const;

    /// A figure without a limit.
    void note(const QString& name, double value, const QString& unit);

    void fail(const QString& why);
    bool failed() const { return m_failed; }

private:
    QString m_mode;
    std::optional<Pace> m_pace;
    bool m_failed = false;
};

struct Mode
{
    const char* name;
    const char* plays;
    void (*play)(const Target& target, Report& report);
};

/// The table of every mode, in the order in which a whole pass plays them.
const std::vector<Mode>& modes();

/// The service's resident size now and at its peak, in bytes.
qint64 residentBytes(int pid);
qint64 peakResidentBytes(int pid);

/// How many of the files that the service holds open are named `name`.
int openFiles(int pid, const QString& name);

/// How many sockets the service holds open, its listening one among them.
int openSockets(int pid);

/// A socket bound to the loopback address `from` and connecting, without waiting, to the service; -1 on failure. To a
/// service of TLS it waits for the handshake unless `awaitHandshake` is false, when the first reads and writes make it
/// and answer as a socket that would block until it is done; the socket is read, written and closed through the calls
/// below.
int connectFrom(const char* from, const Target& target, bool awaitHandshake = true);

/// What a TLS read or write came to, as send and recv would answer it.
ssize_t outcomeOf(ssl_st* tls, int result);

/// As send, recv and close without waiting, over TLS where the socket speaks it.
ssize_t sendOn(int socket, const char* data, size_t size);
ssize_t receiveOn(int socket, char* data, size_t size);
void closeSocket(int socket);

/// A whole POST of AMF to the remoting endpoint, with the headers of a device: each write is committed by itself,
/// unless the request belongs to the transaction of `connection`.
QByteArray remotingRequest(const QByteArray& packet, const QByteArray& token = {}, const QByteArray& connection = {});

/// A packet of one call.
QByteArray packetOf(const QString& method, const AmfList& arguments);

/// The same request kept alive, for the next one on its connection.
QByteArray keptAlive(QByteArray request);

/// The same request with its packet compressed, as the application sends a bulk of calls.
QByteArray compressed(const QByteArray& request);

struct Answer
{
    /// 0 when none came before the patience ran out or the connection ended.
    int status = 0;
    QByteArray content;
    Millis took{};
};

/// Sends `request` from `from` on a connection of its own and reads the whole answer, waiting at most `patience`;
/// `untilClosed` reads on until the service has closed the connection, by when it has let go of the request.
Answer exchange(const char* from, const Target& target, const QByteArray& request, Millis patience = Millis(10'000),
                bool untilClosed = false);

/// A call that any device makes, answered with a fault for the public: the service is answering when it comes back.
Answer ordinaryCall(const char* from, const Target& target);

/// One call of a packet; its method goes without "v1/".
struct Call
{
    QString method;
    AmfList arguments;
};

/// The replies to `calls`, sent in one packet from `from` as `remotingRequest` sends it; empty when none came whole.
std::vector<AmfMessage> replies(const char* from, const Target& target, const std::vector<Call>& calls,
                                const QByteArray& token = {}, const QByteArray& connection = {});

/// The value of the reply to one call; null when none came.
AmfValue reply(const char* from, const Target& target, const Call& call, const QByteArray& token = {});

/// A user as the login and registration screens send one.
AmfValue userNamed(const QString& name);

/// The code of a fault, or of a login or registration that was refused; "" when the call succeeded.
QString refusalOf(const AmfMessage& reply);
QString refusalOf(const AmfValue& loginReply);

/// A user who has registered, with the token of the registration and their account; empty when they could not.
struct Official
{
    QByteArray token;
    QString account;
};

Official registerAs(const char* from, const Target& target, const QString& name);

/// How the official, registered as "official", fared in logging in from 127.0.0.3 every 100 ms for `duration`.
struct Logins
{
    Millis slowest{};
    int count = 0;
    int refused = 0;

    /// Reports the slowest, which must take at most a second, and the refused, of which there must be none; `beside`
    /// says what was going on.
    void report(Report& report, const QString& beside = {}) const;
};

Logins officialLogsIn(const Target& target, Millis duration);

/// What a device made of saving competitors and their entries as the application does.
struct Saving
{
    /// Calls or requests that were refused, and what the first of them was told.
    int refused = 0;
    QString firstRefusal;

    /// The entries that the meet holds afterwards, and that it should.
    int stored = 0;
    int expected = 0;
};

/// Registers `name` from `from`, adds a meet and saves `count` competitors with their entries into it, in packets of a
/// few hundred calls, compressed, in one transaction or each call by itself.
Saving saveCompetitors(const char* from, const Target& target, const QString& name, int count, bool inTransaction);

/// Stores `count` clubs of `owner` with texts as long as they may be, in transactions of a few hundred sent from
/// 127.0.0.1; false when they cannot be.
bool storeLongClubs(const Target& target, const Official& owner, int count);

/// Whether the process has ended, though its parent may not have seen it yet.
bool hasEnded(int pid);

/// The processor time that the service has spent so far.
Millis processorTime(int pid);

/// Makes one call again and again, `pause` apart, on a thread of its own until stopped, keeping the longest wait and
/// the calls that failed. `call` tells why one failed, "" when it did not.
class Repeating
{
public:
    Repeating(std::function<QString()> call, Millis pause);
    ~Repeating() { stop(); }
    Repeating(const Repeating&) = delete;
    Repeating& operator=(const Repeating&) = delete;

    void stop();

    Millis slowest() const { return m_slowest; }
    int calls() const { return m_calls; }
    int failed() const { return m_failed; }

protected:
    /// The slowest, which must take at most a second, and the failed, of which there must be none, under `names`;
    /// and why the first failed.
    void reportAs(Report& report, const QString& slowestName, const QString& failedName) const;

private:
    std::atomic<bool> m_done = false;
    Millis m_slowest{};
    int m_calls = 0;
    int m_failed = 0;
    QString m_firstFailure;
    std::thread m_thread;
};

/// Makes `ordinaryCall` from 127.0.0.2 again and again, one after the other, until stopped; a call fails when it has
/// no answer.
class Bystander : public Repeating
{
public:
    explicit Bystander(const Target& target);

    void report(Report& report) const;
};

/// The official's fetch of the clubs of their account from 127.0.0.3, again and again, `pause` apart, until stopped;
/// a fetch fails when it is refused, or when it brings other than `clubs` of them unless that is negative.
class OfficialFetches : public Repeating
{
public:
    OfficialFetches(const Target& target, const Official& official, Millis pause = Millis(100), int clubs = -1);

    void report(Report& report) const;
};

} // namespace tarvello::hostile
