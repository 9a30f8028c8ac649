/*
 * Checks what connections to one service see of each other's transactions, and which conflicts are
 * refused at the write or at the commit. begin gives a device with an open transaction, while
 * ann's own connection saves each write at once, so she often plays what happens meanwhile. The
 * usual course is to write in a transaction, let others write, then commit and read the stored
 * records through ann. Round R starts with race H and its starter S. The last test runs the same
 * fixture with an idle limit.
 */
#include "platform/events/Callbacks.h"
#include "support/ServiceFixture.h"

namespace tarvello {
namespace {

using namespace std::chrono_literals;
using ServiceTransactions = ServiceFixture;

const QString CHECKPOINT = "TransactionService/checkPointTransaction";
const QString COMMIT = "TransactionService/commitTransaction";
const QString ROLLBACK = "TransactionService/rollBackTransaction";

AmfList newRace(const QString& uid)
{
    return {record(uid, {{"round_uid", "R"}})};
}

std::vector<QString> racesSeenBy(Device& device)
{
    return device.live("RaceService/GetAll", record("R"));
}

TEST_F(ServiceTransactions, OthersSeeNothingBeforeTheCommitAndAreNotKeptWaiting)
{
    const auto kept = begin(), undone = begin();
    kept->call("RaceService/Create", newRace("Kept"));
    kept->call("RoundService/Update", {record("R", {{"roundName", "Final"}})});
    undone->call("RaceService/Create", newRace("Undone"));
    kept->call(CHECKPOINT);
    EXPECT_THAT(racesSeenBy(*kept), ElementsAre("H", "Kept"));
    EXPECT_THAT(racesSeenBy(ann), ElementsAre("H"));

    Device bob(service);
    bob.registerAs("bob");
    service.grant("ann", "bob", "Starter");
    // Bob changes another field of the same round while the transaction is open. The commit must
    // keep his value beside its own: the name "Final" and the status "Running" give
    // "FinalRunning".
    bob.call("RoundService/updateStatus", {record("R", {{"status", choice("Running")}})});
    undone->call(ROLLBACK);
    kept->call(COMMIT);
    EXPECT_THAT(racesSeenBy(ann), ElementsAre("H", "Kept"));
    const AmfValue round = ann.call("RoundService/GetAll", {record("E")}).list().at(0);
    EXPECT_EQ(round["ROUND_NAME"].toText() + round["STATUS"].toText(), "FinalRunning");

    EXPECT_EQ(undone->refusal("RaceService/Create", newRace("Late")), "NoTransaction");
    EXPECT_EQ(undone->refusal(ROLLBACK), "");
}

TEST_F(ServiceTransactions, AUsersOwnWriteToARecordOfTheirTransactionComesAfterIt)
{
    // Devices write derived statuses on their other connection as soon as a step of a transaction is answered.
    for (const QString race : {"H", "New"}) {
        const auto device = begin();
        device->call("RaceService/Update", {record(race, {{"round_uid", "R"}, {"status", choice("Pending")}})});
        bool saved = false;
        // The answer is due only after the commit below, so this is sent without waiting; a
        // blocking call would stop the loop here. The callback holds a reference to saved, so the
        // iteration waits for it before it ends.
        ann.connection.call("v1/RaceService/updateStatus", {record(race, {{"status", choice("Ready")}})},
                            {[&](const AmfValue&) { saved = true; }});
        Device(service, ann.token).call("ClubService/Update", {record("K")});
        device->call(COMMIT);
        ASSERT_TRUE(waitUntil([&] { return saved; }));
    }
    EXPECT_THAT(column(ann.call("RaceService/GetAll", {record("R")}), "STATUS"), ElementsAre("Ready", "Ready"));
}

TEST_F(ServiceTransactions, TheCommitRespectsWhatHappenedMeanwhile)
{
    takeBackFinish();
    const auto deleting = begin(), adding = begin(), frozen = begin();
    deleting->call("RoundService/Delete", {record("R")});
    adding->call("RaceService/Create", newRace("Too late"));
    frozen->call("MeetEventService/Update", {record("E")});

    // The commit must also delete a race that was added to the round after the deletion was
    // written.
    ann.call("RaceService/Create", newRace("Meanwhile"));
    deleting->call(COMMIT);
    EXPECT_EQ(adding->refusal(COMMIT), "Deleted");
    EXPECT_THAT(racesSeenBy(ann), IsEmpty());

    setMeetStatus("Locked");
    EXPECT_EQ(frozen->refusal(COMMIT), "Locked");
}

TEST_F(ServiceTransactions, ADeletionOrADrawIsRefusedAtTheCommitWhenTheRaceHasBegunMeanwhile)
{
    ann.call("EntrantService/Create", {record("T2", {{"meetEvent_uid", "E"}})});
    Device judge(service);
    judge.registerAs("bob");
    service.grant("ann", "bob", "FinishJudge");
    const std::pair<QString, AmfValue> changes[] = {
        {"RaceService/Delete", record("H")},
        {"ResultService/saveAll",
         AmfList{record("Late", {{"round_uid", "R"}, {"entrant_uid", "T2"}, {"race_uid", "H"}})}},
    };
    for (const auto& [method, sent] : changes) {
        SCOPED_TRACE(method.toStdString());
        // H must have no finish when the change is written, and the judge recorded one in the
        // previous pass. The change is then accepted, and only the commit finds that the race has
        // begun.
        takeBackFinish();
        const auto changing = begin();
        changing->call(method, {sent});
        judge.call("ResultService/saveAll", {AmfValue(AmfList{record("S", {{"finishPosition", 1}})})});
        EXPECT_EQ(changing->refusal(COMMIT), "Conflict");
        EXPECT_THAT(racesSeenBy(ann), ElementsAre("H"));
        EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S"));
        EXPECT_THAT(column(ann.call("ResultService/GetAll", {record("R")}), "FINISH_POSITION"), ElementsAre("1"));
    }
}

TEST_F(ServiceTransactions, ACommandLeavesTheStartersOfARaceThatHasBegunAsTheyAreStored)
{
    // S holds a finish in H, which a device that fetched H before would send back as none.
    const AmfValue unrecorded = AmfList{record("S", {{"finishPosition", 0}})};
    const AmfValue dealtIn = AmfList{record("Late", {{"round_uid", "R"}, {"entrant_uid", "T2"}, {"race_uid", "H"}})};
    ann.call("EntrantService/Create", {record("T2", {{"meetEvent_uid", "E"}})});
    for (const AmfValue& starters : {unrecorded, dealtIn}) {
        const auto drawing = begin();
        // Here the finish was stored before the transaction began, so the write itself is refused,
        // not just the commit.
        EXPECT_EQ(drawing->refusal("ResultService/saveAll", {starters}), "Conflict");
    }
    const auto unchanged = begin();
    unchanged->call("ResultService/saveAll", {AmfValue(AmfList{record("S", {{"finishPosition", 1}})})});
    unchanged->call(COMMIT);

    // On its own screen an official may take a finish back.
    ann.call("ResultService/saveAll", {unrecorded});
    EXPECT_THAT(column(ann.call("ResultService/GetAll", {record("R")}), "FINISH_POSITION"), ElementsAre("0"));
}

// A draw judges each race once; a finish that the same command records must still count for what it writes after.
TEST_F(ServiceTransactions, AFinishThatACommandRecordsCountsForTheStartersThatItWritesAfterIt)
{
    takeBackFinish();
    ann.call("EntrantService/Create", {record("T2", {{"meetEvent_uid", "E"}})});
    // The order in the list matters: H has no finish when the command starts, S gives it one, and
    // Late follows. A check that reused its first judgement of H would let Late in.
    const AmfValue recordedThenDealt =
        AmfList{record("S", {{"finishPosition", 1}}),
                record("Late", {{"round_uid", "R"}, {"entrant_uid", "T2"}, {"race_uid", "H"}})};
    const auto drawing = begin();
    EXPECT_EQ(drawing->refusal("ResultService/saveAll", {recordedThenDealt}), "Conflict");
    drawing->call(ROLLBACK);
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S"));
}

TEST_F(ServiceTransactions, OfTwoDevicesThatDrawOneRoundOnlyTheFirstIsKept)
{
    const auto starter = [](const QString& uid) { return record(uid, {{"round_uid", "Final"}, {"entrant_uid", "T"}}); };
    ann.call("RoundService/Create", {record("Final", {{"meetEvent_uid", "E"}})});
    const auto first = begin(), second = begin();
    first->call("ResultService/Create", {starter("First")});
    second->call("ResultService/saveAll", {AmfValue(AmfList{starter("Second")})});
    first->call(COMMIT);
    EXPECT_EQ(second->refusal(COMMIT), "Conflict");
    // Creating First again under its own uid is no conflict: it is the same starter, not a second
    // one for T.
    EXPECT_EQ(ann.refusal("ResultService/Create", {starter("First")}), "");

    const auto replacing = begin();
    replacing->call("ResultService/Delete", {starter("First")});
    replacing->call("ResultService/Create", {starter("Third")});
    replacing->call(COMMIT);
    // First was deleted in favour of Third, so an update that brought it back would give T two
    // starters in one round.
    EXPECT_EQ(ann.refusal("ResultService/Update", {starter("First")}), "Conflict");
    EXPECT_THAT(ann.live("ResultService/GetAll", record("Final")), ElementsAre("Third"));
}

TEST_F(ServiceTransactions, AnOpenTransactionKeepsNoMeetReadable)
{
    const AmfValue publicMeet = record("M", {{"publicInd", true}});
    Device bob(service, {}, Device::Transactional);
    bob.registerAs("bob");
    bob.call("TransactionService/beginTransaction");
    ann.call("MeetService/Update", {publicMeet});
    // Bob reads M only because it is public, and his transaction began before it was. Each fetch
    // must go by the meet as it stands now, not as it stood at the beginning.
    EXPECT_THAT(racesSeenBy(bob), ElementsAre("H"));
    ann.call("MeetService/Update", {record("M", {{"publicInd", false}})});
    EXPECT_THAT(racesSeenBy(bob), IsEmpty());

    service.grant("ann", "bob", "Marshal");
    // Bob makes M public inside his own transaction. Once his profile is revoked, that uncommitted
    // value must not count as a reason to show him the races.
    bob.call("MeetService/Update", {publicMeet});
    service.revoke("ann", "bob", "Marshal");
    EXPECT_THAT(racesSeenBy(bob), IsEmpty());
    EXPECT_THAT(bob.live("CompetitorService/GetAll", root), IsEmpty());
}

TEST_F(ServiceTransactions, ARefusedWriteFailsTheWholeTransaction)
{
    const auto device = begin();
    device->call("RaceService/Create", newRace("Before"));
    EXPECT_EQ(device->refusal("RaceService/Create", {record("Orphan", {{"round_uid", "Unknown"}})}), "Missing");
    // "After" would be valid by itself. It gets the code of the first refusal, as do the
    // checkpoint and the commit, and "Before" is lost with them.
    EXPECT_EQ(device->refusal("RaceService/Create", newRace("After")), "Missing");
    EXPECT_EQ(device->refusal(CHECKPOINT), "Missing");
    EXPECT_EQ(device->refusal(COMMIT), "Missing");
    EXPECT_THAT(racesSeenBy(ann), ElementsAre("H"));
}

TEST_F(ServiceTransactions, OnlyTheUserWhoBeganItCanSeeOrEndIt)
{
    const auto device = begin();
    device->call("RaceService/Create", newRace("Draft"));
    // The connection stays the same and only the login changes, so the transaction must be tied to
    // the user as well. Bob's rollback must leave it alone, which the later commit with Ann's
    // token proves.
    device->registerAs("bob");
    service.grant("ann", "bob", "Administrator");
    EXPECT_THAT(racesSeenBy(*device), ElementsAre("H"));
    EXPECT_EQ(device->refusal(COMMIT), "NoTransaction");
    device->call(ROLLBACK);

    device->token = ann.token;
    device->call(COMMIT);
    EXPECT_THAT(racesSeenBy(ann), ElementsAre("H", "Draft"));
}

TEST_F(ServiceTransactions, OnAnAutocommitConnectionARollbackUndoesNothing)
{
    ann.call("TransactionService/beginTransaction");
    ann.call("RaceService/Create", newRace("Saved"));
    ann.call(ROLLBACK);
    Device other(service, ann.token);
    EXPECT_THAT(racesSeenBy(other), ElementsAre("H", "Saved"));
}

TEST_F(ServiceTransactions, AKillKeepsWhatWasConfirmedAndNoPartOfAnOpenTransaction)
{
    const auto confirmed = begin(), open = begin();
    open->call("RaceService/Create", newRace("First half"));
    // A checkpoint is no commit: what it covers is lost in the restart with the rest of the open
    // transaction.
    open->call(CHECKPOINT);
    confirmed->call("RaceService/Create", newRace("Confirmed"));
    confirmed->call(COMMIT);

    service.restart();
    EXPECT_EQ(open->refusal("RaceService/Create", newRace("Second half")), "NoTransaction");
    EXPECT_EQ(open->refusal(COMMIT), "NoTransaction");
    EXPECT_THAT(racesSeenBy(ann), ElementsAre("H", "Confirmed"));
}

TEST_F(ServiceTransactions, WritersThatShareACommitSucceedAndFailEachByThemselves)
{
    constexpr size_t DEVICES = 6, WRITES = 40;
    // A deque leaves its elements in place as it grows at the end, so earlier connections stay
    // valid while their calls are pending.
    std::deque<Device> devices;
    size_t saved = 0, refused = 0;
    const Responder count{[&](const AmfValue&) { ++saved; }, [&](const AmfFault&) { ++refused; }};
    for (size_t device = 0; device < DEVICES; ++device) {
        RemotingConnection& connection = devices.emplace_back(service, ann.token).connection;
        for (size_t i = 0; i < WRITES; ++i) {
            // Odd i names R and even i an unknown round, so each of the 6 devices sends 20 good
            // and 20 bad writes. That makes 120 saved and 120 refused, and with H the round ends
            // with 121 races.
            const AmfValue race = record(u"%1-%2"_s.arg(device).arg(i), {{"round_uid", i % 2 ? "R" : "Unknown"}});
            connection.call("v1/RaceService/Create", {race}, count);
        }
    }
    ASSERT_TRUE(waitUntil([&] { return saved + refused == DEVICES * WRITES; }));
    EXPECT_EQ(saved, refused);
    service.restart();
    EXPECT_EQ(racesSeenBy(ann).size(), 1 + saved);
}

struct ImpatientService : ServiceFixture
{
    ImpatientService()
        : ServiceFixture({"--idle-limit", "0.01"})
    {
    }
};

TEST_F(ImpatientService, AnIdleTransactionIsRolledBackAndItsLaterCallsAreRefused)
{
    Device device(service, ann.token, Device::Transactional);
    // The begin is sent without waiting for its answer, so the create follows at once and little
    // idle time passes between them.
    device.connection.call("v1/TransactionService/beginTransaction", {}, {});
    device.call("RaceService/Create", newRace("Forgotten"));

    bool idled = false;
    callAfter(20ms, &device, [&] { idled = true; });
    ASSERT_TRUE(waitUntil([&] { return idled; }));
    // Even a read is refused, so the device learns that its transaction is gone instead of being
    // shown the stored races without its own.
    EXPECT_EQ(device.refusal("RaceService/GetAll", {record("R")}), "NoTransaction");
    EXPECT_EQ(device.refusal(COMMIT), "NoTransaction");
    EXPECT_THAT(racesSeenBy(ann), ElementsAre("H"));
}

} // namespace
} // namespace tarvello
