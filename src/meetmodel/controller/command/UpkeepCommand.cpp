#include "meetmodel/controller/command/UpkeepCommand.h"

#include "meetmodel/controller/constant/AppNotifications.h"
#include "meetmodel/controller/constant/ModelNotifications.h"

namespace tarvello {

void UpkeepCommand::upkeep(const QString& name, const Step& check, Step step, const QString& success)
{
    m_success = success;
    change(name, check, [this, step = std::move(step)] {
        step();
        afterCheckpoint([this] { commit(); });
    });
}

void UpkeepCommand::committed()
{
    validateStatuses();
    sendNotification(m_success);
}

void UpkeepCommand::failed(const Failure& failure)
{
    // A fetch alone would neither remove what the step added nor bring back what it changed.
    if (hasChanged()) {
        resetEvent();
        sendNotification(ModelNotifications::SELECT_MEET_EVENT, m_event);
    }
    // The store's words reach the official as they are; a code alone is better than nothing. A refused save leaves
    // both empty, and its proxy has told the official why already: an empty box would only hide that.
    const QString text = failure.message.isEmpty() ? failure.code : failure.message;
    if (failure.cause != Failure::Store || !text.isEmpty())
        sendNotification(AppNotifications::APP_ERROR, concerned(), text);
}

} // namespace tarvello
