/*
 * Turns a tag that was read into a starter of a race. `TagCheckIn::read` looks the tag up,
 * `confirmCheckIn` puts the question, and `checkIn` acts on the answer: it has `admitToRace` move
 * or make the starter and then sends it to the screen's mediator to be stored. Failures of the
 * lookup and of the admission end in a message box and not in an exception. Time passes while the
 * question is open, so the refusals are tested before it and again after it.
 */
#include "views/classes/StarterTags.h"

#include "kit/dialogs/MsgBox.h"
#include "meetmodel/classes/Starters.h"
#include "platform/base/Error.h"
#include "platform/base/Trace.h"

namespace tarvello {

namespace {

constexpr auto NAME = "StarterTags"_L1;

Ref<EntrantVO> enter(MediatedView& screen, const RaceVO& race, const Ref<MeetCompetitorVO>& competitor, bool checkIn)
{
    auto entrant = lateEntrant(valueOf(race.round(), &RoundVO::meetEvent), required(competitor, "The competitor"));
    // An entrant without `lastUpdated` has yet to be stored, so it takes the check-in mark and is
    // sent for saving. One that has it is returned untouched.
    if (!entrant->lastUpdated) {
        entrant->checkedIn = checkIn;
        screen.request(AppEvent::ADD_ENTRANT, entrant);
    }
    return entrant;
}

QString questionForAdding(const Ref<BaseVO>& found)
{
    if (const auto competitor = as<MeetCompetitorVO>(found))
        return "Confirm to ADD Competitor " + competitor->competitorName() + " to this Event and Race";
    if (const auto entrant = as<EntrantVO>(found))
        return "Confirm to ADD Entrant " + entrant->entrantName() + " to this Race";
    return "Confirm ADD Starter to RACE for " + found->description();
}

} // namespace

void lookUpTag(const RaceVO& race, const QString& id, const std::function<void(const Ref<BaseVO>&)>& found)
{
    lookUpTag([&] { return race.findResultbyRFID(id); }, id, found);
}

void lookUpTag(const std::function<Ref<BaseVO>()>& search, const QString& id,
               const std::function<void(const Ref<BaseVO>&)>& found)
{
    // The `try` also spans the call of `found`, so an error raised by the screen's handler is
    // reported as a failed lookup too.
    try {
        if (const auto carrier = search())
            found(carrier);
        else
            MsgBox::ShowMsgBox("Warning", "No Competitor found for " + id);
    } catch (const std::exception& error) {
        trace(NAME, "lookUpTag", messageOf(error));
        MsgBox::ShowMsgBox("Error", "Error locating Competitor for " + id);
    }
}

bool refusesLeavingRace(const Ref<BaseVO>& found, const Ref<RaceVO>& race)
{
    const auto starter = as<ResultVO>(found);
    // Only a starter can be refused: for an entrant or a competitor the cast gives null. A starter
    // of race 1 whose tag is read at race 2 is refused unless `canLeaveRace` lets it go.
    const bool refused = starter && starter->race() != race && !canLeaveRace(*starter);
    if (refused)
        MsgBox::ShowMsgBox("Warning", starter->description() + " has a result, or is in a race that has started");
    return refused;
}

Ref<ResultVO> admitToRace(MediatedView& screen, const Ref<RaceVO>& race, const Ref<BaseVO>& found, bool checkIn)
{
    try {
        if (race->isDestroyed() || found->isDestroyed())
            throw Error("The record was deleted while the question was open");

        auto starter = as<ResultVO>(found);
        if (starter)
            moveToRace(starter, race);
        else if (const auto entrant = as<EntrantVO>(found))
            starter = lateStarter(race, entrant);
        else
            starter = lateStarter(race, enter(screen, *race, as<MeetCompetitorVO>(found), checkIn));
        // With `|=` a starter who is already checked in stays so when `checkIn` is false.
        starter->checkedIn |= checkIn;
        return starter;
    } catch (const std::exception& error) {
        trace(NAME, "admitToRace", messageOf(error));
        MsgBox::ShowMsgBox("Error", "Error occurred adding Starter. Please refresh and retry this action");
        return nullptr;
    }
}

void TagCheckIn::read(const QString& id) const
{
    lookUpTag(*race, id, [this](const Ref<BaseVO>& found) { confirmCheckIn(found); });
}

void TagCheckIn::confirmCheckIn(const Ref<BaseVO>& found) const
{
    // Shown ahead of the refusals, so the user sees the starter even if the check-in is then
    // turned down.
    if (isInRace(found))
        show(as<ResultVO>(found));
    if (refuses(found))
        return;

    // Captures a copy of the whole struct, because the answer may come after this object is gone.
    const auto confirmed = [*this, found] { checkIn(found); };
    if (isInRace(found))
        screen->confirm("Confirmation", "Confirm CheckIn for Starter " + found->description(), confirmed);
    else
        screen->confirm("Warning", questionForAdding(found), confirmed);
}

bool TagCheckIn::refuses(const Ref<BaseVO>& found) const
{
    if (!allowed()) {
        MsgBox::ShowMsgBox("Warning", "Competitor cannot CheckIn at this stage");
        return true;
    }
    return refusesLeavingRace(found, race);
}

void TagCheckIn::checkIn(const Ref<BaseVO>& found) const
{
    if (refuses(found))
        return;

    // Must be settled before `admitToRace`, which brings a starter into the race and would make
    // `isInRace` true. One already there needs its check-in stored, while one moved or made needs
    // the whole record saved.
    const QString action = isInRace(found) ? AppEvent::CHECK_IN_RESULT : AppEvent::UPDATE_RESULT;
    if (const auto starter = admitToRace(*screen, race, found, true)) {
        screen->request(action, starter);
        show(starter);
    }
}

bool TagCheckIn::isInRace(const Ref<BaseVO>& found) const
{
    return valueOf(as<ResultVO>(found), &ResultVO::race) == race;
}

} // namespace tarvello
