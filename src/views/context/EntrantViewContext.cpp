#include "views/context/EntrantViewContext.h"

namespace tarvello {

QString EntrantViewContext::title() const
{
    if (isPicker())
        return "Select Entrants";
    return listOwner() ? listOwner()->description() + " - Entrants" : u"Entrants"_s;
}

void EntrantViewContext::updateViewData()
{
    const auto entrant = record();
    teamName = valueOf(entrant, &EntrantVO::teamName);
    ranking = valueOf(entrant, &EntrantVO::ranking);
    checkedIn = valueOf(entrant, &EntrantVO::checkedIn);
    m_club = valueOf(entrant, &EntrantVO::club);
}

} // namespace tarvello
