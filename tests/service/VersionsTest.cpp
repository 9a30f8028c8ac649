#include "platform/sql/SqlConnection.h"
#include "support/ServiceFixture.h"

namespace tarvello {
namespace {

using ServiceVersions = ServiceFixture;
using testing::UnorderedElementsAre;

AmfValue heat(const qint64 version, Members members = {})
{
    members.emplace_back("version", version);
    return record("H", std::move(members));
}

TEST_F(ServiceVersions, AWholeRecordFromACopyOlderThanTheStoredOneIsRefusedUnlessItChangesNothing)
{
    const qint64 first = ann.call("RaceService/Update", {heat(1, {{"raceName", "Fast"}})}).toInteger();
    ASSERT_EQ(first, 2);

    struct Case
    {
        const char* write;
        QString method;
        AmfValue sent;
        QString refusal;
        qint64 version; ///< Of the heat afterwards.
    };
    const Case cases[] = {
        {"from the copy before the change", "RaceService/Update", heat(1, {{"raceName", "Slow"}}), "Stale", 2},
        {"of what is stored, from that copy", "RaceService/Update", heat(1, {{"raceName", "Fast"}}), "", 2},
        {"of a new status, from the copy that the change answered", "RaceService/updateStatus",
         heat(2, {{"status", choice("Ready")}}), "", 3},
        {"of that status again, from the copy before it", "RaceService/updateStatus",
         heat(2, {{"status", choice("Ready")}}), "", 3},
        {"from the copy that the change answered", "RaceService/Update", heat(2, {{"raceName", "Slow"}}), "Stale", 3},
        {"from the copy that the status answered", "RaceService/Update", heat(3, {{"raceName", "Slow"}}), "", 4},
        {"that names no version", "RaceService/Update", record("H", {{"raceName", "Last"}}), "", 5},
    };
    for (const auto& [write, method, sent, refusal, version] : cases) {
        SCOPED_TRACE(write);
        EXPECT_EQ(ann.refusal(method, {sent}), refusal);
        EXPECT_THAT(column(ann.call("RaceService/GetAll", {record("R")}), "VERSION"),
                    ElementsAre(QString::number(version)));
    }
}

// A one-field call merges, so its answer must not tell a device that its copy has caught up; unless the copy holds
// what is stored, as when a device sends a heat's status before it hears the answer to the start that it has sent.
TEST_F(ServiceVersions, AStatusFromAnOldCopyLeavesThatCopyBehindUnlessItHoldsWhatIsStored)
{
    ann.call("RaceService/Update", {heat(1, {{"raceName", "Fast"}})});
    const auto status = [&](const char* name, const char* raceName) {
        return ann.call("RaceService/updateStatus", {heat(1, {{"status", choice(name)}, {"raceName", raceName}})})
            .toInteger();
    };
    const qint64 answered = status("Ready", "");
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(ann.refusal("RaceService/Update", {heat(answered, {{"raceName", "Slow"}})}), "Stale");
    EXPECT_THAT(column(ann.call("RaceService/GetAll", {record("R")}), "RACE_NAME"), ElementsAre("Fast"));

    const qint64 caughtUp = status("Started", "Fast");
    EXPECT_EQ(caughtUp, 4);
    EXPECT_EQ(ann.refusal("RaceService/Update", {heat(caughtUp, {{"raceName", "Slow"}})}), "");
}

// Two devices hold a record at one version. What one of them changes by a call of one field, the other one's whole
// write from its copy would silently undo.
TEST_F(ServiceVersions, AOneFieldChangeMakesTheCopiesBeforeItStale)
{
    const auto atFirst = [](const QString& uid, Members members) {
        members.emplace_back("version", 1);
        return record(uid, std::move(members));
    };
    struct Case
    {
        const char* change;
        QString kind;
        QString call;
        AmfValue changed;
        AmfValue answer; ///< Which lets the device that changed it write its copy again.
        AmfValue whole;  ///< From the other device's copy.
        AmfValue owner;
        QString fetch;
        const char* key;
        std::vector<QString> kept;
    };
    const Case cases[] = {
        {"a starter checked in",
         "Result",
         "updateCheckin",
         AmfList{atFirst("S", {{"checkedIn", true}})},
         AmfObject{{{"S", 2}}},
         atFirst("S", {{"checkedIn", false}, {"finishPosition", 2}}),
         record("R"),
         "GetAll",
         "CHECKED_IN",
         {"1"}},
        {"an entrant checked in",
         "Entrant",
         "updateCheckin",
         AmfList{atFirst("T", {{"checkedIn", true}})},
         AmfObject{{{"T", 2}}},
         atFirst("T", {{"checkedIn", false}, {"teamName", "Late"}}),
         record("E"),
         "GetAll",
         "CHECKED_IN",
         {"1", "1"}},
        {"an entry checked in",
         "MeetCompetitor",
         "updateCheckin",
         atFirst("N2", {{"checkedIn", true}}),
         2,
         atFirst("N2", {{"checkedIn", false}, {"raceNumber", 7}}),
         record("M"),
         "GetAllByMeet",
         "CHECKED_IN",
         {"", "1"}},
        {"a heat started",
         "Race",
         "updateStatus",
         atFirst("H", {{"status", choice("Started")}}),
         2,
         atFirst("H", {{"status", choice("Ready")}, {"raceName", "Slow"}}),
         record("R"),
         "GetAll",
         "STATUS",
         {"Started"}},
    };
    for (const auto& [change, kind, call, changed, answer, whole, owner, fetch, key, kept] : cases) {
        SCOPED_TRACE(change);
        Device other(service, ann.token);
        EXPECT_EQ(ann.call(kind + "Service/" + call, {changed}), answer);
        EXPECT_EQ(other.refusal(kind + "Service/Update", {whole}), "Stale");
        EXPECT_EQ(column(ann.call(kind + "Service/" + fetch, {owner}), key), kept);
        EXPECT_EQ(ann.refusal(kind + "Service/Update", {AmfObject(whole.object()).set("version", 2)}), "");
    }
}

TEST_F(ServiceVersions, AStarterDeletedSinceTheCopyIsNotBroughtBack)
{
    const qint64 before = ann.call("ResultService/Update", {record("S", {{"finishPosition", 0}})}).toInteger();
    ann.call("ResultService/Delete", {record("S")});
    const AmfValue stale = record("S", {{"version", before}, {"startPosition", 2}});
    EXPECT_EQ(ann.refusal("ResultService/saveAll", {AmfList{stale}}), "Stale");
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), IsEmpty());

    const AmfValue seen = record("S", {{"version", before + 1}, {"startPosition", 2}});
    EXPECT_EQ(ann.call("ResultService/saveAll", {AmfList{seen}}), AmfValue(AmfObject{{{"S", before + 2}}}));
}

TEST_F(ServiceVersions, TheCommitRefusesWhatAnotherDeviceChangedMeanwhile)
{
    Device bob(service);
    bob.registerAs("bob");
    service.grant("ann", "bob", "Starter");

    const auto drawing = begin();
    drawing->call("RaceService/Update", {heat(1, {{"raceName", "Drawn"}})});
    bob.call("RaceService/Update", {heat(1, {{"raceName", "Started"}})});
    EXPECT_EQ(drawing->refusal("TransactionService/commitTransaction"), "Stale");
    EXPECT_THAT(column(ann.call("RaceService/GetAll", {record("R")}), "RACE_NAME"), ElementsAre("Started"));
}

AmfValue starter(const QString& uid, const QString& entrant, int lane)
{
    return record(uid, {{"round_uid", "R"}, {"entrant_uid", entrant}, {"race_uid", "H"}, {"startPosition", lane}});
}

TEST_F(ServiceVersions, AListOfStartersLeavesNoTwoOnOneLane)
{
    ann.call("EntrantService/Create", {record("T2", {{"meetEvent_uid", "E"}})});
    EXPECT_EQ(ann.refusal("ResultService/saveAll", {AmfList{starter("S2", "T2", 3)}}), "Conflict");
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S"));

    const auto draw = ann.call("ResultService/saveAll", {AmfList{starter("S", "T", 1), starter("S2", "T2", 3)}});
    EXPECT_EQ(draw["S2"], AmfValue(1));
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S", "S2"));
}

// A device sends a renumbering of a race's lanes as one list, so a single save that meets another starter on its lane
// comes from a copy that has not seen the other.
TEST_F(ServiceVersions, ASingleStarterSaveLeavesNoTwoOnOneLane)
{
    ann.call("EntrantService/Create", {record("T2", {{"meetEvent_uid", "E"}})});
    const auto starter = [](qint64 version, int lane) {
        return record("S2", {{"round_uid", "R"},
                             {"entrant_uid", "T2"},
                             {"race_uid", "H"},
                             {"startPosition", lane},
                             {"version", version}});
    };
    EXPECT_EQ(ann.refusal("ResultService/Create", {starter(0, 3)}), "Conflict");
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S"));
    EXPECT_EQ(ann.call("ResultService/Create", {starter(0, 4)}), AmfValue(1));
    EXPECT_EQ(ann.refusal("ResultService/Update", {starter(1, 3)}), "Conflict");
    EXPECT_THAT(column(ann.call("ResultService/GetAll", {record("R")}), "START_POSITION"), ElementsAre("3", "4"));

    const AmfValue swapped = record("S", {{"startPosition", 4}, {"version", 1}});
    ann.call("ResultService/saveAll", {AmfList{swapped, starter(1, 3)}});
    EXPECT_THAT(column(ann.call("ResultService/GetAll", {record("R")}), "START_POSITION"), ElementsAre("4", "3"));
}

// A database may hold a pair on one lane from before the service refused them, and the race must still be run.
TEST_F(ServiceVersions, APairOnOneLaneStoredEarlierStopsOnlyAStarterWhoJoinsIt)
{
    ann.call("EntrantService/Create", {record("T2", {{"meetEvent_uid", "E"}})});
    ann.call("ResultService/Create",
             {record("S2", {{"round_uid", "R"}, {"entrant_uid", "T2"}, {"race_uid", "H"}, {"startPosition", 4}})});
    SqlConnection database;
    database.open(service.databasePath());
    database.execute("UPDATE result SET startPosition = 3 WHERE uid = 'S2'");

    EXPECT_EQ(ann.refusal("ResultService/updateCheckin", {AmfList{record("S2", {{"checkedIn", true}})}}), "");
    EXPECT_EQ(ann.refusal("ResultService/saveAll", {AmfList{record("S", {{"finishPosition", 2}})}}), "");
    EXPECT_EQ(ann.refusal("ResultService/Update", {record("S", {{"startPosition", 5}})}), "");
    EXPECT_EQ(ann.refusal("ResultService/Update", {record("S", {{"startPosition", 3}})}), "Conflict");
}

// Each list is sound by itself; the draw's commit finds the lane that another device took meanwhile.
TEST_F(ServiceVersions, ADrawIsRefusedAtTheCommitWhenAnotherDeviceTookOneOfItsLanesMeanwhile)
{
    takeBackFinish();
    for (const char* entrant : {"T2", "T3"})
        ann.call("EntrantService/Create", {record(entrant, {{"meetEvent_uid", "E"}})});

    const auto drawing = begin();
    drawing->call("ResultService/saveAll", {AmfList{starter("S", "T", 1), starter("S2", "T2", 3)}});
    ann.call("ResultService/saveAll", {AmfList{starter("S3", "T3", 1)}});
    EXPECT_EQ(drawing->refusal("TransactionService/commitTransaction"), "Conflict");
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S", "S3"));
}

// Two devices that each add a heat at the end of a round, or a round after the last, give it the same number.
TEST_F(ServiceVersions, NoHeatOrRoundTakesANumberThatAnotherOfItsOwnerHolds)
{
    struct Numbered
    {
        QString service;
        const char* number;
        const char* owner;
        AmfValue ownerRecord;
        QString first;
    };
    const Numbered kinds[] = {{"RaceService", "raceSeq", "round_uid", record("R"), "H"},
                              {"RoundService", "roundSeqNum", "meetEvent_uid", record("E"), "R"}};
    for (const auto& [service, number, owner, ownerRecord, first] : kinds) {
        SCOPED_TRACE(service.toStdString());
        const auto numbered = [&](const QString& uid, int value) {
            return record(uid, {{owner, ownerRecord["uid"]}, {number, value}});
        };
        ann.call(service + "/Update", {numbered(first, 1)});
        EXPECT_EQ(ann.refusal(service + "/Create", {numbered("Second", 1)}), "Stale");

        // An insertion renumbers the later ones after it, in one transaction that is judged at its end.
        const auto inserting = begin();
        inserting->call(service + "/Create", {numbered("Second", 1)});
        inserting->call(service + "/Update", {numbered(first, 2)});
        EXPECT_EQ(inserting->refusal("TransactionService/commitTransaction"), "");

        // The commit judges again what was stored meanwhile.
        const auto adding = begin();
        adding->call(service + "/Create", {numbered("Third", 3)});
        ann.call(service + "/Create", {numbered("Meanwhile", 3)});
        EXPECT_EQ(adding->refusal("TransactionService/commitTransaction"), "Stale");
        EXPECT_THAT(ann.live(service + "/GetAll", ownerRecord), UnorderedElementsAre(first, "Second", "Meanwhile"));
    }
}

// A database may hold two heats with one number from before the service refused them, and the round must still be run.
TEST_F(ServiceVersions, APairOfHeatsWithOneNumberStoredEarlierStopsOnlyAHeatThatTakesIt)
{
    ann.call("RaceService/Update", {record("H", {{"raceSeq", 1}})});
    ann.call("RaceService/Create", {record("H2", {{"round_uid", "R"}, {"raceSeq", 2}})});
    SqlConnection database;
    database.open(service.databasePath());
    database.execute("UPDATE race SET raceSeq = 2 WHERE uid = 'H'");

    EXPECT_EQ(ann.refusal("RaceService/Update", {record("H", {{"raceName", "Renamed"}})}), "");
    EXPECT_EQ(ann.refusal("RaceService/Create", {record("H3", {{"round_uid", "R"}, {"raceSeq", 2}})}), "Stale");
    EXPECT_EQ(ann.refusal("RaceService/Update", {record("H", {{"raceSeq", 1}})}), "");
}

// A device that deletes a heat sends behind it the heat's starters that its copy holds, let go. One that it does not
// send is one that it has not seen there, as another device drew it in meanwhile, and must not be let go unseen.
TEST_F(ServiceVersions, AHeatDeletedInATransactionKeepsTheStartersThatItsWritesDoNotLetGo)
{
    takeBackFinish();
    for (const char* entrant : {"T2", "T3"})
        ann.call("EntrantService/Create", {record(entrant, {{"meetEvent_uid", "E"}})});
    ann.call("ResultService/Create", {starter("S2", "T2", 4)});
    const auto letGo = [&](const QStringList& uids) {
        AmfList released;
        const AmfValue rows = ann.call("ResultService/GetAll", {record("R")});
        for (const AmfValue& row : rows.list()) {
            const QString uid = row["RESULT_UID"].toText();
            if (uids.contains(uid))
                released.push_back(record(
                    uid,
                    {{"race_uid", nullptr}, {"startPosition", 0}, {"finishPosition", 0}, {"version", row["VERSION"]}}));
        }
        return AmfValue(std::move(released));
    };
    const auto lanes = [&] {
        std::vector<QString> taken = column(ann.call("ResultService/GetAll", {record("R")}), "START_POSITION");
        std::ranges::sort(taken);
        return taken;
    };

    struct Case
    {
        const char* deletion;
        QStringList released;
        bool drawnMeanwhile; ///< Another device puts a third starter into the heat before the commit.
        QString refusal;
        std::vector<QString> lanes;
    };
    const Case cases[] = {
        {"letting go of one of its two starters", {"S"}, false, "Stale", {"3", "4"}},
        {"letting go of both, as a third is drawn in", {"S", "S2"}, true, "Stale", {"1", "3", "4"}},
        {"letting go of all three", {"S", "S2", "S3"}, false, "", {"0", "0", "0"}},
    };
    for (const auto& [deletion, released, drawnMeanwhile, refusal, after] : cases) {
        SCOPED_TRACE(deletion);
        const auto deleting = begin();
        deleting->call("RaceService/Delete", {record("H")});
        deleting->call("ResultService/saveAll", {letGo(released)});
        if (drawnMeanwhile)
            ann.call("ResultService/Create", {starter("S3", "T3", 1)});
        EXPECT_EQ(deleting->refusal("TransactionService/commitTransaction"), refusal);
        EXPECT_EQ(lanes(), after);
        EXPECT_EQ(ann.live("RaceService/GetAll", record("R")).size(), refusal.isEmpty() ? 0U : 1U);
    }
}

} // namespace
} // namespace tarvello
