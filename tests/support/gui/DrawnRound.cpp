/*
 * Builds a small drawn event in memory, stores it through the application and reads it back. After
 * store has restarted the application, round, heat and lanes start from its root again, so they
 * show what was stored and not the objects that build made. Changes from a second client go
 * through the same service.
 */
#include "support/gui/DrawnRound.h"

#include "support/MeetDriver.h"

namespace tarvello {

Ref<RoundVO> DrawnRound::build(MeetBuilder& builder, EventTypeEnum type)
{
    const auto event = builder.event({.format = EventFormatEnum::HEATTOFINAL, .type = type});
    const auto club = builder.club("Bayside");
    // The tag equals the name, which is what lets starter find a result by name through its RFID
    // lookup.
    const auto tagged = [&](const QString& name) {
        auto entry = builder.entry(name, "Ann", club);
        entry->chipID = name;
        return entry;
    };
    const auto entrantFor = [&](const QString& name) {
        auto entrant = builder.entrant(event, {tagged(name)});
        // An individual entrant gets no team name; in other types of event the team is called
        // after its entry, such as "Ash".
        entrant->teamName = type == EventTypeEnum::INDIVIDUAL ? QString() : name;
        return entrant;
    };

    for (const int number : {1, 2}) {
        const auto round = RoundVO::create(event);
        round->setRoundSeqNum(number);
        round->setRoundType(number == 1 ? RoundVO::ROUND_TYPE_ROUND : RoundVO::ROUND_TYPE_FINAL);
        // Gives two races to round 1 and one to the final, round 2.
        round->setTargetRaceCount(3 - number);
        round->status = number == 1 ? RoundStatusEnum::READY : RoundStatusEnum::PENDING;
        createRaces(round);
    }
    auto round = event->rounds().getItem();
    round->qualifyingEntrants = 4;
    // Moves the second heat's first lane to 5 before anyone is placed, so Dane and Elm stand on 5
    // and 6.
    round->races().getItemAt(1)->setStartPos(5);
    for (const QString name : {"Ash", "Birch", "Cedar", "Dane", "Elm"}) {
        // Ash, Birch and Cedar sort before "D" and go to the first heat. "Dane" is longer than "D"
        // and so sorts after it, into the second.
        const auto race = round->races().getItemAt(name < "D" ? 0 : 1);
        event->formatManager()->injectRoundResult(round, entrantFor(name))->setRace(race);
        race->status = RaceStatusEnum::READY;
    }
    entrantFor("Fir");
    tagged("Gum");
    return round;
}

Ref<RoundVO> DrawnRound::roundOf(RunningApp& app)
{
    const auto event = app.root()->meets().getItem()->meetEvents().getItem();
    // Selecting the event fetches its rounds, so this must come before they are read.
    app.perform(ModelNotifications::SELECT_MEET_EVENT, event);
    return event->rounds().getItem();
}

void DrawnRound::show(RunningApp& app, const QString& action, const Ref<BaseVO>& owner)
{
    app.screen().find<XRParentViewVC>()->sendEvent(AppEvent::APP_TYPE, action, owner);
    settle();
    app.finishWork();
}

DrawnRound::DrawnRound(const AppSetup& setup)
    : app(setup)
{
    if (setup.sources.contains("Shared"))
        app.registerUser();
}

void DrawnRound::store(const Change& change, EventTypeEnum type)
{
    MeetBuilder builder(app.root());
    const auto drawn = build(builder, type);
    // Runs before anything is saved, so what it alters or adds to the meet is stored too.
    if (change)
        change(builder, drawn);
    app.storeAll(builder.meet);
    app.restart();
}

void DrawnRound::onAnotherDevice(const std::function<void(StartedFacade&, const Ref<RoundVO>&)>& work)
{
    StartedFacade other("Shared", app.service().address());
    other.logIn();
    MeetDriver driver(other);
    driver.load();
    work(other, driver.round(1));
    // Lets the requests that the work began finish before this client is destroyed at the end of
    // the scope.
    other.finishWork();
}

void DrawnRound::markStarted(const Ref<RaceVO>& race)
{
    // Sets the values on the object in hand and requests no save; that is left to the caller.
    race->setStartTime(Clock::now());
    race->status = RaceStatusEnum::STARTED;
}

Ref<ResultVO> DrawnRound::starter(const Ref<RoundVO>& round, const QString& name)
{
    return as<ResultVO>(round->findResultbyRFID(name));
}

QStringList DrawnRound::groupsOfAsh()
{
    QStringList groups;
    for (const auto& group : starter(round(), "Ash")->members())
        groups.append(group->lastName());
    // Sorting gives tests a fixed order to compare with, whatever the order of the members.
    groups.sort();
    return groups;
}

QStringList DrawnRound::lanes(int number)
{
    QStringList texts;
    for (const auto& result : heat(number)->resultsByLane()) {
        // Dane on lane 5 reads "5 Dane", and "5 Dane*" once checked in.
        texts.append(QString::number(result->startPosition()) + ' ' + result->entrant()->competitor()->lastName
                     + (result->checkedIn ? "*" : ""));
    }
    return texts;
}

} // namespace tarvello
