/*
 * Runs the subcommands of the service's program: serve answers devices until it is stopped, and
 * the others do one read or write on the database file and end. run() finds the command in a table
 * and checks its options and number of operands before calling its function, so these functions
 * fetch operands by index without a check of their own. Failures travel as exceptions up to
 * runCommandLine(), which turns them into a message and an exit code.
 */
#include "service/CommandLine.h"

#include "service/Accounts.h"
#include "service/Editor.h"
#include "service/HttpServer.h"
#include "service/Secrets.h"
#include "service/UserNames.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include <sys/stat.h>

#include <csignal>
#include <iostream>
#include <thread>

namespace tarvello {
namespace {

// The text goes through QString::arg(), so any further percent sign followed by a digit would be
// taken for a placeholder.
constexpr auto USAGE = R"(Holds the meets that Tarvello's devices share.

Usage:
  tarvello-service serve --db FILE [--listen HOST:PORT] [--cert FILE --key FILE] [--images DIR]
                         [--idle-limit SECONDS] [--login-limit SECONDS] [--request-limit SECONDS]
  tarvello-service grant --db FILE --account NAME [--meet UID] USER PROFILE
  tarvello-service revoke --db FILE --account NAME [--meet UID] USER PROFILE
  tarvello-service add-price --db FILE MEET_UID NAME AMOUNT CURRENCY
  tarvello-service meets --db FILE

Options:
  --db FILE              The database; serve creates it when it is missing.
  --listen HOST:PORT     127.0.0.1:8470 by default; port 0 picks a free one.
  --cert FILE, --key FILE
                         The certificate and its key, in PEM; needed for any address but loopback.
  --images DIR           The folder of the club pictures.
  --idle-limit SECONDS   When a silent transaction is rolled back; five minutes by default.
  --login-limit SECONDS  When a login expires; thirty days by default.
  --request-limit SECONDS
                         How long a request may take to arrive, from its first byte; five seconds by default.
  --account NAME         The account in which the profile is held.
  --meet UID             Limits the profile to one meet; "meets" lists the uids.

Profiles:
  %1)";

using Input = QCommandLineParser;

// Throws rather than exits, so that the destructors of an open database, a server or a running
// thread still do their work on the way out.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

void print(const QString& line)
{
    // std::endl flushes, so a program that reads the output through a pipe sees the line at once,
    // even while the service keeps running.
    std::cout << line.toStdString() << std::endl;
}

QString profileNames()
{
    return QStringList(Role::PROFILES.begin(), Role::PROFILES.end()).join(", ");
}

QString operand(const Input& input, int index)
{
    // Position 0 holds the command itself, so operand 0 is at position 1. The index must be in
    // range, which run() ensures by its count.
    return input.positionalArguments().at(index + 1);
}

QString requiredOption(const Input& input, const QString& name)
{
    // An option that is given with an empty value counts as missing too.
    if (input.value(name).isEmpty())
        fail(u"--%1 is missing"_s.arg(name));
    return input.value(name);
}

std::unique_ptr<Database> openDatabase(const Input& input, bool mayCreate = false)
{
    const QString path = requiredOption(input, "db");
    // Commands other than serve stop here at a mistyped path, rather than work on a new, empty
    // database.
    if (!mayCreate && !QFileInfo::exists(path))
        fail(u"there is no database %1"_s.arg(path));
    try {
        return std::make_unique<Database>(path);
    } catch (const std::exception& error) {
        fail(u"cannot open %1: %2"_s.arg(path, error.what()));
    }
}

void readLimit(const Input& input, const QString& name, std::chrono::milliseconds& limit)
{
    constexpr double MAX_SECONDS = 1e9;
    // Without the option, `limit` keeps the default that it came with.
    if (!input.isSet(name))
        return;
    const double seconds = input.value(name).toDouble();
    // Text that is no number reads as 0 and fails here. The condition is negated as a whole so
    // that NaN, for which every comparison is false, fails as well.
    if (!(seconds > 0 && seconds <= MAX_SECONDS))
        fail(u"--%1 must be a number of seconds"_s.arg(name));
    // Fractions count: 1.5 seconds become 1500 milliseconds.
    limit = std::chrono::milliseconds(qRound64(seconds * 1000));
}

HttpSettings httpSettingsOf(const Input& input)
{
    const QString authority = input.isSet("listen") ? input.value("listen") : "127.0.0.1:8470";
    QUrl address;
    address.setAuthority(authority, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() || address.port() < 0)
        fail("--listen must be HOST:PORT");
    return {address.host(), address.port(), input.value("cert"), input.value("key"), input.value("images")};
}

void serve(const Input& input)
{
    // Blocked before any thread starts, so that they arrive only where they are waited for.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit this mask. In a thread that left the signals unblocked, one would end the
    // process at once, without server.stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TimeLimits limits;
    readLimit(input, "idle-limit", limits.idleTransaction);
    readLimit(input, "login-limit", limits.login);
    HttpSettings settings = httpSettingsOf(input);
    readLimit(input, "request-limit", settings.connections.request);
    // Must be asked before the database is opened, since opening creates the file.
    const bool isNew = !QFileInfo::exists(requiredOption(input, "db"));
    const auto database = openDatabase(input, true);
    Service service(*database, limits);
    HttpServer server(service, settings);
    database->setOnLost([&server] { server.stop(); });

    std::jthread stopper([&](const std::stop_token& ended) {
        int received = 0;
        sigwait(&stopSignals, &received);
        // When serve() is already on its way out, the signal came from the guard below and there
        // is nothing left to stop.
        if (!ended.stop_requested())
            server.stop();
    });
    // sigwait() knows nothing of stop tokens, so the destructor of the thread would wait for it
    // forever. The guard is declared after the thread and therefore runs before that destructor,
    // also when an exception is thrown. The stop is requested before the signal is sent, or the
    // thread would take the signal for a real one.
    const auto wakeStopper = qScopeGuard([&] {
        stopper.request_stop();
        pthread_kill(stopper.native_handle(), SIGINT);
    });
    print("listening on " + server.address());
    // An operator who expected meets there learns at once that they are not in this file.
    if (isNew)
        std::cerr << "There was no database " << database->path().toStdString()
                  << ", so the service made a new, empty one.\n";
    server.run();
    // A signal and a lost database both end the run through server.stop(). Only the second is a
    // failure, and this tells them apart.
    if (database->isLost())
        fail(u"the database %1 was moved or removed while the service ran"_s.arg(database->path()));
}

QString uidByName(Sql& sql, const QString& table, const QString& name)
{
    // A placeholder cannot stand for a table, so its name is put into the statement. It must come
    // from the code and never from the command line; the name looked up is bound.
    const AmfValue uid = sql.value(u"SELECT uid FROM %1 WHERE name = ?"_s.arg(table), {name});
    if (uid.isNull())
        fail(u"there is no %1 named \"%2\""_s.arg(table, name));
    return uid.toText();
}

/// The user is found as a login finds them, so a look-alike of the name finds nobody rather than somebody else.
QString userNamed(Sql& sql, const QString& name)
{
    const std::optional<QString> uid = UserNames::find(sql, name);
    if (!uid)
        fail(u"there is no user named \"%1\""_s.arg(name));
    return *uid;
}

QString accountOfMeet(Sql& sql, const QString& meet)
{
    // A deleted meet counts as unknown, so it can be given neither a role nor a price.
    const AmfValue account = sql.value("SELECT account FROM meet WHERE uid = ? AND NOT deleted", {meet});
    if (account.isNull())
        fail(u"there is no meet with the uid \"%1\""_s.arg(meet));
    return account.toText();
}

Role roleOf(Sql& sql, const Input& input)
{
    Role role{uidByName(sql, "account", requiredOption(input, "account")), {}, operand(input, 1)};
    // The comparison is exact: "Referee" is found, "referee" is not.
    if (std::ranges::find(Role::PROFILES, role.profile) == Role::PROFILES.end())
        fail("the profile must be one of " + profileNames());
    // An empty --meet fails in requiredOption(). Taken as it is, it would leave role.meet empty,
    // which means the whole account.
    if (input.isSet("meet"))
        role.meet = requiredOption(input, "meet");
    return role;
}

void grant(const Input& input)
{
    openDatabase(input)->write([&](Sql& sql) {
        const Role role = roleOf(sql, input);
        // Rights are checked against account and meet together, so a role that pairs a meet with a
        // foreign account would give no rights on that meet.
        if (!role.meet.isEmpty() && accountOfMeet(sql, role.meet) != role.account)
            fail("the meet belongs to another account");
        Accounts(sql).grant(userNamed(sql, operand(input, 0)), role);
        return true;
    });
}

void revoke(const Input& input)
{
    openDatabase(input)->write([&](Sql& sql) {
        // Unlike grant(), this does not look the meet up, so a role on a meet deleted since is not
        // turned away here.
        if (!Accounts(sql).revoke(userNamed(sql, operand(input, 0)), roleOf(sql, input)))
            fail(u"%1 does not hold that profile there"_s.arg(operand(input, 0)));
        return true;
    });
}

void addPrice(const Input& input)
{
    const QString meet = operand(input, 0);
    const std::optional<double> amount = AmfValue(operand(input, 2)).toOptionalNumber();
    const QString currency = operand(input, 3).toUpper();
    // An amount that could not be read becomes -1 and fails along with the negative ones; 0 is
    // accepted.
    if (amount.value_or(-1) < 0)
        fail("the amount must be a number such as 12.50");
    // The code is in capitals by now, so "aud" passes as "AUD". \z matches at the very end only,
    // where $ would also allow a line break after the letters.
    if (!QRegularExpression("\\A[A-Z]{3}\\z").match(currency).hasMatch())
        fail("the currency must be a code of three letters, such as AUD");

    const AmfObject price{{{"uid", Secrets::newUid("PricingItemVO")},
                           {"item_uid", meet},
                           {"name", operand(input, 1)},
                           {"amount", amount},
                           {"currency", currency},
                           {"effectiveDate", QDateTime::currentMSecsSinceEpoch()}}};
    openDatabase(input)->write([&](Sql& sql) {
        // Editor works on behalf of a caller, and the command line has none. This one holds a
        // single role, administrator of just this meet, so its rights reach no other. Finding the
        // account also ends the command when the meet is unknown.
        const Caller organiser{.user = "organiser", .roles = {{accountOfMeet(sql, meet), meet, Role::ADMINISTRATOR}}};
        Draft draft;
        Records records(sql, draft);
        Editor(records, organiser).save(Entities::PRICE, price);
        draft.store(sql);
        return true;
    });
}

void listMeets(const Input& input)
{
    // Meet names come from devices and must not steer the terminal.
    const QRegularExpression controls("\\p{Cc}");
    openDatabase(input)->read([&](Sql& sql) {
        for (const AmfList& row : sql.query("SELECT meet.uid, account.name, meetName FROM meet JOIN account "
                                            "ON account.uid = meet.account WHERE NOT deleted ORDER BY meet.rowid")) {
            QStringList columns;
            // Tabs and line breaks are control characters as well, so a name that holds one cannot
            // add a column or a line to the output.
            for (const AmfValue& value : row)
                columns.append(value.toText().replace(controls, " "));
            print(columns.join(u'\t'));
        }
        return true;
    });
}

// One row of the command table. The operand names serve twice: their number is what the command
// line must match, and their text is what the error message shows.
struct Command
{
    QString name;
    QStringList options;
    QStringList operands;
    void (*run)(const Input&);
};

void run(const QStringList& arguments)
{
    const Command commands[] = {
        {"serve", {"db", "listen", "cert", "key", "images", "idle-limit", "login-limit", "request-limit"}, {}, serve},
        {"grant", {"db", "account", "meet"}, {"USER", "PROFILE"}, grant},
        {"revoke", {"db", "account", "meet"}, {"USER", "PROFILE"}, revoke},
        {"add-price", {"db"}, {"MEET_UID", "NAME", "AMOUNT", "CURRENCY"}, addPrice},
        {"meets", {"db"}, {}, listMeets},
    };
    // value(1) is empty when no command was given, which matches no row and so leads to the same
    // message as an unknown command.
    const Command* command = std::ranges::find(commands, arguments.value(1), &Command::name);
    if (command == std::end(commands))
        fail("the command must be serve, grant, revoke, add-price or meets; see --help");

    Input input;
    // Only the options of this command are made known to the parser, so "meets --cert x" is an
    // error rather than silently ignored. The third argument names a value, which makes the option
    // require one.
    for (const QString& option : command->options)
        input.addOption({option, {}, option});
    if (!input.parse(arguments))
        fail(input.errorText());
    // The command counts as a positional argument too: grant, with USER and PROFILE, needs three.
    if (input.positionalArguments().size() != 1 + command->operands.size()) {
        const QString expected = command->operands.isEmpty() ? "only options" : command->operands.join(u' ');
        fail(u"%1 takes %2; see --help"_s.arg(command->name, expected));
    }
    command->run(input);
}

} // namespace

int runCommandLine(const QStringList& arguments)
{
    // Looked for before anything is parsed, so help is given even when the rest of the line is
    // wrong.
    if (arguments.contains("--help") || arguments.contains("-h")) {
        print(QString(USAGE).arg(profileNames()));
        return EXIT_SUCCESS;
    }

    // The database holds password hashes and personal data.
    umask(S_IRWXG | S_IRWXO);
    try {
        run(arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Errors go to the error stream, which keeps them out of a list of meets that is piped
        // elsewhere.
        std::cerr << "tarvello-service: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace tarvello
