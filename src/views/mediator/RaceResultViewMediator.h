/*
 * Lets starters be picked and removed while results are recorded; both paths end in
 * startersChanged.
 */
#pragma once

#include "views/classes/RecordingViewMediator.h"
#include "views/component/RaceResultViewVC.h"

namespace tarvello {

class RaceResultViewMediator : public RecordingViewMediator
{
public:
    static constexpr auto NAME = "RaceResultViewMediator"_L1;

    // Takes a RaceResultViewVC and no wider type, because addItem casts the view back to it
    // without a check.
    explicit RaceResultViewMediator(RaceResultViewVC& screen)
        : RecordingViewMediator(screen, NAME)
    {
    }

protected:
    /// Opens the entrants picker.
    void addItem(const Ref<BaseVO>& item, const Ref<BaseVO>& owner) override;
    void processReturnedObject(const Payload& returned) override;
    void deleteDataObject(const Ref<BaseVO>& starter) override;

private:
    void startersChanged();
};

} // namespace tarvello
