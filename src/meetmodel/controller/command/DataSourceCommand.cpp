/*
 * Listens for the two reports a data source can give and passes the one that comes to opened() or
 * failed(). Before either runs, stopAwaiting() has moved the source to the reported ones and
 * removed both listeners. The command finishes when none is awaited.
 */
#include "meetmodel/controller/command/DataSourceCommand.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "platform/events/Callbacks.h"

namespace tarvello {

void DataSourceCommand::awaitReport(const Ref<AppDataSource>& source)
{
    keepAlive();
    m_awaited.append(source);
    source->addEventListener(ModelEvent::DATABASE_OPEN, this,
                             [this](const Event& report) { opened(stopAwaiting(report)); });
    source->addEventListener<ModelErrorEvent>(ModelErrorEvent::DATABASE_ERROR, this,
                                              [this](const auto& report) { failed(stopAwaiting(report), report); });
}

void DataSourceCommand::reportFailure(const QString& what, const AppDataSource& source,
                                      const ModelErrorEvent& error) const
{
    // For a source named Main and the message "disk full" the text ends in "Main": disk full;
    // without a message it ends after the quoted name.
    const QString reason = error.message.isEmpty() ? QString() : ": " + error.message;
    sendNotification(AppNotifications::APP_ERROR, {}, what + " \"" + source.name() + '"' + reason);
}

Ref<AppDataSource> DataSourceCommand::stopAwaiting(const Event& report)
{
    // The search must succeed: listeners are only on sources that awaitReport() has put in the
    // list.
    const auto found = std::ranges::find(m_awaited, report.target(), &Ref<AppDataSource>::get);
    m_reported.append(m_awaited.takeAt(found - m_awaited.begin()));
    report.target()->removeEventListeners(this);

    // The command may be about to await another source.
    callLater(this, [this] {
        if (m_awaited.isEmpty())
            finish();
    });
    return m_reported.last();
}

} // namespace tarvello
