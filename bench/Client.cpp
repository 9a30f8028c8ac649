/*
 * Drives a facade from outside and tells when it has come to rest. A recording mediator puts the
 * notifications it hears into the owner's list and counts them; waiting for a name takes an entry
 * from that list, while waiting for rest compares the count. Requests go out as notifications, so
 * commands run as they would for a screen. A client first runs the start-up command, then attaches
 * the recorder, and is ready when the work has ended.
 */
#include "Client.h"

#include "EventLoop.h"
#include "ScopedVariable.h"
#include "controller/command/StartupCommand.h"
#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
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
    static constexpr auto NAME = "BenchRecorder"_L1;

    explicit Recorder(FacadeWatch& owner)
        : Mediator(NAME)
        , m_owner(owner)
    {
    }

    QStringList listNotificationInterests() const override
    {
        QStringList names{APP_ERROR,
                          MODEL_CHANGED,
                          MEET_IMPORT_COMPLETE,
                          MEET_IMPORT_PROGRESS,
                          MEET_IMPORT_FIELD_LIST,
                          NOTIFY_LOGIN_SUCCESS,
                          NOTIFY_LOGIN_REJECT,
                          GENERATE_COMPLETE,
                          GENERATE_ERROR,
                          DRAW_COMPLETE,
                          DRAW_ERROR};
        // Each plural is joined with three endings, so the nine names here add 27 notifications.
        for (const QString plural : {"clubs", "competitors", "meets", "meetcompetitors", "meetevents", "entrants",
                                     "rounds", "races", "results"})
            names << plural + REFRESHED << plural + SAVED << plural + DELETED;
        return names;
    }

    void handleNotification(const Notification& notification) override
    {
        // Counted before the owner's callback, which may itself send more.
        ++count;
        m_owner.heard.append(notification);
        if (m_owner.onHeard)
            m_owner.onHeard(notification);
    }

    // Only ever grows, unlike `heard`, from which `waitFor` takes entries. That makes it fit to
    // show whether anything new has arrived.
    qint64 count = 0;

private:
    FacadeWatch& m_owner;
};

/// A connection answers in order, so once one more request is answered, so are all before it.
void drain(const AppDataSource& source)
{
    // Shared with the callbacks, so an answer that comes after the wait has given up still finds
    // the flag alive.
    const auto answered = std::make_shared<bool>(false);
    const auto note = [answered](const auto&) { *answered = true; };
    if (const auto local = as<SQLiteDAOTransaction>(source.transaction()))
        local->connection().post([](SqlConnection&) { return SqlResult(); }, note);
    else
        as<AMFPHPDAOTransaction>(source.transaction())
            ->connection()
            .send(source.version() + "TransactionService/checkPointTransaction", {nullptr}, {note, note, note});
    EventLoop::waitUntil("the answers of " + source.name(), [&] { return *answered; });
}

} // namespace

Ref<AppDataSource> FacadeWatch::source(const QString& name) const
{
    // With sources "Local,Shared" and no name, this is "Local".
    const QString wanted = name.isEmpty() ? m_sources.section(',', 0, 0) : name;
    return required(proxy<DataSourceProxy>().getDataSource(wanted), "The data source");
}

void FacadeWatch::registerUser(const QString& name)
{
    authenticate(REGISTER_COMMAND, name);
}

void FacadeWatch::logIn(const QString& name)
{
    authenticate(LOGIN_COMMAND, name);
}

void FacadeWatch::send(const QString& name, const Payload& body, const QString& type) const
{
    m_facade->sendNotification(name, body, type);
}

void FacadeWatch::perform(const QString& name, const Payload& body, const QString& type)
{
    send(name, body, type);
    finishWork();
}

void FacadeWatch::finishWork()
{
    const auto recorder = as<Recorder>(m_facade->retrieveMediator(Recorder::NAME));
    // An answer can start new commands, and these can send new requests, so the passes repeat
    // until one brings no notification. If the count is 5 after one pass and 7 after the next,
    // another pass runs; if that leaves it at 7, the work is done.
    for (qint64 count = -1; std::exchange(count, recorder->count) != recorder->count;) {
        EventLoop::waitUntil("the commands to end", [this] { return m_facade->children().isEmpty(); });
        for (const auto& source : proxy<DataSourceProxy>().dataSources())
            drain(*source);
        EventLoop::settle();
    }
}

Notification FacadeWatch::waitFor(const QStringList& names)
{
    // Kept between checks, so entries already passed over are not compared again. An entry heard
    // before the call also counts, and those before the match stay in the list.
    qsizetype index = 0;
    EventLoop::waitUntil(names.join(" or "), [&] {
        while (index < heard.size() && !names.contains(heard.at(index).name))
            ++index;
        return index < heard.size();
    });
    return heard.takeAt(index);
}

void FacadeWatch::watch(Facade& facade)
{
    m_facade = &facade;
    // The recorder holds a reference to this object, which must therefore outlive its
    // registration.
    m_facade->registerMediator(std::make_shared<Recorder>(*this));
}

void FacadeWatch::authenticate(const QString& request, const QString& name)
{
    const auto credentials = std::make_shared<CredentialsVO>(name, PASSWORD, "");
    credentials->user->user_email = name + "@example.org";
    send(request, credentials);

    const Notification answer = waitFor({NOTIFY_LOGIN_SUCCESS, NOTIFY_LOGIN_REJECT});
    if (answer.name != NOTIFY_LOGIN_SUCCESS)
        throw Error(request + " was refused: " + answer.type);
    finishWork();
}

Client::Client(QString sources, const QString& server)
    : FacadeWatch(std::move(sources))
{
    // Both variables stay set until the constructor returns, which covers the start-up and the
    // wait for it.
    const ScopedVariable sourcesSetting("TARVELLO_SOURCES", m_sources);
    const ScopedVariable serverSetting("TARVELLO_SERVER", server);
    m_run = std::make_unique<Facade>();
    m_run->registerCommand<StartupCommand>(STARTUP);
    m_run->sendNotification(STARTUP);
    watch(*m_run);
    finishWork();
}

// `m_run` goes before the members of the base class, so the facade ends while the list and
// callback that its recorder uses still exist.
Client::~Client() = default;

} // namespace tarvello
