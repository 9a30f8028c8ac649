/*
 * Ties the club list screen to the club proxy, refreshing it when clubs are saved, deleted or
 * refreshed, and starts a new club under the list owner the screen currently has.
 */
#pragma once

#include "meetmodel/model/proxy/ClubProxy.h"
#include "views/classes/XRViewMediator.h"
#include "views/component/ClubViewVC.h"

namespace tarvello {

class ClubViewMediator : public ListMediator<ClubViewVC>
{
public:
    static constexpr auto NAME = "ClubViewMediator"_L1;

    explicit ClubViewMediator(ClubViewVC& screen)
        : MediatorOf(screen, ClubProxy::NAME)
    {
        using namespace ModelNotifications;
        refreshOn({CLUB_SAVED, CLUB_DELETED, CLUBS_REFRESHED});
    }

protected:
    Ref<BaseVO> newDataObject() override { return ClubVO::create(view().listOwner()); }
};

} // namespace tarvello
