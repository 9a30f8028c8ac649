#pragma once

#include <QStringList>
#include <QVariant>

namespace tarvello {

/// The floor of an import: every row of a local database, inserted again into an empty copy of its tables and indexes
/// by bare SQLite, with one prepared statement a table and one transaction. The bench gives it the database of a
/// source that holds nothing but the imported meet, so these are the inserts that the import made.
class BareInserts
{
public:
    /// Reads the rows of `database`, which must not be encrypted.
    explicit BareInserts(const QString& database);

    /// Inserts them all into a new file at `scratch`, and answers how long that took up to the commit.
    double millisInto(const QString& scratch) const;

    qsizetype rowCount() const;

private:
    struct Table
    {
        QString name;
        int columns = 0;
        QList<QList<QVariant>> rows;
    };

    QStringList m_schema;
    QList<Table> m_tables;
};

} // namespace tarvello
