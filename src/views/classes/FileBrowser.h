#pragma once

#include "kit/components/MyList.h"

#include <QFileInfo>

namespace tarvello {

class Label;

/// A file or a folder, as a row of a list.
class FileVO : public BaseVO
{
public:
    static constexpr auto NAME = "File"_L1;

    explicit FileVO(const QFileInfo& file)
        : BaseVO(NAME, file.absoluteFilePath())
        , file(file)
    {
    }

    QString description() const override { return file.isDir() ? file.fileName() + '/' : file.fileName(); }

    const QFileInfo file;
};

/// Lists one folder at a time, folders first, and never goes above the one it starts in. A double tap enters a folder
/// or chooses a file.
class FileBrowser : public Component
{
public:
    /// Another folder is listed.
    static constexpr auto CHANGE = "change"_L1;

    explicit FileBrowser(const QString& initialDirectory);

    bool atRoot() const { return m_currentDirectory == m_initialDirectory; }
    void goUp();

    /// Marks the row of that file with a tick; "" marks none.
    void setMarkedFile(const QString& path);

    /// Runs with the path of a file that was double-tapped.
    std::function<void(const QString& path)> fileChosen;

private:
    void list(const QString& directory);
    void open(const RowEvent& event);

    const QString m_initialDirectory;
    QString m_currentDirectory;
    QString m_markedFile;
    Label* currentDirLabel;
    MyList* fileListing;
};

} // namespace tarvello
