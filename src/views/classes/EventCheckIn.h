#pragma once

#include "meetmodel/model/vo/EntrantVO.h"

namespace tarvello {

class Button;
class ListPanel;
class MediatedView;

/// Checks the entrants of an event in, by a row's box, all at once or by tag, for the screens that list them. It
/// changes the entrants and asks the screen's mediator to store them.
class EventCheckIn
{
public:
    using Entrants = QList<Ref<EntrantVO>>;

    /// What differs from screen to screen.
    struct Host
    {
        std::function<Ref<MeetEventVO>()> event;
        QString addAction; ///< The request that stores a new entrant.
        std::function<void(const Ref<EntrantVO>&)> reveal;
        std::function<void(const Entrants&)> changed;
        std::function<void()> markingAll; ///< Runs when the save of many entrants is about to go out.
    };

    EventCheckIn(MediatedView& screen, Host host);

    /// Puts the button that checks in every row on show under `entrants`.
    Button* addMarkAllButton(ListPanel* entrants);

    /// Check-in is a Marshal's job, and ends when the event has rounds or is locked. Lists that are not loaded say
    /// nothing about either, so it also waits for them.
    bool eventCheckInAllowed() const;
    bool markAllAllowed() const;
    bool checkInAllowed(const EntrantVO& entrant) const { return entrant.checkInAllowed() && eventCheckInAllowed(); }

    void entrantCheckIn(const Ref<EntrantVO>& entrant) { store({entrant}, !entrant->checkedIn); }

    /// Offers to check the tag's entrant in, or to enter a competitor of the meet who is not in the event yet.
    void processRFID(const QString& id);

private:
    void markAll(const RecordView& rows);
    void confirmCheckIn(const Ref<EntrantVO>& entrant);
    void confirmAdd(const Ref<MeetEventVO>& event, const Ref<MeetCompetitorVO>& entry);
    void store(const Entrants& entrants, bool checkedIn);

    MediatedView& m_screen;
    Host m_host;
};

} // namespace tarvello
