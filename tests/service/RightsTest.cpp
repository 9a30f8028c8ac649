/*
 * Checks against a running service who may read and write which records. Ann owns the account that
 * holds meet M, Bob is registered but starts without an account, and the visitor is not logged in.
 * Tests change the rights by granting, revoking, publishing or locking, then compare what seenBy
 * collects with wholeMeet and use expectWritesRefused to look for a refusal code. An empty code
 * from refusal stands for an accepted call. Logins, token expiry and the answers shared by the
 * public are covered too.
 */
#include "support/ServiceFixture.h"

#include <QFile>

namespace tarvello {
namespace {

/// The rights test as clients run it: each level falls back to "*" only where its key is absent.
bool allows(const AmfValue& login, const QString& account, const QString& item, const QString& profile)
{
    AmfList rows = login["resultset"].list();
    // The keys narrow the same rows in turn, so their order matters: DATA_ID is looked up only
    // among rows of the chosen account, and FUNCTION_CODE only among rows of the chosen item.
    for (const auto& [key, wanted] :
         {std::pair("ACCOUNT_UID", account), {"DATA_ID", item}, {"FUNCTION_CODE", profile}}) {
        // With the rows (A, M, Referee) and (A, *, Starter), asking for A, M, Starter finds M
        // present, drops the * row and ends empty. Once M has rows of its own, a profile for the
        // whole account must be listed there as well.
        const QString chosen = std::ranges::count(column(rows, key), wanted) > 0 ? wanted : "*";
        std::erase_if(rows, [&, key = key](const AmfValue& row) { return row[key].toText() != chosen; });
    }
    return !rows.empty();
}

struct ServiceRights : ServiceFixture
{
    // Bob has a login but no account. Tests that need him to own one call giveBobAnAccount; others
    // rely on his having none.
    ServiceRights() { bob.registerAs("bob"); }

    void giveBobAnAccount()
    {
        bob.call("SecurityService/createAccount", {nullptr, record("*", {{"accountName", "B"}})});
    }
    void publish() { ann.call("MeetService/Update", {record("M", {{"publicInd", true}})}); }

    /// One write of each kind to the records in and beneath Ann's meet must be refused with `code`.
    void expectWritesRefused(Device& device, const QString& code)
    {
        // Club K and competitor C1 count as part of the meet because M shows them. Moving event E
        // to "Bob's" must fail on the rights to M even when the caller owns the other meet. The
        // argument of saveAll is itself a list, hence the AmfValue around it.
        const std::pair<QString, AmfList> writes[] = {
            {"MeetService/Update", {record("M", {{"accountUID", ""}})}},
            {"MeetService/Delete", {record("M")}},
            {"MeetService/Create", {record("P", {{"item_uid", "M"}})}},
            {"MeetEventService/Create", {record("E2", {{"meet_uid", "M"}})}},
            {"MeetEventService/Update", {record("E", {{"meet_uid", "Bob's"}})}},
            {"MeetCompetitorService/updateCheckin", {record("N1", {{"checkedIn", true}})}},
            {"CompetitorService/Delete", {record("C1")}},
            {"ClubService/Delete", {record("K")}},
            {"EntrantService/RemoveMember", {record("T"), "N1"}},
            {"RoundService/generateRounds", {record("E"), AmfList{}, AmfList{}, AmfList{}}},
            {"RaceService/updateStatus", {record("H", {{"status", choice("Ready")}})}},
            {"ResultService/saveAll", {AmfValue(AmfList{record("S")})}},
            {"ResultService/DeleteAll", {record("R")}},
        };
        for (const auto& [method, arguments] : writes)
            EXPECT_EQ(device.refusal(method, arguments), code) << method.toStdString();
    }

    /// The uids that every kind of fetch shows.
    QString seenBy(Device& device)
    {
        // The order here is the order of the uids in wholeMeet, so a change to one needs a change
        // to the other.
        const std::pair<QString, QString> fetches[] = {{"MeetService/GetAll", "List"},
                                                       {"MeetService/GetAllByCompetitor", "C1"},
                                                       {"ClubService/GetAll", "List"},
                                                       {"CompetitorService/GetAll", "List"},
                                                       {"CompetitorService/GetAllByMeet", "M"},
                                                       {"MeetCompetitorService/GetAllByCompetitor", "C1"},
                                                       {"MeetEventService/GetAll", "M"},
                                                       {"EntrantService/GetAllByMeet", "M"},
                                                       {"EntrantService/LoadByMeetCompetitor", "N1"},
                                                       {"RaceService/GetAll", "R"},
                                                       {"ResultService/GetAllByMeetEvent", "E"}};
        QStringList seen;
        for (const auto& [method, owner] : fetches)
            std::ranges::copy(device.live(method, record(owner, {{"accountUID", account}})), std::back_inserter(seen));
        return seen.join(' ');
    }

    // By fetch: M, M, K, C1 C2, C1 C2, N1, E, T, T, H, S, which makes 13 uids from 11 fetches.
    const QString wholeMeet = "M M K C1 C2 C1 C2 N1 E T T H S";
    Device bob{service};
    Device visitor{service};
};

TEST_F(ServiceRights, TwoAccountsCannotSeeOrChangeEachOthersRecords)
{
    giveBobAnAccount();
    EXPECT_EQ(seenBy(bob), "");
    // This meet must exist before expectWritesRefused tries to move E into it, and Ann's view must
    // not gain it.
    bob.call("MeetService/Create", {record("Bob's", {{"accountUID", ""}})});
    EXPECT_EQ(seenBy(ann), wholeMeet);

    expectWritesRefused(bob, "NotAllowed");
    EXPECT_EQ(bob.refusal("ClubService/Create", {record("Planted", {{"accountUID", account}})}), "NotAllowed");
    EXPECT_EQ(bob.refusal("ClubService/DeleteAll", {record("List", {{"accountUID", account}})}), "NotAllowed");

    // Naming a private record in a meet of one's own would bring it into view.
    EXPECT_EQ(
        bob.refusal("MeetCompetitorService/Create", {record("X", {{"meet_uid", "Bob's"}, {"competitor_uid", "C1"}})}),
        "Missing");
    // The event is Bob's own, so N1 is the one thing in the entrant that he may not name. An
    // unknown uid is answered with Missing too, so the code does not reveal that the record
    // exists.
    bob.call("MeetEventService/Create", {record("BE", {{"meet_uid", "Bob's"}})});
    EXPECT_EQ(
        bob.refusal("EntrantService/Create", {record("X", {{"meetEvent_uid", "BE"}, {"members", AmfList{"N1"}}})}),
        "Missing");
}

TEST_F(ServiceRights, ThePublicReadsPublicMeetsAndTheNamesInThemAndWritesNothing)
{
    ann.call("CompetitorService/Create", {record("In no meet")});
    EXPECT_EQ(seenBy(visitor), "");
    publish();
    EXPECT_EQ(seenBy(visitor), wholeMeet);
    EXPECT_THAT(column(visitor.call("MeetCompetitorService/GetAllByMeet", {record("M")}), "CHIP_ID"),
                ElementsAre("", ""));
    EXPECT_THAT(column(ann.call("MeetCompetitorService/GetAllByMeet", {record("M")}), "CHIP_ID"),
                ElementsAre("tag", ""));
    expectWritesRefused(visitor, "NotLoggedIn");
    expectWritesRefused(bob, "NotAllowed");
    EXPECT_EQ(bob.refusal("MeetService/Create", {record("Without an account")}), "NotAllowed");
}

TEST_F(ServiceRights, AProfileReachesAsFarAsItWasGrantedUntilItIsRevoked)
{
    ann.call("MeetService/Create", {record("Other")});
    service.grant("ann", "bob", "Athlete", "M");
    EXPECT_EQ(seenBy(bob), wholeMeet);
    expectWritesRefused(bob, "NotAllowed");

    service.grant("ann", "bob", "Marshal", "M");
    // A Marshal of M may change what lies beneath it, but not another meet or the club, and may
    // neither delete nor lock M itself.
    EXPECT_EQ(bob.refusal("RaceService/Update", {record("H")}), "");
    EXPECT_EQ(bob.refusal("MeetService/Update", {record("Other")}), "NotAllowed");
    EXPECT_EQ(bob.refusal("ClubService/Update", {record("K")}), "NotAllowed");
    EXPECT_EQ(bob.refusal("MeetService/Delete", {record("M")}), "NotAllowed");
    EXPECT_EQ(bob.refusal("MeetService/Update", {record("M", {{"status", choice("Locked")}})}), "NotAllowed");

    // Bob has the right when he writes and loses it before he commits. A check made only at the
    // write would let the change through.
    Device slow(service, bob.token, Device::Transactional);
    slow.call("TransactionService/beginTransaction");
    slow.call("RaceService/Update", {record("H")});
    service.revoke("ann", "bob", "Marshal", "M");
    EXPECT_EQ(slow.refusal("TransactionService/commitTransaction"), "NotAllowed");
}

TEST_F(ServiceRights, RecordsThatComeIntoViewArriveWithTheNextIncrementalFetch)
{
    // This club and K are both older than the date taken below, so a fetch that only compared
    // change times would miss them.
    ann.call("ClubService/Create", {record("In no meet")});
    giveBobAnAccount();
    bob.call("ClubService/Create", {record("Bob's")});
    const auto since =
        record("List", {{"clubsSyncDate", bob.call("ClubService/GetAll", {root}).list().at(0)["SYNC_DATE"]}});
    publish();
    // Publishing M brings in K alone. The grant for the whole account then adds the club outside
    // the meet and sends "Bob's" again.
    EXPECT_THAT(bob.live("ClubService/GetAll", since), ElementsAre("K"));
    service.grant("ann", "bob", "Athlete");
    EXPECT_THAT(bob.live("ClubService/GetAll", since), ElementsAre("Bob's", "K", "In no meet"));
}

TEST_F(ServiceRights, NothingBeneathALockedMeetChangesAndOnlyAnAdministratorWhoKnowsOfTheLockLiftsIt)
{
    // Locking a locked meet returns the same version, so the value kept here still fits when it
    // lifts the lock.
    const AmfValue version = setMeetStatus("Locked");
    EXPECT_EQ(setMeetStatus("Locked"), version);
    expectWritesRefused(ann, "Locked");
    EXPECT_TRUE(errorOf([&] { setMeetStatus("Running", 1); }));

    service.grant("ann", "bob", "ChiefReferee");
    // Bob sends the right version, so it is his profile that is refused. Once Ann has lifted the
    // lock, his write to S succeeds.
    EXPECT_EQ(
        bob.refusal("MeetService/updateStatus", {record("M", {{"status", choice("Open")}, {"version", version}})}),
        "NotAllowed");
    setMeetStatus("Running", version);
    EXPECT_EQ(bob.refusal("ResultService/Update", {record("S")}), "");
}

TEST_F(ServiceRights, AccessRowsGiveTheClientsRightsTestTheSameAnswers)
{
    const AmfValue owner = ann.logIn("ann");
    EXPECT_TRUE(allows(owner, account, "M", "FinishJudge") && allows(owner, account, account, "Administrator"));
    EXPECT_TRUE(allows(owner, "*", "K", "Administrator"));
    EXPECT_FALSE(allows(bob.logIn("bob"), "*", "*", "Athlete"));

    giveBobAnAccount();
    publish();
    // Where Ann's account has no row, the search falls back to rows with * as the account. Bob's
    // own Administrator row must therefore name his account, or it would count for Ann's meet as
    // well.
    EXPECT_FALSE(allows(bob.logIn("bob"), account, "M", "Administrator"));

    service.grant("ann", "bob", "Starter");
    service.grant("ann", "bob", "Referee", "M");
    const AmfValue guest = bob.logIn("bob");
    // Both profiles must be found under the same item: Referee gives M a row, which hides the *
    // rows, so Starter has to appear there too. "Other" has only the * rows to fall back on, and
    // they must not hold Referee.
    EXPECT_TRUE(allows(guest, account, "M", "Starter") && allows(guest, account, "M", "Referee"));
    EXPECT_FALSE(allows(guest, account, "Other", "Referee") || allows(guest, account, "M", "Administrator"));

    // The profile chosen at login picks the account to work in.
    const AmfValue profiles = visitor.call("SecurityService/getUserProfiles", {record("U", {{"username", "bob"}})});
    EXPECT_NE(guest["user"]["accountUID"].toText(), account);
    EXPECT_EQ(bob.logIn("bob", column(profiles, "PROFILE_UID").back())["user"]["accountUID"].toText(), account);
}

TEST_F(ServiceRights, OnlyAnAccountsAdministratorListsItsUsers)
{
    EXPECT_THAT(bob.call("SecurityService/getAccounts").list(), IsEmpty());
    service.grant("ann", "bob", "Administrator", "M");
    EXPECT_THAT(column(bob.call("SecurityService/getAccounts"), "accountName"), ElementsAre("ann"));
    EXPECT_EQ(bob.refusal("SecurityService/getUsers", {record(account)}), "NotAllowed");
    EXPECT_EQ(bob.refusal("SecurityService/getAccountProfiles", {record(account)}), "NotAllowed");

    const AmfValue users = ann.call("SecurityService/getUsers", {record(account)});
    EXPECT_EQ(column(users, "USER_ID").back() + column(users, "DATA_ID").back(), "bobM");
    EXPECT_EQ(ann.call("SecurityService/getAccountProfiles", {record(account)}).list().size(), 9);
}

TEST_F(ServiceRights, LoginsAreCheckedAndTheirSecretsAreNeitherStoredNorLogged)
{
    const auto user = [](const AmfValue& name) { return record("U", {{"username", name}}); };
    const std::pair<QString, AmfList> refused[] = {{"login", {user("ann"), "wrong", ""}},
                                                   {"login", {user(nullptr), "", ""}},
                                                   {"register", {user("ANN"), "taken"}},
                                                   {"register", {user(" "), "nameless"}},
                                                   {"register", {user("cy"), ""}}};
    for (const auto& [method, arguments] : refused) {
        // A failed login is answered with an ordinary reply that carries a message, not with a
        // refusal, hence call.
        const AmfValue reply = visitor.call("SecurityService/" + method, arguments);
        EXPECT_FALSE(reply["authenticated"].toFlag() || reply["error"]["message"].toText().isEmpty());
    }

    // The record names Ann, yet the client id is stored for Bob, who sends it. He has no account,
    // so the joined string is just "customer".
    bob.call("SecurityService/setClient", {user("ann"), "customer"});
    const AmfValue known = bob.logIn("bob")["user"];
    EXPECT_EQ(known.className(), "com.vornu.model.vo.UserVO");
    EXPECT_EQ(known["clientId"].toText() + known["accountUID"].toText(), "customer");
    bob.call("SecurityService/logout");
    EXPECT_EQ(bob.refusal("MeetService/GetAll", {root}), "NotLoggedIn");

    const auto [exitCode, output] = service.stop();
    EXPECT_EQ(exitCode, 0);
    // Its log holds only that it made the file.
    EXPECT_EQ(output, "There was no database " + service.databasePath() + ", so the service made a new, empty one.\n");
    QFile database(service.databasePath());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray stored = database.readAll();
    // Finding the prefix of an Argon2id hash shows that password data is in these bytes, which
    // gives the absence checked next its meaning.
    EXPECT_TRUE(stored.contains("$argon2id$"));
    EXPECT_FALSE(stored.contains("secret-of") || stored.contains(ann.token.toLatin1()));
    EXPECT_FALSE(database.permissions().testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST(ServiceLogin, ATokenExpires)
{
    ServiceProcess service({"--login-limit", "0.001"});
    Device device(service);
    // The login has to work first: after a failed registration NotLoggedIn would come at once and
    // end the wait without any expiry.
    ASSERT_TRUE(device.registerAs("ann")["authenticated"].toFlag());
    EXPECT_TRUE(waitUntil([&] { return device.refusal("MeetService/GetAll", {record("List")}) == "NotLoggedIn"; }));
}

/// The rows of the entries of meet M as the same bytes answer them, sent with `token` or without one.
AmfValue entriesOfM(const ServiceProcess& service, const QString& token = {})
{
    const QByteArray content =
        AmfPacket::frame({AmfMessage{"v1/MeetCompetitorService/GetAllByMeet", "/1", AmfList{record("M")}}.encode()});
    QByteArray head = "POST /Services/index.php HTTP/1.1\r\nContent-Type: application/x-amf\r\nContent-Length: "
                      + QByteArray::number(content.size());
    if (!token.isEmpty())
        head += "\r\nAuthorization: Bearer " + token.toLatin1();
    const QByteArray response = respond(service, head, content);
    return AmfPacket::decode(response.sliced(response.indexOf("\r\n\r\n") + 4)).messages.at(0).value;
}

TEST_F(ServiceRights, ThePublicSharesAnAnswerUntilTheNextCommitAndNeverWithAnInsider)
{
    publish();
    // Asking as the public, as Ann and as the public again covers both directions: Ann must not
    // get the shared answer without the tag, and hers must not take its place.
    EXPECT_EQ(column(entriesOfM(service), "CHIP_ID"), (std::vector<QString>{"", ""}));
    EXPECT_EQ(column(entriesOfM(service, ann.token), "CHIP_ID"), (std::vector<QString>{"tag", ""}));
    EXPECT_EQ(column(entriesOfM(service), "CHIP_ID"), (std::vector<QString>{"", ""}));

    // N1 goes to "1" and then to "0", so an answer kept past either commit would show the older
    // value.
    ann.call("MeetCompetitorService/updateCheckin", {record("N1", {{"checkedIn", true}})});
    EXPECT_EQ(column(entriesOfM(service), "CHECKED_IN"), (std::vector<QString>{"1", ""}));
    ann.call("MeetCompetitorService/updateCheckin", {record("N1", {{"checkedIn", false}})});
    EXPECT_EQ(column(entriesOfM(service), "CHECKED_IN"), (std::vector<QString>{"0", ""}));
}

} // namespace
} // namespace tarvello
