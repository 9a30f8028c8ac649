/*
 * Plays the service behind a remote data source: a test makes a call, takes the request from a
 * scripted server, answers it by hand and checks the events and records that result. The fixture
 * opens the source and answers its opening request, so a test starts with nothing pending. Events
 * from the club, cart and security DAOs land in one log, which takeUpTo empties up to a given
 * type, so a test can read it in stages. Row parsing is checked without any request, through toTO,
 * and the last test covers the registry of sources by itself.
 */
#include "meetmodel/classes/interfaces/IEntrantDAO.h"
#include "meetmodel/model/dao/DataSources.h"
#include "meetmodel/model/vo/CartVO.h"
#include "meetmodel/model/vo/UserVO.h"
#include "model/dao/SecurityDAO.h"
#include "model/interfaces/ICartDAO.h"
#include "model/proxy/DataSourceProxy.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedServer.h"
#include "support/TestStore.h"

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;
using Members = std::vector<AmfObject::Member>;

// Plain rows leave the class name empty; the login reply passes UserVO::ALIAS so that its user
// arrives typed.
AmfValue object(Members members, const QString& className = {})
{
    return AmfObject{std::move(members), className};
}

// Sorting lets a test compare the whole field set of a sent object as one string: an extra or
// missing field fails, a different order does not.
QStringList namesOf(const AmfValue& value)
{
    QStringList names;
    for (const auto& member : value.object().members)
        names.append(member.first);
    names.sort();
    return names;
}

/// A remote source whose service is played by the test, for the replies that ours never gives.
class RemoteCalls : public testing::Test
{
protected:
    RemoteCalls()
    {
        // open() sends beginTransaction by itself. Answering it here means that the first
        // server.next() in a test gets that test's own request.
        source->open();
        const auto begin = server.next();
        EXPECT_EQ(begin.headers["x-tarvello-autocommit"], "1");
        EXPECT_EQ(begin.calls.at(0).target, "v2/TransactionService/beginTransaction");
        EXPECT_TRUE(begin.calls.at(0).value == AmfValue(AmfList{nullptr}));
        reply(begin, true);

        // Only these two DAOs are heard. A test that waits in the log for another DAO's event has
        // to add it here; the meet test does without, since it looks at the request alone.
        for (const auto name : {CLUB_DAO, ModelConstants::CART_DAO})
            log.listenTo(*source->getDAO(name));
        for (const auto type : {"loggedin", "loggedout", "accounts", "failed"})
            security.addEventListener(type, &log, [this](Event& event) { hearSecurity(event); });
    }

    // Answers the first call of a request and no other. A batch needs its own list of answers, as
    // for getUsers and logOut further down.
    static void reply(const ScriptedServer::Request& request, const AmfValue& value)
    {
        request.answer({AmfMessage::result(request.calls.at(0).response, value)});
    }

    /// Answers the next request and gives back its call.
    AmfMessage replyWith(const AmfValue& value)
    {
        const auto request = server.next();
        reply(request, value);
        return request.calls.at(0);
    }

    // The error type is tried first because the cast in the else branch is by reference and throws
    // for any other kind of event. success and failure keep the latest event of their kind and are
    // not cleared between calls.
    void hearSecurity(const Event& event)
    {
        log.types.append(event.type());
        if (const auto* error = dynamic_cast<const SecurityErrorEvent*>(&event))
            failure = *error;
        else
            success = dynamic_cast<const SecurityEvent&>(event);
    }

    template <class TO>
    Ref<TO> read(const QString& dao, Members members) const
    {
        return as<TO>(source->getDAO(dao)->toTO(object(std::move(members))));
    }

    // Members are built in this order: the source needs the server's address, and the security
    // reference and the builder need the source. They are destroyed in reverse, so the server
    // outlives the source.
    ScriptedServer server;
    Ref<AMFPHPDataSource> source = makeRemoteDataSource("Shared", server.url(), "v2/");
    SecurityDAO& security = *source->securityDAO;
    MeetBuilder builder{as<TarvelloListVO>(source->listOwner)};
    ModelLog log;
    std::optional<SecurityEvent> success;
    std::optional<SecurityErrorEvent> failure;
};

TEST_F(RemoteCalls, RowsAreReadLoosely)
{
    // The three readings part ways on empty values. For 0, an empty string and null, AFFILIATED
    // falls back to true and START_POS to 1, while the text "0" counts as given and stays false
    // and 0. Of these values only "1" and 1 set a plain flag; 2.9 is cut to 2 as a number.
    const std::tuple<AmfValue, bool, bool, int> cases[] = {
        // The value; as a flag; as AFFILIATED; as START_POS.
        {"1", true, true, 1}, {1, true, true, 1},        {"0", false, false, 0},    {0, false, true, 1},
        {"", false, true, 1}, {nullptr, false, true, 1}, {"true", false, false, 0}, {2.9, false, false, 2},
    };
    for (const auto& [value, flag, affiliated, startPos] : cases) {
        const auto race = read<RaceTO>(RACE_DAO, {{"RACE_UID", "r"}, {"COMPLETED", value}, {"START_POS", value}});
        const auto club = read<ClubTO>(CLUB_DAO, {{"CLUB_UID", "c"}, {"AFFILIATED", value}});
        EXPECT_EQ(std::tie(race->completed, club->affiliated, race->startPos), std::tie(flag, affiliated, startPos))
            << value.toText().toStdString();
    }

    // A negative time means none, zero is a real moment, and an absent LAST_UPDATED reads as
    // EPOCH. Milliseconds may also arrive as text. The meet's closeDate below differs, since zero
    // means none there.
    const auto race = read<RaceTO>(
        RACE_DAO, {{"RACE_UID", "r"}, {"START_TIME", -1}, {"COMPLETED_TIME", 0}, {"SYNC_DATE", "1800000000123"}});
    EXPECT_FALSE(race->startTime);
    EXPECT_EQ(race->completedTime, EPOCH);
    EXPECT_EQ(race->lastUpdated, EPOCH);
    EXPECT_EQ(race->syncDate, fromMillis(1'800'000'000'123));

    const auto event = read<MeetEventTO>(MEET_EVENT_DAO, {{"MEET_EVENT_UID", "e"}, {"ALLEY_TYPE_UID", ""}});
    EXPECT_FALSE(event->alleyType_uid);
    EXPECT_EQ(event->status, MeetEventStatusEnum::OPEN);
    EXPECT_EQ(event->format, EventFormatEnum::NONE);
    EXPECT_FALSE(read<MeetTO>(MEET_DAO, {{"uid", "m"}, {"closeDate", 0}})->closeDate);
    // A placing alone makes no member, because the row names no competitor for it.
    EXPECT_THAT(read<ResultTO>(RESULT_DAO, {{"RESULT_UID", "r"}, {"RC_PLACING", 1}})->members, IsEmpty());
}

TEST_F(RemoteCalls, AnUnreadableRowGivesNoRecord)
{
    EXPECT_FALSE(source->getDAO(CLUB_DAO)->toTO(nullptr));
    EXPECT_FALSE(read<BaseTO>(CLUB_DAO, {{"CLUB_NAME", "Bayside"}}));
    EXPECT_FALSE(read<BaseTO>(CLUB_DAO, {{"CLUB_UID", "c"}, {"LAST_UPDATED", "yesterday"}}));
    // A meet is keyed by uid, not by MEET_UID as the pattern of the other rows suggests. In the
    // next case a null in the price list rejects the whole meet instead of dropping that one
    // price.
    EXPECT_FALSE(read<BaseTO>(MEET_DAO, {{"MEET_UID", "m"}}));
    EXPECT_FALSE(read<BaseTO>(MEET_DAO, {{"uid", "m"}, {"pricelist", AmfList{nullptr}}}));
}

TEST_F(RemoteCalls, AMeetTravelsTypedStampedAndWithItsWholeStatus)
{
    // The clock has to be in place before create, because the stamp in the request is compared for
    // equality with a Clock::now() read later.
    const ManualClock clock;
    source->getDAO(MEET_DAO)->create(builder.meet);

    const AmfMessage call = replyWith(1);
    const AmfValue& meet = call.value.list().at(0);
    EXPECT_EQ(call.target, "v2/MeetService/Create");
    EXPECT_EQ(meet.className(), "com.vornu.TarvelloModel.model.to.MeetTO");
    EXPECT_EQ(namesOf(meet).join(' '), "accountUID closeDate isDeleted lastUpdated meetDate meetName "
                                       "meetcompetitorsSyncDate meeteventsSyncDate pricelist publicInd status syncDate "
                                       "uid version");
    EXPECT_TRUE(meet["lastUpdated"] == AmfValue(Clock::now()) && meet["closeDate"].isNull());
    EXPECT_EQ(namesOf(meet["status"]).join(' '), "color description high_color name sortSeq");
}

TEST_F(RemoteCalls, OnlyAPositiveWholeReplyIsAVersion)
{
    const auto club = builder.club("Bayside");
    // The 7 must come first: it sets the version, and the later replies show that they leave it
    // alone by finding 7 still there. A reply used as a version is taken out of the result, which
    // is then an empty list; 8.5 or "9" is passed on in a list of one.
    for (const AmfValue& value : AmfList{7, 0, -1, 8.5, "9", object({{"receipt", "R-1"}})}) {
        source->getDAO(CLUB_DAO)->update(club);
        replyWith(value);
        log.takeUpTo("daoupdate");

        EXPECT_EQ(club->version, 7U);
        EXPECT_TRUE(log.lastResult->result == AmfValue(value == AmfValue(7) ? AmfList() : AmfList{value}));
    }
}

TEST_F(RemoteCalls, EveryRequestInFlightReportsALostConnection)
{
    const auto club = builder.club("Bayside");
    source->getDAO(CLUB_DAO)->selectAll(builder.root);
    source->getDAO(CLUB_DAO)->create(club);

    const auto request = server.next();
    // Both calls travel in one HTTP request, so a single bad reply has to raise two errors. The
    // club gets no lastUpdated, as nothing confirmed that it was created.
    EXPECT_EQ(request.calls.size(), 2U);
    request.answerRaw("502 Bad Gateway", {});

    EXPECT_THAT(log.takeUpTo("daoerror"), ElementsAre("daoerror", "daoerror"));
    EXPECT_EQ(log.lastError->code + log.lastError->message, "Fatal Error - Connection Lost - Retry");
    EXPECT_FALSE(club->lastUpdated);
}

TEST_F(RemoteCalls, AnEmptyCheckInAndAnotherSourcesTransactionAreNotPassedOn)
{
    // An empty list is refused before anything is sent: the next request the server sees is the
    // club fetch below.
    EXPECT_TRUE(errorOf([&] { source->getDAO<IEntrantDAO>(ENTRANT_DAO)->updateCheckIn({}); }));

    const auto local = makeLocalDataSource("Local", "test.db", true);
    // The transaction belongs to the local source, so the remote one sends the fetch under
    // autocommit, as if none had been given.
    source->getDAO(CLUB_DAO)->selectAll(builder.root, local->bindTransaction("Local"));

    const auto request = server.next();
    EXPECT_EQ(request.calls.at(0).target, "v2/ClubService/GetAll");
    EXPECT_EQ(request.headers["x-tarvello-autocommit"], "1");
}

TEST_F(RemoteCalls, ALoginGivesTheSourceItsAccountAndTheCallsBehindItItsToken)
{
    const auto applicant = UserVO::create();
    // One reply serves both calls, which read different keys: the login takes token, the
    // registration access_token.
    const AmfValue accepted = object({{"authenticated", true},
                                      {"user", object({{"uid", "u-1"}, {"accountUID", "a-1"}}, UserVO::ALIAS)},
                                      {"token", "of-login"},
                                      {"access_token", "of-registration"},
                                      {"resultset", AmfList{object({{"DATA_ID", "*"}})}}});
    // The registration is asked for before the login is answered, yet it must carry the login's
    // token. It therefore waits for that reply and goes out as a request of its own.
    security.logIn(applicant, "secret", std::nullopt);
    security.registerUser(applicant, "secret");

    const AmfMessage call = replyWith(accepted);
    EXPECT_EQ(call.target, "v1/SecurityService/login");
    EXPECT_EQ(call.value.list().at(0).className(), UserVO::ALIAS);
    log.takeUpTo("loggedin");
    EXPECT_EQ(success->applicant, applicant);
    EXPECT_EQ(success->user->uid(), "u-1");
    EXPECT_EQ(success->resultset.size(), 1U);
    EXPECT_EQ(source->accountUID(), "a-1");

    const auto registration = server.next();
    EXPECT_EQ(registration.headers["authorization"], "Bearer of-login");
    reply(registration, accepted);
    log.takeUpTo("loggedin");
    EXPECT_EQ(source->token, "of-registration");
}

TEST_F(RemoteCalls, ARefusedOrMalformedLoginChangesNothing)
{
    // A refusal with an error passes on its code and message; the other two get the fixed texts.
    // The last claims success, but its user is untyped and has no uid, so its token must not be
    // kept either.
    const std::pair<Members, QString> cases[] = {
        {{{"error", object({{"code", "401"}, {"message", "No"}})}}, "401/No"},
        {{{"authenticated", false}}, "Invalid Response Code from Login/Invalid Response Message from Login"},
        {{{"authenticated", true}, {"token", "t"}, {"user", object({{"accountUID", "a-1"}})}},
         "Invalid Response Code from Login/Invalid Response Message from Login"},
    };
    for (const auto& [members, expected] : cases) {
        security.logIn(UserVO::create(), "secret", "");
        replyWith(object(members));
        log.takeUpTo("failed");

        EXPECT_EQ(failure->code + '/' + failure->message, expected);
        EXPECT_EQ(source->token + source->accountUID(), "");
    }
}

TEST_F(RemoteCalls, ALoginLostBehindAnAnsweredCallFailsOnceAndAFaultedLogoutCounts)
{
    // The server already holds the first getAccounts when the login is called, so the login has to
    // wait behind it. The second getAccounts raises no event: the log shows one failure and later
    // nothing ahead of loggedout.
    security.getAccounts();
    const auto accounts = server.next();
    security.logIn(UserVO::create(), "secret", "");
    security.getAccounts();
    reply(accounts, AmfList());
    server.next().answerRaw("500 Internal Server Error", {});
    EXPECT_THAT(log.takeUpTo("failed"), ElementsAre("accounts", "failed"));

    security.getUsers(nullptr);
    security.logOut();
    const auto request = server.next();
    // The fault for getUsers raises nothing that the log hears, whereas a refused logout still
    // ends in loggedout.
    request.answer({AmfMessage::fault(request.calls.at(0).response, {"403", "No"}),
                    AmfMessage::fault(request.calls.at(1).response, {"403", "No"})});
    EXPECT_THAT(log.takeUpTo("loggedout"), ElementsAre("loggedout"));
}

TEST_F(RemoteCalls, TheCartAsksForATokenAndSendsItselfWithoutItsCurrency)
{
    const auto payments = source->getDAO<ICartDAO>(ModelConstants::CART_DAO);
    const auto cart = CartVO::create();
    const auto entry = builder.entry("Smith");
    cart->addToCart(entry);

    payments->generateClientToken(cart);
    EXPECT_TRUE(replyWith("a token").value == AmfValue(AmfList{"xq_Hb7Tn4Wm2Pr9Ls8", "2019-03-14"}));
    log.takeUpTo("daoget");
    EXPECT_EQ(log.lastResult->result.toText(), "a token");

    payments->submitSale(cart);
    const AmfMessage call = replyWith(object({{"receipt", "R-1"}}));
    const AmfValue& sale = call.value.list().at(0);
    EXPECT_EQ(call.target, "v2/CartService/ProcessPayment");
    EXPECT_EQ(
        namesOf(sale).join(' '),
        "accountUID amount isDeleted itemChanged items lastUpdated nonce receipt syncDate uid updateRequired version");
    EXPECT_EQ(sale["items"].list().at(0)["uid"].toText(), entry->uid());
    log.takeUpTo("daoupdate");
    EXPECT_EQ(log.lastResult->item, cart);
}

TEST(DataSourceProxy, KeepsItsOrderAndAnnouncesEachSource)
{
    DataSourceProxy registry;
    QList<Ref<AppDataSource>> announced;
    registry.addEventListener<DataSourceEvent>(DataSourceEvent::DATASOURCE_ADDED, &registry,
                                               [&](DataSourceEvent& event) { announced.append(event.dataSource); });

    // The second Shared takes the first one's place, ahead of Local, so two sources remain. The
    // replacement is announced as well, which makes three events.
    for (const char* name : {"Shared", "Local", "Shared"})
        registry.addDatasource(makeRemoteDataSource(name, {}, {}));

    ASSERT_EQ(announced.size(), 3);
    EXPECT_THAT(registry.dataSources(), ElementsAre(announced[2], announced[1]));
}

} // namespace
} // namespace tarvello
