/*
 * Drives the meet import screen of a running application: a fixture stores one meet, a file in the
 * documents folder is chosen on the screen, its columns are mapped to fields, and the import is
 * started. Outcomes are read from labels and dialogs and, after a restart, from what was stored.
 * The spreadsheet tests change a sheet of cells, write it in some program's style, and compare two
 * sorted lists of lines, one worked out from the cells and one from the stored records. Some tests
 * cancel, leave or stop the service from inside a progress notification.
 */
#include "views/component/ImportMeetViewVC.h"

#include "meetmodel/model/proxy/ClubProxy.h"
#include "meetmodel/model/proxy/CompetitorProxy.h"
#include "meetmodel/model/proxy/EntrantProxy.h"
#include "meetmodel/model/proxy/MeetCompetitorProxy.h"
#include "meetmodel/model/proxy/MeetEventProxy.h"
#include "platform/base/Folders.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewNavigator.h"
#include "support/gui/ExampleMeet.h"
#include "views/classes/ImportDataGrid.h"

#include <QDir>
#include <QRegularExpression>

namespace tarvello {
namespace {

using namespace AppNotifications;

// The groups of which the screen shows one at a time. group() joins the names of those shown, so a
// comparison with one name also fails if a second group is visible.
const QStringList GROUPS{"vcSelectFile", "vcFieldList", "vcProgress", "vcComplete"};

struct ImportScreen : testing::Test
{
    explicit ImportScreen(const AppSetup& setup = {PHONE_SIZE})
        : app(setup)
    {
        // A user is needed for the "Shared" source, and has to exist before the meet is stored
        // there.
        if (setup.sources == "Shared")
            app.registerUser();
        // The restart makes each test begin with what was stored, not with the objects that the
        // builder left in memory.
        app.storeAll(MeetBuilder(app.root()).meet);
        app.restart();
        ExampleMeet::copyToDocuments();
    }

    // Looked up afresh at each call, because a restart replaces the model and a kept reference
    // would belong to the old one.
    Ref<MeetVO> meet() const { return app.root()->meets().getItemAt(0); }
    QString group() const { return app.shown(GROUPS).join(','); }
    void openScreen() { app.choose("Spring Open", "Import"); }

    // Writes the bytes as given: the file is not opened in text mode, so CR LF and LF stay as the
    // test wrote them. An existing file is overwritten, and the file is closed on return, before
    // the screen reads it. A failed ASSERT_TRUE ends this function but not the test that called
    // it.
    static void write(const QString& name, const QByteArray& text)
    {
        QFile file(Folders::documents() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    /// Acts in the middle of a command's work, at its first report of progress.
    void atProgress(const std::function<void(ImportMeetViewVC&)>& act)
    {
        // The screen is looked up here and not when progress is heard, so it must be open already,
        // and a reopened screen needs another call. `done` is set before `act` runs, so progress
        // that is reported during `act` does not start it again. Notifications of other names
        // leave `done` untouched.
        app.onHeard = [act, screen = app.screen().find<ImportMeetViewVC>(), done = false](const auto& heard) mutable {
            if (heard.name == MEET_IMPORT_PROGRESS && !std::exchange(done, true))
                act(*screen);
        };
    }
    static void cancel(ImportMeetViewVC& screen) { screen.request(AppEvent::IMPORT_CANCEL); }
    // Pops the screen without asking for a cancel, so the command goes on with no screen to show
    // it.
    static void leave(ImportMeetViewVC& screen) { screen.navigator()->popView(); }

    /// Takes the first line for titles, and taps each column's pencil and then OK, as the example's README tells.
    void mapByPencilAndOk()
    {
        // The titles must be switched on before the labels are read, because the loop finds each
        // row by its label.
        app.toggle("vcHasHeaders");
        for (const QString& column : app.list("fieldMap").labels()) {
            app.screen().tap(app.list("fieldMap").rowOf(column).findChild<QWidget*>("btnMap"));
            if (column == "Colg")
                app.screenshot("import-wheel");
            app.confirm();
        }
    }

    // Stops with the columns mapped and the import not yet started, so that a test can set its
    // progress hook or stop the service before it taps btnFields.
    void mapExample()
    {
        openScreen();
        app.open("fileListing", ExampleMeet::FILE_NAME);
        ExampleMeet::mapColumns(app);
    }

    RunningApp app;
};

struct ExampleImport : ImportScreen, testing::WithParamInterface<AppSetup>
{
    // GetParam is static in googletest, so it can be called here although the WithParamInterface
    // base is constructed after ImportScreen.
    ExampleImport()
        : ImportScreen(GetParam())
    {
    }
};

TEST_P(ExampleImport, IsStoredOnceHoweverOftenItIsImported)
{
    // The length 8 is given because the last byte is zero: without it the text would end there and
    // the zero byte would be lost. Repeated 64 times, it makes a file of 512 bytes.
    write("engine.exe", QByteArray("\177ELF\2\1\1\0", 8).repeated(64));
    openScreen();
    app.screenshot("import-file");
    app.open("fileListing", "engine.exe");
    app.screenshot("import-refused");
    EXPECT_EQ(app.confirm(),
              "ApplicationMediator:Application Error: engine.exe is not a text file, so nothing was imported.");
    // The refusal leaves the file list in place, so the next file is chosen without opening the
    // screen again.
    EXPECT_EQ(group(), "vcSelectFile");

    app.open("fileListing", ExampleMeet::FILE_NAME);
    app.screenshot("import-unmapped");
    ExampleMeet::mapColumns(app);
    app.screenshot("import-mapped");
    app.tap("btnFields");
    app.screenshot("import-complete");
    // The 50 entries are the entrants of the five events listed at the end of this test: 16 + 12 +
    // 12 + 5 + 5.
    EXPECT_EQ(app.textOf("lbOutcomeDetail"), "Added to Spring Open: 5 clubs, 60 competitors, 5 events and 50 entries.");
    app.tap("btnOk");

    // After a restart the entrants are not loaded, so the screen has to wait for them.
    app.restart();
    ExampleMeet::importInto(app);
    app.restart();

    EXPECT_THAT(app.takeErrors(), IsEmpty());
    // The second import has to find the records of the first one. If it added them again, there
    // would be 10 clubs and 120 competitors.
    EXPECT_EQ(app.root()->clubs().length(), 5);
    EXPECT_EQ(meet()->meetCompetitors().length(), 60);
    for (const auto& entry : meet()->meetCompetitors())
        EXPECT_EQ(entry->chipID, ExampleMeet::tagOf(entry->raceNumber));

    QStringList events;
    // Entrants are loaded for one event at a time, and finishWork has to come before they are
    // counted.
    for (const auto& event : meet()->meetEvents()) {
        app.proxy<EntrantProxy>().getList(event);
        app.finishWork();
        // The last part is the number of entrants by the members of the first one: "5x4" is five
        // teams of four, "16x1" sixteen single competitors.
        events.append(u"%1 %2 %3 %4x%5"_s.arg(event->eventName, event->format().name(), event->typeResult().name())
                          .arg(event->entrants().length())
                          .arg(event->entrants().getItemAt(0)->members().length()));
    }
    EXPECT_THAT(events, testing::UnorderedElementsAre(
                            "Beach Sprint HeatToFinal Placing 16x1", "Board Race RoundRobin Placing 12x1",
                            "Ski Race GradedRounds Placing 12x1", "Beach Relay HeatToFinal Placing 5x4",
                            "Surf Pairs HeatToFinal Points 5x2"));
}

INSTANTIATE_TEST_SUITE_P(, ExampleImport,
                         testing::Values(AppSetup{}, AppSetup{PHONE_SIZE, "Shared"},
                                         AppSetup{TABLET_SIZE, "Local", InputMode::Mouse}),
                         testing::PrintToStringParamName());

/// A sheet as its cells, line by line, its titles first.
using Sheet = QList<QStringList>;

/// Gives each cell of the column titled `title` that reads `from` the text `to`.
void rename(Sheet& sheet, const QString& title, const QString& from, const QString& to)
{
    // The title must be in the first line and each line must reach that column, since an index of
    // -1 or one past the end is not caught. A cell has to match as a whole, so "Harbour" does not
    // touch a longer name that contains it.
    const qsizetype column = sheet.first().indexOf(title);
    for (QStringList& line : sheet)
        line.replace(column, line.at(column) == from ? to : line.at(column));
}

// With a comma as separator, `saved` puts these cells in quotes. With a semicolon it leaves them
// bare, which gives TypedTitlesOverCommasInCells lines that contain commas without being separated
// by them.
void commaInACell(Sheet& sheet)
{
    rename(sheet, "Club.Name", "Harbour", "Harbour Swim Club, North");
    rename(sheet, "Competitor.LastName", "Lindqvist", "Lindqvist, Jr.");
}

void quoteInACell(Sheet& sheet)
{
    // `saved` writes this cell as "Niamh ""Nia""", so the reader must turn each doubled quote back
    // into one.
    rename(sheet, "Competitor.FirstName", "Maja", R"(Niamh "Nia")");
}

// The record now spans two lines of the file, so a reader that cuts at line breaks before it looks
// at quotes would split it.
void lineBreakInACell(Sheet& sheet)
{
    rename(sheet, "Club.Name", "Gull Rock", "Gull Rock\nLifesaving");
}

/// As a sheet whose columns were once wider leaves them.
void emptyColumnsAfter(Sheet& sheet)
{
    // The title line gets the three empty cells too, which makes columns without a title. `heldBy`
    // looks cells up by title, so the expected records stay the same.
    for (QStringList& line : sheet)
        line << ""
             << ""
             << "";
}

// The changes can be combined because they rename different cells and the added columns come last,
// which keeps the index of each titled column.
void everyChange(Sheet& sheet)
{
    for (const auto change : {commaInACell, quoteInACell, lineBreakInACell, emptyColumnsAfter})
        change(sheet);
}

/// A column that no field is named by, whose title holds a comma, as a sheet of a semicolon locale may have.
void commaInATitle(Sheet& sheet)
{
    // Saved with semicolons, this title needs no quotes, so the first line holds a bare comma
    // beside its real separators.
    sheet.first().append("Notes, if any");
    for (QStringList& line : sheet.sliced(1))
        line.append(line.at(0) == "Okafor" ? "Late entry, paid" : "");
}

/// As a list typed by hand may have: a quote that begins a cell of line 3 and is never closed, and a team name with
/// quotes in it from line 42 on.
void strayQuote(Sheet& sheet)
{
    sheet[2].replace(1, '"' + sheet[2].at(1));
    rename(sheet, "Entrant.TeamName", "Bayside A", R"(The "Flyers")");
}

/// The same, with the stray quote on lines 3 and 64.
void strayQuotes(Sheet& sheet)
{
    strayQuote(sheet);
    sheet[63].replace(1, '"' + sheet[63].at(1));
}

/// As a spreadsheet program saves a sheet as CSV UTF-8: a byte-order mark, CR LF at each line's end, and a cell in
/// quotes when it holds the separator, a quote or a line break, or always when `quoteAll`.
QByteArray saved(const Sheet& sheet, QChar separator, bool quoteAll)
{
    // The mark becomes three bytes in UTF-8, which typedTitles relies on when it cuts them off.
    QString text = QChar(QChar::ByteOrderMark);
    for (const QStringList& line : sheet) {
        QStringList cells;
        for (const QString& cell : line) {
            // A cell is tested against the separator in use, so "7,00" is quoted in a comma file
            // and left bare in a semicolon file.
            const bool quoted = quoteAll || cell.contains(separator) || cell.contains('"') || cell.contains('\n');
            // The cell is copied first because replace changes the string it is called on.
            cells.append(quoted ? '"' + QString(cell).replace("\"", "\"\"") + '"' : cell);
        }
        text += cells.join(separator) + "\r\n";
    }
    return text.toUtf8();
}

/// As a list is typed by hand: no quotes added, and a line feed at each line's end.
QByteArray typed(const Sheet& sheet, QChar separator, bool)
{
    QString text;
    for (const QStringList& line : sheet)
        text += line.join(separator) + '\n';
    return text.toUtf8();
}

/// Titles typed by hand with commas above the lines that a program saved.
QByteArray typedTitles(const Sheet& sheet, QChar separator, bool quoteAll)
{
    return typed(sheet.first(1), ',', false) + saved(sheet.sliced(1), separator, quoteAll).sliced(3);
}

/// The sheet with its numbers formatted with two decimals: with a decimal comma where the separator is a semicolon.
Sheet withTwoDecimals(const Sheet& sheet, QChar separator)
{
    // Matches cells made up of digits alone: "12" becomes "12.00" or "12,00", while a name or a
    // date such as 2001-02-03 stays as it is.
    static const QRegularExpression number(R"(^\d+$)");
    const QString point = separator == ';' ? "," : ".";
    Sheet written = sheet;
    for (QStringList& line : written) {
        for (QString& cell : line)
            cell += number.match(cell).hasMatch() ? point + "00" : "";
    }
    return written;
}

/// As a program saves a sheet whose numbers are formatted with two decimals.
QByteArray twoDecimals(const Sheet& sheet, QChar separator, bool quoteAll)
{
    // The test works out the expected records from the sheet without decimals, so the import must
    // read "12,00" back as 12.
    return saved(withTwoDecimals(sheet, separator), separator, quoteAll);
}

/// Titles typed by hand with commas above the lines that a program saved with two decimals.
QByteArray typedTitlesTwoDecimals(const Sheet& sheet, QChar separator, bool quoteAll)
{
    return typedTitles(withTwoDecimals(sheet, separator), separator, quoteAll);
}

// Both lists of records build names here, so they agree in form. The bar keeps last and first name
// apart, as "A B" with "C" would otherwise read like "A" with "B C".
QString personOf(const QString& lastName, const QString& firstName)
{
    return lastName + '|' + firstName;
}

/// One line for each record, in the words of `storedMeet`, as the cells of the sheet, titled by field, name them.
QStringList heldBy(const Sheet& sheet)
{
    // A set, because a club, competitor or event named on several lines of the sheet is still one
    // record.
    QSet<QString> lines;
    QMap<QString, QStringList> members;
    for (const QStringList& cells : sheet.sliced(1)) {
        const auto text = [&](const QString& title) {
            // A title that the sheet lacks gives the index -1, and `value` then returns an empty
            // text, as it does for a line that is too short.
            const QString cell = cells.value(sheet.first().indexOf(title));
            return cell == "-" ? QString() : cell;
        };
        // Goes through an int so that the text equals what storedMeet prints from the stored
        // numbers: an empty cell or "-" becomes "0", and "007" becomes "7".
        const auto number = [&](const QString& title) { return QString::number(text(title).toInt()); };
        const QString club = text("Club.Name");
        const QString person = personOf(text("Competitor.LastName"), text("Competitor.FirstName"));
        lines << "club " + club;
        lines << QStringList{"entry", person, number("Competitor.BibNumber"), text("Competitor.ChipID"), club}.join(
            ' ');
        lines << QStringList{"event",
                             number("Event.EventNumber"),
                             text("Event.Name"),
                             text("Event.Category"),
                             text("Event.Type"),
                             text("Event.TypeResult"),
                             text("Event.Format"),
                             number("Event.PreferredStarters"),
                             number("Event.MaxStarters"),
                             number("Event.NumRounds"),
                             number("Event.ToAdvance")}
                     .join(' ');
        const QString team = text("Entrant.TeamName");
        // Lines with the same event, team and club are members of one entrant. Without a team name
        // the person stands in for it, the same rule that storedMeet follows for an entrant with
        // an empty teamName.
        members[QStringList{"entrant", text("Event.Name"), team.isEmpty() ? person : team, club}.join(' ')] << person;
    }
    for (auto [entrant, people] : members.asKeyValueRange()) {
        people.sort();
        lines << entrant + ": " + people.join('/');
    }
    // A QSet has no fixed order, so the lines are sorted before they are compared with the sorted
    // ones of storedMeet.
    QStringList sorted(lines.begin(), lines.end());
    sorted.sort();
    return sorted;
}

/// One line for each record that the source holds of the first meet, once its lists are loaded.
QStringList storedMeet(RunningApp& app)
{
    const QString source = app.root()->source();
    const auto meet = app.root()->meets().getItemAt(0);
    // Clubs, competitors and events are loaded to the end before the entries that refer to them
    // are asked for, and the entrants are asked for once the events are known.
    app.proxy<ClubProxy>().loadAllClubs(source);
    app.proxy<CompetitorProxy>().loadAllCompetitors(source);
    app.proxy<MeetEventProxy>().getList(meet);
    app.finishWork();
    app.proxy<MeetCompetitorProxy>().getList(meet);
    for (const auto& event : meet->meetEvents())
        app.proxy<EntrantProxy>().getList(event);
    app.finishWork();

    const auto personOfEntry = [](const Ref<MeetCompetitorVO>& entry) {
        const auto competitor = entry->competitor();
        return personOf(competitor->lastName, competitor->firstName);
    };
    QStringList lines;
    for (const auto& club : app.root()->clubs())
        lines << "club " + club->clubName;
    for (const auto& entry : meet->meetCompetitors()) {
        lines << QStringList{"entry", personOfEntry(entry), QString::number(entry->raceNumber), entry->chipID,
                             entry->competitorClubName()}
                     .join(' ');
    }
    for (const auto& event : meet->meetEvents()) {
        // The fields must stand in the same order as in the event line of `heldBy`, since the two
        // are compared as text.
        lines << QStringList{"event",
                             QString::number(event->eventNumber),
                             event->eventName,
                             event->category,
                             event->type().name(),
                             event->typeResult().name(),
                             event->format().name(),
                             QString::number(event->preferredStarters),
                             QString::number(event->maxStarters),
                             QString::number(event->numberOfRounds),
                             QString::number(event->toAdvance)}
                     .join(' ');
        for (const auto& entrant : event->entrants()) {
            QStringList people;
            for (const auto& member : entrant->meetCompetitors())
                people << personOfEntry(member);
            people.sort();
            // `value` gives an empty name for an entrant without members, where `at` would stop
            // the test program.
            const QString name = entrant->teamName.isEmpty() ? people.value(0) : entrant->teamName;
            lines << QStringList{"entrant", event->eventName, name, entrant->clubName()}.join(' ') + ": "
                         + people.join('/');
        }
    }
    // Duplicates are kept here, while `heldBy` drops them, so a record that was stored twice shows
    // up as an extra line and fails the comparison.
    lines.sort();
    return lines;
}

/// The example, changed and saved as some program saves it.
struct SavedSheet
{
    // Becomes the last part of the test's name through operator<<, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    // Null leaves the example's cells as they are.
    void (*change)(Sheet&) = nullptr;
    QChar separator = ',';
    bool quoteAll = false;
    QByteArray (*write)(const Sheet&, QChar separator, bool quoteAll) = saved;
    // Null means that the import is expected to succeed; otherwise this is the text that follows
    // the file's name in the dialog.
    const char* refusal = nullptr; ///< What the official is told of a file that imports nothing.
};

std::ostream& operator<<(std::ostream& out, const SavedSheet& sheet)
{
    return out << sheet.name;
}

struct SpreadsheetImport : ImportScreen, testing::WithParamInterface<SavedSheet>
{
    SpreadsheetImport()
        : ImportScreen({TABLET_SIZE, "Local"})
    {
    }
};

// The titles are the fields' names, so the pencil and OK map each column as the example's README tells.
TEST_P(SpreadsheetImport, ImportsTheMeetThatTheSheetHolds)
{
    Sheet sheet = ExampleMeet::cells();
    if (GetParam().change)
        GetParam().change(sheet);
    write("saved.csv", GetParam().write(sheet, GetParam().separator, GetParam().quoteAll));
    openScreen();
    app.open("fileListing", "saved.csv");
    if (GetParam().refusal) {
        app.screenshot("import-refused-"_L1 + GetParam().name);
        EXPECT_EQ(app.confirm(), "ApplicationMediator:Application Error: saved.csv "_L1 + GetParam().refusal);
        EXPECT_EQ(group(), "vcSelectFile");
        app.restart();
        // The meet itself gives no line in storedMeet, so an empty list means no clubs, entries,
        // events or entrants.
        EXPECT_THAT(storedMeet(app), IsEmpty());
        return;
    }
    mapByPencilAndOk();
    app.tap("btnFields");
    EXPECT_EQ(app.textOf("lbOutcome"), "Import complete");
    // The same counts hold for each accepted sheet, because the changes rename records without
    // merging or splitting them.
    EXPECT_EQ(app.textOf("lbOutcomeDetail"), "Added to Spring Open: 5 clubs, 60 competitors, 5 events and 50 entries.");
    app.tap("btnOk");

    // Makes the comparison read what was stored and not what the import left in memory.
    app.restart();
    EXPECT_EQ(storedMeet(app), heldBy(sheet));
}

/// What is told of lines that were saved with another separator than titles typed with commas.
constexpr auto NOT_CUT_BY_COMMAS =
    "has no other line separated by commas as its first line is, so nothing was imported.";

// Two of the typed-title cases have commas inside their semicolon lines, so finding a comma below
// the titles is not enough to accept a file as separated by commas.
INSTANTIATE_TEST_SUITE_P(
    , SpreadsheetImport,
    testing::Values(
        SavedSheet{"Plain"}, SavedSheet{"CommaInACell", commaInACell}, SavedSheet{"QuoteInACell", quoteInACell},
        SavedSheet{"LineBreakInACell", lineBreakInACell}, SavedSheet{"EveryCellQuoted", nullptr, ',', true},
        SavedSheet{"Semicolons", nullptr, ';'}, SavedSheet{"Tabs", nullptr, '\t'},
        SavedSheet{"EmptyColumnsAfter", emptyColumnsAfter}, SavedSheet{"AllOnOneSheet", everyChange, ';', true},
        SavedSheet{"CommaInATitle", commaInATitle, ';'}, SavedSheet{"DecimalCommas", nullptr, ';', false, twoDecimals},
        SavedSheet{"DecimalPoints", nullptr, ',', false, twoDecimals},
        SavedSheet{"StrayQuote", strayQuote, ',', false, typed,
                   "has a quote on line 3 that is never closed, so nothing was "
                   "imported."},
        SavedSheet{"StrayQuotes", strayQuotes, ',', false, typed,
                   "has a quote on line 3 that is never closed, so nothing was "
                   "imported."},
        SavedSheet{"TitlesTypedWithCommas", nullptr, ';', false, typedTitles, NOT_CUT_BY_COMMAS},
        SavedSheet{"TypedTitlesOverCommasInCells", commaInACell, ';', false, typedTitles, NOT_CUT_BY_COMMAS},
        SavedSheet{"TypedTitlesOverDecimalCommas", nullptr, ';', false, typedTitlesTwoDecimals, NOT_CUT_BY_COMMAS}),
    testing::PrintToStringParamName());

// What is told is either a refusal of the file or the completion view's reason.
TEST_F(ImportScreen, AFileThatGivesNoRecordSaysWhyAndStoresNothing)
{
    const QString noField = "Nothing was imported: No column is mapped to Event.Name, Competitor.LastName, "
                            "Competitor.FirstName or Club.Name, which make the records. Spring Open is as it was "
                            "before.";
    const QString noLine = "Nothing was imported: No line gives a text in a column mapped to Event.Name, "
                           "Competitor.LastName, Competitor.FirstName or Club.Name. Spring Open is as it was before.";
    // In turn: columns that make no record, cells that hold a dash or a space, titles with no line
    // below, a quote that swallows the rest of the file, and a byte that breaks UTF-8. 0xE9
    // announces a sequence of three bytes, but a plain "s" follows it.
    const std::pair<QByteArray, QString> cases[] = {
        {"Event.Category,Competitor.DOB\nOpen,2001-02-03\n", noField},
        {"Competitor.LastName,Club.Name\n-,-\n , \n", noLine},
        {"Competitor.LastName,Club.Name\r\n", noLine},
        {"Competitor.LastName,Club.Name\nOkafor,Bay\n\"Tran,Bay\nLee,Bay\n",
         "ApplicationMediator:Application Error: saved.csv has a quote on line 3 that is never closed, so nothing "
         "was imported."},
        {"Competitor.LastName\nIn\xE9s\n",
         "ApplicationMediator:Application Error: saved.csv is not text in UTF-8, so nothing was imported. Save it as "
         "CSV UTF-8 and choose it again."},
    };
    for (const auto& [text, told] : cases) {
        write("saved.csv", text);
        openScreen();
        app.open("fileListing", "saved.csv");
        // A refused file stays at the file list, while an accepted one goes on to the mapping.
        // Either way the branch has to leave the screen, so that the next case can open it anew.
        if (group() == "vcFieldList") {
            mapByPencilAndOk();
            app.tap("btnFields");
            app.screenshot("import-nothing");
            EXPECT_EQ(app.textOf("lbOutcome") + ": " + app.textOf("lbOutcomeDetail"), told);
            app.tap("btnOk");
        } else {
            EXPECT_EQ(app.confirm(), told);
            app.tap("btnBack");
        }
    }
    app.restart();
    EXPECT_THAT(storedMeet(app), IsEmpty());
}

TEST_F(ImportScreen, TheBrowserStaysBelowTheDocumentsFolderAndSurvivesABadFile)
{
    QDir(Folders::documents()).mkdir("winter");
    write("winter/empty.txt", "");
    write("winter/gone.csv", "Okafor\n");
    openScreen();
    EXPECT_THAT(app.list("fileListing").labels(), ElementsAre("winter/", ExampleMeet::FILE_NAME));
    EXPECT_FALSE(app.screen().find("btnGoUp")->isEnabled());

    app.open("fileListing", "winter/");
    EXPECT_EQ(app.textOf("currentDirLabel"), "Browsing: winter");
    // The file is removed after the folder was listed, so its row can still be tapped although
    // nothing is there to read.
    QFile::remove(Folders::documents() + "/winter/gone.csv");
    app.open("fileListing", "gone.csv");
    EXPECT_TRUE(app.confirm().contains("gone.csv"));
    EXPECT_EQ(group(), "vcSelectFile");

    app.open("fileListing", "empty.txt");
    app.screenshot("import-empty");
    // An empty file has no column to map, so the import cannot be started and btnCancel is the way
    // back to the list.
    EXPECT_FALSE(app.screen().find("btnFields")->isEnabled());
    app.tap("btnCancel");
    app.tap("btnGoUp");
    // The path is shown relative to the documents folder, so nothing follows the colon there.
    EXPECT_EQ(app.textOf("currentDirLabel"), "Browsing: ");

    app.tap("btnHome");
    openScreen();
    EXPECT_EQ(group(), "vcSelectFile") << "a cancelled mapping is not resumed";
}

TEST_F(ImportScreen, AColumnTurnedBackToNoFieldIsUnmapped)
{
    write("two.csv", "Okafor,Bayside\n");
    openScreen();
    app.open("fileListing", "two.csv");
    // Without a title line the columns are called by number. Club.Name alone makes a record, so
    // this one mapping is enough to enable btnFields.
    ExampleMeet::mapColumn(app, "Col1", "Club.Name");
    EXPECT_TRUE(app.screen().find("btnFields")->isEnabled());

    ExampleMeet::mapColumn(app, "Col1", "No field");
    EXPECT_EQ(app.list("fieldMap").rowOf("Col1").findChild<Label*>("mapDisplay")->text(), ".");
    EXPECT_FALSE(app.screen().find("btnFields")->isEnabled());
}

TEST_F(ImportScreen, ACancelWhileLoadingSaysThatNothingWasImported)
{
    mapExample();
    // Set after the mapping, so that the progress it hears comes from the import and not from
    // reading the file.
    atProgress(cancel);
    app.tap("btnFields");
    EXPECT_EQ(app.textOf("lbOutcome"), "Nothing was imported");
    app.screenshot("import-cancelled");

    app.tap("btnOk");
    openScreen();
    EXPECT_EQ(group(), "vcSelectFile");
    app.restart();
    EXPECT_TRUE(meet()->meetCompetitors().isEmpty());
}

TEST_F(ImportScreen, AnotherFileIsReadAfterACancelAndNothingLoadsBeforeItIsMapped)
{
    // The test relies on progress being reported while these 250 lines are read, as that is when
    // the cancel comes.
    write("long.csv", QByteArray("Okafor,Bayside\n").repeated(250));
    openScreen();
    atProgress(cancel);
    app.open("fileListing", "long.csv");
    EXPECT_EQ(group(), "vcSelectFile");

    // Refreshed clubs arrive while the file is being read. They must not start an import that has
    // no mapping yet, so the screen ends at the mapping and no completion is heard.
    atProgress([this](ImportMeetViewVC&) { app.send(ModelNotifications::CLUBS_REFRESHED, app.root()); });
    app.open("fileListing", "long.csv");
    EXPECT_EQ(group(), "vcFieldList");
    EXPECT_THAT(app.take(MEET_IMPORT_COMPLETE), IsEmpty());
}

TEST_F(ImportScreen, AnImportThatWentOnWithoutItsScreenIsTakenUpWhereItStands)
{
    write("long.csv", QByteArray("Okafor,Bayside\n").repeated(250));
    openScreen();
    atProgress(leave);
    app.open("fileListing", "long.csv");

    openScreen();
    EXPECT_EQ(app.screen().find<ImportDataGrid>()->rows().size(), 250);
    ExampleMeet::mapColumn(app, "Col1", "Club.Name");
    // Leaves a second time, now between mapping and import. btnFields is tapped below without
    // mapping again, so the mapping has to outlast the screen.
    leave(*app.screen().find<ImportMeetViewVC>());
    app.finishWork();

    openScreen();
    // The earlier hook has already acted and holds the screen that was left, so a new one is set
    // for this screen.
    atProgress(leave);
    app.tap("btnFields");

    openScreen();
    EXPECT_EQ(app.textOf("lbOutcome"), "Import complete");
    // All 250 lines name the same club, which must be stored once.
    EXPECT_THAT(each(app.root()->clubs(), &BaseVO::description), ElementsAre("Bayside"));
}

struct ImportScreenOnTheService : ImportScreen
{
    ImportScreenOnTheService()
        : ImportScreen({PHONE_SIZE, "Shared"})
    {
    }
};

TEST_F(ImportScreenOnTheService, AFailureIsShownAndIsNoSuccess)
{
    mapExample();
    // The service stops once the import is under way, so the failure meets a command that has
    // already begun.
    atProgress([this](ImportMeetViewVC&) { app.service().kill(); });
    app.tap("btnFields");
    EXPECT_NE(app.dialog(), "");
    EXPECT_EQ(app.textOf("lbOutcome"), "Nothing was imported");
}

TEST_F(ImportScreenOnTheService, TheWaitForListsThatDoNotComeCanBeCancelled)
{
    mapExample();
    app.service().kill();
    // With the service stopped, the refreshed lists do not arrive, and the import is left waiting
    // at vcProgress.
    app.root()->refresh();
    app.tap("btnFields");
    app.confirm();
    EXPECT_EQ(group(), "vcProgress");
    app.screenshot("import-progress");

    app.tap("btnCancel");
    // Now the lists can come. Their arrival must not revive the cancelled import.
    app.service().restart();
    app.perform(ModelNotifications::REFRESH_MODEL);
    EXPECT_EQ(group(), "vcSelectFile");
    EXPECT_THAT(app.take(MEET_IMPORT_COMPLETE), IsEmpty());
}

} // namespace
} // namespace tarvello
