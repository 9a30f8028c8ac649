/*
 * Runs the import of entry files from reading to storing: cutting the text into cells, mapping
 * columns to fields, loading the records and ending in success, cancel or failure. The driver
 * reads a file into a context, which carries rows, column map, mode and outcome between the
 * commands, and a second command then loads the records. Tests step in through `app.onHeard` while
 * notifications pass, and compare the meet in memory with what is stored, since a stopped import
 * must leave neither changed.
 */
#include "platform/base/Folders.h"
#include "platform/events/Callbacks.h"
#include "support/StoredMeetTest.h"

namespace tarvello {
namespace {

using namespace AppNotifications;
using Outcome = ImportContextProxy::Outcome;
using Rows = QList<ImportRow>;

/// The whole literal, the NUL bytes within it included.
template <size_t N>
QByteArray withNuls(const char (&text)[N])
{
    // The size is given because a length found by searching would stop at the first NUL. One is
    // taken off for the NUL that ends the literal.
    return {text, N - 1};
}

class ImportCommandsTest : public StoredMeetTest
{
protected:
    // The source decides where the meet is kept; the logout test below passes another one.
    explicit ImportCommandsTest(const QString& source = "Local")
        : StoredMeetTest(source)
    {
    }

    /// Runs `action` at the first report of progress.
    void atProgress(std::function<void()> action)
    {
        app.onHeard = [action = std::move(action)](const Notification& heard) mutable {
            // The action is emptied before it runs, so reports that arrive during or after it do
            // not start it again. This changes the lambda's own copy, hence `mutable`.
            if (heard.name == MEET_IMPORT_PROGRESS && action)
                std::exchange(action, {})();
        };
    }

    // Tests that read a file through the driver use this path again to choose the same file once
    // more.
    QString filePath() const { return Folders::documents() + "/entries.csv"; }
};

TEST_F(ImportCommandsTest, CutsAFileIntoLinesAndCells)
{
    // The separator is the one found most often in the first line outside quotes, and a tie goes
    // to the comma: "a,b;c;d" is cut at semicolons, "a,b;c" followed by one tab at the comma. A
    // quote opens a cell only as its very first character. Cells are trimmed and a bare "-" is
    // empty, but one with spaces around it stays a dash.
    const std::pair<QByteArray, Rows> cases[] = {
        {"", {}},
        {"a,b", {{"a", "b"}}},
        {"a\r\nb\r\n", {{"a"}, {"b"}}},
        {"a\n\rb,c\rd", {{"a"}, {""}, {"b", "c"}, {"d"}}},
        {"\xEF\xBB\xBFZo\xC3\xAB\n", {{"Zoë"}}},
        {"\"a,b\",-, - ,\t c d ,\n", {{"a,b", "", "-", "c d", ""}}},
        {"\"say \"\"hi\"\"\",\"\"\"\",\"\",\"-\",\"x\"y ,\"a\"\"\"\n", {{"say \"hi\"", "\"", "", "", "xy", "a\""}}},
        {"\"two\r\nlines \",b\r\n\"\n\"\n", {{"two\nlines", "b"}, {""}}},
        {"ab\"c,d\", \"e,f\"\n", {{"ab\"c", "d\"", "\"e", "f\""}}},
        {"a;b\tc;\"d;e\"\n1;2\t3,4;5\n", {{"a", "b\tc", "d;e"}, {"1", "2\t3,4", "5"}}},
        {"a\tb;c\tx\n\"1\t2\"\t3\n", {{"a", "b;c", "x"}, {"1\t2", "3"}}},
        {"\"a;b\",c;d\n", {{"a;b", "c;d"}}},
        {"\"a,b\";c\n", {{"a,b", "c"}}},
        {"a,b;c;d\n1,2;3;4\n", {{"a,b", "c", "d"}, {"1,2", "3", "4"}}},
        {"a,b;c\tx\n", {{"a", "b;c\tx"}}},
        {"k,v\n\"x\ny\" \t,z\n\"p\nq\"\n", {{"k", "v"}, {"x\ny", "z"}, {"p\nq"}}},
        {"a;b\n1,5;2,5\nx;y\n", {{"a", "b"}, {"1,5", "2,5"}, {"x", "y"}}},
    };
    for (const auto& [text, rows] : cases) {
        const auto context = driver.readFile(text);
        EXPECT_EQ(context->loadedData, rows);
        // For an empty file `value(0)` gives an empty row, so no columns are expected.
        EXPECT_EQ(context->importMapList.size(), rows.value(0).size());
        EXPECT_EQ(app.take(MEET_IMPORT_FIELD_LIST).size(), 1);
    }
}

TEST_F(ImportCommandsTest, TheLaterOfTwoColumnsWinsAndAShortRowHasNoCell)
{
    // A line of one cell under titles of many is read only when another line is cut as the titles are.
    const auto context = driver.readFile(QByteArray("x,").repeated(36) + "last\nshort\nx,x\n");
    // The number in a column's name is written in base 36: column 10 is "a" and column 36 is "10".
    const auto columns = context->importMapList;
    EXPECT_EQ(columns[10]->columnName, "Cola");
    EXPECT_EQ(columns[36]->displayName, "Col10");

    for (const auto& column : {columns[0], columns[36]}) {
        column->entityName = "Club";
        column->fieldName = "Name";
    }
    context->buildMap(columns);
    EXPECT_EQ(context->importMap.cell(context->loadedData[0], ImportField::ClubName), "last");
    // The later column is missing from this short row, and the cell of the earlier one is not used
    // in its place.
    EXPECT_EQ(context->importMap.cell(context->loadedData[1], ImportField::ClubName), std::nullopt);
    EXPECT_EQ(context->importMap.cell(context->loadedData[0], ImportField::EventName), std::nullopt);
}

TEST_F(ImportCommandsTest, ReportsProgressBatchByBatch)
{
    driver.readFile(QByteArray("x\n").repeated(250));
    // The first report comes at record 102, since 102 / 250 = 0.408. The next is 101 records on,
    // at 203, and a third would lie past the end.
    EXPECT_EQ(app.waitFor(MEET_IMPORT_PROGRESS).body.value<double>(), 0.408);
    EXPECT_THAT(app.take(MEET_IMPORT_PROGRESS), ElementsAre("Reading Item 203 of 250"));

    // The title row counts as a record, so 99 starters make 100.
    driver.importFile(MeetDriver::eventFile(99));
    EXPECT_THAT(app.take(MEET_IMPORT_PROGRESS), ElementsAre("Loading records 22 of 100", "Loading records 44 of 100",
                                                            "Loading records 66 of 100", "Loading records 88 of 100"));
    EXPECT_EQ(driver.event()->registered(), 99);
}

TEST_F(ImportCommandsTest, AnUnreadableFileIsToldAndLeadsBackToTheChoice)
{
    const auto context = ImportContextProxy::forMeet(app.facade(), driver.meet);
    // Nothing has been written at the first path, and the second is a folder, so neither can be
    // read as a file.
    for (const QString& path : {filePath(), Folders::documents()}) {
        context->mode = "ImportProgressView";
        app.perform(MEET_IMPORT_COMENCE, path, context->proxyName());

        const Notification error = app.waitFor(APP_ERROR);
        EXPECT_TRUE(error.type.startsWith("MeetLoadFileCommand.errorHandler: " + path));
        EXPECT_EQ(error.body.as<ImportContextProxy>(), context);
        EXPECT_EQ(context->mode, "");
        EXPECT_EQ(context->outcome, Outcome::Unreadable);
    }
}

TEST_F(ImportCommandsTest, AFileThatIsNoUtf8TextIsRefusedBeforeItsColumnsAreShown)
{
    const QString noText = "entries.csv is not a text file, so nothing was imported.";
    const QString notUtf8 =
        "entries.csv is not text in UTF-8, so nothing was imported. Save it as CSV UTF-8 and choose "
        "it again.";
    // A NUL byte marks a file as no text, unless it starts with the mark of UTF-16, which gets the
    // advice on saving instead. A character cut off at the end of the file is as wrong as a stray
    // byte. Some literals are joined from two parts because a hex escape would swallow a following
    // "E" as one more digit.
    const std::pair<QByteArray, QString> cases[] = {
        {withNuls("\177ELF\2\1\1\0\0\0\0\0\0\0\0\0\2\0>\0Event.Name\n"), noText},
        {withNuls("Event.Name\nSprint\0\n"), noText},
        {"Event.Name\nZo\xEB\n", notUtf8},
        {"Event.Name\nZo\xC3", notUtf8},
        {QByteArray("\xEF\xBB\xBF") + "Event.Name\n\xFFSprint\n", notUtf8},
        {QByteArray("\xFF\xFE") + withNuls("E\0.\0N\0\n\0"), notUtf8},
    };
    for (const auto& [bytes, told] : cases) {
        const auto context = driver.readFile(bytes);
        EXPECT_THAT(app.takeErrors(), ElementsAre(told)) << bytes.toHex().toStdString();
        EXPECT_THAT(app.take(MEET_IMPORT_FIELD_LIST), IsEmpty());
        EXPECT_EQ(context->outcome, Outcome::Unreadable);
        EXPECT_THAT(context->importMapList, IsEmpty());
        EXPECT_THAT(context->loadedData, IsEmpty());
    }
    // A refused file must change neither the store nor the meet in memory.
    EXPECT_EQ(stored(), driver.describe());
    EXPECT_TRUE(driver.meet->meetEvents().isEmpty());
}

// A quote that a later cell's text closes was typed at the start of a cell; the first such line is named.
TEST_F(ImportCommandsTest, AFileThatTheSeparatorsOrQuotesWouldCutWronglyIsRefused)
{
    const auto quote = [](int line) {
        return u"entries.csv has a quote on line %1 that is never closed, so nothing was imported."_s.arg(line);
    };
    // At least one later line must have as many cells as the titles. "x;1,5;y" gives two cells at
    // the comma where the titles have three, so it does not count, and neither does a blank line.
    const std::pair<QByteArray, QString> cases[] = {
        {"a,b\n\"x\ny\"z,w\n", quote(2)},
        {"a,b\n\"x,1\ny,The \"Flyers\"\n\"z,2\n", quote(2)},
        {"a,b\nc,d\n\"x\ny\" w\n", quote(3)},
        {"a,b\nc\n\nd\n",
         "entries.csv has no other line separated by commas as its first line is, so nothing was imported."},
        {"a;b;c\n1,2\n",
         "entries.csv has no other line separated by semicolons as its first line is, so nothing was imported."},
        {"a,b,c\nx;1,5;y\n\nx;2,5;-\n",
         "entries.csv has no other line separated by commas as its first line is, so nothing was imported."},
    };
    for (const auto& [bytes, told] : cases) {
        const auto context = driver.readFile(bytes);
        EXPECT_THAT(app.takeErrors(), ElementsAre(told)) << bytes.toStdString();
        EXPECT_THAT(app.take(MEET_IMPORT_FIELD_LIST), IsEmpty());
        EXPECT_EQ(context->outcome, Outcome::Unreadable);
    }
}

TEST_F(ImportCommandsTest, ACancelWhileReadingRemovesTheContextAndTheNextFileGetsANewOne)
{
    const auto context = ImportContextProxy::forMeet(app.facade(), driver.meet);
    const QString name = context->proxyName();
    atProgress([&] { context->cancel = true; });
    driver.readFile(QByteArray("x\n").repeated(250));
    EXPECT_THAT(app.take(MEET_IMPORT_FIELD_LIST), IsEmpty());
    EXPECT_EQ(app.facade().retrieveProxy<ImportContextProxy>(name), nullptr);

    // The old name is still used to choose the next file, and a new context must appear under it
    // with all rows.
    app.perform(MEET_IMPORT_COMENCE, filePath(), name);
    EXPECT_EQ(app.facade().retrieveProxy<ImportContextProxy>(name)->loadedData.size(), 250);
}

TEST_F(ImportCommandsTest, FindsOrCreatesWhatEachRowNames)
{
    // The first row to name something decides its values: the second row finds the same event and
    // competitor, so number 5, the other gender, bib 8 and ranking 4 change nothing. An event
    // number of 2.9 is read as 2 and "x" as none. The Relay rows share one team where club and
    // name agree, while the row with "-" for its club makes a second Sharks without one. The last
    // row has no event and gives only a competitor and an entry.
    const QByteArray file = "Event.Name,Event.Gender,Event.Type,Event.EventNumber,Competitor.LastName,"
                            "Competitor.FirstName,Competitor.Gender,Competitor.BibNumber,Competitor.ChipID,Club.Name,"
                            "Entrant.TeamName,Entrant.Ranking\n"
                            "Sprint,W,I,2.9,Smith,Ann,F,7,T1,Bayside,,3\n"
                            "Sprint,W,I,5,Smith,Ann,M,8,T2,Bayside,,4\n"
                            "Sprint,M,I,x,Smith,Ann,F,9,,Hills,-,\n"
                            "\n"
                            "Relay,,R,,Smith,Ann,,,,Bayside,Sharks\n"
                            "Relay,,R,,Jones,,,,,Bayside,Sharks\n"
                            "Relay,,R,,,,,,,-,Sharks\n"
                            ",,,,Lee";
    const auto context = driver.importFile(file);
    EXPECT_EQ(context->outcome, Outcome::Imported);
    EXPECT_EQ(context->added, (ImportContextProxy::Added{.clubs = 2, .competitors = 4, .events = 3, .entries = 4}));

    const QStringList lines = stored();
    EXPECT_THAT(lines.filter("club "), ElementsAre("club Bayside", "club Hills"));
    EXPECT_THAT(lines.filter("competitor "),
                ElementsAre("competitor Jones None", "competitor Lee None", "competitor Smith, Ann Female"));
    EXPECT_THAT(lines.filter("entry "), ElementsAre("entry #7 Smith, Ann Bayside T1 ", "entry #9 Smith, Ann Hills  ",
                                                    "entry Jones,  Bayside  ", "entry Lee,    "));
    EXPECT_THAT(lines.filter(" entrant "),
                ElementsAre(" Male Sprint entrant #9 Smith, Ann #9 Smith, Ann 0 0", " Relay entrant Sharks,   0 0",
                            " Relay entrant Sharks, Bayside #7 Smith, Ann/Jones,  0 0",
                            "Ev 2:  Female Sprint entrant #7 Smith, Ann #7 Smith, Ann 3 0"));

    app.restart();
    driver.load();
    // After a restart the same file must find all it made before, so nothing is added and the
    // store reads the same.
    EXPECT_EQ(driver.importFile(file)->added, ImportContextProxy::Added());
    EXPECT_EQ(stored(), lines);
}

TEST_F(ImportCommandsTest, AFileWithoutGendersFindsItsEventsAgainAfterARestart)
{
    driver.importEvent(2);
    app.restart();
    driver.load();
    driver.importEvent(3);
    // The event from before the restart is found again, and only the third starter is new.
    EXPECT_EQ(driver.meet->meetEvents().length(), 1);
    EXPECT_EQ(driver.event()->registered(), 3);
}

TEST_F(ImportCommandsTest, ACancelAtAnyTimeBeforeTheCommitLeavesNothingBehind)
{
    driver.importEvent(2);
    const QStringList before = stored();

    // The long file is cancelled near its end, the short one while its last checkpoint is on its way.
    for (const int size : {800, 5}) {
        const auto context = driver.prepareImport(MeetDriver::eventFile(size));
        app.onHeard = [&](const Notification& heard) {
            // The flag is only ever switched on: a plain assignment would take the cancel back at
            // the next notification that does not match.
            context->cancel |= heard.name == "entrantssaved" && (size == 5 || context->progress > 900);
        };
        app.heard.clear();
        app.perform(MEET_IMPORT_RECORDS, {}, context->proxyName());
        // The handler refers to variables of this pass, so it is removed before they go out of
        // scope.
        app.onHeard = {};

        EXPECT_EQ(app.take(MEET_IMPORT_COMPLETE).size(), 1);
        EXPECT_EQ(context->outcome, Outcome::Cancelled);
        EXPECT_EQ(driver.describe(), before);
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(ImportCommandsTest, AFileChosenRightAfterACancelDoesNotReviveTheOldImport)
{
    const auto context = driver.prepareImport(MeetDriver::eventFile(60));
    atProgress([&] {
        context->cancel = true;
        // The new file is chosen within the same report that sets the cancel, before the old
        // import has ended. The old one must then stop without announcing an end.
        app.send(MEET_IMPORT_COMENCE, filePath(), context->proxyName());
    });
    app.perform(MEET_IMPORT_RECORDS, {}, context->proxyName());

    EXPECT_THAT(app.take(MEET_IMPORT_COMPLETE), IsEmpty());
    // The context now holds the rows of the new reading, the title and 60 starters, and none of
    // them has been loaded into the meet.
    EXPECT_EQ(context->loadedData.size(), 61);
    EXPECT_TRUE(driver.meet->meetEvents().isEmpty());
    EXPECT_EQ(stored(), driver.describe());
}

struct ServiceImportTest : ImportCommandsTest
{
    ServiceImportTest()
        : ImportCommandsTest("Shared")
    {
    }
};

TEST_F(ServiceImportTest, ALogoutWhileRecordsLoadEndsTheImportAsFailedWithNothingOfItLeft)
{
    const QStringList before = stored();
    const auto context = driver.prepareImport(MeetDriver::eventFile(300));
    // The logout is put off until later, so that it does not run inside the progress report
    // itself.
    atProgress([&] { callLater(&app.facade(), [&] { app.send(LOGOUT_COMMAND); }); });
    app.heard.clear();
    app.perform(MEET_IMPORT_RECORDS, {}, context->proxyName());

    EXPECT_THAT(app.take(MEET_IMPORT_COMPLETE), testing::SizeIs(1));
    EXPECT_EQ(context->outcome, Outcome::Failed);
    EXPECT_THAT(
        app.takeErrors(),
        testing::AllOf(testing::Not(IsEmpty()),
                       testing::Each(testing::AnyOf("Log in first.", "Your login has expired. Log in again."))));
    const auto root = app.root();
    EXPECT_EQ(root->meets().length() + root->clubs().length() + root->competitors().length(), 0);
    EXPECT_EQ(stored(), before);
}

} // namespace
} // namespace tarvello
