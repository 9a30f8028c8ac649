#pragma once

#include "views/classes/XRViewMediator.h"
#include "views/component/CompetitorViewVC.h"

namespace tarvello {

class CompetitorViewMediator : public ListMediator<CompetitorViewVC>
{
public:
    static constexpr auto NAME = "CompetitorViewMediator"_L1;

    explicit CompetitorViewMediator(CompetitorViewVC& screen);

protected:
    void selectItem(const Ref<BaseVO>& competitor) override;
    Ref<BaseVO> newDataObject() override { return CompetitorVO::create(view().listOwner()); }

    /// On a screen without an owner, also asks in which data source the competitor is to be kept.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
};

} // namespace tarvello
