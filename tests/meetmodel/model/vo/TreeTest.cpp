/*
 * Checks who keeps whom alive in the tree of records and what becomes of the links when a record
 * is destroyed or reset. The fixture draws a relay team into a race and watches records throughout
 * the tree through weak pointers. The ownership tests drop the fixture's own references and list
 * what is still alive, which must be nothing. The remaining tests use the same tree for finding
 * tags, excluding competitors, regrouping team members and composing names.
 */
#include "meetmodel/model/vo/AlleyVO.h"
#include "model/vo/PricingItemVO.h"
#include "support/MeetBuilder.h"

namespace tarvello {
namespace {

/// A meet with a record of every kind, linked in every way.
struct Tree : testing::Test, MeetBuilder
{
    Tree()
    {
        const auto bayside = club("Bayside");
        smith = entry("Smith", "Jane", bayside);
        jones = entry("Jones", "Ann", bayside);
        relay = event({.type = EventTypeEnum::RELAY});
        relay->alleyType = AlleyTypeVO::create(root);
        team = entrant(relay, {smith, jones});
        relay->confirmedStarters = 1;
        relay->formatManager()->createRounds();
        round = relay->rounds().getItem();
        createRaces(round);
        result = drawInMemory(round)->results().getItem();

        // Weak pointers, so watching keeps nothing alive. The parameterised test below destroys
        // these by index and has a fixed range of 15, so a record added here needs that range to
        // grow with it.
        watched = {root,
                   meet,
                   bayside,
                   smith,
                   smith->competitor(),
                   relay,
                   relay->alleyType,
                   AlleyVO::create(relay->alleyType, 1),
                   PricingItemVO::create(meet),
                   team,
                   team->members().getItem(),
                   round,
                   result->race(),
                   result,
                   result->members().getItem()};
    }

    // Drops each strong reference the fixture has, including the builder's root and meet. A new
    // `Ref` member must be cleared here as well, or its record will be reported as a survivor. The
    // same goes for a reference that a test holds in a local variable.
    void letGo()
    {
        root.reset();
        meet.reset();
        smith = jones = nullptr;
        relay.reset();
        team.reset();
        round.reset();
        result.reset();
    }

    // Gives the uids and not a count, so that a failure tells which records were kept.
    QStringList survivors() const
    {
        QStringList uids;
        for (const auto& record : watched) {
            if (!record.expired())
                uids << record.lock()->uid();
        }
        return uids;
    }

    Ref<MeetCompetitorVO> smith, jones;
    Ref<MeetEventVO> relay;
    Ref<EntrantVO> team;
    Ref<RoundVO> round;
    Ref<ResultVO> result;
    QList<std::weak_ptr<BaseVO>> watched;
};

// Records refer to their parents as well as their children, so a circle of owning references would
// leave survivors here.
TEST_F(Tree, IsFreedWholeWhenDropped)
{
    letGo();
    EXPECT_THAT(survivors(), IsEmpty());
}

// The parameter is an index into `watched`.
struct TreeWithOneRecordDestroyed : Tree, testing::WithParamInterface<int>
{
};

TEST_P(TreeWithOneRecordDestroyed, IsStillFreedWhole)
{
    // The reference from `lock()` ends with this statement and so does not itself keep the record
    // alive. What is tested is whether cutting one record out leaves a circle among the rest.
    watched.at(GetParam()).lock()->destroy();
    letGo();
    EXPECT_THAT(survivors(), IsEmpty());
}

// The end of the range is not included, so the indices run from 0 to 14.
INSTANTIATE_TEST_SUITE_P(Each, TreeWithOneRecordDestroyed, testing::Range(0, 15));

TEST_F(Tree, APriceDestroyedBetweenTwoReadsDoesNotKeepItsMeetAlive)
{
    auto price = meet->currentPrice();
    PricingItemVO::create(meet);
    // Empties the local variable and drops the price at the end of the statement. If the meet
    // survives, something inside the tree still holds on to the price.
    std::exchange(price, nullptr)->destroy();
    letGo();
    EXPECT_THAT(survivors(), IsEmpty());
}

TEST_F(Tree, ADestroyedRecordStillKnowsWhereItWas)
{
    const auto held = result;
    // Set before the meet is destroyed, so that the held result can still be asked about the lock
    // afterwards.
    meet->status = MeetStatusEnum::LOCKED;
    meet->destroy();
    // A second call must do no harm, as a record can be reached for destruction in more than one
    // way.
    meet->destroy();
    EXPECT_TRUE(root->meets().isEmpty());
    EXPECT_TRUE(smith->competitor()->meetCompetitors().isEmpty());
    letGo();

    // The result is now the test's only hold on the tree, yet it must still lead up to the meet
    // and know its source.
    EXPECT_TRUE(held->isDestroyed());
    EXPECT_TRUE(held->isLocked());
    EXPECT_EQ(held->source(), "Shared");
    EXPECT_EQ(held->meetEvent()->meet()->meetName, "Spring Open");
}

TEST_F(Tree, DestroyingACompetitorTakesTheirTeamWithIt)
{
    // Fetched first, because the destruction takes the result out of the race and the race itself
    // is what gets checked.
    const auto race = result->race();
    smith->competitor()->destroy();
    // One lost member takes the whole team out of the event, the round and the race. Jones stays
    // entered in the meet but belongs to no team.
    EXPECT_THAT(meet->meetCompetitors().toList(), ElementsAre(jones));
    EXPECT_EQ(relay->registered(), 0);
    EXPECT_TRUE(jones->entrants().isEmpty());
    EXPECT_TRUE(round->results().isEmpty());
    EXPECT_TRUE(race->results().isEmpty());
}

TEST_F(Tree, DestroyingARaceLeavesItsStartersUndrawn)
{
    // Recorded first, so that the last check shows the place being wiped along with the lane.
    result->finishPosition = 1;
    result->race()->destroy();
    EXPECT_EQ(round->totalEntrants(), 1);
    EXPECT_FALSE(round->allInRaces());
    EXPECT_EQ(result->startPosition(), 0);
    EXPECT_FALSE(result->isRecorded());
}

TEST_F(Tree, DestroyingARoundAlsoDestroysItsHiddenResults)
{
    team->checkedIn = false;
    result->isDeleted = true;
    // The deleted result vanishes from the list when the filter runs again, but it can still be
    // found by its uid and still counts as marshalled. Destroying the round must therefore reach
    // it too.
    round->results().refresh();
    EXPECT_TRUE(round->results().isEmpty());
    EXPECT_EQ(round->results().getByUID(result->uid()), result);
    EXPECT_EQ(relay->marshalled(), 1);

    round->destroy();
    EXPECT_EQ(relay->marshalled(), 0);
}

TEST_F(Tree, AResetEventLetsItsReloadedEntrantsRegisterAgain)
{
    // Marked as loaded so that the reset has something to undo; `load` answering true then means
    // that the list is to be fetched again.
    relay->entrants().setLoaded(true);
    relay->reset();
    EXPECT_TRUE(relay->entrants().load(Tick::NEVER));
    // One sum checks that all three counts are back to zero.
    EXPECT_EQ(relay->registered() + relay->roundCount() + relay->confirmedStarters, 0);
    EXPECT_EQ(transferOf(*relay).resultsSyncDate, EPOCH);
    EXPECT_EQ(team->meetEvent(), relay);

    // Carries the old team's uid, as a reload would. Destroying the old record afterwards must not
    // pull the new one out of the lists by that shared uid.
    const auto reloaded = EntrantVO::create(relay, nullptr, team->uid());
    reloaded->addMember(smith);
    team->destroy();
    EXPECT_THAT(smith->entrants().toList(), ElementsAre(reloaded));
    EXPECT_THAT(relay->entrants().toList(), ElementsAre(reloaded));
}

TEST_F(Tree, AResultHeldAcrossAResetKeepsItsRoundAndEntrant)
{
    // Leaves the result as the fixture's one reference to its round and entrant when the reset
    // empties the event.
    team.reset();
    round.reset();
    relay->reset();
    EXPECT_EQ(result->source(), "Shared");
    EXPECT_EQ(result->entrantName(), "Bayside");
    ASSERT_TRUE(result->round());

    // The links that kept the round and entrant reachable must not turn into a circle that
    // outlives the result.
    result->round()->destroy();
    letGo();
    EXPECT_THAT(survivors(), IsEmpty());
}

TEST_F(Tree, AnotherAccountMakesTheRootFetchEverythingAgain)
{
    root->meets().setLoaded(true);
    root->meets().syncDate = Clock::now();
    // The account is already the empty one, so nothing changes and the list stays loaded.
    root->setAccountUID("");
    EXPECT_TRUE(root->meets().loaded());

    root->setAccountUID("club");
    EXPECT_FALSE(root->meets().loaded());
    EXPECT_EQ(transferOf(*root).meetsSyncDate, EPOCH);
    // The known meets stay in the list; only the loaded flag and the sync date are set back, so
    // that the next fetch covers everything.
    EXPECT_EQ(root->meets().length(), 1);
    EXPECT_EQ(MeetVO::create(root)->accountUID(), "club");
}

TEST_F(Tree, ATagFindsTheNearestRecordAndAnEmptyOneFindsNobody)
{
    // The three tags sit at growing distance from the race: a starter in the round, an entrant of
    // the event, and somebody merely entered in the meet. The lookup returns a different kind of
    // record for each.
    const auto spectator = entry("Watts");
    const auto reserve = entrant(relay, {entry("Reid")});
    jones->chipID = "A1";
    reserve->meetcompetitor()->chipID = "B2";
    spectator->chipID = "C3";

    const auto otherRace = RaceVO::create(round);
    EXPECT_EQ(otherRace->findResultbyRFID("A1"), result);
    EXPECT_EQ(otherRace->findResultbyRFID("B2"), reserve);
    EXPECT_EQ(otherRace->findResultbyRFID("C3"), spectator);
    // Upper and lower case are told apart.
    EXPECT_FALSE(otherRace->findResultbyRFID("c3"));
    // Smith is in this race and was given no tag, so an empty one must not match an unset one.
    EXPECT_FALSE(result->race()->findResultbyRFID(""));
}

TEST_F(Tree, AMemberIsExcludedOnceTheyRaceForARival)
{
    const auto rival = entrant(relay, {entry("Reid")});
    // Reid is registered for the event but not drawn into a race. That excludes Reid from the
    // event as a whole, though not from another team.
    const auto registeredOnly = rival->meetcompetitor();
    EXPECT_TRUE(smith->isExcluded(team));
    EXPECT_TRUE(smith->isExcluded(rival));
    EXPECT_FALSE(registeredOnly->isExcluded(team));
    EXPECT_TRUE(registeredOnly->isExcluded(relay));
    EXPECT_FALSE(smith->isExcluded(event()));
    EXPECT_FALSE(smith->isExcluded(nullptr));
    EXPECT_TRUE(smith->competitor()->isExcluded(meet));

    // As a member of both teams, Smith can be selected only in the one that Smith races for.
    rival->addMember(smith);
    EXPECT_TRUE(smith->canSelectIn(team));
    EXPECT_FALSE(smith->canSelectIn(rival));
}

TEST_F(Tree, AnEntrantIsExcludedFromAnotherRaceOnceRecordedOrOnceItsOwnHasBegun)
{
    const auto otherRace = RaceVO::create(round);
    EXPECT_TRUE(team->isExcluded(round));
    EXPECT_TRUE(team->isExcluded(result->race()));
    // Drawn elsewhere, but with nothing recorded and a race not yet begun, the team may still
    // change races.
    EXPECT_FALSE(team->isExcluded(otherRace));
    result->race()->setStartTime(Clock::now());
    EXPECT_TRUE(team->isExcluded(otherRace));
    result->race()->setStartTime(std::nullopt);
    // The place is put on a member's record and not on the result, and that is enough to tie the
    // team to its race.
    result->members().getItem()->finishPosition = 1;
    EXPECT_TRUE(team->isExcluded(otherRace));
}

TEST_F(Tree, MembersRegroupAndAnEmptyGroupGoes)
{
    // Both members start in group 0 with a record each. Smith's moves on to group 1. Jones is then
    // taken out of the other, which is left empty and disappears, and is added to Smith's.
    const auto group = result->getResultCompetitor(0, smith->uid());
    group->group = result->nextGroup();
    result->getResultCompetitor(0, jones->uid())->removeGroupMember(jones);
    result->getResultCompetitor(1, jones->uid())->addGroupMember(jones);
    EXPECT_THAT(result->members().toList(), ElementsAre(group));
    EXPECT_EQ(team->members().getByUID(jones->uid())->getResultCompetitor(result), group);
    EXPECT_EQ(result->resultPlacingDesc(), "1 - Smith, Jones");

    group->finishPosition = 3;
    group->deadHeat = true;
    EXPECT_EQ(result->resultPlacingDesc(), "1 - Smith, Jones [=3]");
    // The two share one group, yet the transfer lists a row for each of them.
    EXPECT_THAT(each(transferOf(*result).members, &ResultCompetitorTO::meet_competitor_uid),
                ElementsAre(smith->uid(), jones->uid()));
}

TEST_F(Tree, NamesLeaveOutWhatIsMissing)
{
    smith->raceNumber = 7;
    EXPECT_EQ(smith->description(), "#7 Smith, Jane");
    EXPECT_EQ(smith->filterString(), " BAYSIDE SMITH, JANE");
    team->teamName = "Sharks";
    EXPECT_EQ(result->entrantName(), "Sharks, Bayside");

    // An entry without a competitor has no name to show. The expected text names neither it nor
    // Reid, who is added after it.
    team->addMember(MeetCompetitorVO::create(meet));
    team->addMember(entry("Reid"));
    EXPECT_EQ(team->entrantDesc(), "Smith, Jones");
    // A result without an entrant shows this text in place of a name.
    EXPECT_EQ(ResultVO::create(round)->entrantName(), "loading....");

    EXPECT_EQ(relay->description(), " Beach Sprint");
    relay->eventNumber = 3;
    relay->category = "Under 12";
    relay->setGender(GenderEnum::MALE);
    EXPECT_EQ(relay->description(), "Ev 3: Under 12 Male Beach Sprint");

    const auto group = result->members().getItem();
    group->finishPosition = TarvelloModelConstants::DQ_POS;
    EXPECT_EQ(group->lastNameResult(), "Smith [DQ]");
    // A single member without a name blanks the text of the whole group.
    group->addGroupMember(MeetCompetitorVO::create(meet));
    EXPECT_EQ(group->lastNameResult(), "");
}

TEST_F(Tree, ALaneIsLabelledByTheAlleyAtItsPosition)
{
    const auto alley = relay->alleyType->getAlley(1);
    alley->setCode("A");
    // An empty code does not replace the one already set, so the lane still reads "A".
    alley->setCode({});
    EXPECT_EQ(result->alleyDesc(), "A");

    // No alley is left at position 1, so the lane's label falls back to its number.
    alley->setPosition(5);
    EXPECT_EQ(result->alleyDesc(), "1");
    EXPECT_EQ(relay->alleyType->getAlley(5), alley);
}

TEST_F(Tree, AnEntryKeepsItsMeetAndCompetitor)
{
    // Setting the same meet again is allowed; another value, null included, is refused with an
    // error.
    smith->setMeet(meet);
    EXPECT_EQ(errorOf([&] { smith->setMeet(nullptr); }), "cannot change Meet for a Competitor");
    EXPECT_EQ(errorOf([&] { smith->setCompetitor(jones->competitor()); }), "cannot change Competitor for a Meet");
}

} // namespace
} // namespace tarvello
