#pragma once

#include "kit/components/TextDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/AlleyTypeViewContext.h"

namespace tarvello {

/// The picker of a data source's alley types, in which an Administrator may rename one. None is added or deleted here.
class AlleyTypeViewVC : public ListScreen<AlleyTypeViewContext>
{
public:
    static constexpr auto NAME = "AlleyTypeViewVC"_L1;

    AlleyTypeViewVC();

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void enableEdits() override { vcName->setEditable(updateAllowed()); }
    bool addAllowed() const override { return false; }
    bool updateAllowed() const override;
    bool validate() override;

private:
    TextDataItem* vcName = nullptr;
};

} // namespace tarvello
