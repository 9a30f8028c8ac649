/*
 * Declares the price screen of a meet, whose edit rows are created once and then switched by the
 * rights methods.
 */
#pragma once

#include "kit/components/DateDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/TextDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/MeetPricingViewContext.h"

namespace tarvello {

/// A meet's entry fees in the order of their effective dates, which an Administrator adds, changes and deletes.
class MeetPricingViewVC : public ListScreen<MeetPricingViewContext>
{
public:
    static constexpr auto NAME = "MeetPricingViewVC"_L1;

    MeetPricingViewVC();

    // A null item is never the owner, even while `voOwner()` is null as well.
    bool isOwner(const Ref<BaseVO>& item) const override { return item && item == voOwner(); }

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void enableEdits() override;
    // Adding needs the base screen's consent and also the right to edit, since a new price has to
    // be filled in.
    bool addAllowed() const override { return ListScreen::addAllowed() && updateAllowed(); }
    bool updateAllowed() const override;
    bool validate() override;

private:
    void createPriceList();
    void createDetailsPage();

    // Null until `createDetailsPage` has run, so `enableEdits` must not be called before it.
    TextDataItem* vcName = nullptr;
    NumericDataItem* vcAmount = nullptr;
    TextDataItem* vcCurrency = nullptr;
    DateDataItem* vceffectiveDate = nullptr;
};

} // namespace tarvello
