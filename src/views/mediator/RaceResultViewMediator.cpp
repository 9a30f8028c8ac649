#include "views/mediator/RaceResultViewMediator.h"

namespace tarvello {

void RaceResultViewMediator::addItem(const Ref<BaseVO>&, const Ref<BaseVO>&)
{
    static_cast<RaceResultViewVC&>(view()).selectEntrant();
}

void RaceResultViewMediator::processReturnedObject(const Payload& returned)
{
    if (view().refusesChanges())
        return;
    addPicked(returned, [this](const Ref<BaseVO>& picked) {
        const auto entrant = as<EntrantVO>(picked);
        const auto starter = entrant ? addStarter(entrant, race()->round(), race()) : nullptr;
        startersChanged();
        setViewObject(starter);
    });
}

void RaceResultViewMediator::deleteDataObject(const Ref<BaseVO>& starter)
{
    if (view().refusesChanges())
        return;
    if (starter->lastUpdated)
        RecordingViewMediator::deleteDataObject(starter);
    else
        starter->destroy();
    startersChanged();
}

/// In an elimination one starter more or less moves every place given so far, which Done must then store.
void RaceResultViewMediator::startersChanged()
{
    refresh();
    if (view().sheet().hasChanges())
        view().setDataChange(true);
}

} // namespace tarvello
