/*
 * Loads the rows in batches inside one transaction, with a checkpoint and a pause between batches.
 * A cancel, or a new file in the same context, is noticed before each batch and again before the
 * commit. complete() reports how the import ended, but does nothing once the context has moved on
 * to another file.
 */
#include "meetmodel/controller/command/MeetLoadRecordCommand.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "platform/mvc/Facade.h"

namespace tarvello {

using Outcome = ImportContextProxy::Outcome;

void MeetLoadRecordCommand::start(const Notification& notification)
{
    m_context = facade().retrieveProxy<ImportContextProxy>(notification.type);
    if (!m_context)
        return;

    // Kept before the first way out, since complete() compares it with the context's number.
    m_fileNumber = m_context->fileNumber();
    m_context->fieldsMatched = false;
    if (!m_context->importMap.makesRecords())
        return complete(Outcome::NoRecordField);
    // A header is row 0 and names columns, so loading starts after it.
    m_context->resume = m_context->hasHeader ? 1 : 0;
    m_context->progress = 1;
    begin("ImportMeetData", *required(m_context->meet, "The meet"), [this] {
        // Made only here, because it needs the transaction that begin() opens.
        m_importer.emplace(facade(), m_context->meet, m_context->importMap, m_context->separator, txn());
        afterPause([this] { processRecords(); });
    });
}

// The next batch waits for the checkpoint, so the store is never more than one batch behind.
void MeetLoadRecordCommand::processRecords()
{
    if (isCancelled())
        fail({Failure::Cancelled});
    else if (loadBatch())
        afterCheckpoint([this] { afterPause([this] { processRecords(); }); });
    else
        afterCheckpoint([this] { processComplete(); });
}

void MeetLoadRecordCommand::processComplete()
{
    // A cancel may have come during the wait for the last checkpoint.
    if (isCancelled())
        fail({Failure::Cancelled});
    else
        commit();
}

bool MeetLoadRecordCommand::loadBatch()
{
    const QList<ImportRow> rows = m_context->loadedData;
    for (qsizetype index = m_context->resume; index < rows.size(); ++index) {
        m_importer->load(rows.at(index));

        const qsizetype past = index - m_context->resume;
        // With resume at 1, a batch ends at index 102 at the latest, after 102 rows, or from index
        // 22 on if the progress calls for it.
        if (past > MAX_UPDATES || (past > MIN_UPDATES && m_context->isBeyondProgress(index + 1, rows.size()))) {
            m_context->resume = index + 1;
            m_context->reportProgress("Loading records", index, rows.size());
            return true;
        }
    }
    return false;
}

void MeetLoadRecordCommand::committed()
{
    // After a change of file the context's counts belong to the new import and must not be
    // overwritten.
    if (isPresentFile())
        m_context->added = m_importer->added();
    complete(m_importer->namedAny() ? Outcome::Imported : Outcome::NoRecordLine);
}

void MeetLoadRecordCommand::failed(const Failure& failure)
{
    if (!failure.message.isEmpty())
        sendNotification(AppNotifications::APP_ERROR, {}, failure.message);
    complete(failure.cause == Failure::Cancelled ? Outcome::Cancelled : Outcome::Failed);
}

void MeetLoadRecordCommand::complete(Outcome outcome) const
{
    if (!isPresentFile())
        return;

    // A cancel that comes once the commit has left is too late, and must not read as "nothing was imported".
    m_context->cancel = outcome != Outcome::Imported;
    m_context->outcome = outcome;
    sendNotification(AppNotifications::MEET_IMPORT_COMPLETE, {}, m_context->proxyName());
}

} // namespace tarvello
