/*
 * Cuts the lines in the context into rows over several runs of the command, with a pause of a
 * millisecond before each. The context keeps in resume where to go on, so that each run takes over
 * from the last. If its file number changes during the pause, the run ends without cutting
 * anything.
 */
#include "meetmodel/controller/command/MeetLoadArrayCommand.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/model/context/ImportFile.h"
#include "platform/events/Callbacks.h"
#include "platform/mvc/Facade.h"

namespace tarvello {
void MeetLoadArrayCommand::execute(const Notification& notification)
{
    m_context = facade().retrieveProxy<ImportContextProxy>(notification.type);
    if (!m_context)
        return;

    keepAlive();
    callAfter(std::chrono::milliseconds(1), this, [this, fileNumber = m_context->fileNumber()] {
        finish();
        if (m_context->fileNumber() == fileNumber)
            processArray();
    });
}

void MeetLoadArrayCommand::processArray()
{
    const bool goesOn = cutBatch();
    if (m_context->cancel) {
        facade().removeProxy(m_context->proxyName());
    } else if (goesOn) {
        sendNotification(AppNotifications::MEET_IMPORT_ARRAY, {}, m_context->proxyName());
    } else {
        m_context->resume = 0;
        m_context->progress = 1;
        m_context->mappingDue = true;
        sendNotification(AppNotifications::MEET_IMPORT_FIELD_LIST);
    }
}

bool MeetLoadArrayCommand::cutBatch()
{
    const QStringList lines = m_context->fileData;
    for (qsizetype index = m_context->resume; index < lines.size(); ++index) {
        m_context->loadedData.append(ImportFile::rowOf(lines.at(index), m_context->separator));
        // From resume 0 a batch ends at index 101 at the earliest, after 102 lines. One that ends
        // on the last line still answers true; the next run finds nothing left and answers false.
        if (index - m_context->resume > MIN_UPDATES && m_context->isBeyondProgress(index + 1, lines.size())) {
            m_context->resume = index + 1;
            m_context->reportProgress("Reading Item", index, lines.size());
            return true;
        }
    }
    return false;
}

} // namespace tarvello
