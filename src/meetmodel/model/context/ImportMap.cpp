/*
 * Turns the user's mapping of file columns into a lookup from field to cell position. The
 * constructor matches each column's entity and field names against the fixed list of targets and
 * reads the position back out of the column's key. After that, cell picks a field's text out of a
 * row, and makesRecords tells whether any line can give a record at all. Positions are settled
 * once, at construction, so a mapping changed later needs a new map.
 */
#include "meetmodel/model/context/ImportMap.h"

namespace tarvello {
namespace {

// columnKey writes this prefix and base and the constructor reads them back, so both must change
// together.
constexpr auto KEY_PREFIX = "Col"_L1;
constexpr int KEY_BASE = 36;

} // namespace

const QList<ImportTarget>& ImportMap::targets()
{
    using enum ImportField;
    // Built once, so the reference handed out stays valid.
    static const QList<ImportTarget> targets{
        {EventCategory, "Event", "Category"},
        {EventGender, "Event", "Gender"},
        {EventName, "Event", "Name", true},
        {EventNumber, "Event", "EventNumber"},
        {EventType, "Event", "Type"},
        {EventTypeResult, "Event", "TypeResult"},
        {EventFormat, "Event", "Format"},
        {EventPreferredStarters, "Event", "PreferredStarters"},
        {EventMaxStarters, "Event", "MaxStarters"},
        {EventToAdvance, "Event", "ToAdvance"},
        {EventNumRounds, "Event", "NumRounds"},
        {CompetitorLastName, "Competitor", "LastName", true},
        {CompetitorFirstName, "Competitor", "FirstName", true},
        {CompetitorGender, "Competitor", "Gender"},
        {CompetitorDOB, "Competitor", "DOB"},
        {CompetitorBibNumber, "Competitor", "BibNumber"},
        {CompetitorChipID, "Competitor", "ChipID"},
        {CompetitorCategory, "Competitor", "Category"},
        {EntrantTeamName, "Entrant", "TeamName"},
        {EntrantRanking, "Entrant", "Ranking"},
        {EntrantDraw, "Entrant", "Draw"},
        {ClubName, "Club", "Name", true},
    };
    return targets;
}

QString ImportMap::columnKey(int position)
{
    // Position 10 gives "Cola", 35 gives "Colz" and 36 gives "Col10".
    return KEY_PREFIX + QString::number(position, KEY_BASE);
}

ImportMap::ImportMap(const ImportColumns& columns)
{
    for (const auto& column : columns) {
        for (const ImportTarget& target : targets()) {
            // Both names must match, as "Name", "Gender" and "Category" occur under several
            // entities. An unmapped column has empty names and so matches no target. The key must
            // come from columnKey: "Col10" loses its three-letter prefix and "10" reads as 36 in
            // base 36, while a text that is no number reads as 0, the first column.
            if (target.entityName == column->entityName && target.fieldName == column->fieldName)
                m_positions[target.field] = column->columnName.mid(KEY_PREFIX.size()).toInt(nullptr, KEY_BASE);
        }
    }
}

OptionalText ImportMap::cell(const ImportRow& row, ImportField field) const
{
    const auto found = m_positions.find(field);
    // Lines may be shorter than the first one: with a field at position 5, a row of 4 cells has
    // none to give.
    if (found == m_positions.end() || found->second >= row.size())
        return std::nullopt;
    return row.at(found->second);
}

bool ImportMap::makesRecords() const
{
    return std::ranges::any_of(targets(), [this](const ImportTarget& target) {
        return target.makesRecord && m_positions.contains(target.field);
    });
}

} // namespace tarvello
