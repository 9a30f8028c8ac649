/*
 * Checks SqlConnection and SqlQueue against a real database file in the storage folder. Each
 * connection comes from openNotes(), which opens that one path and makes sure the NOTE table
 * exists, so a later connection sees what an earlier one committed. The connection tests use it to
 * check bound values, rollback and encryption by reopening the file. The queue tests post
 * statements on three connections to the same file and collect the outcomes in a shared list, once
 * for each queue mode.
 */
#include "platform/base/Folders.h"
#include "platform/sql/SqlKey.h"
#include "platform/sql/SqlQueue.h"
#include "support/Testing.h"

#include <QFile>

namespace tarvello {
namespace {

QString databasePath()
{
    return Folders::storage() + "/test.db";
}

// Can be called again on the same file: the table is created only if it is absent, so earlier rows
// stay. TEXT is unique so that a test can make an insert fail by repeating a note.
Ref<SqlConnection> openNotes(const QByteArray& key = {})
{
    auto database = std::make_shared<SqlConnection>();
    database->open(databasePath(), key);
    database->execute("CREATE TABLE IF NOT EXISTS NOTE (TEXT UNIQUE)");
    return database;
}

// Ordering by rowid gives the notes in the order they were inserted, which the queue test relies
// on to see which statement ran first.
QStringList notesOf(SqlConnection& database)
{
    QStringList notes;
    for (const auto& row : database.execute("SELECT TEXT FROM NOTE ORDER BY rowid").rows)
        notes.append(row.first().toString());
    return notes;
}

TEST(SqlConnection, ReadsBackWhatWasBound)
{
    // Each value is one that careless binding would change: nothing at all, a null string, a quote
    // with SQL after it, a zero character in mid-text, a number beyond 32 bits and a fraction. The
    // _s literal takes its length from the compiler, so the text goes on after the zero character.
    const QVariantList values{{}, QString(), u"O'Neil; DROP TABLE NOTE; \0 Zoë"_s, qint64(1'700'000'000'123), 0.73};

    const SqlResult result = openNotes()->execute("SELECT ? AS A, ?, ?, ?, ?", values);

    EXPECT_EQ(result.columns.first(), "A");
    EXPECT_TRUE(result.rows == QList<QVariantList>{values});
}

TEST(SqlConnection, KeepsAllOfAnAtomicStepOrNoneAndStaysUsable)
{
    const auto database = openNotes();
    const auto insertBoth = [&](const QString& first, const QString& second) {
        database->atomically([&] {
            database->execute("INSERT INTO NOTE VALUES (?)", {first});
            database->execute("INSERT INTO NOTE VALUES (?)", {second});
        });
    };

    // The second "a" breaks the UNIQUE rule after the first was inserted. The step has to take the
    // first one back too, or "a" would appear in the final list.
    EXPECT_EQ(errorOf([&] { insertBoth("a", "a"); }), "UNIQUE constraint failed: NOTE.TEXT");
    insertBoth("b", "c");

    // A fresh connection sees only what was committed, so this also shows that the step with "b"
    // and "c" really ended.
    EXPECT_THAT(notesOf(*openNotes()), ElementsAre("b", "c"));
}

TEST(SqlConnection, AnEncryptedFileShowsNothingAndOpensWithItsPasswordAlone)
{
    // The connection is a temporary that goes at the end of this statement, before the file's
    // bytes are read below.
    openNotes(deriveSqlKey(databasePath(), "open sesame"))->execute("INSERT INTO NOTE VALUES ('a secret')");

    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A plain SQLite file begins with "SQLite format 3" and holds its table names and texts
    // readably, so each of these three would be found in one.
    EXPECT_FALSE(bytes.contains("a secret") || bytes.contains("SQLite") || bytes.contains("NOTE"));

    EXPECT_TRUE(errorOf([] { openNotes(); }));
    EXPECT_TRUE(errorOf([] { openNotes(deriveSqlKey(databasePath(), "guess")); }));
    EXPECT_THAT(notesOf(*openNotes(deriveSqlKey(databasePath(), "open sesame"))), ElementsAre("a secret"));
}

class SqlQueueTest : public testing::TestWithParam<SqlQueue::Mode>
{
protected:
    // The first function runs the statement on the connection; the second records its text, or
    // "failed" if the outcome holds an error. The second writes to this fixture, so it must not
    // run once the fixture is gone.
    void post(const Ref<SqlConnection>& connection, const QString& text)
    {
        queue->post(
            connection, [text](SqlConnection& database) { return database.execute(text); },
            [this, text](const SqlQueue::Outcome& outcome) { reports.append(outcome.error ? "failed" : text); });
    }

    void insert(const Ref<SqlConnection>& connection, const char* note)
    {
        post(connection, u"INSERT INTO NOTE VALUES ('%1')"_s.arg(note));
    }

    Ref<SqlConnection> first = openNotes();
    Ref<SqlConnection> second = openNotes();
    Ref<SqlConnection> plain = openNotes();
    QStringList reports;
    // Declared last, so it is destroyed first, while the connections and the reports that its
    // functions use still exist.
    std::unique_ptr<SqlQueue> queue = std::make_unique<SqlQueue>(GetParam());
};

// The notes are numbered by the order in which they must be stored, not posted. While first is in
// its transaction everything else waits, so "1" is stored before "2" although it was posted much
// later. Then second begins, and "4" waits until "3" is committed.
TEST_P(SqlQueueTest, OtherConnectionsWaitForATransactionAndKeepTheirOrder)
{
    post(first, "BEGIN IMMEDIATE");
    insert(plain, "2");
    post(second, "BEGIN IMMEDIATE");
    insert(plain, "4");
    insert(second, "3");
    post(second, "COMMIT");
    insert(plain, "5");
    insert(first, "1");
    post(first, "COMMIT");
    // Posting reports nothing by itself, in the synchronous mode either; the nine reports come
    // once events are processed.
    EXPECT_THAT(reports, IsEmpty());

    ASSERT_TRUE(waitUntil([&] { return reports.size() == 9; }));
    EXPECT_FALSE(reports.contains("failed"));
    EXPECT_THAT(notesOf(*openNotes()), ElementsAre("1", "2", "3", "4", "5"));
}

TEST_P(SqlQueueTest, AtItsEndUndoesAnOpenTransactionAndRunsWhatWaited)
{
    post(first, "BEGIN IMMEDIATE");
    insert(first, "undone");
    insert(plain, "kept");

    // Destroying the queue leaves first's transaction without a COMMIT. It has to be rolled back,
    // or plain's waiting insert could not write to the file.
    queue.reset();
    // Gives a late report the chance to arrive, so that the check for none means something.
    settle();

    EXPECT_THAT(reports, IsEmpty());
    EXPECT_THAT(notesOf(*openNotes()), ElementsAre("kept"));
}

INSTANTIATE_TEST_SUITE_P(Modes, SqlQueueTest, testing::Values(SqlQueue::Synchronous, SqlQueue::Asynchronous));

} // namespace
} // namespace tarvello
