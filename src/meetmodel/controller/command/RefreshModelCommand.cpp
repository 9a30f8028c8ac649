#include "meetmodel/controller/command/RefreshModelCommand.h"

#include "meetmodel/model/proxy/AlleyProxy.h"
#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/MeetProxy.h"
#include "model/proxy/DataSourceProxy.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

void RefreshModelCommand::execute(const Notification&)
{
    for (const auto& source : facade().proxy<DataSourceProxy>().dataSources()) {
        if (!source->allowRefresh)
            continue;

        const auto root = required(as<TarvelloListVO>(source->listOwner), "The root list");
        root->refresh();
        // Asked for whole, the lists show what the user may read now: a change only brings nothing of a right that
        // was taken away. The service sends the meets whole in any case.
        const auto wholeIfLoaded = [](auto& list) {
            if (list.loaded())
                list.syncDate = EPOCH;
            return list.loaded();
        };
        if (wholeIfLoaded(root->alleyTypes()))
            facade().proxy<AlleyProxy>().getAllAlleys(source);
        if (wholeIfLoaded(root->clubs()))
            facade().proxy<ClubProxy>().getAllClubs(source);
        if (wholeIfLoaded(root->meets()))
            facade().proxy<MeetProxy>().getAllMeets(source);
        if (wholeIfLoaded(root->competitors()))
            facade().proxy<CompetitorProxy>().getAllCompetitors(source);
    }
}

} // namespace tarvello
