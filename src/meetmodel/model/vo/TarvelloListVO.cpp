/*
 * Holds the four top-level lists of a data source and controls when they are fetched again.
 * refresh() only moves the tick that refreshDate() reports, reset() sets the lists back to
 * unloaded but keeps their records, and clear() destroys the records and then resets. Both reset()
 * and clear() go through topLevelLists(), so a new top-level list must be added there to be
 * covered.
 */
#include "meetmodel/model/vo/TarvelloListVO.h"

#include "meetmodel/model/vo/AlleyTypeVO.h"
#include "meetmodel/model/vo/ClubVO.h"
#include "meetmodel/model/vo/CompetitorVO.h"
#include "meetmodel/model/vo/MeetVO.h"
#include "platform/base/Trace.h"

namespace tarvello {

Ref<TarvelloListVO> TarvelloListVO::create(IDataSource& dataSource)
{
    return std::make_shared<TarvelloListVO>(NAME, dataSource);
}

void TarvelloListVO::refresh()
{
    // A tick, not the wall clock: a clock set back would leave every list loaded since looking fresh.
    m_refreshDate = Clock::tick();
    trace(NAME, "refresh", QString::number(toMillis(Clock::now())));
}

Ref<BaseTO> TarvelloListVO::getTO() const
{
    // Carries the account and how far each list is synchronised, but none of the records.
    auto to = newTO<TO>();
    to->accountUID = accountUID();
    to->alleyTypesSyncDate = m_alleyTypes.syncDate;
    to->clubsSyncDate = m_clubs.syncDate;
    to->meetsSyncDate = m_meets.syncDate;
    to->competitorsSyncDate = m_competitors.syncDate;
    return to;
}

void TarvelloListVO::reset()
{
    trace(NAME, "reset", source());
    ListVO::reset();
    outdateFetches();
    for (auto* list : topLevelLists()) {
        // The date and the loaded flag go back together, so a list does not pass for loaded with
        // no date behind it.
        list->syncDate = EPOCH;
        list->setLoaded(false);
    }
}

void TarvelloListVO::clear()
{
    trace(NAME, "clear", source());
    // Follows the order of topLevelLists(), so meets go while the competitors and clubs that their
    // entries refer to still exist.
    for (auto* list : topLevelLists())
        list->destroyAll();
    reset();
}

void TarvelloListVO::addAlleyType(const Ref<AlleyTypeVO>& alleyType)
{
    addChild(m_alleyTypes, alleyType);
}

void TarvelloListVO::addClub(const Ref<ClubVO>& club)
{
    addChild(m_clubs, club);
}

void TarvelloListVO::addCompetitor(const Ref<CompetitorVO>& competitor)
{
    addChild(m_competitors, competitor);
}

void TarvelloListVO::addMeet(const Ref<MeetVO>& meet)
{
    addChild(m_meets, meet);
}

void TarvelloListVO::removeAlleyType(const Ref<AlleyTypeVO>& alleyType)
{
    removeChild(m_alleyTypes, alleyType);
}

void TarvelloListVO::removeClub(const Ref<ClubVO>& club)
{
    removeChild(m_clubs, club);
}

void TarvelloListVO::removeCompetitor(const Ref<CompetitorVO>& competitor)
{
    removeChild(m_competitors, competitor);
}

void TarvelloListVO::removeMeet(const Ref<MeetVO>& meet)
{
    removeChild(m_meets, meet);
}

} // namespace tarvello
