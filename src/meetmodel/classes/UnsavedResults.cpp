/*
 * Keeps a list of changes to results, each pairing the state to go back to with the state that is
 * wanted. track() finds changes by comparing snapshots from before and after some work;
 * beginSave() marks what is sent and endSave() settles it by the answer. These three and undo()
 * start with reassert(), which writes the wanted states over whatever a fetch has put in their
 * place.
 */
#include "meetmodel/classes/UnsavedResults.h"

namespace tarvello {

namespace {

// Serves results and their groups alike. The tuple holds references, so assigning to it writes the
// three fields.
auto outcomeOf(Finish& finish)
{
    return std::tie(finish.finishPosition, finish.deadHeat, finish.placing);
}

} // namespace

UnsavedResults::State UnsavedResults::State::of(ResultVO& result)
{
    State state{outcomeOf(result), result.teamPoints, result.race(), result.startPosition(), result.isDeleted, {}};
    for (const auto& group : result.members())
        state.groups.emplaceBack(group, outcomeOf(*group));
    return state;
}

void UnsavedResults::State::writeTo(ResultVO& result) const
{
    // With its race destroyed, nothing of the state is written, not even the outcome.
    if (valueOf(race, &BaseVO::isDestroyed))
        return;

    outcomeOf(result) = outcome;
    result.teamPoints = teamPoints;
    result.setRace(race);
    result.setStartPosition(lane);
    if (std::exchange(result.isDeleted, isDeleted) != isDeleted)
        result.round()->results().refresh();
    for (const auto& [group, groupOutcome] : groups)
        outcomeOf(*group) = groupOutcome;
}

void UnsavedResults::track(RoundVO& round, const std::function<void()>& work)
{
    reassert();

    // The underlying list also holds the deleted results, which `work` may bring back.
    QHash<QString, State> before;
    for (const auto& record : round.results().list()->items())
        before.insert(record->uid(), State::of(*as<ResultVO>(record)));

    work();
    for (const auto& result : round.results()) {
        // A result that `work` made has no entry in `before` and is compared with an empty State.
        if (const State former = before.value(result->uid()); former != State::of(*result))
            note(result, former);
    }
}

void UnsavedResults::reassert()
{
    m_changes.removeIf([](const Change& change) { return change.result->isDestroyed() || change.result->isDeleted; });
    for (Change& change : m_changes) {
        if (const State found = State::of(*change.result); found != change.wanted) {
            // What a fetch brought becomes the state that undo() goes back to.
            change.stored = found;
            change.wanted.writeTo(*change.result);
            // Read back because writeTo() may have declined; the found state is then the wanted
            // one, and the next call sees no difference.
            change.wanted = State::of(*change.result);
        }
    }
}

void UnsavedResults::undo()
{
    reassert();
    for (const Change& change : std::exchange(m_changes, {})) {
        change.result->updateRequired = change.wasFlagged;
        if (change.result->lastUpdated)
            change.stored.writeTo(*change.result);
        else
            change.result->destroy();
    }
}

QList<Ref<ResultVO>> UnsavedResults::beginSave(RaceVO& race)
{
    reassert();
    // A flagged result not yet listed enters with its present state as both stored and wanted, and
    // undo() leaves it flagged.
    for (const auto& result : race.results().where(&BaseVO::updateRequired))
        note(result, State::of(*result));

    QList<Ref<ResultVO>> results;
    for (Change& change : m_changes) {
        change.sent = change.wanted;
        results.append(change.result);
    }
    return results;
}

void UnsavedResults::endSave(bool stored)
{
    reassert();
    for (Change& change : m_changes) {
        // Say lane 3 was sent and lane 4 was chosen during the save: `stored` becomes 3, and the
        // result stays flagged and listed for the next save. A change noted after beginSave() has
        // no `sent` and also stays.
        if (const auto sent = std::exchange(change.sent, std::nullopt); sent && stored) {
            change.stored = *sent;
            change.wasFlagged = false;
            change.result->updateRequired = change.wanted != *sent;
        } else {
            change.result->updateRequired = true;
        }
    }
    m_changes.removeIf([](const Change& change) { return !change.result->updateRequired; });
}

void UnsavedResults::note(const Ref<ResultVO>& result, const State& before)
{
    const auto known = std::ranges::find(m_changes, result, &Change::result);
    // Further changes move only `wanted`, so undo() goes back to before the first one.
    if (known != m_changes.end())
        known->wanted = State::of(*result);
    else
        m_changes.append({result, before, State::of(*result), result->updateRequired, std::nullopt});
    result->updateRequired = true;
}

} // namespace tarvello
