#pragma once

#include "kit/components/DateDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/TextDataItem.h"
#include "views/classes/ActionGroup.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/RaceViewContext.h"

namespace tarvello {

/// The races of a round, each with its details, start list and results. A Referee adds, edits and completes races, a
/// Starter starts them, a Finish Judge finishes them, and a Marshal checks starters in and moves them.
class RaceViewVC : public ListScreen<RaceViewContext>
{
public:
    static constexpr auto NAME = "RaceViewVC"_L1;

    RaceViewVC();

    void restoreCurrentObject() override;
    void itemRefreshed() override;
    void ownerRefreshed() override { rightsChanged(); }
    bool isOwner(const Ref<BaseVO>& item) const override;

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override { return ListScreen::addAllowed() && holds(SecurityConstants::REFEREE_PROFILE); }
    bool updateAllowed() const override { return holds(SecurityConstants::REFEREE_PROFILE); }
    bool validate() override;
    void processRFID(const QString& id) override;

private:
    void createRaceList();
    void createDetailsPage();
    void createRaceButtons();
    void createStartersPage();
    void createResultsPage();
    ListPanel* addStarterList(ViewListItem* page, ListPanel::Layout layout, const QString& opens);
    static QUrl clubIconFunction(const ResultVO& starter);

    /// Whether the user holds the profile for the round's meet, and that meet is not locked.
    bool holds(const QString& profile) const;
    bool statusIs(const RaceStatusEnum& status) const { return record() && record()->status == status; }

    /// The same test, for a current race that is not completed.
    bool mayWorkAs(const QString& profile) const;
    bool startAllowed() const;
    bool finishAllowed() const;
    bool completeAllowed() const;
    bool raceCheckInAllowed() const;
    bool canDrag() const;
    void enableRaceButtons();

    void confirmStart();
    void start();
    void finish();
    void toggleCompleted();
    void saveStep();

    void resultCheckIn(const Ref<ResultVO>& starter);
    void reorderRaces(const DragEvent& drop);
    void reorderStarters(const DragEvent& drop);
    void moveStarter(const Ref<ResultVO>& starter, const Ref<RaceVO>& race);

    TextDataItem* vcRaceName = nullptr;
    TextDataItem* vcRaceStatus = nullptr;
    NumericDataItem* vcStartPos = nullptr;
    TextDataItem* vcRaceQualify = nullptr;
    DateDataItem* vcStartDateTime = nullptr;
    DateDataItem* vcFinishDateTime = nullptr;
    ActionGroup* vcButtonGroup = nullptr;
    Button* vcStartButton = nullptr;
    Button* vcFinishButton = nullptr;
    Button* vcCompleteButton = nullptr;
    Button* vcCompetitorResultsButton = nullptr;
    ViewListItem* startersPanel = nullptr;
    ListPanel* startList = nullptr;
    ListPanel* resultList = nullptr;
    Label* lbResultsHint = nullptr;
};

} // namespace tarvello
