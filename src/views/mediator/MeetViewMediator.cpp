#include "views/mediator/MeetViewMediator.h"

#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"

namespace tarvello {

using namespace ModelNotifications;

MeetViewMediator::MeetViewMediator(MeetViewVC& screen)
    : MediatorOf(screen, MeetProxy::NAME)
{
    refreshOn({MEETS_REFRESHED, MEET_SAVED, MEET_DELETED});
    itemRefreshedOn({MEET_EVENTS_REFRESHED, MEET_COMPETITORS_REFRESHED, COMPETITORS_REFRESHED, CLUBS_REFRESHED});
}

void MeetViewMediator::handleViewEvent(const AppEvent& event)
{
    if (event.action == AppEvent::CHECK_IN_MEET_COMPETITOR) {
        proxy<MeetCompetitorProxy>().updateCheckIn(event.data.as<MeetCompetitorVO>());
    } else if (event.action == AppEvent::UPDATE_STATUS) {
        // An unlocked meet takes its status from its events, and those of a row never selected are not loaded.
        const auto meet = event.data.as<MeetVO>();
        selectItem(meet);
        proxy<MeetProxy>().validateStatus(meet);
    } else {
        XRViewMediator::handleViewEvent(event);
    }
}

Ref<ValueObjectCollection> MeetViewMediator::dataList()
{
    QList<Ref<TarvelloListVO>> roots;
    for (const auto& source : daoProxy().dataSourceNames())
        roots.append(as<TarvelloListVO>(source->listOwner));
    view().setRootLists(roots);
    return XRViewMediator::dataList();
}

void MeetViewMediator::selectItem(const Ref<BaseVO>& meet)
{
    // A meet that is being added is in no data source yet, and has nothing to load.
    if (!meet->source().isEmpty())
        sendNotification(SELECT_MEET, meet);
}

Ref<BaseVO> MeetViewMediator::newDataObject()
{
    return MeetVO::create();
}

void MeetViewMediator::addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner)
{
    XRViewMediator::addItem(item, owner);
    chooseDataSource(view().rootsOpenToAdding(),
                     [this](const Ref<TarvelloListVO>& root) { view().setListOwner(root); });
}

} // namespace tarvello
