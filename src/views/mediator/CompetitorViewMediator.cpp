/*
 * Serves the competitor list and the edit of one competitor. Selecting a stored competitor
 * announces it to the rest of the program, while adding one on a screen without an owner first has
 * to settle which data source's root will own it.
 */
#include "views/mediator/CompetitorViewMediator.h"

#include "meetmodel/model/proxy/CompetitorProxy.h"

namespace tarvello {

using namespace ModelNotifications;

CompetitorViewMediator::CompetitorViewMediator(CompetitorViewVC& screen)
    : MediatorOf(screen, CompetitorProxy::NAME)
{
    refreshOn({COMPETITOR_SAVED, COMPETITOR_DELETED, COMPETITORS_REFRESHED});
    itemRefreshedOn({MEET_COMPETITORS_REFRESHED});
}

void CompetitorViewMediator::selectItem(const Ref<BaseVO>& competitor)
{
    // A competitor without a source is passed over silently, so SELECT_COMPETITOR goes out just
    // for one that has a data source.
    if (!competitor->source().isEmpty())
        sendNotification(SELECT_COMPETITOR, competitor);
}

void CompetitorViewMediator::addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner)
{
    XRViewMediator::addItem(item, owner);
    // The record is read after the base call has put the new item on show, and the callback below
    // captures it, so a late choice still reaches the competitor it was asked for.
    const auto competitor = view().record();
    if (competitor->owner())
        return;

    QList<Ref<TarvelloListVO>> roots;
    for (const auto& source : daoProxy().dataSourceNames())
        roots.append(as<TarvelloListVO>(source->listOwner));
    // Without a choice the edit stays open, and Done says why it cannot save.
    chooseDataSource(
        roots,
        [this, competitor](const Ref<TarvelloListVO>& root) {
            competitor->setOwner(root);
            itemRefreshed();
        },
        [this] { itemRefreshed(); });
}

} // namespace tarvello
