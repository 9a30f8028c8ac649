#pragma once

#include "meetmodel/model/context/ImportContextProxy.h"
#include "meetmodel/model/vo/EntrantVO.h"
#include "model/transaction/DAOTransaction.h"

namespace tarvello {

class Facade;

/// Finds or creates the club, event, competitor, entry and entrant that each row of an import names, and saves the new
/// ones in one transaction. A record that is found stays as it is.
///
/// A file names the same clubs, events and competitors on many rows, so it remembers what each key led to, by the key
/// that its proxy finds it by, and asks the proxy only for a key that is new. Entrants are looked up every time.
class MeetImporter
{
public:
    /// The separator is the file's, which tells how its numbers are written.
    MeetImporter(Facade& facade, Ref<MeetVO> meet, ImportMap map, QChar separator, Txn txn);

    void load(const ImportRow& row);

    /// What it has created so far.
    ImportContextProxy::Added added() const;

    /// Whether a row so far has named a club, an event or a competitor, found or created.
    bool namedAny() const { return m_namedAny; }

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

    /// A cell that holds a number, with a point for its decimal comma where the file writes one.
    OptionalText numberCell(ImportField field) const;

    /// Without its fraction; 0 for a cell that is missing or holds no number.
    int number(ImportField field) const { return AmfValue(numberCell(field)).toInt(); }

    /// Notes what `list` gains while the answer lives.
    [[nodiscard]] auto watch(const ValueObjectCollection& list);

    template <class VO>
    using Cache = QHash<QString, Ref<VO>>;

    /// What `key` led to before, or else what `findOrCreate` answers, which is then kept when it is a record.
    template <class VO, class FindOrCreate>
    static Ref<VO> remembered(Cache<VO>& cache, const QString& key, FindOrCreate findOrCreate);

    Facade& m_facade;
    Ref<MeetVO> m_meet;
    Ref<TarvelloListVO> m_root;
    ImportMap m_map;
    QChar m_separator;
    Txn m_txn;
    ImportRow m_row;
    bool m_namedAny = false;
    QList<Ref<BaseVO>> m_created;
    Cache<ClubVO> m_clubs;
    Cache<MeetEventVO> m_events;
    Cache<CompetitorVO> m_competitors;
    Cache<MeetCompetitorVO> m_entries;
};

} // namespace tarvello
