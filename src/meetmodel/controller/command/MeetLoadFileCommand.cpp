/*
 * Reads a file on a thread of its own and passes the result back through deliver(), which finishes
 * the command before it acts on the result. readCSV() sorts out unreadable files, content that is
 * no UTF-8 text, unclosed quotes and unseparated lines, in that order, and what is left goes to
 * CSVLoaded(). That fills the context and asks for the next stage, while a refusal goes to tell().
 * A result is dropped if the context has moved on to another file meanwhile.
 */
#include "meetmodel/controller/command/MeetLoadFileCommand.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/context/ImportFile.h"
#include "model/proxy/DataSourceProxy.h"
#include "platform/events/Callbacks.h"
#include "platform/mvc/Facade.h"

#include <QFile>
#include <QFileInfo>

namespace tarvello {
namespace {

/// What the user is told of a file that is no text, or "" for text.
QString refusalOf(const QString& path, ImportFile::Content content)
{
    const QString name = QFileInfo(path).fileName();
    switch (content) {
    case ImportFile::Content::Binary:
        return name + " is not a text file, so nothing was imported.";
    case ImportFile::Content::OtherEncoding:
        return name + " is not text in UTF-8, so nothing was imported. Save it as CSV UTF-8 and choose it again.";
    case ImportFile::Content::Text:
        break;
    }
    return {};
}

// The rest of the file would become one cell.
QString unclosedQuoteIn(const QString& path, qsizetype line)
{
    return u"%1 has a quote on line %2 that is never closed, so nothing was imported."_s.arg(QFileInfo(path).fileName())
        .arg(line);
}

// Each line would become one cell, named after the whole line.
QString unseparatedIn(const QString& path, QChar separator)
{
    const QString separators = separator == u';' ? "semicolons" : separator == u'\t' ? "tabs" : "commas";
    return u"%1 has no other line separated by %2 as its first line is, so nothing was imported."_s.arg(
        QFileInfo(path).fileName(), separators);
}

} // namespace

void MeetLoadFileCommand::execute(const Notification& notification)
{
    m_context = findContext(notification.type);
    if (!m_context)
        return;

    // startFile() comes first, so that the number kept here is the one that deliver() will compare
    // with.
    m_context->startFile();
    m_fileNumber = m_context->fileNumber();
    // The thread has its own copy of the path, and destroying m_reader waits until the reading
    // ends.
    m_reader = std::jthread([this, path = notification.body.value<QString>().value_or("")] { readCSV(path); });
    keepAlive();
}

// A cancel during the reading removes the context, and the next file needs it again.
Ref<ImportContextProxy> MeetLoadFileCommand::findContext(const QString& name) const
{
    if (auto context = facade().retrieveProxy<ImportContextProxy>(name))
        return context;

    for (const auto& source : facade().proxy<DataSourceProxy>().dataSources()) {
        const auto root = required(as<TarvelloListVO>(source->listOwner), "The root list");
        // The context's name is the prefix NAME followed by the meet's uid, so mid() leaves the
        // uid.
        if (const auto meet = root->meets().getByUID(name.mid(ImportContextProxy::NAME.size())))
            return ImportContextProxy::forMeet(facade(), meet);
    }
    return nullptr;
}

void MeetLoadFileCommand::readCSV(const QString& path)
{
    // An exception that left the thread's function would end the program, so it is caught and
    // delivered as a message.
    try {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // A failed open leaves bytes empty just as an empty file does, and the file's error tells
        // the two apart.
        if (file.error() != QFile::NoError)
            throw Error(path + ": " + file.errorString());
        if (QString refusal = refusalOf(path, ImportFile::contentOf(bytes)); !refusal.isEmpty())
            return deliver([this, refusal = std::move(refusal)] { tell(refusal); });
        ImportFile::Lines lines = ImportFile::linesOf(bytes);
        if (lines.unclosedQuote > 0)
            return deliver([this, refusal = unclosedQuoteIn(path, lines.unclosedQuote)] { tell(refusal); });
        if (ImportFile::isUnseparated(lines))
            return deliver([this, refusal = unseparatedIn(path, lines.separator)] { tell(refusal); });
        deliver([this, lines = std::move(lines)] { CSVLoaded(lines); });
    } catch (const std::exception& error) {
        deliver([this, reason = messageOf(error)] { errorHandler(reason); });
    }
}

void MeetLoadFileCommand::deliver(std::function<void()> result)
{
    // The context is left to this callback. readCSV() runs on another thread and must not touch
    // it.
    callLater(this, [this, result = std::move(result)] {
        finish();
        if (m_context->fileNumber() == m_fileNumber)
            result();
    });
}

void MeetLoadFileCommand::CSVLoaded(const ImportFile::Lines& lines)
{
    // The next stage takes the lines and the separator from the context, so both are in place
    // before it is asked for.
    m_context->fileData = lines.lines;
    m_context->separator = lines.separator;
    m_context->importMapList.append(ImportFile::columnsOf(lines));
    sendNotification(AppNotifications::MEET_IMPORT_ARRAY, {}, m_context->proxyName());
}

void MeetLoadFileCommand::errorHandler(const QString& reason)
{
    tell(NAME + ".errorHandler: "_L1 + reason);
}

void MeetLoadFileCommand::tell(const QString& message)
{
    // The context goes along as the body, so its state is set before the notification is sent.
    m_context->outcome = ImportContextProxy::Outcome::Unreadable;
    m_context->mode.clear();
    sendNotification(AppNotifications::APP_ERROR, m_context, message);
}

} // namespace tarvello
