#pragma once

#include "views/classes/XRViewMediator.h"
#include "views/component/MeetViewVC.h"

namespace tarvello {

class MeetViewMediator : public ListMediator<MeetViewVC>
{
public:
    static constexpr auto NAME = "MeetViewMediator"_L1;

    explicit MeetViewMediator(MeetViewVC& screen);

protected:
    void handleViewEvent(const AppEvent& event) override;
    Ref<ValueObjectCollection> dataList() override;
    void selectItem(const Ref<BaseVO>& meet) override;
    Ref<BaseVO> newDataObject() override;

    /// Also asks in which data source the meet is to be kept.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
};

} // namespace tarvello
