/*
 * Holds the local store and the service to one contract by running the same tests against the
 * sources that allSourceNames() lists. The fixture builds a tree of records in memory and saves
 * it; a test then changes memory and store side by side and compares them. For the comparison both
 * become sets of text lines, one made from the records in memory, the other read back through the
 * DAOs from the root down. A change that reached one side alone shows as a missing or an extra
 * line. Where the sources differ, the tests ask isLocal().
 */
#include "meetmodel/classes/interfaces/ICompetitorDAO.h"
#include "meetmodel/classes/interfaces/IEntrantDAO.h"
#include "meetmodel/classes/interfaces/IMeetCompetitorDAO.h"
#include "meetmodel/classes/interfaces/IMeetDAO.h"
#include "meetmodel/classes/interfaces/IMeetEventDAO.h"
#include "meetmodel/classes/interfaces/IRaceDAO.h"
#include "meetmodel/classes/interfaces/IResultDAO.h"
#include "meetmodel/classes/interfaces/IRoundDAO.h"
#include "model/vo/PricingItemVO.h"
#include "support/MeetBuilder.h"
#include "support/TestStore.h"

#include <set>

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;
using Records = QList<Ref<BaseVO>>;

/// What a store holds or ought to hold: a line for each record and for each member.
using Lines = std::set<QString>;

// An unset value becomes null, which addLine prints as "none", so it stays apart from a named one.
template <class E>
AmfValue nameOf(const std::optional<E>& value)
{
    return value ? AmfValue(value->name()) : AmfValue();
}

// The kind "club" with the values u, a and null gives "club|u|a|none". Dates are written as whole
// milliseconds, so a store that rounds them to seconds is found out.
void addLine(Lines& lines, const char* kind, const AmfList& values)
{
    QString line = kind;
    for (const AmfValue& value : values)
        line += '|'
                + (value.type() == AmfValue::Date ? QString::number(value.toInteger())
                                                  : value.toOptionalText().value_or("none"));
    lines.insert(line);
}

// The fields are listed by hand, so that one missing from the layouts shows.
void describe(Lines& lines, const BaseTO& record)
{
    // The uid leads each line. Lines live in a set, which drops duplicates, so without it two
    // records with equal fields would merge into one.
    const auto add = [&](const char* kind, AmfList values) {
        values.insert(values.begin(), record.uid);
        addLine(lines, kind, values);
    };
    // A record type without a branch here adds no line and so takes no part in the comparison. A
    // new type needs its branch before these tests say anything about it.
    if (const auto* to = dynamic_cast<const ClubTO*>(&record))
        add("club", {to->accountUID, to->clubName, to->imageName, to->affiliated});
    if (const auto* to = dynamic_cast<const CompetitorTO*>(&record))
        add("competitor", {to->firstName, to->lastName, nameOf(to->gender)});
    if (const auto* to = dynamic_cast<const MeetTO*>(&record))
        add("meet", {to->accountUID, to->meetName, to->meetDate, to->closeDate, nameOf(to->status)});
    if (const auto* to = dynamic_cast<const MeetCompetitorTO*>(&record))
        add("entry", {to->meet_uid, to->competitor_uid, to->club_uid, to->category, to->raceNumber, to->chipID,
                      to->checkedIn, to->feeWaived, to->receipt});
    if (const auto* to = dynamic_cast<const MeetEventTO*>(&record))
        add("event", {to->eventName, to->eventNumber, to->category, to->preferredStarters, to->maxStarters,
                      to->teamSize, nameOf(to->status), nameOf(to->gender), nameOf(to->type), nameOf(to->typeResult),
                      nameOf(to->format), to->harshCuts, to->toAdvance, to->numberOfRounds, to->preDrawAllowed});
    if (const auto* to = dynamic_cast<const RoundTO*>(&record))
        add("round", {to->meetEvent_uid, nameOf(to->status), to->roundSeqNum, to->roundName, to->qualifyingEntrants,
                      to->roundType});
    if (const auto* to = dynamic_cast<const RaceTO*>(&record))
        add("race", {to->round_uid, to->raceSeq, to->raceName, to->qualifyCount, to->startPos, nameOf(to->status),
                     to->completed, to->startTime, to->completedTime});
    if (const auto* to = dynamic_cast<const EntrantTO*>(&record)) {
        add("entrant",
            {to->meetEvent_uid, to->club_uid, to->teamName, to->ranking, to->score, to->draw, to->checkedIn});
        // Members get lines of their own, so the order in which a store returns them does not
        // matter.
        for (const QString& member : to->members)
            add("entrant's member", {member});
    }
    if (const auto* to = dynamic_cast<const ResultTO*>(&record)) {
        add("result", {to->entrant_uid, to->round_uid, to->race_uid, to->startPosition, to->finishPosition, to->ranking,
                       to->draw, to->teamPoints, to->deadHeat, to->placing, to->checkedIn});
        for (const auto& member : to->members)
            add("result's member", {member.result_uid, member.meet_competitor_uid, member.finishPosition,
                                    member.deadHeat, member.placing, member.group});
    }
}

// Memory goes through getTO() and the store's rows through toTO(), so both sides end in the same
// types and one describe() serves them.
Lines describeAll(const Records& records)
{
    Lines lines;
    for (const auto& record : records)
        describe(lines, *record->getTO());
    return lines;
}

// Gives lists of different record types one common type, so that they can be joined into a single
// save.
template <class VO>
Records recordsOf(const Collection<VO>& list)
{
    return list.items();
}

// Builds one meet with a full event, plus neighbours that requests must leave alone. The tests
// change these members directly, and GetParam() picks the source under test.
class StoreContract : public testing::TestWithParam<QString>
{
protected:
    StoreContract()
    {
        // Bob joins Ann's group before the save, so the first stored state already has a group
        // with two members.
        firstGroup->addGroupMember(bob);
        store.save(tree());
    }

    /// Every record in memory, owners first.
    Records tree()
    {
        // The order follows the references: a result names an entrant and a race, an entrant names
        // its club and entries, an entry names its club and competitor. Whatever a record points
        // to thus comes earlier in the list that is saved.
        Records records = recordsOf(builder.root->clubs()) + recordsOf(builder.root->competitors());
        for (const auto& eachMeet : builder.root->meets()) {
            records << eachMeet << recordsOf(eachMeet->meetCompetitors());
            for (const auto& eachEvent : eachMeet->meetEvents()) {
                records << eachEvent << recordsOf(eachEvent->entrants());
                for (const auto& eachRound : eachEvent->rounds())
                    records << eachRound << recordsOf(eachRound->races()) << recordsOf(eachRound->results());
            }
        }
        return records;
    }

    /// The live records of one fetch, which must answer for `owner`.
    QList<Ref<BaseTO>> fetched(const QString& dao, const Ref<BaseVO>& owner, const std::function<void()>& fetch)
    {
        const ModelEvent answer = store.answerTo(fetch);
        EXPECT_EQ(answer.item, owner);
        QList<Ref<BaseTO>> records;
        for (const Row& row : answer.result.list()) {
            // A row that cannot be read must not be skipped quietly, or a damaged record would
            // look like an absent one.
            const Ref<BaseTO> to = required(store.dao(dao).toTO(row), "A readable row");
            // Checked before the deleted rows are dropped, so those need a time stamp later than
            // EPOCH as well.
            EXPECT_GT(to->lastUpdated, EPOCH);
            // A store may keep an erased row and return it flagged as deleted. Such a row counts
            // as gone here.
            if (!to->isDeleted)
                records.append(to);
        }
        return records;
    }

    Lines linesOf(const QString& dao, const Ref<BaseVO>& owner, const std::function<void()>& fetch)
    {
        Lines lines;
        for (const auto& to : fetched(dao, owner, fetch))
            describe(lines, *to);
        return lines;
    }

    /// Reads the whole store from the top, knowing nothing of the records in memory.
    Lines stored()
    {
        Lines lines;
        // Describes what it fetches and also returns the records, so that the loops below can go
        // down a level by their uids.
        const auto all = [&](const QString& dao, const Ref<BaseVO>& owner) {
            const auto records = fetched(dao, owner, [&] { store.dao(dao).selectAll(owner); });
            for (const auto& to : records)
                describe(lines, *to);
            return records;
        };

        // A fresh root with nothing but the source and its account, so the top-level fetches
        // cannot lean on the records that the fixture built.
        const auto root = TarvelloListVO::create(*store.source);
        root->setAccountUID(store.source->accountUID());
        all(CLUB_DAO, root);
        all(COMPETITOR_DAO, root);
        for (const auto& meetRow : all(MEET_DAO, root)) {
            // Shells like this one are made from an owner and a uid alone. A fetch that relied on
            // anything else in the record would go wrong here.
            const auto shellMeet = MeetVO::create(root, meetRow->uid);
            lines.merge(linesOf(MEET_COMPETITOR_DAO, shellMeet, [&] { entries.getAllByMeet(shellMeet); }));
            for (const auto& eventRow : all(MEET_EVENT_DAO, shellMeet)) {
                const auto shellEvent = MeetEventVO::create(shellMeet, eventRow->uid);
                all(ENTRANT_DAO, shellEvent);
                for (const auto& roundRow : all(ROUND_DAO, shellEvent)) {
                    const auto shellRound = RoundVO::create(shellEvent, roundRow->uid);
                    all(RACE_DAO, shellRound);
                    all(RESULT_DAO, shellRound);
                }
            }
        }
        return lines;
    }

    // Works in both directions: a row that was lost and a row that should have gone both fail, and
    // ContainerEq prints just the lines that differ.
    void expectStoreMatchesMemory() { EXPECT_THAT(stored(), testing::ContainerEq(describeAll(tree()))); }

    void expectAnswerFor(const Ref<BaseVO>& record, const std::function<void()>& write)
    {
        EXPECT_EQ(store.answerTo(write).item, record);
    }

    Ref<RoundVO> newRound(const Ref<MeetEventVO>& owner)
    {
        auto made = RoundVO::create(owner);
        made->setRoundSeqNum(owner->roundCount());
        made->setRoundType(RoundVO::ROUND_TYPE_ROUND);
        return made;
    }

    // create() already puts the race into its round, so length() counts it: the first race gets
    // number 1, the second 2.
    static Ref<RaceVO> newRace(const Ref<RoundVO>& owner)
    {
        auto made = RaceVO::create(owner);
        made->setRaceSeq(owner->races().length());
        return made;
    }

    // The heat may be null, for an entrant that has a place in the round but no race yet.
    static Ref<ResultVO> newResult(const Ref<RoundVO>& owner, const Ref<EntrantVO>& entrant, const Ref<RaceVO>& heat)
    {
        auto made = ResultVO::create(owner);
        made->setEntrant(entrant);
        made->setRace(heat);
        return made;
    }

    static Ref<MeetVO> opened(Ref<MeetVO> made)
    {
        made->status = MeetStatusEnum::OPEN;
        return made;
    }

    // Changes memory only; the caller has to save the tree afterwards.
    void setEveryField()
    {
        // The quotes, semicolon, dashes and accented letters would come back changed, or fail to
        // save, if a store pasted text into its statements or lost the encoding.
        club->clubName = "Bayside 'Sharks' – Zoë; --";
        club->imageName = "sharks";
        club->affiliated = false;
        ann->competitor()->firstName = "Åsa";
        ann->competitor()->setGender(GenderEnum::FEMALE);
        meet->meetName = "Nationals";
        // The odd milliseconds, 123 here and 456 below, are lost if a store keeps times to the
        // second.
        meet->meetDate = fromMillis(1'800'000'000'123);
        meet->closeDate = fromMillis(1'799'000'000'456);
        meet->status = MeetStatusEnum::CONFIGURE;
        // Clearing a link is a change like any other. A write that left out empty values would
        // keep the old club in the store.
        ann->club = nullptr;
        ann->category = "U12";
        ann->raceNumber = 12;
        // The leading zeros survive only if the chip ID is kept as text.
        ann->chipID = "0004a2";
        ann->checkedIn = true;
        bob->feeWaived = true;
        setEventFields();
        setRaceDayFields();
    }

    void setEventFields()
    {
        event->eventName = "Flags";
        event->eventNumber = 3;
        event->category = "Open";
        event->preferredStarters = 6;
        event->maxStarters = 7;
        event->teamSize = 2;
        event->toAdvance = 4;
        event->numberOfRounds = 5;
        event->harshCuts = true;
        event->status = MeetEventStatusEnum::MARSHALLING;
        event->setGender(GenderEnum::NGS);
        event->setType(EventTypeEnum::RELAY);
        event->setTypeResult(EventTypeResultEnum::POINTS);
        event->setFormat(EventFormatEnum::GRADEDROUNDS);
        otherEvent->preDrawAllowed = true;
        team->teamName = "Sharks A";
        team->ranking = 2;
        team->score = 30;
        team->draw = 9;
        team->checkedIn = false;
        team->club = nullptr;
        // One member leaves and one joins, so the same save has to remove a stored member and add
        // a new one.
        team->removeMember(bob);
        team->addMember(cy);
    }

    void setRaceDayFields()
    {
        round->setRoundType(RoundVO::ROUND_TYPE_FINAL);
        round->setRoundName("Repechage");
        round->qualifyingEntrants = 8;
        round->status = RoundStatusEnum::COMPLETED;
        race->setRaceName("Heat A");
        race->setQualifyCount(2);
        race->setStartPos(3);
        race->setStartTime(fromMillis(1'800'000'100'001));
        race->setCompletedTime(fromMillis(1'800'000'160'002));
        race->setCompleted(true);
        race->status = RaceStatusEnum::COMPLETED;
        teamResult->finishPosition = 2;
        teamResult->deadHeat = true;
        teamResult->placing = 3;
        teamResult->teamPoints = 12.5;
        teamResult->setRanking(4);
        teamResult->setDraw(0.73);
        singleResult->checkedIn = true;
        singleResult->finishPosition = DNS_POS;
        firstGroup->finishPosition = 5;
        firstGroup->deadHeat = true;
        firstGroup->placing = 6;
        firstGroup->removeGroupMember(bob);
        // Adds a member to a result that is already stored, while the line above takes one away,
        // so saving the result has to carry both changes.
        ResultCompetitorVO::create(teamResult, cy)->finishPosition = DQ_POS;
    }

    // The order of these members is the order of building: the store before the builder, entries
    // before entrants, entrants and races before results. The constructor body runs after them
    // all, so its save sees the finished tree.
    TestStore store{GetParam()};
    IMeetCompetitorDAO& entries = store.dao<IMeetCompetitorDAO>(MEET_COMPETITOR_DAO);
    IEntrantDAO& entrants = store.dao<IEntrantDAO>(ENTRANT_DAO);
    IResultDAO& results = store.dao<IResultDAO>(RESULT_DAO);

    MeetBuilder builder{store.root()};
    Ref<MeetVO> meet = opened(builder.meet);
    Ref<ClubVO> club = builder.club("Bayside");
    Ref<MeetCompetitorVO> ann = builder.entry("Smith", "Ann", club);
    Ref<MeetCompetitorVO> bob = builder.entry("Jones", "Bob", club);
    Ref<MeetCompetitorVO> cy = builder.entry("Young", "Cy");
    Ref<MeetEventVO> event = builder.event();
    Ref<EntrantVO> team = builder.entrant(event, {ann, bob});
    Ref<EntrantVO> single = builder.entrant(event, {cy});
    // An entrant without members, which a fetch must still return. Its result below has no race
    // either.
    Ref<EntrantVO> emptyTeam = builder.entrant(event, {});
    Ref<RoundVO> round = newRound(event);
    Ref<RaceVO> race = newRace(round);
    Ref<ResultVO> teamResult = newResult(round, team, race);
    Ref<ResultVO> singleResult = newResult(round, single, race);
    Ref<ResultVO> undrawn = newResult(round, emptyTeam, nullptr);
    Ref<ResultCompetitorVO> firstGroup = ResultCompetitorVO::create(teamResult, ann, 1);

    // Neighbours at every level, which no request about the records above may touch or answer.
    Ref<RoundVO> laterRound = newRound(event);
    Ref<RaceVO> laterRace = newRace(laterRound);
    // The same entrant as in the first round, so a fetch for one round must not return the results
    // of the other.
    Ref<ResultVO> laterResult = newResult(laterRound, single, laterRace);
    Ref<MeetEventVO> otherEvent = builder.event();
    // Gives Cy a second entrant in another event, so that a fetch by his entry has to find two.
    Ref<EntrantVO> otherEntrant = builder.entrant(otherEvent, {cy});
    Ref<RoundVO> otherRound = newRound(otherEvent);
    Ref<ResultVO> otherResult = newResult(otherRound, otherEntrant, newRace(otherRound));
    Ref<MeetVO> otherMeet = opened(MeetVO::create(builder.root));
    // Ann's person enters a second meet. The competitor is shared while the entries differ, which
    // tells fetches by person from fetches by entry.
    Ref<MeetCompetitorVO> annElsewhere = MeetCompetitorVO::create(otherMeet, ann->competitor());
};

TEST_P(StoreContract, ReadsBackEveryFieldAndMemberAsCreatedAndAsUpdated)
{
    expectStoreMatchesMemory();

    setEveryField();
    store.save(tree());

    expectStoreMatchesMemory();

    // These two are counted when the round is saved, so they are compared only here.
    const auto rounds = fetched(ROUND_DAO, event, [&] { store.dao(ROUND_DAO).selectAll(event); });
    const auto row = as<RoundTO>(*std::ranges::find(rounds, round->uid(), &BaseTO::uid));
    // The round holds three results, for team, single and emptyTeam, and one race.
    EXPECT_EQ(std::tie(row->totalEntrants, row->targetRaceCount), std::tuple(3, 1));
}

TEST_P(StoreContract, WritesStatusesAndCheckInsAlone)
{
    meet->status = MeetStatusEnum::RUNNING;
    event->status = MeetEventStatusEnum::COMPLETED;
    round->status = RoundStatusEnum::HOLD;
    race->status = RaceStatusEnum::STARTED;
    ann->checkedIn = teamResult->checkedIn = true;
    team->checkedIn = false;

    // As a placeholder would have it.
    race->lastUpdated.reset();

    expectAnswerFor(meet, [&] { store.dao<IMeetDAO>(MEET_DAO).updateStatus(meet); });
    expectAnswerFor(event, [&] { store.dao<IMeetEventDAO>(MEET_EVENT_DAO).updateStatus(event); });
    expectAnswerFor(round, [&] { store.dao<IRoundDAO>(ROUND_DAO).updateStatus(round); });
    expectAnswerFor(race, [&] { store.dao<IRaceDAO>(RACE_DAO).updateStatus(race); });
    expectAnswerFor(ann, [&] { entries.updateCheckIn(ann); });
    const bool local = store.source->isLocal();
    // For a list of check-ins the local store answers for the record, the service for its owner.
    // The conversion to Ref<BaseVO> gives both branches of the conditional one type.
    expectAnswerFor(local ? Ref<BaseVO>(team) : event, [&] { entrants.updateCheckIn({team}); });
    expectAnswerFor(local ? Ref<BaseVO>(teamResult) : round, [&] { results.updateCheckIn({teamResult}); });

    expectStoreMatchesMemory();
}

TEST_P(StoreContract, WritesSingleMembers)
{
    // The entrant DAO takes the member by uid, so the store can be written before the team in
    // memory changes. The result DAO below takes the group itself, which therefore has to exist
    // first.
    expectAnswerFor(team, [&] { entrants.createMember(team, cy->uid()); });
    team->addMember(cy);
    expectAnswerFor(team, [&] { entrants.removeMember(team, bob->uid()); });
    team->removeMember(bob);

    const auto group = ResultCompetitorVO::create(teamResult, cy);
    expectAnswerFor(teamResult, [&] { results.createMember(group, cy); });
    firstGroup->removeGroupMember(bob);
    expectAnswerFor(teamResult, [&] { results.removeMember(firstGroup, bob); });
    firstGroup->finishPosition = 7;
    // Bob has left the group by now, so Ann is the one member who must receive the new position.
    expectAnswerFor(teamResult, [&] { results.updateMember(firstGroup, ann); });
    expectStoreMatchesMemory();

    teamResult->members().destroyAll();
    expectAnswerFor(teamResult, [&] { results.removeAllMembers(teamResult); });
    expectStoreMatchesMemory();
}

TEST_P(StoreContract, SavesGeneratedRoundsAndMixedResultsInOneRequestEach)
{
    const auto generated = builder.event({.preferredStarters = 2, .maxStarters = 2});
    for (const auto& member : {ann, bob, cy})
        builder.entrant(generated, {member});
    // Only the event and its entrants are stored here. The rounds, races and drawn results are
    // made afterwards and reach the store through the single saveAll of the rounds.
    store.save(Records{generated} + recordsOf(generated->entrants()));
    // Three starters do not fit into one race of at most 2, so the rounds have to be split into
    // several races.
    generated->confirmedStarters = 3;
    generated->formatManager()->createRounds();
    for (const auto& made : generated->rounds())
        createRaces(made);
    drawInMemory(generated->rounds().getItem());
    // Set after the rounds were made, so it does not shape them. No later request but saveAll
    // writes this event, so the new limit must be stored along with its rounds.
    generated->maxStarters = 5;

    // This result is already stored while the next one is new, so one request has to update and
    // insert.
    teamResult->finishPosition = 1;
    const auto added = newResult(laterRound, team, laterRace);
    ResultCompetitorVO::create(added, bob);

    const Txn txn = store.begin();
    store.dao<IRoundDAO>(ROUND_DAO).saveAll(generated, generated->rounds().toList(), txn);
    EXPECT_THAT(store.log.takeUpTo("daoupdate"), ElementsAre("transactionready", "daoupdate"));
    EXPECT_EQ(store.log.lastResult->item, generated);
    // The empty list comes second: it has nothing to write but must still answer for the event, or
    // a caller waiting for daoupdate would hang.
    for (const QList<Ref<ResultVO>>& list : {QList{teamResult, added}, QList<Ref<ResultVO>>{}}) {
        results.saveAll(event, list, txn);
        EXPECT_THAT(store.log.takeUpTo("daoupdate"), ElementsAre("transactionready", "daoupdate"));
        EXPECT_EQ(store.log.lastResult->item, event);
    }
    // The writes above share one transaction, so the comparison has to wait until the commit is
    // reported.
    txn->commitTxn();
    store.log.takeUpTo("transactioncommit");

    expectStoreMatchesMemory();
    // Races and results saved as part of their rounds must get their time stamp too, not just the
    // records handed to saveAll.
    EXPECT_TRUE(std::ranges::all_of(tree(), [](const auto& record) { return record->lastUpdated.has_value(); }));
}

TEST_P(StoreContract, FetchesByAnotherRecord)
{
    const auto root = builder.root;
    const auto person = ann->competitor();
    event->setRoundRefreshDate(EPOCH);

    // Bob entered one meet, whereas Ann's person is in both, so otherMeet must be left out. The
    // answer is for the root, which owns the meets, and not for the competitor who was asked
    // about.
    EXPECT_EQ(linesOf(MEET_DAO, root, [&] { store.dao<IMeetDAO>(MEET_DAO).getAllByCompetitor(bob->competitor()); }),
              describeAll({meet}));
    EXPECT_EQ(
        linesOf(COMPETITOR_DAO, root, [&] { store.dao<ICompetitorDAO>(COMPETITOR_DAO).getAllByMeet(root, otherMeet); }),
        describeAll({person}));
    // Since the answer names the root, the kind and key of the request are what tell a listener
    // which meet was meant.
    EXPECT_EQ(store.log.lastResult->request.kind, DAORequest::FetchBy);
    EXPECT_EQ(store.log.lastResult->request.key, otherMeet);
    EXPECT_EQ(linesOf(MEET_COMPETITOR_DAO, person, [&] { entries.getAllByCompetitor(person); }),
              describeAll({ann, annElsewhere}));
    // otherEvent belongs to the same meet, so its entrant is expected here, though not in the
    // fetches by event below.
    EXPECT_EQ(linesOf(ENTRANT_DAO, meet, [&] { entrants.getAllByMeet(meet); }),
              describeAll({team, single, emptyTeam, otherEntrant}));
    EXPECT_EQ(linesOf(ENTRANT_DAO, cy, [&] { entrants.loadByMeetCompetitor(cy); }),
              describeAll({single, otherEntrant}));
    EXPECT_EQ(linesOf(ENTRANT_DAO, bob, [&] { entrants.loadByMeetCompetitor(bob); }), describeAll({team}));
    // Both rounds of the event count, but not the race in otherRound.
    EXPECT_EQ(linesOf(RACE_DAO, event, [&] { store.dao<IRaceDAO>(RACE_DAO).getAllByMeetEvent(event); }),
              describeAll({race, laterRace}));
    EXPECT_EQ(linesOf(RESULT_DAO, event, [&] { results.getAllByMeetEvent(event); }),
              describeAll({teamResult, singleResult, undrawn, laterResult}));
}

TEST_P(StoreContract, AnEraseTakesWithItWhatDestroyingTheRecordDoes)
{
    // The service keeps a race that holds a finish, so there the race's starter has none.
    teamResult->finishPosition = store.source->isLocal() ? 1 : 0;
    store.save({teamResult});

    // Each erases something that the earlier ones have left.
    for (const auto& record :
         Records{undrawn, race, club, bob, otherEntrant, round, cy->competitor(), otherEvent, meet}) {
        SCOPED_TRACE(record->uid().toStdString());
        // The store is asked while the record still stands in memory; destroying it then shows
        // what ought to have gone with it.
        expectAnswerFor(record, [&] { store.daoOf(record).erase(record); });
        record->destroy();
        // Erasing a club does not take its entries and teams along. They stay without a club, so
        // the links are cleared here to match the store.
        if (record == club)
            ann->club = bob->club = team->club = nullptr;
        expectStoreMatchesMemory();
    }
}

TEST_P(StoreContract, ErasesWholeLists)
{
    // The lists go one after another in the same store. The races are erased while the round's
    // results still stand, and the rounds go last, when the first one is already empty.
    const std::tuple<QString, Ref<BaseVO>, ValueObjectCollection*> lists[] = {
        {RACE_DAO, round, &round->races()},
        {RESULT_DAO, round, &round->results()},
        {ENTRANT_DAO, otherEvent, &otherEvent->entrants()},
        {ROUND_DAO, event, &event->rounds()},
    };
    for (const auto& row : lists) {
        const Ref<BaseVO> owner = std::get<1>(row);
        expectAnswerFor(owner, [&] { store.dao(std::get<0>(row)).eraseAll(owner); });
        std::get<2>(row)->destroyAll();
        expectStoreMatchesMemory();
    }
}

TEST_P(StoreContract, AnErasedStarterCanBeRestored)
{
    // The result is erased in the store only. In memory it stays whole, with its members and time
    // stamp, as it would for an undo.
    store.answerTo([&] { store.dao(RESULT_DAO).erase(teamResult); });

    // The save has to bring back the row and its members. A row still flagged as deleted would be
    // dropped by fetched() and fail the comparison.
    store.save({teamResult});

    expectStoreMatchesMemory();
}

TEST_P(StoreContract, OnlyTheServiceKeepsPricesThePublicFlagAndAlleyTypes)
{
    const auto root = builder.root;
    const bool remote = !store.source->isLocal();
    if (remote) {
        const auto alleys = fetched(ALLEY_DAO, root, [&] { store.dao(ALLEY_DAO).selectAll(root); });
        ASSERT_FALSE(alleys.isEmpty());
        EXPECT_THAT(as<AlleyTO>(alleys.first())->code, testing::Optional(testing::Ne("")));
        // Both events get the same alley, because the check below takes the first event row
        // whichever of the two it is.
        otherEvent->alleyType = event->alleyType = AlleyTypeVO::create(root, alleys.first()->uid);
    }
    const auto price = PricingItemVO::create(meet);
    price->name = "Early bird";
    price->amount = 12.5;
    price->effectiveDate = fromMillis(1'700'000'000'000);
    meet->publicInd = true;
    // With the second meet gone, the first meet row fetched below can only be the one under test.
    otherMeet->destroy();
    store.answerTo([&] { store.dao(MEET_DAO).erase(otherMeet); });

    store.save({meet, event, otherEvent});
    // The local store takes the meet although it has a price and a public flag, but refuses to
    // save the price itself. The price then has no time stamp, as the next line checks.
    EXPECT_EQ(errorOf([&] { store.save({price}); }).has_value(), !remote);
    EXPECT_EQ(price->lastUpdated.has_value(), remote);

    const auto meetRow = as<MeetTO>(fetched(MEET_DAO, root, [&] { store.dao(MEET_DAO).selectAll(root); }).first());
    const auto eventRows = fetched(MEET_EVENT_DAO, meet, [&] { store.dao(MEET_EVENT_DAO).selectAll(meet); });
    EXPECT_EQ(meetRow->publicInd, remote);
    // No alley was set for the local store, so there the expected value is an absent uid.
    EXPECT_EQ(as<MeetEventTO>(eventRows.first())->alleyType_uid, uidOf(event->alleyType));
    // Stops the test on a wrong count; otherwise a missing price would let the loop below pass
    // without comparing anything.
    ASSERT_EQ(meetRow->pricelist.size(), remote ? 1 : 0);
    for (const PricingItemTO& fee : meetRow->pricelist)
        EXPECT_EQ(std::tie(fee.name, fee.amount, fee.currency, fee.effectiveDate),
                  std::tie(price->name, price->amount, price->currency, price->effectiveDate));
}

// The source names become part of the test names, so they must be unique and made of characters
// that GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Sources, StoreContract, testing::ValuesIn(allSourceNames()),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
} // namespace tarvello
