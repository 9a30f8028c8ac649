#pragma once

#include "views/classes/XRViewMediator.h"
#include "views/component/EntrantViewVC.h"

namespace tarvello {

class EntrantViewMediator : public ListMediator<EntrantViewVC>
{
public:
    static constexpr auto NAME = "EntrantViewMediator"_L1;

    explicit EntrantViewMediator(EntrantViewVC& screen);

    /// Also loads the meet and the event, which a competitor's list of entries opens without having done so.
    void onRegister() override;

protected:
    void handleViewEvent(const AppEvent& event) override;
    void ownerRefreshed() override;
    Ref<BaseVO> newDataObject() override { return EntrantVO::create(); }

    /// A team is typed in; single entrants are picked from the meet's competitors.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
    void processReturnedObject(const Payload& returned) override;

private:
    void addEntrants(const ValueObjectCollection& picked);
};

} // namespace tarvello
