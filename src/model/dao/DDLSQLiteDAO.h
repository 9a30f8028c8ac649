#pragma once

#include "platform/base/Text.h"
#include "platform/events/EventDispatcher.h"

namespace tarvello {

class SQLiteDataSource;

/// Applies a source's schema updates on its default connection, all or none, and reports "daobatch" or "daoerror".
class DDLSQLiteDAO : public QObject, public EventDispatcher
{
public:
    static constexpr auto NAME = "DDLSQLiteDAO"_L1;

    explicit DDLSQLiteDAO(SQLiteDataSource& dataSource);

    void applySchemaUpdates();

private:
    SQLiteDataSource& m_dataSource;
};

} // namespace tarvello
