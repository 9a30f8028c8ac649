/*
 * Holds the steps that the formats share: counting races, adding and renumbering rounds, choosing
 * and seeding starters, and cutting a ranked field into races. Starters are chosen from
 * createStaters through roundQualifier to injectRoundResult. Each of the last two looks up an
 * earlier result of the entrant and hands it to a hook, qualifier or currentRanking, which a
 * format may override.
 */
#include "meetmodel/classes/MeetEventFormatManager.h"

#include "platform/base/Error.h"

namespace tarvello {

namespace {

int racesFor(int starters, int perRace)
{
    // Rounds up: 13 starters at 6 a race give 12 / 6 + 1 = 3, and 12 give 11 / 6 + 1 = 2. A limit
    // of 0 or less means one race.
    return perRace > 0 ? (starters - 1) / perRace + 1 : 1;
}

Ref<ResultVO> createStarter(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant, EventTypeEnum type)
{
    auto result = ResultVO::create(round);
    result->setEntrant(entrant);
    if (type == EventTypeEnum::RELAY || type == EventTypeEnum::TEAM) {
        for (const auto& member : entrant->meetCompetitors())
            ResultCompetitorVO::create(result, member);
    }
    return result;
}

} // namespace

void MeetEventFormatManager::createStaters(const Ref<RoundVO>& round)
{
    for (const auto& entrant : required(round->meetEvent(), "The round's event")->marshallist()) {
        // A starter already in the round passes this test too, so a second run seeds it afresh.
        if (roundQualifier(round, entrant))
            injectRoundResult(round, entrant);
    }
}

void MeetEventFormatManager::allocateRace(const Ref<RoundVO>&, const RaceList&, const ResultList&) {}

bool MeetEventFormatManager::roundQualifier(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant) const
{
    Ref<ResultVO> previous;
    for (const auto& result : entrant->results()) {
        // A deleted starter answers false here, so createStaters leaves it out, while a direct
        // call to injectRoundResult restores it.
        if (sameRecord(result->round(), round))
            return !result->isDeleted;
        if (result->round() && round->follows(*result->round()))
            previous = result;
    }
    return qualifier(round, entrant, previous);
}

Ref<ResultVO> MeetEventFormatManager::injectRoundResult(const Ref<RoundVO>& round, const Ref<EntrantVO>& entrant)
{
    Ref<ResultVO> starter;
    Ref<ResultVO> latest;
    for (const auto& result : entrant->results()) {
        // This takes the latest of the earlier rounds, where roundQualifier takes only the one
        // directly before, so an entrant who missed a round is still seeded by its last result.
        if (sameRecord(result->round(), round))
            starter = result;
        else if (result->roundSeq() < round->roundSeqNum() && (!latest || result->roundSeq() > latest->roundSeq()))
            latest = result;
    }

    if (!starter)
        starter = createStarter(round, entrant, meetEvent()->type());
    else if (std::exchange(starter->isDeleted, false))
        round->results().refresh();

    // currentRanking may throw, and by now the starter has been made or restored; seededStarter
    // undoes that for its callers.
    starter->setRanking(currentRanking(round, entrant, latest));
    if (round->roundSeqNum() == 1 && entrant->draw > 0)
        starter->setDraw(entrant->draw);
    return starter;
}

Ref<MeetEventVO> MeetEventFormatManager::meetEvent() const
{
    return required(m_meetEvent.get(), "The event");
}

bool MeetEventFormatManager::qualifier(const Ref<RoundVO>&, const Ref<EntrantVO>&, const Ref<ResultVO>&) const
{
    return true;
}

int MeetEventFormatManager::currentRanking(const Ref<RoundVO>&, const Ref<EntrantVO>& entrant,
                                           const Ref<ResultVO>&) const
{
    return entrant->ranking;
}

MeetEventFormatManager::RaceCounts MeetEventFormatManager::firstRoundRaces(const QString& manager) const
{
    const auto event = meetEvent();
    if (event->confirmedStarters <= 0)
        throw Error(manager + ": No Registered or Marshalled Entrants found");
    return {racesFor(event->confirmedStarters, event->maxStarters),
            racesFor(event->confirmedStarters, event->preferredStarters)};
}

Ref<RoundVO> MeetEventFormatManager::addRound(int sequence, int raceCount, const QString& type) const
{
    auto round = RoundVO::create();
    round->setRoundSeqNum(sequence);
    round->setTargetRaceCount(raceCount);
    round->setRoundType(type);
    round->setMeetEvent(meetEvent());
    return round;
}

void MeetEventFormatManager::addOrdinaryRounds(const QString& manager) const
{
    const auto event = meetEvent();
    const RaceCounts races = firstRoundRaces(manager);
    for (int sequence = 1; sequence <= event->numberOfRounds; ++sequence) {
        const auto round =
            addRound(sequence, event->harshCuts ? races.byMaximum : races.byPreferred, RoundVO::ROUND_TYPE_ROUND);
        round->setTotalEntrants(event->confirmedStarters);
    }
}

void MeetEventFormatManager::renumberRounds(const std::function<QString(const RoundVO&)>& typeOf) const
{
    int sequence = 0;
    for (const auto& round : meetEvent()->rounds()) {
        // The number is set before `typeOf` runs, since RoundRobinManager compares it with the
        // round count to find the last round.
        round->setRoundSeqNum(++sequence);
        round->setRoundType(typeOf(*round));
    }
}

void MeetEventFormatManager::allocateInBlocks(const RaceList& raceList, const ResultList& rankingList,
                                              Overflow overflow)
{
    // The threshold is a running sum of doubles on purpose. Its rounding decides where a block ends (13 over 6 leaves
    // one starter over), and every device must draw the same heats from the same seeds.
    const double perRace = double(rankingList.size()) / double(std::max<qsizetype>(raceList.size(), 1));
    // Seven over 2 races make 3.5 a race. `count` is the number of the next starter: the fourth
    // passes 3.5 and opens race 2, the threshold rises to 7, and the blocks hold 3 and 4.
    double threshold = perRace;
    qsizetype race = 0;
    int count = 1;
    for (const auto& result : rankingList) {
        // `value` gives null past the end, so with no races each starter is left without one.
        result->setRace(raceList.value(race));
        if (++count <= threshold)
            continue;
        threshold += perRace;
        if (race + 1 < raceList.size())
            ++race;
        else if (overflow == Overflow::FirstRace)
            race = 0;
    }
}

} // namespace tarvello
