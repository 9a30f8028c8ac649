#pragma once

#include "kit/components/ButtonGroupDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/StarterViewContext.h"
#include "views/renderer/ResultIconItemRenderer.h"

namespace tarvello {

/// The base of the screens that list the starters of a round or of a race: a starter's read-only details and, in team
/// and relay events, the members who run for it and the groups in which they share a placing.
class StarterViewVC : public ListScreen<StarterViewContext>
{
public:
    using ListScreen::ListScreen;

    void ownerRefreshed() override { rightsChanged(); }
    bool isOwner(const Ref<BaseVO>& item) const override;

    /// Opens the picker of the entrants that the screen's owner lacks.
    void selectEntrant();

protected:
    /// Completes `rows`, which has the subclass's columns and box, with what every starter's row shows and offers.
    void createStarterList(ResultIconItemRenderer rows);
    void createDetailsPage();
    void createMembersPage();

    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override { return ListScreen::addAllowed() && updateAllowed(); }
    bool updateAllowed() const override { return holds(SecurityConstants::MARSHAL_PROFILE); }

    /// Whether the members of a recorded starter may still be ticked.
    virtual bool mayChangeRecorded() const { return false; }

    /// Whether the user holds the profile for the round's meet, and that meet is not locked.
    bool holds(const QString& profile) const;
    Ref<MeetEventVO> meetEvent() const { return valueOf(context().round(), &RoundVO::meetEvent); }

private:
    bool menuDeleteAllowed(const ResultVO& starter) const;
    bool memberSelectAllowed(const EntrantCompetitorVO& member) const;
    Ref<ResultCompetitorVO> groupOf(const Ref<BaseVO>& member) const;
    RowKind memberRows();

    void selectMember();
    void competitorSelected(const Ref<EntrantCompetitorVO>& member);
    void memberDropped(const DragEvent& drop);
    void joinGroup(const Ref<EntrantCompetitorVO>& member, const Ref<EntrantCompetitorVO>& partner);
    void leaveGroup(const Ref<EntrantCompetitorVO>& member);

    LabelDataItem* vcRanking = nullptr;
    LabelDataItem* vcRace = nullptr;
    LabelDataItem* vcStartPos = nullptr;
    LabelDataItem* vcDraw = nullptr;
    LabelDataItem* vcFinishPos = nullptr;
    LabelDataItem* vcTeamPoints = nullptr;
    ViewListItem* membersPanel = nullptr;
    ButtonGroupDataItem* vcMemberBtnGrp = nullptr;
    ListPanel* members = nullptr;
};

} // namespace tarvello
