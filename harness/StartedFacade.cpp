/*
 * Runs the application's facade for callers that send notifications and wait for what comes back.
 * A Recorder mediator appends what it hears to heard, and waitFor() and take() remove entries from
 * it. finishWork() brings the facade to rest by waiting for its commands and draining the
 * connection of each source until nothing new is heard. restart() replaces the facade and logs the
 * same user in again.
 */
#include "harness/StartedFacade.h"

#include "controller/command/StartupCommand.h"
#include "harness/Waiting.h"
#include "meetmodel/model/vo/CredentialsVO.h"
#include "model/proxy/DataSourceProxy.h"
#include "model/transaction/AMFPHPDAOTransaction.h"
#include "model/transaction/SQLiteDAOTransaction.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using namespace ModelNotifications;

class Recorder : public Mediator
{
public:
    static constexpr auto NAME = "Recorder"_L1;

    explicit Recorder(WatchedFacade& owner)
        : Mediator(NAME)
        , m_owner(owner)
    {
    }

    QStringList listNotificationInterests() const override
    {
        // Only the names listed here reach heard, so waitFor() cannot find any other until it is
        // added.
        QStringList names{APP_ERROR,
                          MODEL_CHANGED,
                          MEET_IMPORT_COMPLETE,
                          MEET_IMPORT_PROGRESS,
                          MEET_IMPORT_FIELD_LIST,
                          NOTIFY_LOGIN_SUCCESS,
                          NOTIFY_LOGIN_REJECT,
                          NOTIFY_LOGOUT_SUCCESS,
                          ACCOUNTS_LOADED,
                          SECURITY_UPDATED,
                          SHOW_PROFILES,
                          SHOW_USERS,
                          GENERATE_COMPLETE,
                          GENERATE_ERROR,
                          DRAW_COMPLETE,
                          DRAW_ERROR,
                          CART_ERROR,
                          CART_CHANGED,
                          CART_SETTLED,
                          CLIENT_TOKEN_RECEIVED};
        for (const QString plural : {"alleys", "clubs", "competitors", "meets", "meetcompetitors", "meetevents",
                                     "entrants", "rounds", "races", "results"})
            names << plural + REFRESHED << plural + SAVED << plural + DELETED;
        return names;
    }

    void handleNotification(const Notification& notification) override
    {
        ++count;
        m_owner.heard.append(notification);
        if (m_owner.onHeard)
            m_owner.onHeard(notification);
    }

    // Only grows, while heard is shortened by its readers, so finishWork() can tell by it whether
    // anything new arrived.
    qint64 count = 0;

private:
    WatchedFacade& m_owner;
};

/// A connection answers in order, so once one more request is answered, so are all before it.
void drain(const AppDataSource& source)
{
    // Shared with the callback, which may still be called after a wait that gave up and left this
    // function.
    const auto answered = std::make_shared<bool>(false);
    const auto note = [answered](const auto&) { *answered = true; };
    if (const auto local = as<SQLiteDAOTransaction>(source.transaction()))
        local->connection().post([](SqlConnection&) { return SqlResult(); }, note);
    else
        as<AMFPHPDAOTransaction>(source.transaction())
            ->connection()
            .send(source.version() + "TransactionService/checkPointTransaction", {nullptr}, {note, note, note});
    waitOrRaise("the answers of " + source.name(), [&] { return *answered; });
}

} // namespace

ScopedVariable::ScopedVariable(const char* name, const OptionalText& value)
    : m_name(name)
{
    // A variable that was not set leaves m_former without a value, which keeps it apart from one
    // set to an empty text.
    if (qEnvironmentVariableIsSet(name))
        m_former = qEnvironmentVariable(name);
    assign(value);
}

void ScopedVariable::assign(const OptionalText& value) const
{
    if (value)
        qputenv(m_name, value->toLocal8Bit());
    else
        qunsetenv(m_name);
}

StartedFacade::StartedFacade(QString sources, QString server)
    : WatchedFacade(std::move(sources))
    , m_server(std::move(server))
{
    start();
}

StartedFacade::~StartedFacade() = default;

void StartedFacade::restart()
{
    heard.clear();
    // The old facade is destroyed before the new one is built, so the two never run side by side.
    m_run.reset();
    start();
    if (!m_user.isEmpty())
        logIn(m_user);
}

Ref<AppDataSource> WatchedFacade::source(const QString& name) const
{
    // Without a name the first source counts: "Shared,Local" gives "Shared".
    const QString wanted = name.isEmpty() ? m_sources.section(',', 0, 0) : name;
    return required(proxy<DataSourceProxy>().getDataSource(wanted), "The data source");
}

void WatchedFacade::registerUser(const QString& name)
{
    authenticate(REGISTER_COMMAND, name);
}

void WatchedFacade::logIn(const QString& name)
{
    authenticate(LOGIN_COMMAND, name);
}

void WatchedFacade::send(const QString& name, const Payload& body, const QString& type) const
{
    m_facade->sendNotification(name, body, type);
}

void WatchedFacade::perform(const QString& name, const Payload& body, const QString& type)
{
    send(name, body, type);
    finishWork();
}

void WatchedFacade::finishWork()
{
    const auto recorder = as<Recorder>(m_facade->retrieveMediator(Recorder::NAME));
    // An answer can set off further commands, so one pass may not be enough. The count starts at
    // -1 to force a first pass; if 7 notifications were heard before a pass and 9 after it,
    // another follows, and a pass that adds none is the last.
    for (qint64 count = -1; std::exchange(count, recorder->count) != recorder->count;) {
        waitOrRaise("the commands to end", [this] { return m_facade->children().isEmpty(); });
        for (const auto& source : proxy<DataSourceProxy>().dataSources())
            drain(*source);
        settle();
    }
}

Notification WatchedFacade::waitFor(const QStringList& names)
{
    // Kept outside the condition so that each check goes on where the last one stopped. The search
    // starts with what was heard before the call, so an earlier notification of that name is taken
    // first; the others stay in their order.
    qsizetype index = 0;
    waitOrRaise(names.join(" or "), [&] {
        while (index < heard.size() && !names.contains(heard.at(index).name))
            ++index;
        return index < heard.size();
    });
    return heard.takeAt(index);
}

QStringList WatchedFacade::names(const QStringList& among) const
{
    QStringList found;
    for (const Notification& notification : heard) {
        if (among.isEmpty() || among.contains(notification.name))
            found.append(notification.name);
    }
    return found;
}

QStringList WatchedFacade::take(const QString& name)
{
    QStringList types;
    // The list is emptied before the loop, which then puts back whatever has another name, so
    // appending does not disturb the iteration.
    for (const Notification& notification : std::exchange(heard, {})) {
        if (notification.name == name)
            types.append(notification.type);
        else
            heard.append(notification);
    }
    return types;
}

void StartedFacade::start()
{
    // Both variables last until the end of this method, so the startup and the work it sets off
    // run with them in place.
    const ScopedVariable sources("TARVELLO_SOURCES", m_sources);
    const ScopedVariable server("TARVELLO_SERVER", m_server.isEmpty() ? OptionalText() : m_server);
    m_run = std::make_unique<Facade>();
    m_run->registerCommand<StartupCommand>(STARTUP);
    m_run->sendNotification(STARTUP);
    // finishWork() looks up the recorder, so it must be registered first; what was sent before
    // this point is not in heard.
    watch(*m_run);
    finishWork();
}

void WatchedFacade::watch(Facade& facade)
{
    m_facade = &facade;
    m_facade->registerMediator(std::make_shared<Recorder>(*this));
}

void WatchedFacade::authenticate(const QString& request, const QString& name)
{
    const auto credentials = std::make_shared<CredentialsVO>(name, PASSWORD, "");
    credentials->user->user_email = name + "@example.org";
    send(request, credentials);

    const Notification answer = waitFor({NOTIFY_LOGIN_SUCCESS, NOTIFY_LOGIN_REJECT});
    if (answer.name != NOTIFY_LOGIN_SUCCESS)
        throw Error(request + " was rejected: " + answer.type);
    // Kept only after a success, since restart() logs in whoever is named here.
    m_user = name;
    finishWork();
}

} // namespace tarvello
