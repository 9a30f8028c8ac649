#pragma once

#include "views/classes/XRViewMediator.h"
#include "views/component/MeetPricingViewVC.h"

namespace tarvello {

class MeetPricingViewMediator : public ListMediator<MeetPricingViewVC>
{
public:
    static constexpr auto NAME = "MeetPricingViewMediator"_L1;

    explicit MeetPricingViewMediator(MeetPricingViewVC& screen);

protected:
    Ref<ValueObjectCollection> dataList() override;
    Ref<BaseVO> newDataObject() override { return PricingItemVO::create(); }

    /// Also saves the meet that the price belongs to.
    void saveDataObject(const Ref<BaseVO>& price) override;
};

} // namespace tarvello
