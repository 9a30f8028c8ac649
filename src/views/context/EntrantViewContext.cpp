/*
 * Titles the entrants screen and copies the selected entrant's values into the context, from where
 * meetcompetitor() can still answer once the entrant is destroyed.
 */
#include "views/context/EntrantViewContext.h"

namespace tarvello {

QString EntrantViewContext::title() const
{
    if (isPicker())
        return "Select Entrants";
    return listOwner() ? listOwner()->description() + " - Entrants" : u"Entrants"_s;
}

Ref<MeetCompetitorVO> EntrantViewContext::meetcompetitor() const
{
    const auto entrant = record();
    return entrant && !entrant->isDestroyed() ? entrant->meetcompetitor() : m_meetcompetitor;
}

void EntrantViewContext::updateViewData()
{
    const auto entrant = record();
    teamName = valueOf(entrant, &EntrantVO::teamName);
    ranking = valueOf(entrant, &EntrantVO::ranking);
    checkedIn = valueOf(entrant, &EntrantVO::checkedIn);
    // Replaces a club that was picked but not saved, so club() goes back to the entrant's own.
    m_club = valueOf(entrant, &EntrantVO::club);
    m_meetcompetitor = valueOf(entrant, &EntrantVO::meetcompetitor);
}

} // namespace tarvello
