/*
 * Gives the starter screen the results of a whole round, and selects the meet event again when the
 * owner is refreshed.
 */
#pragma once

#include "views/classes/StarterViewMediator.h"

namespace tarvello {

class RoundEntrantViewMediator : public StarterViewMediator
{
public:
    static constexpr auto NAME = "RoundEntrantViewMediator"_L1;

    explicit RoundEntrantViewMediator(StarterViewVC& screen)
        : StarterViewMediator(screen, NAME)
    {
    }

protected:
    /// A copy, since the round's own list also holds the starters that were deleted.
    Ref<ValueObjectCollection> dataList() override
    {
        const auto& results = required(view().context().round(), "The round")->results();
        auto starters = std::make_shared<Collection<ResultVO>>();
        starters->addAll(results.items());
        // Carried over by hand, since addAll receives just the items; otherwise the copy would not
        // tell that results are still loading.
        starters->setLoading(results.loading());
        return starters;
    }

    void ownerRefreshed() override
    {
        StarterViewMediator::ownerRefreshed();
        // Without a meet event in the context nothing is selected.
        if (const auto event = viewContext().meetEvent())
            sendNotification(ModelNotifications::SELECT_MEET_EVENT, event);
    }
};

} // namespace tarvello
