#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Text.h"

#include <QStringList>

#include <map>

namespace tarvello {

/// What a column of an import file can stand for, in the order the user is offered them.
enum class ImportField {
    EventCategory,
    EventGender,
    EventName,
    EventNumber,
    EventType,
    EventTypeResult,
    EventFormat,
    EventPreferredStarters,
    EventMaxStarters,
    EventToAdvance,
    EventNumRounds,
    CompetitorLastName,
    CompetitorFirstName,
    CompetitorGender,
    CompetitorDOB,
    CompetitorBibNumber,
    CompetitorChipID,
    CompetitorCategory,
    EntrantTeamName,
    EntrantRanking,
    EntrantDraw,
    ClubName
};

/// A field under the names that the user reads and that a column is mapped by.
struct ImportTarget
{
    ImportField field;
    QString entityName;
    QString fieldName;
    bool makesRecord = false; ///< A text in it finds or creates a record; the other fields only describe one.
};

/// One column of the file. Its entity and field names are "" until the user maps it.
struct ImportColumn
{
    QString columnName;
    QString displayName;
    QString entityName;
    QString fieldName;
};

using ImportColumns = QList<Ref<ImportColumn>>;

/// The cells of one line, by column position. It may have more or fewer than the first line.
using ImportRow = QStringList;

/// Says which column supplies each field.
class ImportMap
{
public:
    static const QList<ImportTarget>& targets();

    /// "Col" and the position in base 36: Col0 to Col9, Cola to Colz, Col10.
    static QString columnKey(int position);

    /// Of two columns mapped to one field, the later wins.
    explicit ImportMap(const ImportColumns& columns = {});

    /// Missing when the field is not mapped or the row is too short, which is not the same as an empty cell.
    OptionalText cell(const ImportRow& row, ImportField field) const;

    /// Whether a field that makes a record is mapped: without one, no line can give a record.
    bool makesRecords() const;

private:
    std::map<ImportField, int> m_positions;
};

} // namespace tarvello
