/*
 * Answers the calls about logins, users and accounts for one request, and works out who is
 * calling. `call` finds the method by name; `logIn` and `registerUser` pass the throttle, wait for
 * a turn at hashing and end in `admit`, which stores a login and makes its token the request's
 * own. While they wait, `NotYet` leaves through `call` and the whole method runs again later, so
 * what has been admitted and the place in the queue are kept in members. The caller is looked up
 * once and dropped whenever its rights may have changed.
 */
#include "service/Security.h"

#include "service/Accounts.h"
#include "service/NotYet.h"
#include "service/Schema.h"
#include "service/Secrets.h"
#include "service/UserNames.h"

#include <QDateTime>
#include <QScopeGuard>

namespace tarvello {
namespace {

constexpr auto USER_ALIAS = "com.vornu.model.vo.UserVO"_L1;
// Lengths are counted in UTF-16 units, as `QString::size` does, so a character outside the basic
// plane counts as 2.
constexpr qsizetype MAX_NAME_LENGTH = 100;
constexpr qsizetype MAX_EMAIL_LENGTH = 254;
constexpr qsizetype MAX_ID_LENGTH = 200;

// Spaces at the ends are removed before the length is checked, so a name of spaces alone is
// refused as empty.
QString checkedName(const AmfValue& sent, QLatin1StringView what)
{
    const QString name = sent.toText().trimmed();
    const auto isControl = [](QChar letter) { return letter.category() == QChar::Other_Control; };
    if (name.isEmpty() || name.size() > MAX_NAME_LENGTH || std::ranges::any_of(name, isControl))
        throw Refusal(Refusal::BAD_CALL, u"The %1 must have 1 to %2 characters."_s.arg(what).arg(MAX_NAME_LENGTH));
    return name;
}

/// A text that is stored for the user: refused when it is longer than `maxLength`.
QString limited(QString text, qsizetype maxLength, QLatin1StringView what)
{
    if (text.size() > maxLength)
        throw Refusal(Refusal::BAD_CALL, u"The %1 may have at most %2 characters."_s.arg(what).arg(maxLength));
    return text;
}

/// A login or registration is turned down by its reply, not by a fault.
AmfValue refusedReply(const Refusal& refusal)
{
    const AmfFault fault = refusal.fault();
    const AmfObject error{{{"code", fault.code}, {"message", fault.message}}};
    return AmfObject{{{"authenticated", false}, {"error", error}}};
}

// Catches a `Refusal` and nothing else: `NotYet` has to get through to `call`, and other errors
// are not the user's to read.
template <class Attempt>
AmfValue replyOf(Attempt attempt)
{
    try {
        return attempt();
    } catch (const Refusal& refusal) {
        return refusedReply(refusal);
    }
}

AmfObject userRecord(Sql& sql, const Caller& caller)
{
    // The account is not a column of the user: it comes from the role that the caller acts in.
    const AmfList row = sql.query("SELECT name, email, client_id FROM user WHERE uid = ?", {caller.user}).at(0);
    return {{{"uid", caller.user},
             {"username", row[0]},
             {"user_email", row[1]},
             {"clientId", row[2]},
             {"accountUID", caller.account}},
            USER_ALIAS};
}

} // namespace

// The database and the throttle are kept by reference, so they must outlive this object.
Security::Security(Database& database, LoginThrottle& throttle, std::chrono::milliseconds loginLife, QString token,
                   QString peer, std::chrono::steady_clock::time_point patienceEnds)
    : m_database(database)
    , m_throttle(throttle)
    , m_loginLife(loginLife)
    , m_token(std::move(token))
    , m_peer(std::move(peer))
    , m_patienceEnds(patienceEnds)
{
}

Security::~Security()
{
    // A request that ends while it waits for its turn at hashing gives its admission back.
    stopWaiting();
}

// Undoes what a waiting call has reserved. Each mark is cleared as it is withdrawn, so the
// destructor may run this again after `call` has done so.
void Security::stopWaiting()
{
    if (m_admittedLogin)
        m_throttle.withdraw(*m_admittedLogin, m_peer);
    m_admittedLogin.reset();
    if (m_admittedRegistration)
        m_throttle.withdrawRegistration(m_peer);
    m_admittedRegistration = false;
    // A turn that was handed to the place meanwhile goes on to the next.
    m_hashingPlace.reset();
}

void Security::countLogin()
{
    // Counted before any work is done, so refused attempts count too. The call that makes the
    // count exceed `MAX_LOGINS` is the first to be refused.
    if (++m_logins > MAX_LOGINS)
        throw Refusal(Refusal::BAD_CALL,
                      u"A request may hold at most %1 logins, registrations and logouts."_s.arg(MAX_LOGINS));
}

// The result is kept for the rest of the request. The reference is valid only until `m_caller` is
// reset, which `admit`, `logOut` and `createAccount` do.
const Caller& Security::caller()
{
    if (!m_caller) {
        m_database.read([this](Sql& sql) {
            m_caller = identify(sql);
            return true;
        });
    }
    return *m_caller;
}

// Without a token the caller is a default one, with nobody logged in. A token that matches no
// current login is marked as lapsed, which tells the two cases apart.
Caller Security::identify(Sql& sql) const
{
    if (m_token.isEmpty())
        return {};
    const auto logins = sql.query(u"SELECT user, role, stamp FROM login WHERE token_hash = ? AND expires > ?"_s,
                                  {Secrets::hashToken(m_token), QDateTime::currentMSecsSinceEpoch()});
    if (logins.empty())
        return {.lapsed = true};

    const AmfList& login = logins.front();
    Caller caller = Accounts(sql).callerFor(login[0].toText(), login[1].toText());
    // The later of the two stamps counts: rights stamped 500 and a login stamped 700 give 700.
    caller.rightsStamp = std::max(caller.rightsStamp, login[2].toInteger());
    return caller;
}

// An empty result means that the method is not one of those listed here, which is different from a
// method that was refused.
std::optional<AmfValue> Security::call(QStringView method, const Arguments& arguments)
{
    static constexpr std::pair<QLatin1StringView, AmfValue (Security::*)(const Arguments&)> METHODS[] = {
        {"login"_L1, &Security::logIn},
        {"register"_L1, &Security::registerUser},
        {"logout"_L1, &Security::logOut},
        {"setClient"_L1, &Security::setClient},
        {"createAccount"_L1, &Security::createAccount},
        {"getUserProfiles"_L1, &Security::getUserProfiles},
        {"getAccountProfiles"_L1, &Security::getAccountProfiles},
        {"getUsers"_L1, &Security::getUsers},
        {"getAccounts"_L1, &Security::getAccounts}};

    for (const auto& [name, run] : METHODS) {
        if (name != method)
            continue;
        // A call that waits for its turn is run again, and counts once. It waits no longer than its request may: a
        // device gives up before long, and a registration made after it had would be one that nobody saw succeed.
        const int logins = m_logins;
        try {
            return (this->*run)(arguments);
        } catch (const NotYet& notYet) {
            m_logins = logins;
            // The next look comes no later than the end of patience: with 12 seconds left, a retry
            // due in 30 seconds is moved up to 12.
            if (std::chrono::steady_clock::now() < m_patienceEnds)
                throw NotYet{std::min(notYet.retryAt, m_patienceEnds), notYet.whenTurn};
            // This object may go on to other calls of the request, so the admission and the place
            // are given up here and not left to the destructor.
            stopWaiting();
            return refusedReply(Refusal(Refusal::FAILED, "The service is busy. Try again in a moment."));
        }
    }
    return std::nullopt;
}

// Runs from the top each time the request is woken, so everything before the turn must be fit to
// repeat. Only admission has a lasting effect there, and `m_admittedLogin` guards it.
AmfValue Security::logIn(const Arguments& arguments)
{
    const QString typed = arguments.optional(0)["username"].toText();
    const QString password = arguments.text(1);
    const QString role = limited(arguments.text(2), MAX_ID_LENGTH, "profile"_L1);
    return replyOf([&] {
        countLogin();
        const QString name = UserNames::key(typed);
        // A login that waits for its turn at hashing stays admitted.
        if (m_admittedLogin != name) {
            // A wait of zero means that the attempt is admitted, and from then on it must be
            // either settled or withdrawn.
            if (const std::chrono::seconds wait = m_throttle.admit(name, m_peer); wait.count() > 0)
                throw Refusal(Refusal::TOO_MANY_ATTEMPTS,
                              u"Too many wrong passwords. Wait %1 seconds and try again."_s.arg(wait.count()));
            m_admittedLogin = name;
        }
        // Throws `NotYet` when no turn is to be had, leaving `m_admittedLogin` set for the next
        // run.
        const Secrets::HashingTurn turn =
            Secrets::HashingTurn::take(m_hashingPlace, m_peer, m_throttle.failuresOf(m_peer), false);
        // The guard below now answers for the admission. If the mark stayed, `stopWaiting` would
        // withdraw the same attempt again.
        m_admittedLogin.reset();
        bool succeeded = false;
        // Runs on each way out, so an error during the check is settled as a failure.
        const auto settle = qScopeGuard([&] { m_throttle.settle(name, m_peer, succeeded); });
        const std::optional<QString> user = userWithPassword(typed, password, turn);
        if (!user)
            throw Refusal(Refusal::NOT_LOGGED_IN, "The user name or the password is wrong.");
        // Set before `admit`, so that an error in storing the login does not count as a wrong
        // password.
        succeeded = true;
        return admit([&](Sql&) { return *user; }, role, "token");
    });
}

std::optional<QString> Security::userWithPassword(const QString& typed, const QString& password,
                                                  const Secrets::HashingTurn& turn)
{
    // Only the uid and the hash are fetched here. The slow check comes after the read has ended,
    // so it does not hold up the database.
    const AmfValue found = m_database.read([&](Sql& sql) -> AmfValue {
        const std::optional<QString> uid = UserNames::find(sql, typed);
        return uid ? AmfList{*uid, sql.value("SELECT password_hash FROM user WHERE uid = ?", {*uid})} : AmfList();
    });
    const AmfList& user = found.list();
    if (user.empty()) {
        Secrets::spendPasswordCheck(password, turn);
        return std::nullopt;
    }
    return Secrets::verifyPassword(user[1].toText(), password, turn) ? std::optional(user[0].toText()) : std::nullopt;
}

// Takes the same path as `logIn`, with a count of its own in the throttle and a turn from the
// share for new passwords. Everything before the turn is repeated when the request is woken,
// including the check of the name.
AmfValue Security::registerUser(const Arguments& arguments)
{
    const AmfValue& sent = arguments.record(0);
    const QString password = arguments.text(1);
    return replyOf([&] {
        countLogin();
        const QString typed = sent["username"].toText();
        const QString email = limited(sent["user_email"].toText(), MAX_EMAIL_LENGTH, "e-mail address"_L1);
        if (password.isEmpty())
            throw Refusal(Refusal::BAD_CALL, "The password must not be empty.");
        // A refused name costs no hash. The write checks it again, since another registration may come first.
        m_database.read([&](Sql& sql) { return UserNames::checkedNew(sql, typed); });

        if (!m_admittedRegistration) {
            if (const std::chrono::seconds wait = m_throttle.admitRegistration(m_peer); wait.count() > 0)
                throw Refusal(Refusal::TOO_MANY_ATTEMPTS,
                              u"Too many registrations. Wait %1 seconds and try again."_s.arg(wait.count()));
            m_admittedRegistration = true;
        }
        const Secrets::HashingTurn turn =
            Secrets::HashingTurn::take(m_hashingPlace, m_peer, m_throttle.failuresOf(m_peer), true);
        // The registration is about to be counted by `registered`, so it must no longer be
        // withdrawn.
        m_admittedRegistration = false;
        // The lambda limits the guard to the hashing: the registration is counted as soon as the
        // hash is made or has failed, before the write begins.
        const QString hash = [&] {
            const auto settle = qScopeGuard([&] { m_throttle.registered(m_peer); });
            return Secrets::hashPassword(password, turn);
        }();
        // Runs inside the write of `admit`, so the user and the first login belong to one write.
        const auto addUser = [&](Sql& sql) {
            const QString name = UserNames::checkedNew(sql, typed);
            const QString user = Secrets::newUid("User");
            sql.run("INSERT INTO user VALUES (?, ?, ?, NULL, ?)", {user, name, email, hash});
            // The count includes the row just inserted, so 1 means the very first user, who gets
            // an account under their own name. Later users start without one.
            if (sql.value("SELECT count(*) FROM user").toInt() == 1)
                Accounts(sql).create(user, name);
            return user;
        };
        return admit(addUser, {}, "access_token");
    });
}

// The common end of a login and a registration. They differ in how the user is found, in the role
// asked for and in the key under which the reply carries the token.
AmfValue Security::admit(const std::function<QString(Sql&)>& findUser, const QString& role, const QString& tokenKey)
{
    // The reply is the only place where the token itself goes; the table gets its hash.
    const QString token = Secrets::newToken();
    AmfValue reply = m_database.write([&](Sql& sql) {
        const Caller caller = Accounts(sql).callerFor(findUser(sql), role);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Clears the expired logins of all users, so the table is tidied whenever somebody logs
        // in.
        sql.run("DELETE FROM login WHERE expires <= ?", {now});
        // The expiry is a time in milliseconds: at 1,000,000 with a life of 3,600,000, the login
        // ends at 4,600,000.
        sql.run("INSERT INTO login VALUES (?, ?, ?, ?, ?)",
                {Secrets::hashToken(token), caller.user, role, now + m_loginLife.count(), Schema::nextStamp(sql)});
        return AmfObject{{{"authenticated", true},
                          {"user", userRecord(sql, caller)},
                          {tokenKey, token},
                          {"resultset", Accounts(sql).accessRows(caller)}}};
    });
    // Only after the write has succeeded, so a failure leaves the request with the login it had.
    // Later calls of the same request act as the new user.
    m_token = token;
    m_caller.reset();
    return reply;
}

AmfValue Security::logOut(const Arguments&)
{
    countLogin();
    // The token is emptied at once, so later calls of this request come from nobody. Only the
    // login of this token is deleted; the user's other devices stay logged in.
    const QByteArray hash = Secrets::hashToken(std::exchange(m_token, {}));
    m_caller.reset();
    return m_database.write([&](Sql& sql) {
        sql.run("DELETE FROM login WHERE token_hash = ?", {hash});
        return true;
    });
}

AmfValue Security::setClient(const Arguments& arguments)
{
    // This also fills `m_caller`, so the `caller()` inside the write finds it ready and does not
    // start a read there.
    caller().requireLogin();
    return m_database.write([&](Sql& sql) {
        sql.run("UPDATE user SET client_id = ? WHERE uid = ?",
                {limited(arguments.text(1), MAX_ID_LENGTH, "client id"_L1), caller().user});
        return true;
    });
}

AmfValue Security::createAccount(const Arguments& arguments)
{
    caller().requireLogin();
    const QString name = checkedName(arguments.record(1)["accountName"], "account name"_L1);
    // The new account changes what the user may do, so the kept caller is dropped and the next
    // `caller()` reads it again.
    const QString owner = std::exchange(m_caller, std::nullopt)->user;
    return m_database.write([&](Sql& sql) {
        Accounts(sql).create(owner, name);
        return true;
    });
}

AmfValue Security::getUserProfiles(const Arguments& arguments)
{
    // The login screen lists a user's profiles before it asks for the password, so this needs no login.
    const QString typed = arguments.optional(0)["username"].toText();
    return m_database.read([&](Sql& sql) -> AmfValue {
        const std::optional<QString> user = UserNames::find(sql, typed);
        return user ? Accounts(sql).roleRowsOfUser(*user) : AmfList();
    });
}

AmfValue Security::getAccountProfiles(const Arguments& arguments)
{
    // A missing account gives an empty uid, which goes through the same check as any other.
    const QString account = arguments.optional(0)["uid"].toText();
    if (!caller().hasRole(account))
        throw Refusal(Refusal::NOT_ALLOWED, "You hold no profile on this account.");
    return m_database.read([&](Sql& sql) { return Accounts(sql).profileRows(account); });
}

AmfValue Security::getUsers(const Arguments& arguments)
{
    const QString account = arguments.optional(0)["uid"].toText();
    // Stricter than `getAccountProfiles`: holding some role on the account is not enough.
    if (!caller().administers(account))
        throw Refusal(Refusal::NOT_ALLOWED, "Only an Administrator of the account may list its users.");
    return m_database.read([&](Sql& sql) { return Accounts(sql).roleRowsOfAccount(account); });
}

AmfValue Security::getAccounts(const Arguments&)
{
    // Looked up before the read begins, since `caller()` may need a read of its own. Which
    // accounts are listed is left to `accountRows`.
    const Caller& asking = caller();
    return m_database.read([&](Sql& sql) { return Accounts(sql).accountRows(asking); });
}

} // namespace tarvello
