/*
 * Keeps each recorded row in one bucket and its place or code in the row's own Finish, and makes
 * the two agree after each step. Changes go through change, which has UnsavedResults track the
 * work and the renumbering together, so that discard can undo both, and then lists the unrecorded
 * rows again. Saving is a pair: beginSave answers the results, and endSave must follow with the
 * outcome. The subclasses decide which rows take part and how they are numbered.
 */
#include "views/classes/ResultSheet.h"

#include "meetmodel/classes/TeamPoints.h"
#include "platform/events/Callbacks.h"

namespace tarvello {

using namespace TarvelloModelConstants;

namespace {

// The reference points into the row itself, so writing through it changes the record. A row of a
// type without a Finish makes the cast throw std::bad_cast.
Finish& finishOf(const Ref<BaseVO>& row)
{
    return dynamic_cast<Finish&>(*row);
}

bool isUnrecorded(const Ref<BaseVO>& row)
{
    return finishOf(row).finishPosition == NOT_RECORDED;
}

} // namespace

ResultSheet::ResultSheet(bool takesQualifiers)
{
    const auto add = [this](const QString& label, int code) {
        m_buckets.append(std::make_shared<ResultListItem>(label, code));
    };
    // This bucket has to stay first: finishOrder, move and leaveBucket take the first one as the
    // finishing order, and fillBuckets treats those after it as codes.
    add("Finished", NOT_RECORDED);
    if (takesQualifiers)
        add("Qualifier", QUALIFIED);
    add("No Result", NO_RESULT);
    add("DNS", DNS_POS);
    add("DNF", DNF_POS);
    add("DQ", DQ_POS);
}

ResultSheet::~ResultSheet()
{
    // A destructor must not let an exception out, as that would end the program, so the undo runs
    // through guarded.
    if (m_race && m_race->round())
        guarded([this] { discard(); });
}

void ResultSheet::load(const Ref<RaceVO>& race)
{
    m_race = race;
    m_unsaved.forget();
    if (!m_race)
        return;

    // A closed race is only shown. Going through change would renumber its records.
    if (isClosed()) {
        fillBuckets();
        listUnrecorded();
    } else {
        change([this] {
            prepare();
            fillBuckets();
        });
    }
}

void ResultSheet::resume()
{
    change([this] {
        const Rows present = rows();
        for (const auto& bucket : std::as_const(m_buckets)) {
            for (const auto& row : bucket->items()) {
                if (!present.contains(row) || isUnrecorded(row))
                    leaveBucket(row);
            }
        }
    });
}

void ResultSheet::setIncludeAll(bool all)
{
    if (std::exchange(m_includeAll, all) != all && m_race)
        listUnrecorded();
}

bool ResultSheet::isClosed() const
{
    // A starter in no race puts even a completed race on hold, so the referee's mark counts too.
    return !m_race || !m_race->round() || m_race->isLocked() || m_race->completed()
           || m_race->status == RaceStatusEnum::COMPLETED;
}

void ResultSheet::record(ResultListItem& bucket, const std::function<Ref<BaseVO>()>& admit)
{
    change([&] {
        const auto row = admit();
        if (!row)
            return;
        // The row leaves its old bucket while its old place still stands, so that leaveOrder sees
        // the order as it was. A row put among the finishers has NOT_RECORDED only until renumber
        // gives it a place.
        leaveBucket(row);
        bucket.addItemAt(row, countsDown() ? 0 : bucket.length());
        setPosition(finishOf(row), bucket.position());
    });
}

void ResultSheet::takeBack(const Ref<BaseVO>& row)
{
    change([&] {
        leaveBucket(row);
        setPosition(finishOf(row), NOT_RECORDED);
    });
}

void ResultSheet::move(const Ref<BaseVO>& row, int before, bool deadHeat)
{
    change([&] {
        Rows finished = m_buckets.first()->items();
        FinishOrder order = finishOrder();
        if (const qsizetype index = finished.indexOf(row); index >= 0)
            finished.move(index, moveInOrder(order, index, before, deadHeat));
        m_buckets.first()->loadSource(finished);
    });
}

QList<Ref<ResultVO>> ResultSheet::beginSave()
{
    // Rows that have gone are dropped first, so that conclude works on an order without them.
    resume();
    m_unsaved.track(*m_race->round(), [this] { conclude(); });
    auto results = m_unsaved.beginSave(*m_race);
    m_saving = !results.isEmpty();
    return results;
}

void ResultSheet::endSave(bool stored)
{
    m_unsaved.endSave(stored);
    m_saving = false;
    // An apply that was waiting goes ahead only if this save was stored; a failed save cancels it.
    saveQueued = saveQueued && stored;
}

FinishOrder ResultSheet::finishOrder() const
{
    FinishOrder order;
    for (const auto& row : m_buckets.first()->items())
        order.append(&finishOf(row));
    return order;
}

void ResultSheet::setPosition(Finish& finish, int position) const
{
    finish.finishPosition = position;
    finish.deadHeat = false;
}

void ResultSheet::change(const std::function<void()>& work)
{
    m_unsaved.track(*m_race->round(), [&] {
        work();
        renumber();
    });
    // This has to come after the renumbering, since until then a new finisher still counts as
    // unrecorded.
    listUnrecorded();
}

void ResultSheet::fillBuckets()
{
    Rows recorded = rows();
    recorded.removeIf(isUnrecorded);
    std::ranges::stable_sort(recorded, finishedBefore, finishOf);

    // Each code takes its rows out of the list, and what is left is the finishing order. From rows
    // with place 2, DNF_POS and place 1, the DNF bucket takes one, and places 1 and 2 remain for
    // the first bucket.
    for (const auto& bucket : m_buckets.mid(1)) {
        const auto hasItsCode = [&](const auto& row) { return finishOf(row).finishPosition == bucket->position(); };
        Rows coded;
        std::ranges::copy_if(recorded, std::back_inserter(coded), hasItsCode);
        recorded.removeIf(hasItsCode);
        bucket->loadSource(coded);
    }
    m_buckets.first()->loadSource(recorded);
}

void ResultSheet::listUnrecorded()
{
    Rows waiting = rows();
    waiting.removeIf(std::not_fn(isUnrecorded));
    m_unrecorded->list()->assign(m_includeAll ? waiting + outsiders() : waiting);
}

void ResultSheet::leaveBucket(const Ref<BaseVO>& row)
{
    // The index is that of the row in the full order, so leaveOrder has to run before the row is
    // removed.
    if (const int index = m_buckets.first()->getItemIndex(row); index >= 0) {
        FinishOrder order = finishOrder();
        leaveOrder(order, index);
    }
    for (const auto& bucket : std::as_const(m_buckets))
        bucket->removeItem(row);
}

ResultSheet::Rows StarterSheet::rows() const
{
    return race().candidates()->items();
}

ResultSheet::Rows StarterSheet::outsiders() const
{
    const auto round = race().round();
    Rows entrants;
    for (const auto& entrant : round->meetEvent()->entrants()) {
        if (const auto starter = entrant->roundResult(round); !starter || starter->isDeleted)
            entrants.append(entrant);
    }
    return entrants;
}

ResultSheet::Rows MemberSheet::rows() const
{
    auto teams = race().candidates()->toList();
    std::ranges::stable_sort(teams, {}, [](const auto& team) { return zeroLast(team->startPosition()); });
    Rows groups;
    // The groups of one team stay together, in the sequence of the sorted teams.
    for (const auto& team : teams)
        groups += team->members().items();
    return groups;
}

void MemberSheet::prepare()
{
    for (const auto& team : race().candidates()->toList())
        spreadDidNotStart(*team);
}

void MemberSheet::renumber()
{
    assignPlaces(finishOrder());
    assignOrdinals(finishOrder());
}

void MemberSheet::conclude()
{
    const QString category = valueOf(race().round()->meetEvent(), &MeetEventVO::category);
    scoreTeams(race().results().toList(), leagueTable(category));
}

void MemberSheet::setPosition(Finish& finish, int position) const
{
    // The base class sets only finishPosition and deadHeat. Taking back a member group must clear
    // its placing too, or the old one would outlast the place.
    ResultSheet::setPosition(finish, position);
    finish.placing = position;
}

} // namespace tarvello
