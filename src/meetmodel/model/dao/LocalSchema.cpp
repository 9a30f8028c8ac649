/*
 * Lists the columns and indexes that a local database file needs for the layouts to work on it. It
 * only fills in a description and returns it; no statement is run here.
 */
#include "meetmodel/model/dao/LocalSchema.h"

namespace tarvello {

SchemaUpdates localSchemaUpdates()
{
    SchemaUpdates updates;
    // Each entry is a table, a column and its type, with no default, so rows already in the table
    // hold null there. A stored field added to a layout needs an entry here too, or older files
    // will lack its column.
    updates.columns = {
        {"CLUB", "IMAGE_NAME", "VARCHAR(50)"},
        {"CLUB", "AFFILIATED", "BOOLEAN"},
        {"MEETCOMPETITOR", "CHIP_ID", "VARCHAR(50)"},
        {"MEETCOMPETITOR", "FEE_WAIVED", "BOOLEAN"},
        {"MEETCOMPETITOR", "RECEIPT", "VARCHAR(50)"},
        {"ENTRANT", "DRAW", "INTEGER"},
        {"RACE", "START_POS", "INTEGER"},
        {"RESULT", "CHECKED_IN", "BOOLEAN"},
        {"RESULT", "DEAD_HEAT", "BOOLEAN"},
        {"RESULT", "PLACING", "INTEGER"},
        {"RESULT", "TEAM_POINTS", "REAL"},
        {"RESULTCOMPETITOR", "MEET_COMPETITOR_UID", "VARCHAR(50)"},
        {"RESULTCOMPETITOR", "FINISH_POSITION", "INTEGER"},
        {"RESULTCOMPETITOR", "DEAD_HEAT", "BOOLEAN"},
        {"RESULTCOMPETITOR", "PLACING", "INTEGER"},
        {"RESULTCOMPETITOR", "GROUP_IND", "INTEGER"},
    };

    // Without these, saving one record's members or opening one event reads a whole table.
    updates.indexes = {
        {"ENTRANTCOMPETITOR", "ENTRANT_UID"},
        {"RESULTCOMPETITOR", "RESULT_UID"},
        {"ENTRANT", "MEET_EVENT_UID"},
        {"RESULT", "ROUND_UID"},
    };
    return updates;
}

} // namespace tarvello
