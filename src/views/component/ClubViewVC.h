#pragma once

#include "kit/components/TextDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/ClubViewContext.h"

namespace tarvello {

/// The picker of a data source's clubs. Anyone may add a club and name it; only an Administrator changes a named one
/// or deletes.
class ClubViewVC : public ListScreen<ClubViewContext>
{
public:
    static constexpr auto NAME = "ClubViewVC"_L1;

    ClubViewVC();

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void enableEdits() override;
    bool updateAllowed() const override;
    bool validate() override;

private:
    TextDataItem* vcClubName = nullptr;
    TextDataItem* vcImageName = nullptr;
};

} // namespace tarvello
