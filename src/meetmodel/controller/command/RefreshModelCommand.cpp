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
        if (root->alleyTypes().loaded())
            facade().proxy<AlleyProxy>().getAllAlleys(source);
        if (root->clubs().loaded())
            facade().proxy<ClubProxy>().getAllClubs(source);
        // Asked for whole, the meets show what the user may read now; the service sends them whole in any case.
        if (root->meets().loaded()) {
            root->meets().syncDate = EPOCH;
            facade().proxy<MeetProxy>().getAllMeets(source);
        }
        if (root->competitors().loaded())
            facade().proxy<CompetitorProxy>().getAllCompetitors(source);
    }
}

} // namespace tarvello
