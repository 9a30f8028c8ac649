#pragma once

#include <QList>
#include <QString>

namespace tarvello {

/// What a database file gains when it is opened, unless it has it already. The names go into statements as they are.
struct SchemaUpdates
{
    struct Column
    {
        QString table;
        QString name;
        QString definition;
    };

    struct Index
    {
        QString table;
        QString column;
    };

    QList<Column> columns;
    QList<Index> indexes;
};

} // namespace tarvello
