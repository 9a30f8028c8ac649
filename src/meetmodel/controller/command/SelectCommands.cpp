#include "meetmodel/controller/command/SelectCommands.h"

#include "meetmodel/model/proxy/AlleyProxy.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "meetmodel/model/proxy/RaceProxy.h"
#include "meetmodel/model/proxy/ResultProxy.h"
#include "meetmodel/model/proxy/RoundProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

// Throughout, a list is asked for after the lists that its rows refer to.

void SelectMeetCommand::load(const Ref<MeetVO>& meet)
{
    facade().proxy<AlleyProxy>().loadAllAlleys(meet->source());
    facade().proxy<ClubProxy>().loadAllClubs(meet->source());
    facade().proxy<MeetEventProxy>().getList(meet);
    if (meet->meetCompetitors().load(meet->refreshDate())) {
        facade().proxy<CompetitorProxy>().getAllByMeet(meet);
        facade().proxy<MeetCompetitorProxy>().getList(meet);
    }
}

void SelectCompetitorCommand::load(const Ref<CompetitorVO>& competitor)
{
    facade().proxy<ClubProxy>().loadAllClubs(competitor->source());
    facade().proxy<MeetProxy>().loadAllMeets(competitor->source());
    facade().proxy<MeetCompetitorProxy>().getList(competitor);
}

void SelectMeetCompetitorCommand::load(const Ref<MeetCompetitorVO>& entry)
{
    facade().proxy<EntrantProxy>().loadByMeetCompetitor(entry);
}

void SelectMeetEventCommand::load(const Ref<MeetEventVO>& event)
{
    // The meet's competitors come with its entries, so they are asked for here only while those are due too. A fetch by
    // meet never marks the competitors loaded, and would otherwise bring all of them again for every event.
    if (event->entrants().load(event->refreshDate())) {
        const auto meet = required(event->meet(), "The event's meet");
        if (meet->meetCompetitors().load(meet->refreshDate()))
            facade().proxy<CompetitorProxy>().getAllByMeet(meet);
        facade().proxy<EntrantProxy>().getList(event);
    }
    if (event->rounds().load(event->refreshDate())) {
        event->setRoundRefreshDate(event->rounds().syncDate);
        facade().proxy<RoundProxy>().getList(event);
        facade().proxy<RaceProxy>().getAllByMeetEvent(event);
        facade().proxy<ResultProxy>().getAllByMeetEvent(event);
    }
}

} // namespace tarvello
