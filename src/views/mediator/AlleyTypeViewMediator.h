/*
 * Feeds the alley type picker from the list held by its owning data source, and refreshes after a
 * save.
 */
#pragma once

#include "meetmodel/model/proxy/AlleyProxy.h"
#include "views/classes/XRViewMediator.h"
#include "views/component/AlleyTypeViewVC.h"

namespace tarvello {

class AlleyTypeViewMediator : public ListMediator<AlleyTypeViewVC>
{
public:
    static constexpr auto NAME = "AlleyTypeViewMediator"_L1;

    explicit AlleyTypeViewMediator(AlleyTypeViewVC& screen)
        : MediatorOf(screen, AlleyProxy::NAME)
    {
    }

protected:
    /// The owner's own list, which was loaded when the meet was selected.
    Ref<ValueObjectCollection> dataList() override
    {
        // The list hangs on the owner, so the context needs one before the list is asked for.
        const auto root = required(view().listOwner(), "The data source");
        return shareList(root, root->alleyTypes());
    }

    void saveDataObject(const Ref<BaseVO>& type) override
    {
        // The base class handles the save first; a refresh requested earlier could run without the
        // new data.
        XRViewMediator::saveDataObject(type);
        refresh();
    }
};

} // namespace tarvello
