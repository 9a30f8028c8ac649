/*
 * Adds, deletes or reorders the races of one round and saves what that changes under the command's
 * transaction. start() works out the round from the notification and, by its name, hands upkeep()
 * a check, a piece of work and the notification that goes with it. Adding and deleting both end in
 * resequenceRaces(), which closes gaps in the numbers; reordering numbers the races itself.
 */
#include "meetmodel/controller/command/MaintainRacesCommand.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void MaintainRacesCommand::start(const Notification& notification)
{
    // The body may be a list of races, a single race or a round. For a list, the first race stands
    // for the round; for a round alone, `m_race` stays null, which adding allows and deleting
    // refuses.
    m_order = notification.body.value<QList<Ref<RaceVO>>>().value_or(QList<Ref<RaceVO>>());
    m_race = m_order.isEmpty() ? notification.body.as<RaceVO>() : m_order.constFirst();
    m_round = required(m_race ? m_race->round() : notification.body.as<RoundVO>(), "The round");
    m_event = m_round->meetEvent();

    if (notification.name == AppNotifications::ADD_RACE_COMMAND) {
        upkeep(
            "AddRace", [this] { validateInsert(); }, [this] { insertRace(); }, ModelNotifications::RACE_SAVED);
    } else if (notification.name == AppNotifications::DELETE_RACE_COMMAND) {
        upkeep(
            "DeleteRace", [this] { validateDelete(); }, [this] { deleteRace(); }, ModelNotifications::RACE_DELETED);
    } else if (notification.name == AppNotifications::REORDER_RACES_COMMAND) {
        upkeep(
            "ReorderRaces", [this] { validateReorder(); }, [this] { reorderRaces(); }, ModelNotifications::RACE_SAVED);
    } else {
        throw Error(NAME + " - unhandled notification "_L1 + notification.name);
    }
}

void MaintainRacesCommand::validateInsert() const
{
    refuseIf(m_round->status == RoundStatusEnum::COMPLETED, ROUND_COMPLETED);
    refuseIf(m_round->status == RoundStatusEnum::LOAD || !isLoaded(m_round),
             "Round has not been completely loaded - try-again");
}

void MaintainRacesCommand::insertRace()
{
    // Kept in `m_race` so that concerned() names the new race.
    m_race = RaceVO::create(m_round);
    m_race->setRaceSeq(m_round->races().length());
    // A new race has no results to fetch. Left unloaded, it would be refused by validateDelete().
    m_race->results().setLoaded(true);
    facade().proxy<RaceProxy>().save(m_race, txn());
    resequenceRaces();
}

void MaintainRacesCommand::validateDelete() const
{
    const RaceStatusEnum status = required(m_race, "The race")->status;
    refuseIf(status == RaceStatusEnum::COMPLETED || m_race->completed(), "Race has been completed.");
    refuseIf(m_race->hasStarted(), "Race is currently in progress");
    refuseIf(status == RaceStatusEnum::LOAD || !isLoaded(m_round) || !m_race->results().loaded(),
             "Marshalling has not been completed for this Race");
}

void MaintainRacesCommand::deleteRace()
{
    // Copied before the race is deleted, then saved after it, so that the starters are stored as
    // the deletion left them.
    const auto released = m_race->results().toList();
    facade().proxy<RaceProxy>().deleteItem(m_race, txn());
    if (!released.isEmpty())
        facade().proxy<ResultProxy>().saveList(m_round, released, txn());
    resequenceRaces();
}

void MaintainRacesCommand::validateReorder() const
{
    // A fetch may have dropped the round or one of its races meanwhile: the order then no longer stands for them.
    refuseIf(!isLoaded(m_round) || m_order.length() != m_round->races().length()
                 || !std::ranges::all_of(m_order, [this](const auto& race) { return race->round() == m_round; }),
             "Round has not been completely loaded - try-again");
}

// Saves each race whose number changes with the starters that wait to be saved in it, as a save of the race alone
// does.
void MaintainRacesCommand::reorderRaces() const
{
    int number = 0;
    for (const auto& race : m_order) {
        // The number goes up even for a race that is skipped. With A, B, C numbered 1, 2, 3 and
        // the order A, C, B, race A is not saved, C becomes 2 and B becomes 3.
        if (race->raceSeq() == ++number)
            continue;
        race->setRaceSeq(number);
        facade().proxy<RaceProxy>().save(race, txn());
        QList<Ref<ResultVO>> waiting;
        for (const auto& starter : race->results()) {
            // Reads and clears the flag in one step, so each waiting starter is handed over once.
            // Starters of a race that keeps its number stay flagged.
            if (std::exchange(starter->updateRequired, false))
                waiting.append(starter);
        }
        if (!waiting.isEmpty())
            facade().proxy<ResultProxy>().saveList(race, waiting, txn());
    }
}

void MaintainRacesCommand::resequenceRaces() const
{
    int number = 0;
    for (const auto& race : m_round->races()) {
        // After the second of four races is deleted, 1, 3, 4 remain: 3 becomes 2 and 4 becomes 3,
        // with two saves and none for the first.
        if (race->raceSeq() != ++number) {
            race->setRaceSeq(number);
            facade().proxy<RaceProxy>().save(race, txn());
        }
    }
    // The round itself is saved only if it is flagged, and the flag is cleared before the save.
    if (std::exchange(m_round->updateRequired, false))
        facade().proxy<RoundProxy>().save(m_round, txn());
}

} // namespace tarvello
