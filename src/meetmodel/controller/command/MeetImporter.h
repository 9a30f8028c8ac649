#pragma once

#include "meetmodel/model/context/ImportMap.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class Facade;

/// Finds or creates the club, event, competitor, entry and entrant that each row of an import names, and saves the new
/// ones in one transaction. A record that is found stays as it is.
class MeetImporter
{
public:
    MeetImporter(Facade& facade, Ref<MeetVO> meet, ImportMap map, Txn txn);

    void load(const ImportRow& row);

    /// Destroys a batch of the records and memberships that it created, and answers whether any are left. They would
    /// otherwise be found, and never stored, by the next import.
    bool undoSome();

private:
    Ref<ClubVO> getClub();
    Ref<MeetEventVO> getMeetEvent();
    Ref<CompetitorVO> getCompetitor();
    Ref<MeetCompetitorVO> getMeetCompetitor(const Ref<CompetitorVO>& competitor, const Ref<ClubVO>& club);
    void enter(const Ref<MeetEventVO>& event, const Ref<MeetCompetitorVO>& entry, const Ref<ClubVO>& club);

    OptionalText cell(ImportField field) const { return m_map.cell(m_row, field); }

    /// Without its fraction; 0 for a cell that is missing or holds no number.
    int number(ImportField field) const { return AmfValue(cell(field)).toInt(); }

    /// Notes what `list` gains while the answer lives.
    [[nodiscard]] auto watch(const ValueObjectCollection& list);

    Facade& m_facade;
    Ref<MeetVO> m_meet;
    Ref<TarvelloListVO> m_root;
    ImportMap m_map;
    Txn m_txn;
    ImportRow m_row;
    QList<Ref<BaseVO>> m_created;
};

} // namespace tarvello
