#pragma once

#include "views/classes/RegistrationViewVC.h"
#include "views/context/CompetitorMeetViewContext.h"

namespace tarvello {

/// One competitor's registrations in meets. A Chief Marshal adds them and enters them in events, a Team Manager keeps
/// their details and checks them in, whatever the fee, and a Marshal checks their entries in.
class CompetitorMeetViewVC : public RegistrationViewVC
{
public:
    static constexpr auto NAME = "CompetitorMeetViewVC"_L1;
    using Context = CompetitorMeetViewContext;

    CompetitorMeetViewVC();

    /// The orders in which one competitor's registrations can be listed.
    static SortChoices sortFieldList();

    /// Opens the picker of a new registration's meet, whose choice comes back through `setMeet`.
    void selectMeet();
    void setMeet(const Ref<MeetVO>& meet);

protected:
    Ref<Mediator> mediator() override;
    void createChildren() override;
    void updateDetails() override;
    void enableEdits() override;
    bool updateAllowed() const override;
    bool validate() override;

    Ref<TarvelloListVO> rootList() const override { return valueOf(ownerCompetitor(), &CompetitorVO::owner); }
    bool checkInAllowed(const Ref<MeetCompetitorVO>& entry) const override;
    bool entrantCheckInAllowed(const Ref<EntrantVO>& entrant) const override;

    /// Also saves and ends an open edit.
    void entrantCheckIn(const Ref<EntrantVO>& entrant) override;

private:
    Ref<CompetitorVO> ownerCompetitor() const { return as<CompetitorVO>(voOwner()); }
    bool isRegistered(const Ref<MeetVO>& meet, const Ref<ClubVO>& club) const;

    LabelDataItem* vcMeet = nullptr;
};

} // namespace tarvello
