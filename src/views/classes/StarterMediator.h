#pragma once

#include "meetmodel/model/vo/ResultVO.h"
#include "views/classes/XRViewMediator.h"

namespace tarvello {

/// The base of the mediators whose screens change a round's starters. It stores starters, their check-ins, late
/// entrants and what the entrants picker hands back.
class StarterMediator : public XRViewMediator
{
public:
    /// `name` is the subclass's own, for the text of its errors.
    StarterMediator(XRParentViewVC& screen, QLatin1StringView name, const QString& proxyName);

protected:
    /// Carries out an action that is the screen's own, or answers false. The base knows `UPDATE_RESULT` and
    /// `CHECK_IN_RESULT` with a starter, and `ADD_ENTRANT`.
    virtual bool handleOwnEvent(const AppEvent& event);

    /// Deletes a starter and marks its round.
    void deleteDataObject(const Ref<BaseVO>& starter) override;

    /// Runs `add` for each record that a picker handed back, and then gives the screen its rows again. A record that
    /// fails is reported, and the next one is tried.
    void addPicked(const Payload& returned, const std::function<void(const Ref<BaseVO>&)>& add);

    /// Makes and saves the entrant's starter in the round, and in `race` when one is given.
    Ref<ResultVO> addStarter(const Ref<EntrantVO>& entrant, const Ref<RoundVO>& round,
                             const Ref<RaceVO>& race = nullptr) const;

    /// Saves those of the race's starters that are flagged `updateRequired`, in one write: lanes renumbered one by one
    /// would meet on a lane on the way, which the store refuses.
    void saveChangedStarters(const Ref<RaceVO>& race) const;

private:
    void handleViewEvent(const AppEvent& event) final;

    QLatin1StringView m_name;
};

} // namespace tarvello
