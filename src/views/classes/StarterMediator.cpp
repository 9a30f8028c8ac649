/*
 * Stores what a starters screen asks for. An event of the screen goes first to `handleOwnEvent`,
 * where a subclass may take it before this base does, and what nobody claims passes on to
 * `XRViewMediator`. Records that a picker returns run through `addPicked`, whose callback decides
 * what to make of each, for instance with `addStarter`. The writes go through `ResultProxy` and
 * `EntrantProxy`.
 */
#include "views/classes/StarterMediator.h"

#include "meetmodel/classes/Starters.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"

namespace tarvello {

StarterMediator::StarterMediator(XRParentViewVC& screen, QLatin1StringView name, const QString& proxyName)
    : XRViewMediator(screen, proxyName)
    , m_name(name)
{
}

bool StarterMediator::handleOwnEvent(const AppEvent& event)
{
    if (event.action == AppEvent::UPDATE_RESULT)
        facade().proxy<ResultProxy>().save(event.data.as<ResultVO>());
    else if (event.action == AppEvent::CHECK_IN_RESULT)
        facade().proxy<ResultProxy>().updateCheckIn({event.data.as<ResultVO>()});
    else if (event.action == AppEvent::ADD_ENTRANT)
        facade().proxy<EntrantProxy>().save(event.data.as<EntrantVO>());
    else
        return false;
    return true;
}

void StarterMediator::deleteDataObject(const Ref<BaseVO>& starter)
{
    facade().proxy<ResultProxy>().deleteItem(starter);
    as<ResultVO>(starter)->round()->invalidateStatus();
}

void StarterMediator::addPicked(const Payload& returned, const std::function<void(const Ref<BaseVO>&)>& add)
{
    for (const auto& record : valueOf(returned.as<ValueObjectCollection>(), &RecordView::items)) {
        // The `try` stands inside the loop: if the second of three records throws, one message is
        // shown and the first and third are still added.
        try {
            add(record);
        } catch (const std::exception& error) {
            showError(record->description() + " could not be added - " + messageOf(error));
        }
    }
    refresh();
}

Ref<ResultVO> StarterMediator::addStarter(const Ref<EntrantVO>& entrant, const Ref<RoundVO>& round,
                                          const Ref<RaceVO>& race) const
{
    auto starter = seededStarter(required(round, "The round"), entrant);
    // The move comes before the save, so that a single write stores the starter with its race.
    if (race)
        moveToRace(starter, race);
    facade().proxy<ResultProxy>().save(starter);
    return starter;
}

void StarterMediator::saveChangedStarters(const Ref<RaceVO>& race) const
{
    QList<Ref<ResultVO>> changed;
    for (const auto& starter : race->results()) {
        // Reads and clears the flag in one step, so a second call without new changes writes
        // nothing.
        if (std::exchange(starter->updateRequired, false))
            changed.append(starter);
    }
    if (!changed.isEmpty())
        facade().proxy<ResultProxy>().saveList(race, changed);
}

void StarterMediator::handleViewEvent(const AppEvent& event)
{
    try {
        if (handleOwnEvent(event))
            return;
    } catch (const std::exception& error) {
        // Covers the screen's own actions alone. What the base call below raises is left to the
        // caller.
        return showError(m_name + ".handleViewEvent exception caught - "_L1 + messageOf(error));
    }
    XRViewMediator::handleViewEvent(event);
}

} // namespace tarvello
