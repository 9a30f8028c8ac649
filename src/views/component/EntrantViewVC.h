#pragma once

#include "views/classes/EventCheckIn.h"
#include "views/classes/XRParentViewVC.h"
#include "views/context/EntrantViewContext.h"

namespace tarvello {

class ButtonGroupDataItem;
class LabelDataItem;

/// The entrants of an event, each with its details, members and results. A Chief Marshal adds and edits entrants and a
/// Marshal checks them in. As a picker it hands back a collection of the entrants ticked, in the order of ticking.
class EntrantViewVC : public ListScreen<EntrantViewContext>
{
public:
    static constexpr auto NAME = "EntrantViewVC"_L1;

    EntrantViewVC();

    bool isIndividualEvent() const;

    /// Opens the picker of the meet's competitors who are not in the event yet.
    void selectMeetCompetitor();

    /// Takes a picked club into the edit buffer.
    void setClub(const Ref<ClubVO>& club);
    void setProcessing(bool processing);

    void ownerRefreshed() override { rightsChanged(); }
    bool isOwner(const Ref<BaseVO>& item) const override;
    void setReturnObject() override;

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void activated() override;
    void updateDetails() override;
    void enableEdits() override;
    bool addAllowed() const override;
    bool updateAllowed() const override;
    bool validate() override;
    void processRFID(const QString& id) override;

private:
    void createEntrantList();
    void createDetailsPage();
    void createMembersPage();
    void createResultsPage();
    void showResults();

    Ref<MeetVO> meet() const { return valueOf(listOwner(), &MeetEventVO::meet); }
    bool mayChange(const QString& profile) const;
    bool areResultsKnown() const;
    bool menuDeleteAllowed(const Ref<EntrantVO>& entrant) const;
    bool removeMemberAllowed() const;

    bool entrantSelected(const Ref<EntrantVO>& entrant) const;
    bool enableCheckBox(const EntrantVO& entrant) const;
    void entrantCheckIn(const Ref<EntrantVO>& entrant);
    void checkInChanged(const EventCheckIn::Entrants& entrants);

    void pickCompetitors(const QString& filter, const Ref<BaseVO>& exclusionItem);
    void addMembers();
    void removeMember();
    Ref<EntrantCompetitorVO> selectedMember() const;

    EventCheckIn m_checkIn;
    EventCheckIn::Entrants m_ticked;
    DataItem* vcTeamName = nullptr;
    LabelDataItem* vcClub = nullptr;
    DataItem* vcRanking = nullptr;
    DataItem* vcMarshalled = nullptr;
    ViewListItem* membersPanel = nullptr;
    ButtonGroupDataItem* vcMemberBtnGrp = nullptr;
    ListPanel* members = nullptr;
    ListPanel* results = nullptr;
    Button* vcBtnMarkAll = nullptr;
    BusyIndicator* processingIndicator = nullptr;
};

} // namespace tarvello
