#pragma once

#include "meetmodel/model/context/ImportContextProxy.h"
#include "meetmodel/model/context/ImportFile.h"
#include "platform/mvc/Command.h"

#include <thread>

namespace tarvello {

/// The first stage of an import: reads the file as UTF-8, splits it into lines and lists the columns of the first.
/// The body is the file's path, as a `QString`; the type is the name of the meet's context. A file that cannot be read,
/// is no UTF-8 text or opens a quote that it never closes, is told as "applicationerror" and leads back to the choice
/// of a file.
class MeetLoadFileCommand : public Command
{
public:
    static constexpr auto NAME = "MeetLoadFileCommand"_L1;

    void execute(const Notification& notification) override;

private:
    Ref<ImportContextProxy> findContext(const QString& name) const;

    /// Runs on the reader's thread.
    void readCSV(const QString& path);
    void deliver(std::function<void()> result);
    void CSVLoaded(const ImportFile::Lines& lines);
    void errorHandler(const QString& reason);
    void tell(const QString& message);

    Ref<ImportContextProxy> m_context;
    int m_fileNumber = 0;
    std::jthread m_reader;
};

} // namespace tarvello
