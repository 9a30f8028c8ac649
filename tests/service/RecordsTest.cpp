/*
 * Checks the record calls of a running service: what is stored, what comes back, what is refused
 * and how changes reach devices that fetch step by step. The tests start from the fixture's
 * records, among them meet M, event E, entrant T with members N1 and N2, round R, race H and
 * starter S. Calls through ann take effect at once, while those through begin() stay in a
 * transaction of their own until it is committed, so one set of records can serve many destructive
 * trials. S starts out with finish position 1, which blocks several deletions, and tests that need
 * them call takeBackFinish first.
 */
#include "support/ServiceFixture.h"

namespace tarvello {
namespace {

using ServiceRecords = ServiceFixture;

TEST_F(ServiceRecords, RowsBringBackWhatWasSentUnderTheKeysThatClientsRead)
{
    // One member of a record: the name it is sent under, the key it is read back under, and both
    // values.
    struct Value
    {
        const char* member;
        const char* key;
        AmfValue sent;
        // Defaults to the value sent, so a row names a fourth item only where the service returns
        // another form, as "0" for false. It must stay below sent, because members are initialised
        // in the order of their declaration.
        AmfValue fetched = sent;
    };
    struct Case
    {
        QString service, uid, owner;
        std::vector<Value> values;
    };
    // The 123 milliseconds would expose a store that keeps whole seconds.
    const Instant time = fromMillis(1'700'000'000'123);
    // The values sit at the edges of each type. NaN and an empty uid come back as null, but an
    // empty round name stays empty; a choice comes back as its bare text; EPOCH comes back as 0
    // and not as null; "007" keeps its zeros.
    const Case cases[] = {
        {"Club", "K", "List", {{"clubName", "CLUB_NAME", "O'Hé; --"}, {"affiliated", "AFFILIATED", false, "0"}}},
        {"Competitor",
         "C1",
         "List",
         {{"firstName", "FIRST_NAME", nullptr}, {"gender", "GENDER", choice("NGS"), "NGS"}}},
        {"Meet", "M", "List", {{"meetDate", "meetDate", time, toMillis(time)}, {"publicInd", "publicInd", true, "1"}}},
        {"MeetCompetitor", "N1", "M", {{"category", "CATEGORY", "007"}, {"amount", "AMOUNT", qQNaN(), nullptr}}},
        {"MeetEvent", "E", "M", {{"alleyType_uid", "ALLEY_TYPE_UID", "", nullptr}, {"toAdvance", "TO_ADVANCE", 2}}},
        {"Entrant", "T", "E", {{"draw", "DRAW", 4}, {"lastUpdated", "LAST_UPDATED", time, toMillis(time)}}},
        {"Round", "R", "E", {{"targetRaceCount", "RACE_COUNT", 5}, {"roundName", "ROUND_NAME", ""}}},
        {"Race", "H", "R", {{"startTime", "START_TIME", EPOCH, 0}, {"completedTime", "COMPLETED_TIME", nullptr}}},
        {"Result", "S", "R", {{"draw", "DRAW", 0.73}, {"finishPosition", "FINISH_POSITION", 999}}},
    };
    for (const auto& [kind, uid, owner, values] : cases) {
        const Members sent =
            each(values, [](const Value& value) { return AmfObject::Member(value.member, value.sent); });
        EXPECT_EQ(ann.call(kind + "Service/Update", {record(uid, sent)}), AmfValue(2));
        // GetAll takes the uid of the owner, not of the record. The first row is enough, because
        // the record just updated is the first that its owner lists.
        const AmfValue row = ann.call(kind + "Service/GetAll", {record(owner)}).list().at(0);
        for (const Value& value : values)
            EXPECT_EQ(row[value.key], value.fetched) << value.member;
    }
}

TEST_F(ServiceRecords, MembersComeOneToARowAndChangeOneAtATime)
{
    const auto member = [](const char* entry, int finish) {
        return AmfObject{{{"result_uid", "S"}, {"meet_competitor_uid", entry}, {"finishPosition", finish}}};
    };
    const auto results = [&] { return ann.call("ResultService/GetAllByMeetEvent", {record("E")}); };
    ann.call("ResultService/createMember", {member("N2", 2)});
    ann.call("ResultService/updateMember", {member("N1", 777)});
    // RC_FINISH_POSITION is the member's own place, apart from the starter's FINISH_POSITION.
    // Changing N1 to 777 must leave the 2 of N2 alone.
    EXPECT_THAT(column(results(), "RC_FINISH_POSITION"), ElementsAre("777", "2"));
    ann.call("ResultService/removeMember", {member("N1", 0)});
    EXPECT_THAT(column(results(), "MEET_COMPETITOR_UID"), ElementsAre("N2"));
    ann.call("ResultService/removeAllMembers", {record("S")});
    // A starter without members still gives one row, with an empty competitor, so it does not drop
    // out of the event.
    EXPECT_THAT(column(results(), "MEET_COMPETITOR_UID"), ElementsAre(""));

    // The member to remove is the second argument; the list inside the record still names both and
    // must not bring N1 back.
    ann.call("EntrantService/RemoveMember", {record("T", {{"members", AmfList{"N1", "N2"}}}), "N1"});
    EXPECT_THAT(ann.live("EntrantService/LoadByMeetCompetitor", record("N1")), IsEmpty());
    // The repeat must not add N1 twice, and the empty list sent along must not drop N2. N1 now
    // comes after N2 because it joined again later.
    for (int twice = 0; twice < 2; ++twice)
        ann.call("EntrantService/CreateMember", {record("T", {{"members", AmfList{}}}), "N1"});
    EXPECT_THAT(column(ann.call("EntrantService/LoadByMeetCompetitor", {record("N1")}), "MEET_COMPETITOR_UID"),
                ElementsAre("N2", "N1"));
}

TEST_F(ServiceRecords, ACheckInOrAStatusFromAStaleDeviceOverwritesNothingElse)
{
    // The 0 is what a device sends when it has not heard of the finish. Just the check-in may be
    // stored, so the place stays 1.
    ann.call("ResultService/updateCheckin",
             {AmfValue(AmfList{record("S", {{"checkedIn", true}, {"finishPosition", 0}})})});
    const AmfValue result = ann.call("ResultService/GetAll", {record("R")}).list().at(0);
    EXPECT_TRUE(result["CHECKED_IN"].toFlag());
    EXPECT_EQ(result["FINISH_POSITION"].toInt(), 1);

    ann.call("MeetService/updateStatus", {record("M", {{"status", choice("Running")}, {"meetName", "Stale"}})});
    const AmfValue meet = ann.call("MeetService/GetAllByCompetitor", {record("C1")}).list().at(0);
    // The new status "Running" joined to the untouched name "Open"; had the sent name been stored,
    // this would read "RunningStale".
    EXPECT_EQ(meet["status"].toText() + meet["meetName"].toText(), "RunningOpen");
}

TEST_F(ServiceRecords, AnIncrementalFetchBringsEveryLaterCommitAndNothingElse)
{
    const auto since = [](const AmfValue& stamp) { return record("M", {{"meeteventsSyncDate", stamp.toTime()}}); };
    const auto slow = begin();
    // Early is written before the stamp below is taken but committed after it, and it carries the
    // oldest possible date of its own. A fetch that went by either time would miss it for good.
    slow->call("MeetEventService/Create", {record("Early", {{"meet_uid", "M"}, {"lastUpdated", EPOCH}})});
    // This has to come while slow is still open, so that the stamp is older than the commit but
    // newer than the write.
    AmfValue stamp = ann.call("MeetEventService/GetAll", {since(0)}).list().at(0)["SYNC_DATE"];
    EXPECT_THAT(ann.live("MeetEventService/GetAll", since(stamp)), IsEmpty());
    slow->call("TransactionService/commitTransaction");
    EXPECT_THAT(ann.live("MeetEventService/GetAll", since(stamp)), ElementsAre("Early"));

    // Writes and fetches in one packet follow each other as closely as they can.
    std::vector<AmfValue> stamps;
    // Each round queues an update and then a fetch without waiting for answers, so a write can
    // fall in the same clock tick as the fetch before it.
    for (int i = 0; i < 50; ++i) {
        ann.connection.call("v1/MeetEventService/Update", {record("E")}, {});
        ann.connection.call("v1/MeetEventService/GetAll", {since(0)},
                            {[&](const AmfValue& rows) { stamps.push_back(rows.list().at(0)["SYNC_DATE"]); }});
    }
    ASSERT_TRUE(waitUntil([&] { return stamps.size() == 50; }));
    // Two neighbouring stamps that are equal would mean that the update between them is invisible
    // to a device holding the first.
    EXPECT_EQ(std::ranges::adjacent_find(stamps), stamps.end());
    // stamps[48] comes from the 49th fetch, just before the last update, so E must be reported
    // again. Early has not changed since then and must not be.
    EXPECT_THAT(ann.live("MeetEventService/GetAll", since(stamps[48])), ElementsAre("E"));

    // A date from a device's own clock says nothing about what it knows.
    EXPECT_THAT(ann.live("MeetEventService/GetAll", since(4e12)), ElementsAre("E", "Early"));
    // This stamp was handed out with the list of events. It proves nothing about races, so H is
    // sent although no call here has touched it.
    EXPECT_THAT(ann.live("RaceService/GetAllByMeetEvent", record("E", {{"racesSyncDate", stamps.back()}})),
                ElementsAre("H"));
}

TEST_F(ServiceRecords, RefreshesOfOneEventFromManyDevicesAtOnceShowEveryConfirmedWriteToThoseWhoMayRead)
{
    std::vector<std::unique_ptr<Device>> devices;
    // Device 0 gets an empty token and so reads as the public; the other seven share ann's.
    for (int i = 0; i < 8; ++i)
        devices.push_back(std::make_unique<Device>(service, i == 0 ? QString() : ann.token));
    for (int place = 1; place <= 5; ++place) {
        // call waits for the answer, so the write is confirmed before a fetch is sent. The place
        // differs from round to round, which exposes an answer kept from the round before.
        ann.call("ResultService/saveAll", {AmfValue(AmfList{record("S", {{"finishPosition", place}})})});
        // The optional tells "no answer yet" from "answered without rows", and the latter is just
        // what device 0 must get.
        std::vector<std::optional<std::vector<QString>>> seen(devices.size());
        for (size_t i = 0; i < devices.size(); ++i) {
            // i is captured by copy, because the answers arrive in waitUntil, after this loop has
            // ended.
            devices[i]->connection.call("v1/ResultService/GetAllByMeetEvent", {record("E")},
                                        {[&, i](const AmfValue& rows) { seen[i] = column(rows, "FINISH_POSITION"); }});
        }
        ASSERT_TRUE(
            waitUntil([&] { return std::ranges::all_of(seen, [](const auto& rows) { return rows.has_value(); }); }));

        // The first device is the public's, and the meet is private.
        EXPECT_THAT(*seen[0], IsEmpty());
        const QString expected = QString::number(place);
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_THAT(*seen[i], ElementsAre(expected)) << "device " << i;
    }
}

TEST_F(ServiceRecords, ADeletionCascadesAndLeavesTombstones)
{
    // Owners come before what they own, and the uids in the expected texts below follow this
    // order.
    const std::pair<QString, QString> fetches[] = {{"ClubService/GetAll", "List"},
                                                   {"CompetitorService/GetAll", "List"},
                                                   {"MeetService/GetAll", "List"},
                                                   {"MeetCompetitorService/GetAllByMeet", "M"},
                                                   {"MeetEventService/GetAll", "M"},
                                                   {"EntrantService/GetAllByMeet", "M"},
                                                   {"RoundService/GetAll", "E"},
                                                   {"RaceService/GetAllByMeetEvent", "E"},
                                                   {"ResultService/GetAllByMeetEvent", "E"}};
    // With its finish in place S would block some of these deletions with a Conflict.
    takeBackFinish();
    // Entrant T goes as a whole when one member goes: deleting C2 takes N2, T and S, though N1
    // stays. Deleting race H leaves S, which belongs to the round, and a uid that was never stored
    // is no fault.
    const std::tuple<QString, QString, QString> cases[] = {
        {"ClubService/Delete", "K", "K"},
        {"CompetitorService/Delete", "C2", "C2 N2 T S"},
        {"MeetService/Delete", "M", "M N1 N2 E T R H S"},
        {"MeetEventService/Delete", "E", "E T R H S"},
        {"EntrantService/Delete", "T", "T S"},
        {"RoundService/Delete", "R", "R H S"},
        {"RaceService/Delete", "H", "H"},
        {"ResultService/DeleteAll", "R", "S"},
        {"RaceService/Delete", "Never stored", ""},
    };
    for (const auto& [method, uid, expected] : cases) {
        // Each case deletes inside a transaction that is never committed, so the next one finds
        // the records complete. The tombstones are read through the same transaction, as nobody
        // else can see them.
        const auto trial = begin();
        trial->call(method, {record(uid)});
        QStringList gone;
        for (const auto& [fetch, owner] : fetches)
            std::ranges::copy(trial->gone(fetch, record(owner)), std::back_inserter(gone));
        EXPECT_EQ(gone.join(' '), expected);
    }
}

TEST_F(ServiceRecords, DeletingARaceOrAClubReleasesWhatNamedIt)
{
    takeBackFinish();
    ann.call("RaceService/Delete", {record("H")});
    const AmfValue result = ann.call("ResultService/GetAll", {record("R")}).list().at(0);
    // The starter outlives its race but loses the link and both positions, so no place remains
    // from a race that is gone.
    EXPECT_EQ(AmfValue(AmfList{result["RACE_UID"], result["START_POSITION"], result["FINISH_POSITION"]}),
              AmfValue(AmfList{nullptr, 0, 0}));
    // A device that has not heard of the deletion must not tie S to the race again.
    EXPECT_EQ(ann.refusal("ResultService/Update", {record("S", {{"race_uid", "H"}, {"finishPosition", 1}})}),
              "Deleted");

    ann.call("ClubService/Delete", {record("K")});
    // Unlike the deleted race above, a deleted club does not make the service refuse the record:
    // the update goes through and the club is left empty.
    ann.call("MeetCompetitorService/Update", {record("N1", {{"club_uid", "K"}})});
    EXPECT_THAT(column(ann.call("MeetCompetitorService/GetAllByCompetitor", {record("C1")}), "CLUB_UID"),
                ElementsAre(""));
    // Two rows for the one entrant, one for each member.
    EXPECT_THAT(column(ann.call("EntrantService/GetAll", {record("E")}), "CLUB_UID"), ElementsAre("", ""));
}

TEST_F(ServiceRecords, ARaceThatHasBegunKeepsItsStartersAndNeitherItNorItsRoundIsDeleted)
{
    struct Call
    {
        QString method;
        AmfValue sent;
    };
    // Each entry alone is enough to make H count as begun: a status, a time, the completed flag, a
    // finish of the starter or a finish of one member.
    const Call begun[] = {
        {"RaceService/updateStatus", record("H", {{"status", choice("Started")}})},
        {"RaceService/updateStatus", record("H", {{"status", choice("Finished")}})},
        {"RaceService/updateStatus", record("H", {{"status", choice("Completed")}})},
        {"RaceService/Update", record("H", {{"startTime", 1'700'000'000'000}})},
        {"RaceService/Update", record("H", {{"completedTime", 1'700'000'000'000}})},
        {"RaceService/Update", record("H", {{"completed", true}})},
        {"ResultService/saveAll", AmfList{record("S", {{"finishPosition", 888}})}},
        {"ResultService/updateMember",
         AmfObject{{{"result_uid", "S"}, {"meet_competitor_uid", "N1"}, {"finishPosition", 2}}}},
    };
    // The last two take S out of race H without deleting anything, once to no race and once to H2.
    const Call changes[] = {
        {"RaceService/Delete", record("H")},
        {"RoundService/Delete", record("R")},
        {"ResultService/Update", record("S", {{"race_uid", nullptr}})},
        {"ResultService/saveAll", AmfList{record("S", {{"race_uid", "H2"}})}},
    };
    // Builds the whole situation anew in a transaction of its own, so no trial sees what another
    // did. The order counts: H2 must exist before S can move there, and the state must be set
    // before the change is tried.
    const auto refusalOf = [&](const Call& change, const Call* state) {
        const auto trial = begin();
        trial->call("RaceService/Create", {record("H2", {{"round_uid", "R"}})});
        if (state)
            trial->call(state->method, {state->sent});
        return trial->refusal(change.method, {change.sent});
    };

    takeBackFinish();
    for (const Call& change : changes) {
        SCOPED_TRACE(change.method.toStdString());
        // Without a begun state the change is accepted, which shows that each Conflict below comes
        // from the state and not from the change itself.
        EXPECT_EQ(refusalOf(change, nullptr), "");
        for (const Call& state : begun)
            EXPECT_EQ(refusalOf(change, &state), "Conflict") << state.method.toStdString();
    }
    // None of the trials was committed, so H is still there and H2 is not.
    EXPECT_THAT(ann.live("RaceService/GetAll", record("R")), ElementsAre("H"));
}

TEST_F(ServiceRecords, AStarterThatHoldsAFinishIsNotDeletedNorIsItsEntrant)
{
    // A device that fetched S before its place was recorded offers it, and its entrant, for deletion.
    const auto refusals = [&] {
        // Kept as a statement of its own because the arguments of a call may be evaluated in any
        // order. The starter has to be tried first, since deleting the entrant would take it
        // along.
        const QString ofStarter = ann.refusal("ResultService/Delete", {record("S")});
        return std::pair(ofStarter, ann.refusal("EntrantService/Delete", {record("T")}));
    };
    const auto bothRefused = std::pair(QString("Conflict"), QString("Conflict"));
    EXPECT_EQ(refusals(), bothRefused);
    takeBackFinish();
    // S itself no longer has a finish, but the 777 of its member N1 must protect it just as well.
    ann.call("ResultService/updateMember",
             {AmfObject{{{"result_uid", "S"}, {"meet_competitor_uid", "N1"}, {"finishPosition", 777}}}});
    EXPECT_EQ(refusals(), bothRefused);
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S"));
    EXPECT_THAT(ann.live("EntrantService/GetAll", record("E")), ElementsAre("T"));

    // With the members' places gone nothing holds S any more, and both deletions pass.
    ann.call("ResultService/removeAllMembers", {record("S")});
    EXPECT_EQ(refusals(), std::pair(QString(), QString()));
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), IsEmpty());
    EXPECT_THAT(ann.live("EntrantService/GetAll", record("E")), IsEmpty());
}

TEST_F(ServiceRecords, AnAdministratorStillDeletesACompetitorWithTheirRecordedPlaces)
{
    // takeBackFinish is left out on purpose: S still holds its finish, which stops a direct
    // deletion of S or T but not one that starts from the competitor. T goes as a whole, although
    // N2 remains.
    ann.call("CompetitorService/Delete", {record("C1")});
    EXPECT_THAT(ann.live("EntrantService/GetAll", record("E")), IsEmpty());
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), IsEmpty());
}

TEST_F(ServiceRecords, RepeatedAndLateWritesLoseNothingSilently)
{
    // K exists already, so a repeated create acts as an update. In the same way the update of the
    // unknown K2 stores it, so a create that never arrived does not cost the later change.
    ann.call("ClubService/Create", {record("K", {{"clubName", "Again"}})});
    ann.call("ClubService/Update", {record("K2", {{"clubName", "Its create was lost"}})});
    EXPECT_THAT(column(ann.call("ClubService/GetAll", {root}), "CLUB_NAME"),
                ElementsAre("Again", "Its create was lost"));

    takeBackFinish();
    ann.call("ResultService/Delete", {record("S")});
    // The explicit false brings S back while its entrant and round are still there.
    ann.call("ResultService/Update", {record("S", {{"isDeleted", false}})});
    EXPECT_THAT(ann.live("ResultService/GetAll", record("R")), ElementsAre("S"));

    ann.call("EntrantService/Delete", {record("T")});
    EXPECT_EQ(ann.refusal("EntrantService/Update", {record("T")}), "Deleted");
    EXPECT_EQ(ann.refusal("EntrantService/Create", {record("T")}), "Deleted");
    // S was deleted along with T, so a late update without isDeleted is refused too, and the
    // sender learns of it.
    EXPECT_EQ(ann.refusal("ResultService/Update", {record("S")}), "Deleted");
    // A round that was never stored gives Missing, not Deleted, so a device can tell the two
    // apart.
    EXPECT_EQ(ann.refusal("RaceService/Create", {record("H2", {{"round_uid", "Unknown"}})}), "Missing");
    // N1 belongs to C1, and C2 already takes part as N2.
    EXPECT_EQ(ann.refusal("MeetCompetitorService/Update", {record("N1", {{"competitor_uid", "C2"}})}), "Conflict");
}

TEST_F(ServiceRecords, GeneratedRoundsAreStoredWholeOrNotAtAllAndOnlyOnce)
{
    // Sends the event, its rounds, the races and the starters in one call. The uids derive from
    // the round's: "R2" gives race "HR2" and starter "SR2".
    const auto generate = [&](const QString& round, const char* entrant) {
        return ann.refusal("RoundService/generateRounds",
                           {record("E", {{"maxStarters", 8}}), AmfList{record(round, {{"meetEvent_uid", "E"}})},
                            AmfList{record("H" + round, {{"round_uid", round}})},
                            AmfList{record("S" + round, {{"round_uid", round}, {"entrant_uid", entrant}})}});
    };
    // E still has round R, so a second set of rounds is refused.
    EXPECT_EQ(generate("R2", "T"), "Conflict");
    takeBackFinish();
    ann.call("RoundService/Delete", {record("R")});
    // The fault lies in the last argument, the starter. That no round is listed afterwards shows
    // that the valid records before it were not kept either.
    EXPECT_EQ(generate("R2", "Nobody"), "Missing");
    EXPECT_THAT(ann.live("RoundService/GetAll", record("E")), IsEmpty());

    EXPECT_EQ(generate("R2", "T"), "");
    EXPECT_THAT(ann.live("ResultService/GetAllByMeetEvent", record("E")), ElementsAre("SR2"));
    // The event sent as first argument is stored in the same call, with its new limit of 8.
    EXPECT_THAT(column(ann.call("MeetEventService/GetAll", {record("M")}), "MAX_STARTERS"), ElementsAre("8"));
}

TEST_F(ServiceRecords, PricesGoThroughTheMeetServiceAndComeInsideTheMeetRow)
{
    const auto prices = [&] { return ann.call("MeetService/GetAll", {root}).list().at(0)["pricelist"]; };
    service.addPrice("M", "Early bird", 12.5, "nzd");
    // addPrice is given no uid, so it is read back here for the calls below.
    const QString uid = prices().list().at(0)["uid"].toText();
    EXPECT_THAT(column(prices(), "currency"), ElementsAre("NZD"));

    // item_uid marks the record as a price of M and not as a meet. Its uid exists already, so the
    // amount changes from 12.5 to 15 and no second price appears.
    ann.call("MeetService/Create", {record(uid, {{"item_uid", "M"}, {"amount", 15}})});
    // The empty list must not wipe the prices, or a device that saves a meet without knowing them
    // would delete them.
    ann.call("MeetService/Update", {record("M", {{"pricelist", AmfList{}}})});
    EXPECT_THAT(column(prices(), "amount"), ElementsAre("15"));

    // Here too item_uid decides: the price goes and the meet stays.
    ann.call("MeetService/Delete", {record(uid, {{"item_uid", "M"}})});
    EXPECT_THAT(prices().list(), IsEmpty());
    EXPECT_THAT(ann.live("MeetService/GetAll", root), ElementsAre("M"));
}

TEST_F(ServiceRecords, ANewAccountHasANumberedAndALetteredAlleyType)
{
    // Takes one alley from each type, the one at position 3, which is enough to tell the types
    // apart: "3" in the numbered one and "C" in the lettered one.
    const auto thirdAlleys = [&] {
        AmfList rows = ann.call("AlleyService/GetAll", {root}).list();
        std::erase_if(rows, [](const AmfValue& row) { return row["POSITION"].toInt() != 3; });
        return rows;
    };
    const AmfList alleys = thirdAlleys();
    EXPECT_THAT(column(alleys, "CODE"), ElementsAre("3", "C"));
    EXPECT_THAT(column(alleys, "ACCOUNT_UID"), ElementsAre(account, account));

    const std::vector<QString> types = column(alleys, "ALLEY_TYPE_UID");
    // Position 0 addresses the type itself, and its new name shows as the DESCRIPTION of its third
    // alley.
    ann.call("AlleyService/Update", {record(types.at(0), {{"name", "Lanes"}, {"position", 0}})});
    // With a position the same uid means a single alley. Its row stays and is marked as deleted,
    // and the lettered type remains live through its other alleys.
    ann.call("AlleyService/Delete", {record(types.at(1), {{"position", 3}})});
    EXPECT_THAT(column(thirdAlleys(), "DESCRIPTION"), ElementsAre("Lanes", "Lettered"));
    EXPECT_THAT(column(thirdAlleys(), "DELETED"), ElementsAre("0", "1"));
    EXPECT_EQ(ann.live("AlleyService/GetAll", root), types);
}

} // namespace
} // namespace tarvello
