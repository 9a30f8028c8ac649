/*
 * Imports the example file through the application's own screens, and can also give its raw cells.
 * The import copies the file to the documents folder, opens it from the listing, maps its columns
 * and checks the reported outcome. The mapping comes from the README's table, so an edit there
 * changes what is imported.
 */
#include "support/gui/ExampleMeet.h"

#include "platform/base/Folders.h"

#include <QFile>
#include <QRegularExpression>

namespace tarvello::ExampleMeet {
namespace {

/// The field of each column, read from the README so that the two cannot drift apart.
std::map<QString, QString> documentedMapping()
{
    QFile readme(TARVELLO_EXAMPLES_DIR "/README.md");
    if (!readme.open(QIODevice::ReadOnly))
        throw Error(readme.errorString());

    // Takes exactly one character after "Col", so "ColA | Some.field" maps ColA to Some.field,
    // while a name such as "ColAB" is passed over. If a column occurs twice, the later row wins.
    static const QRegularExpression cells(R"((Col\w) \| (\w+\.\w+))");
    std::map<QString, QString> mapping;
    for (const auto& match : cells.globalMatch(QString::fromUtf8(readme.readAll())))
        mapping[match.captured(1)] = match.captured(2);
    return mapping;
}

} // namespace

void copyToDocuments()
{
    // QFile::copy does not overwrite, so a file of that name already in the folder stays as it is.
    QFile::copy(TARVELLO_EXAMPLES_DIR "/"_L1 + FILE_NAME, Folders::documents() + '/' + FILE_NAME);
}

QList<QStringList> cells()
{
    QFile file(TARVELLO_EXAMPLES_DIR "/"_L1 + FILE_NAME);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.errorString());
    QList<QStringList> lines;
    // Skips empty lines, such as the one after a final newline. Cells are cut at every comma,
    // quoted or not, but empty cells are kept.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
        lines.append(line.split(','));
    return lines;
}

void mapColumn(RunningApp& app, const QString& column, const QString& field)
{
    app.screen().tap(app.list("fieldMap").rowOf(column).findChild<QWidget*>("btnMap"));
    app.screen().type(field);
    app.confirm();
}

void mapColumns(RunningApp& app)
{
    // This flips the setting, so it has to run once for each newly opened mapping screen.
    app.toggle("vcHasHeaders");
    for (const auto& [column, field] : documentedMapping())
        mapColumn(app, column, field);
}

void importInto(RunningApp& app, const QString& meetName)
{
    copyToDocuments();
    // An empty name stands for the meet that is selected in the list.
    app.choose(meetName.isEmpty() ? app.list().selected() : meetName, "Import");
    app.open("fileListing", FILE_NAME);
    mapColumns(app);
    app.tap("btnFields");
    if (app.textOf("lbOutcome") != "Import complete")
        throw Error("The example was not imported: " + app.dialog());
    app.tap("btnOk");
}

} // namespace tarvello::ExampleMeet
