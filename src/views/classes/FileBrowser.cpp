/*
 * Lists one directory at a time and moves between them by a double-click on a folder or by `goUp`.
 * Both go through `list`, which sets the current directory, replaces the rows, rewrites the
 * caption and sends `CHANGE`. A double-click on a file leaves the listing alone and hands the file
 * to `fileChosen`, if that is set.
 */
#include "views/classes/FileBrowser.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layouts.h"

#include <QDir>

namespace tarvello {

FileBrowser::FileBrowser(const QString& initialDirectory)
    : m_initialDirectory(QDir(initialDirectory).absolutePath())
{
    auto* column = columnLayout(this, Metrics::STEP);
    currentDirLabel = addTo<Label>(column, "currentDirLabel", "", TextStyle::Body, &Theme::secondText);
    // The check mark is worked out from `m_markedFile` as rows are drawn, so `setMarkedFile` needs
    // only a redraw.
    fileListing = addTo<MyList>(
        column, "fileListing",
        RowKind{
            .symbolFunction = [](const FileVO& entry) { return entry.file.isDir() ? "folder" : "description"; },
            .accessoryFunction = [this](const FileVO& entry) { return entry.uid() == m_markedFile ? "check" : ""; }});
    column->setStretchFactor(fileListing, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    fileListing->setBorderVisible(true);
    fileListing->setPullToRefresh(false);
    fileListing->setEmptyHint("This folder is empty.");
    fileListing->addEventListener(RowEvent::DOUBLE_CLICK, this, &FileBrowser::open);
    // This comes last because `list` fills both the label and the listing.
    list(m_initialDirectory);
}

void FileBrowser::goUp()
{
    // The test keeps the user from climbing above the initial directory; below it, "/a/b/c" leads
    // to "/a/b".
    if (!atRoot())
        list(QFileInfo(m_currentDirectory).absolutePath());
}

void FileBrowser::setMarkedFile(const QString& path)
{
    m_markedFile = path;
    fileListing->redrawRows();
}

void FileBrowser::list(const QString& directory)
{
    m_currentDirectory = directory;
    const auto order = QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
    QList<Ref<BaseVO>> files;
    // Folders come first, then names regardless of case. Hidden entries are left out, since the
    // filter does not ask for them.
    for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, order))
        files.append(std::make_shared<FileVO>(file));

    fileListing->setData(std::make_shared<RecordList>(files));
    // From "/data/meets", the folder "/data/meets/club/spring" reads "Browsing: club/spring". The
    // root is handled apart because its relative path would be ".".
    currentDirLabel->setText("Browsing: "
                             + (atRoot() ? QString() : QDir(m_initialDirectory).relativeFilePath(directory)));
    dispatchEvent(Event(CHANGE));
}

void FileBrowser::open(const RowEvent& event)
{
    // An item of another type gives null and is ignored by both branches.
    const auto entry = as<FileVO>(event.item);
    if (entry && entry->file.isDir())
        list(entry->uid());
    else if (entry && fileChosen)
        fileChosen(entry->uid());
}

} // namespace tarvello
