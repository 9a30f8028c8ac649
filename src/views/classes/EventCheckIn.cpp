/*
 * Marks entrants as checked in and has the screen send the request that stores them. The button, a
 * scanned tag and a row's box all end in `store`, except that a competitor who is not entered yet
 * goes through `confirmAdd` and the host's own add request. The event is fetched from the host
 * whenever it is needed, and the rules are tested again after each confirmation, because things
 * may change while the question is open.
 */
#include "views/classes/EventCheckIn.h"

#include "kit/dialogs/MsgBox.h"
#include "meetmodel/classes/SecurityConstants.h"
#include "meetmodel/model/manager/SecurityManager.h"
#include "views/classes/ListPanel.h"
#include "views/classes/MediatedView.h"

namespace tarvello {
namespace {

/// Tells the user when the answer is no.
bool permit(bool allowed)
{
    if (!allowed)
        MsgBox::ShowMsgBox("Warning", "Competitor cannot CheckIn at this stage");
    // Handing the answer back lets a caller test and warn in one condition.
    return allowed;
}

} // namespace

EventCheckIn::EventCheckIn(MediatedView& screen, Host host)
    : m_screen(screen)
    , m_host(std::move(host))
{
}

Button* EventCheckIn::addMarkAllButton(ListPanel* entrants)
{
    auto* button = addTo<Button>(entrants->layout(), "vcBtnMarkAll", Button::Kind::Plain, "Check in all", "done_all");
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The rows are read at the press, so the button acts on the list as it then stands. The
    // handler keeps `this`, so this object must live as long as the screen can deliver clicks.
    button->addEventListener(Button::CLICK, &m_screen, [this, entrants] { markAll(entrants->rows()); });
    return button;
}

bool EventCheckIn::eventCheckInAllowed() const
{
    const auto event = m_host.event();
    // The null test comes first, and both lists must be loaded before the count of rounds means
    // anything.
    return event && !event->isLocked() && event->entrants().loaded() && event->rounds().loaded()
           && event->roundCount() == 0
           && SecurityManager::getInstance().authorised(SecurityConstants::MARSHAL_PROFILE, event->meet());
}

bool EventCheckIn::markAllAllowed() const
{
    // The first test has already ruled out a null event, so the order matters.
    return eventCheckInAllowed() && m_host.event()->status != MeetEventStatusEnum::COMPLETED;
}

void EventCheckIn::processRFID(const QString& id)
{
    if (!eventCheckInAllowed())
        return;
    try {
        const auto event = m_host.event();
        const auto found = event->findEntrantbyRFID(id);
        // The search can yield an entrant of the event or merely a competitor of the meet, and the
        // type found decides which question is asked.
        if (const auto entrant = as<EntrantVO>(found))
            confirmCheckIn(entrant);
        else if (const auto entry = as<MeetCompetitorVO>(found))
            confirmAdd(event, entry);
        else
            MsgBox::ShowMsgBox("Warning", "No Competitor found for " + id);
    } catch (const std::exception&) {
        MsgBox::ShowMsgBox("Error", "Error locating Competitor for " + id);
    }
}

void EventCheckIn::markAll(const RecordView& rows)
{
    Entrants waiting;
    for (const auto& row : rows.items()) {
        // Of ten rows with six checked in and one not allowed, three are collected and go out in a
        // single request.
        if (const auto entrant = as<EntrantVO>(row); !entrant->checkedIn && checkInAllowed(*entrant))
            waiting.append(entrant);
    }
    // With nothing to save, the host must not be told that a save is coming.
    if (waiting.isEmpty())
        return;
    m_host.markingAll();
    store(waiting, true);
}

void EventCheckIn::confirmCheckIn(const Ref<EntrantVO>& entrant)
{
    // The row is revealed before the test, so the user sees whom a refusal is about.
    m_host.reveal(entrant);
    if (!permit(checkInAllowed(*entrant)))
        return;
    m_screen.confirm("Confirmation", "Confirm CheckIn for Entrant " + entrant->entrantName(), [this, entrant] {
        // The event may have been locked or given rounds since the question was put.
        if (permit(checkInAllowed(*entrant)))
            store({entrant}, true);
    });
}

void EventCheckIn::confirmAdd(const Ref<MeetEventVO>& event, const Ref<MeetCompetitorVO>& entry)
{
    m_screen.confirm("Warning", "Confirm to ADD " + entry->competitorName() + " to this Event", [this, event, entry] {
        // A tag that is read twice asks twice, and must not enter its owner twice.
        if (entry->isExcluded(event) || !permit(eventCheckInAllowed()))
            return;
        // The flag and the member are set before the request, so the entrant goes out complete.
        const auto entrant = EntrantVO::create(event, entry->club);
        entrant->checkedIn = true;
        entrant->addMember(entry);
        m_screen.request(m_host.addAction, entrant);
        m_host.changed({entrant});
    });
}

void EventCheckIn::store(const Entrants& entrants, bool checkedIn)
{
    // All the records change before the host is told and the request leaves, so both see the new
    // state.
    for (const auto& entrant : entrants)
        entrant->checkedIn = checkedIn;
    m_host.changed(entrants);
    m_screen.request(AppEvent::CHECK_IN_ENTRANT, entrants);
}

} // namespace tarvello
