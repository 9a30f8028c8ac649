/*
 * Drives a data source directly and turns its asynchronous events into calls that return or throw.
 * A ModelLog listens to the source while it opens, then to the data-access objects and to any
 * transaction begun, and the helpers wait until it holds the event they need. The log is emptied
 * before a request is made, so that an answer left from an earlier one cannot be taken for the new
 * one. Each reopening makes a new source, which needs its own login and listeners.
 */
#include "support/TestStore.h"

#include "meetmodel/model/dao/DataSources.h"
#include "meetmodel/model/vo/CartVO.h"
#include "meetmodel/model/vo/RaceVO.h"
#include "meetmodel/model/vo/ResultVO.h"
#include "meetmodel/model/vo/UserVO.h"
#include "model/constants/ModelConstants.h"
#include "model/dao/SecurityDAO.h"
#include "model/vo/PricingItemVO.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

// Pairs the class of a record with the name of the object that stores it. The match is on the
// exact class, so a derived class needs a row of its own. Two kinds of record share MEET_DAO.
const std::vector<std::pair<const std::type_info*, QLatin1StringView>> DAO_NAMES{
    {&typeid(AlleyTypeVO), ALLEY_DAO},       {&typeid(ClubVO), CLUB_DAO},
    {&typeid(CompetitorVO), COMPETITOR_DAO}, {&typeid(MeetVO), MEET_DAO},
    {&typeid(PricingItemVO), MEET_DAO},      {&typeid(MeetCompetitorVO), MEET_COMPETITOR_DAO},
    {&typeid(MeetEventVO), MEET_EVENT_DAO},  {&typeid(EntrantVO), ENTRANT_DAO},
    {&typeid(RoundVO), ROUND_DAO},           {&typeid(RaceVO), RACE_DAO},
    {&typeid(ResultVO), RESULT_DAO},         {&typeid(CartVO), ModelConstants::CART_DAO},
};

} // namespace

void ModelLog::listenTo(EventDispatcher& dispatcher)
{
    for (const auto type :
         {ModelEvent::DAO_GET, ModelEvent::DAO_UPDATE, ModelEvent::DATABASE_OPEN, ModelEvent::TRANSACTION_BEGIN,
          ModelEvent::TRANSACTION_READY, ModelEvent::TRANSACTION_CHECKPOINT, ModelEvent::TRANSACTION_COMMIT,
          ModelEvent::TRANSACTION_ROLLBACK, ModelErrorEvent::DAO_ERROR, ModelErrorEvent::DATABASE_ERROR,
          ModelErrorEvent::TRANSACTION_ERROR})
        dispatcher.addEventListener(type, this, &ModelLog::hear);
}

QStringList ModelLog::takeUpTo(const QString& type)
{
    // The event may already be in the list, in which case nothing is waited for. On failure the
    // error lists what was heard instead.
    if (!waitUntil([&] { return types.contains(type); }))
        throw Error("No " + type + " came, only: " + types.join(", "));
    return take();
}

void ModelLog::hear(const Event& event)
{
    types.append(event.type());
    // An error leaves the last result as it was, and a result leaves the last error, so only the
    // list of types tells which of them is current.
    if (const auto* error = dynamic_cast<const ModelErrorEvent*>(&event))
        lastError = *error;
    else
        lastResult = dynamic_cast<const ModelEvent&>(event);
}

std::optional<StoreError> openAndWait(BaseDataSource& source)
{
    ModelLog log;
    log.listenTo(source);
    source.open();
    // Success and failure both end the wait, since the log hears the opening of a database as well
    // as its error.
    if (!waitUntil([&] { return !log.types.isEmpty(); }))
        throw Error("The source reported nothing");
    return log.lastError ? std::optional(StoreError{log.lastError->code, log.lastError->message}) : std::nullopt;
}

QStringList allSourceNames()
{
    return {ModelConstants::SQLITE_LOCAL_SYNC, ModelConstants::SQLITE_LOCAL_ASYNC, ModelConstants::AMFPHP_SERVER};
}

TestStore::TestStore(const QString& name)
    : m_name(name)
{
    if (name == ModelConstants::AMFPHP_SERVER)
        service = std::make_unique<ServiceProcess>();
    reopen();
}

void TestStore::reopen()
{
    // Lets go of the old source before the new one is made, and notes whether there was one. The
    // constructor's call finds null, so the user is registered; later calls log the same user in.
    const bool firstTime = !std::exchange(source, nullptr);
    if (service)
        source = makeRemoteDataSource(m_name, service->endpoint(), "v1/");
    else
        source = makeLocalDataSource(m_name, "test.db", m_name == ModelConstants::SQLITE_LOCAL_SYNC);

    if (const auto error = openAndWait(*source))
        throw Error("The source did not open: " + error->message);
    if (service)
        logIn(firstTime);
    for (const auto& [kind, name] : DAO_NAMES) {
        if (const auto dao = source->getDAO(name))
            log.listenTo(*dao);
    }
}

AbstractDAO& TestStore::daoOf(const Ref<BaseVO>& record) const
{
    // Applied to the object itself, typeid gives the class the record was created as, not that of
    // the BaseVO handle. That class must have a row in the table.
    const BaseVO& object = *record;
    return dao(std::ranges::find_if(DAO_NAMES, [&](const auto& row) { return *row.first == typeid(object); })->second);
}

ModelEvent TestStore::answerTo(const std::function<void()>& request)
{
    log.take();
    request();
    // The word "dao" occurs in "daoget", "daoupdate" and "daoerror", so a transaction's events do
    // not end the wait.
    if (!waitUntil([this] { return !log.types.filter("dao").isEmpty(); }))
        throw Error("The request was not answered");
    if (log.take().contains(ModelErrorEvent::DAO_ERROR))
        throw Error(log.lastError->message);
    return *log.lastResult;
}

void TestStore::save(const QList<Ref<BaseVO>>& records)
{
    // A record without a lastUpdated time counts as not yet stored and is created. Each answer is
    // awaited before the next request, so list an owner ahead of what belongs to it.
    for (const auto& record : records)
        answerTo([&] { record->lastUpdated ? daoOf(record).update(record) : daoOf(record).create(record); });
}

Txn TestStore::begin(const QString& name)
{
    Txn txn = source->bindTransaction(name);
    // Listening has to start before beginTxn, or the event awaited below could be missed.
    log.listenTo(*txn);
    log.take();
    txn->beginTxn();
    log.takeUpTo(ModelEvent::TRANSACTION_BEGIN);
    return txn;
}

void TestStore::logIn(bool firstTime)
{
    const auto user = UserVO::create();
    user->username = "referee";
    user->user_email = "referee@example.org";
    const QString password = "a long enough password";
    if (firstTime)
        source->securityDAO->registerUser(user, password);
    else
        source->securityDAO->logIn(user, password, std::nullopt);
    // Registration and login end alike, with a token in the source.
    if (!waitUntil([this] { return !source->token.isEmpty(); }))
        throw Error("The user was not let in");
}

} // namespace tarvello
