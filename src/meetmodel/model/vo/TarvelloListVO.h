#pragma once

#include "meetmodel/model/to/ListTO.h"
#include "model/vo/Collection.h"
#include "model/vo/ListVO.h"

#include <array>

namespace tarvello {

class AlleyTypeVO;
class ClubVO;
class CompetitorVO;
class MeetVO;

/// The root of a data source's tree: its alley types, clubs, competitors and meets.
class TarvelloListVO : public ListVO
{
public:
    static constexpr auto NAME = "TarvelloList"_L1;
    using TO = ListTO;

    static Ref<TarvelloListVO> create(IDataSource& dataSource);

    Collection<AlleyTypeVO>& alleyTypes() { return m_alleyTypes; }
    Collection<ClubVO>& clubs() { return m_clubs; }
    Collection<CompetitorVO>& competitors() { return m_competitors; }
    Collection<MeetVO>& meets() { return m_meets; }

    Tick refreshDate() const override { return m_refreshDate; }

    /// Makes every loaded list of the tree due to be fetched again.
    void refresh();

    Ref<BaseTO> getTO() const override;

    /// Makes the next fetch of each top-level list a complete one. The records stay listed.
    void reset() override;

    /// Destroys every record of the tree and resets, so that what shows next is only what is fetched from now on.
    void clear();

    void addAlleyType(const Ref<AlleyTypeVO>& alleyType);
    void addClub(const Ref<ClubVO>& club);
    void addCompetitor(const Ref<CompetitorVO>& competitor);
    void addMeet(const Ref<MeetVO>& meet);
    void removeAlleyType(const Ref<AlleyTypeVO>& alleyType);
    void removeClub(const Ref<ClubVO>& club);
    void removeCompetitor(const Ref<CompetitorVO>& competitor);
    void removeMeet(const Ref<MeetVO>& meet);

private:
    using ListVO::ListVO;

    /// Meets first, whose entries refer to the competitors and clubs.
    std::array<ValueObjectCollection*, 4> topLevelLists()
    {
        return {&m_meets, &m_competitors, &m_clubs, &m_alleyTypes};
    }

    Collection<AlleyTypeVO> m_alleyTypes;
    Collection<ClubVO> m_clubs;
    Collection<CompetitorVO> m_competitors;
    Collection<MeetVO> m_meets;
    Tick m_refreshDate = Tick::NEVER;
};

} // namespace tarvello
