#pragma once

#include "kit/components/EnumDataItem.h"
#include "kit/components/TextDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/CompetitorViewContext.h"

namespace tarvello {

/// The competitors of a data source with the meets that each is registered in, and the picker of one of them. Anyone
/// may add a competitor or complete a name; only an Administrator changes a full name or deletes.
class CompetitorViewVC : public ListScreen<CompetitorViewContext>
{
public:
    static constexpr auto NAME = "CompetitorViewVC"_L1;

    CompetitorViewVC();

    /// The ticked competitor, not the current one; none when nobody is ticked.
    void setReturnObject() override;

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override;
    bool updateAllowed() const override;
    bool validate() override;

private:
    void createCompetitorList();
    void createDetailsPage();
    void createMeetsPage();
    void competitorSelect(const Ref<CompetitorVO>& competitor);

    Ref<CompetitorVO> m_ticked;
    TextDataItem* vcLastName = nullptr;
    TextDataItem* vcFirstName = nullptr;
    EnumDataItem<GenderEnum>* vcGender = nullptr;
    ListPanel* meets = nullptr;
};

} // namespace tarvello
