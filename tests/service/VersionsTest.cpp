#include "support/ServiceFixture.h"

namespace tarvello {
namespace {

using ServiceVersions = ServiceFixture;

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
        {"of the status, from that copy", "RaceService/updateStatus", heat(1, {{"status", choice("Ready")}}), "", 2},
        {"from the copy that the change answered", "RaceService/Update", heat(2, {{"raceName", "Slow"}}), "", 3},
        {"that names no version", "RaceService/Update", record("H", {{"raceName", "Last"}}), "", 4},
    };
    for (const auto& [write, method, sent, refusal, version] : cases) {
        SCOPED_TRACE(write);
        EXPECT_EQ(ann.refusal(method, {sent}), refusal);
        EXPECT_THAT(column(ann.call("RaceService/GetAll", {record("R")}), "VERSION"),
                    ElementsAre(QString::number(version)));
    }
}

// A one-field call merges, so its answer must not tell a device that its copy has caught up.
TEST_F(ServiceVersions, AStatusFromAnOldCopyLeavesThatCopyBehind)
{
    ann.call("RaceService/Update", {heat(1, {{"raceName", "Fast"}})});
    const qint64 answered = ann.call("RaceService/updateStatus", {heat(1, {{"status", choice("Ready")}})}).toInteger();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(ann.refusal("RaceService/Update", {heat(answered, {{"raceName", "Slow"}})}), "Stale");
    EXPECT_THAT(column(ann.call("RaceService/GetAll", {record("R")}), "RACE_NAME"), ElementsAre("Fast"));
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

} // namespace
} // namespace tarvello
