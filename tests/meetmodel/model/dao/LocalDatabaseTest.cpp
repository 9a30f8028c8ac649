/*
 * Opens real SQLite files through both local sources and checks how old files are upgraded, in
 * which form values are stored, that failed writes are undone, and how encryption and opening
 * errors are told. runSql() reads or changes the same file over a connection of its own, so a test
 * can prepare a state or see a result without the source's help. Every test runs once for each
 * source name.
 */
#include "meetmodel/model/dao/DataSources.h"
#include "platform/base/Folders.h"
#include "platform/sql/SqlConnection.h"
#include "support/MeetBuilder.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>

namespace tarvello {
namespace {

using namespace TarvelloModelConstants;

// Must name the file that makeSource() opens, or runSql() would look at another one.
QString databasePath()
{
    return Folders::storage() + "/test.db";
}

/// Runs statements on the file, behind the back of any source, and answers the rows of the last.
QList<QVariantList> runSql(const QStringList& statements)
{
    SqlConnection database;
    database.open(databasePath());
    SqlResult result;
    for (const QString& statement : statements)
        result = database.execute(statement);
    return result.rows;
}

// Gives one line for each column, such as "CLUB.CLUB_NAME VARCHAR(50)". Tables are sorted by name,
// but columns keep their order in the table, so comparing two files also compares that order.
// SQLite puts an added column at the end.
QStringList columnsOfEveryTable()
{
    QStringList columns;
    for (const auto& table : runSql({"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"})) {
        const QString name = table.first().toString();
        // In a row of table_info, item 1 is the column's name and item 2 its declared type.
        for (const auto& column : runSql({"PRAGMA table_info(" + name + ')'}))
            columns.append(name + '.' + column[1].toString() + ' ' + column[2].toString());
    }
    return columns;
}

/// The tables that have since gained columns, as the first release made them, each with a row.
const QStringList OLD_FILE{
    "CREATE TABLE CLUB (CLUB_UID VARCHAR(50) PRIMARY KEY, CLUB_NAME VARCHAR(50), DELETED BOOLEAN, "
    "LAST_UPDATED INTEGER)",
    "CREATE TABLE MEETCOMPETITOR (MEET_COMPETITOR_UID VARCHAR(50) PRIMARY KEY, MEET_UID VARCHAR(50), "
    "COMPETITOR_UID VARCHAR(50), CLUB_UID VARCHAR(50), CHECKED_IN BOOLEAN, CATEGORY VARCHAR(50), "
    "BIB_NUMBER VARCHAR(20) NULL, DELETED BOOLEAN, LAST_UPDATED INTEGER)",
    "CREATE TABLE ENTRANT (ENTRANT_UID VARCHAR(50) PRIMARY KEY, MEET_EVENT_UID VARCHAR(50), CLUB_UID VARCHAR(50), "
    "CHECKED_IN BOOLEAN, RANKING INTEGER, TEAM_NAME VARCHAR(50), SCORE INTEGER, DELETED BOOLEAN, LAST_UPDATED INTEGER)",
    "CREATE TABLE RACE (RACE_UID VARCHAR(50) PRIMARY KEY, ROUND_UID VARCHAR(50), RACE_SEQ INTEGER, "
    "RACE_NAME VARCHAR(50), QUALIFY_COUNT INTEGER, STATUS VARCHAR(20), START_TIME INTEGER, COMPLETED_TIME INTEGER, "
    "COMPLETED BOOLEAN, DELETED BOOLEAN, LAST_UPDATED INTEGER)",
    "CREATE TABLE RESULT (RESULT_UID VARCHAR(50) PRIMARY KEY, ROUND_UID VARCHAR(50), RACE_UID VARCHAR(50), "
    "ENTRANT_UID VARCHAR(50), START_POSITION INTEGER, FINISH_POSITION INTEGER, RANKING INTEGER, DRAW REAL, "
    "DELETED BOOLEAN, LAST_UPDATED INTEGER)",
    "CREATE TABLE RESULTCOMPETITOR (RESULT_UID VARCHAR(50), COMPETITOR_UID VARCHAR(50))",
    "INSERT INTO CLUB VALUES ('club', 'Bayside', 0, 1000)",
    "INSERT INTO RACE (RACE_UID, ROUND_UID) VALUES ('race', 'round')",
    "INSERT INTO RESULT VALUES ('result', 'round', NULL, 'entrant', 2, 888, NULL, 0.73, 0, 1000)",
};

class LocalDatabase : public testing::TestWithParam<QString>
{
protected:
    Ref<SQLiteDataSource> makeSource(bool encrypt = false, const QString& password = {}) const
    {
        // Both sources use the same file name; the third argument is true for LocalSyncDB alone.
        return makeLocalDataSource(GetParam(), "test.db", GetParam() == "LocalSyncDB", encrypt, password);
    }

    template <class TO>
    static Ref<TO> onlyRow(TestStore& store, const QString& dao, const Ref<BaseVO>& owner)
    {
        // The owner decides which rows are read, for example the round whose races are wanted. The
        // raw row is then turned into the record type that the caller names.
        const AmfValue rows = store.answerTo([&] { store.dao(dao).selectAll(owner); }).result;
        EXPECT_EQ(rows.list().size(), 1U);
        return required(as<TO>(store.dao(dao).toTO(rows.list().at(0))), "The record");
    }
};

TEST_P(LocalDatabase, AnOldFileGainsTheColumnsOfANewOneAndKeepsItsRows)
{
    // A file made from nothing supplies the columns to compare with. It is removed afterwards so
    // that the old tables can be set up under the same name.
    ASSERT_FALSE(openAndWait(*makeSource()));
    const QStringList newColumns = columnsOfEveryTable();
    ASSERT_TRUE(QFile::remove(databasePath()));
    runSql(OLD_FILE);

    TestStore store(GetParam());

    EXPECT_EQ(columnsOfEveryTable(), newColumns);
    // The old file has no such round. The record serves only to carry the key "round", which the
    // race and the result rows refer to.
    const auto round = RoundVO::create(nullptr, "round");
    const auto club = onlyRow<ClubTO>(store, CLUB_DAO, store.root());
    // The old CLUB table has neither an image nor an affiliation, so "" and true are what a row
    // gets for columns it never had.
    EXPECT_EQ(std::tie(club->clubName, club->imageName, club->affiliated), std::tuple("Bayside", "", true));
    const auto race = onlyRow<RaceTO>(store, RACE_DAO, round);
    // The row was inserted with its two keys alone. Its empty status reads as PENDING and its
    // empty start time as no value, while the missing start position becomes 1.
    EXPECT_EQ(std::tie(race->startPos, race->status, race->startTime),
              std::tuple(1, RaceStatusEnum::PENDING, std::optional<Instant>()));
    const auto result = onlyRow<ResultTO>(store, RESULT_DAO, round);
    EXPECT_EQ(std::tie(result->finishPosition, result->draw, result->teamPoints), std::tuple(888, 0.73, 0.0));
    EXPECT_TRUE(result->members.isEmpty() && !result->race_uid);
}

TEST_P(LocalDatabase, StoresValuesInTheFormsThatOlderFilesHold)
{
    TestStore store(GetParam());
    MeetBuilder builder(store.root());
    const auto entry = builder.entry("Smith");
    entry->raceNumber = 12;
    entry->setReceipt("R-1");
    const auto race = builder.race(1);
    race->round()->qualifyingEntrants = 1;

    store.save({builder.meet, entry, builder.entrant(builder.event(), {entry}), race});

    // The four tables are joined without a condition, which gives a single row because each holds
    // one record.
    const auto row =
        runSql({"SELECT BIB_NUMBER, RECEIPT, MEETCOMPETITOR.CLUB_UID, ENTRANT.CLUB_UID, ENTRANT.CHECKED_IN, "
                "CLOSE_DATE, MEET.LAST_UPDATED % 1000, QUALIFY_COUNT FROM MEETCOMPETITOR, ENTRANT, MEET, RACE"});
    // The race number 12 is stored as text. A missing club is NULL for an entry but an empty
    // string for an entrant, the time of the last update is a multiple of 1000, and QUALIFY_COUNT
    // stays 0 although the round qualifies one.
    EXPECT_TRUE(row == (QList<QVariantList>{{"12", "R-1", {}, "", 1, {}, 0, 0}}));
}

TEST_P(LocalDatabase, AWriteOfSeveralStatementsIsUndoneWhenOneFails)
{
    TestStore store(GetParam());
    MeetBuilder builder(store.root());
    const auto team = builder.entrant(builder.event(), {builder.entry("Smith")});
    store.save({team});
    // Saving an entrant also writes its members to this table. The trigger makes that insert fail,
    // so the new team name must be undone and the old member must still be there.
    runSql({"CREATE TRIGGER FULL BEFORE INSERT ON ENTRANTCOMPETITOR BEGIN SELECT RAISE(ABORT, 'No room'); END"});

    team->teamName = "Sharks";
    EXPECT_EQ(errorOf([&] { store.save({team}); }), "No room");

    const auto row = onlyRow<EntrantTO>(store, ENTRANT_DAO, team->meetEvent());
    EXPECT_EQ(row->teamName, "");
    EXPECT_EQ(row->members.size(), 1);
}

TEST_P(LocalDatabase, RecreatingEmptiesTheFileOrLeavesItAsItWas)
{
    TestStore store(GetParam());
    // Listening starts once the store is in use, so the one "databaseopen" expected below comes
    // from recreating.
    store.log.listenTo(*store.source);
    const auto clubCount = [] { return runSql({"SELECT * FROM CLUB"}).size(); };

    store.save({ClubVO::create(store.root())});
    store.source->recreateDB();
    EXPECT_THAT(store.log.takeUpTo("databaseopen"), ElementsAre("databaseopen"));
    EXPECT_EQ(clubCount(), 0);
    // A select that finds no rows answers null, not an empty list.
    EXPECT_TRUE(store.answerTo([&] { store.dao(CLUB_DAO).selectAll(store.root()); }).result.isNull());

    store.save({ClubVO::create(store.root())});
    // The missing table makes the recreation fail partway. The club saved just before must
    // survive, so whatever was already done is undone.
    runSql({"DROP TABLE RESULT"});
    store.source->recreateDB();
    EXPECT_THAT(store.log.takeUpTo("databaseerror"), ElementsAre("databaseerror"));
    EXPECT_EQ(store.log.lastError->message, "no such table: RESULT");
    EXPECT_EQ(clubCount(), 1);
}

TEST_P(LocalDatabase, AnEncryptedFileOpensWithItsPasswordAlone)
{
    ASSERT_FALSE(openAndWait(*makeSource(true, "open sesame")));

    EXPECT_TRUE(errorOf(columnsOfEveryTable));
    // A wrong password and none at all give the same code, so the two cannot be told apart by it.
    EXPECT_EQ(openAndWait(*makeSource(true, "guess")).value().code, "26");
    EXPECT_EQ(openAndWait(*makeSource()).value().code, "26");
    EXPECT_FALSE(openAndWait(*makeSource(true, "open sesame")));
}

TEST_P(LocalDatabase, SaysWhyItCannotOpen)
{
    // A folder at the file's path keeps SQLite from opening it. It is removed again so that the
    // next source can create its file there.
    QDir().mkpath(databasePath());
    EXPECT_EQ(openAndWait(*makeSource()).value().message, "unable to open database file");
    QDir().rmdir(databasePath());

    const auto source = makeSource();
    // Added before the source is opened, because the updates are applied during the opening. The
    // message of the failed statement is passed on unchanged.
    source->schemaUpdates.columns.append({"NOWHERE", "EXTRA", "INTEGER"});
    EXPECT_EQ(openAndWait(*source).value().message, "no such table: NOWHERE");

    Folders::setPackaged(Folders::documents());
    const auto error = openAndWait(*makeSource());
    // The folder is a setting shared by the whole program. It is put back before the check, since
    // value() throws if there was no error and later tests would then keep the wrong folder.
    Folders::setPackaged({});
    EXPECT_TRUE(error.value().message.contains("createtables.xml"));
}

INSTANTIATE_TEST_SUITE_P(Sources, LocalDatabase, testing::Values("LocalSyncDB", "Local"),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
} // namespace tarvello
