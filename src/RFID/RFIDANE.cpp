/*
 * Keeps a single bridge between the tag extension and its listeners. Building it opens the
 * extension, sends it "create" and then subscribes to the application's state and the extension's
 * status events. Status events enter through onStatus and leave as RFIDANEEvents, while changes of
 * the application's state become "resume" and "pause" calls. A read arrives either as a status
 * event or as the answer to "newIntent", and both ways meet in sendTag.
 */
#include "RFID/RFIDANE.h"

#include "RFID/NfcExtension.h"
#include "platform/base/Error.h"
#include "platform/base/Trace.h"
#include "platform/events/Callbacks.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>

namespace tarvello {
namespace {

// The application object owns the bridge, so this pointer turns null by itself when Qt deletes it.
QPointer<RFIDANE> instance;
std::optional<RFIDANE::Device> replacement;
QString failure;

/// No failure here has a code or a stack of its own to give.
QString describe(const std::exception& error)
{
    const bool ours = dynamic_cast<const Error*>(&error);
    return "0="_L1 + (ours ? Error::NAME : "exception"_L1) + ":-"_L1 + messageOf(error) + "++"_L1;
}

RFIDANE::Device device()
{
    if (replacement)
        return *replacement;
    return {QSysInfo::prettyProductName(), [](const QString&) { return std::make_unique<NfcExtension>(); }};
}

} // namespace

RFIDANE* RFIDANE::getInstance()
{
    try {
        // When the constructor throws, the assignment is never reached, so instance stays null and
        // the next call builds again.
        if (!instance) {
            instance = new RFIDANE;
            instance->setParent(qApp);
        }
        failure.clear();
    } catch (const std::exception& error) {
        failure = describe(error);
        trace(NAME, "getInstance", failure);
    }
    return instance;
}

const QString& RFIDANE::lastFailure()
{
    return failure;
}

void RFIDANE::replaceDevice(std::optional<Device> device)
{
    // The delete clears the QPointer, which is what makes the next getInstance build anew.
    // Listeners have to fetch that new bridge and subscribe again.
    delete instance;
    replacement = std::move(device);
}

RFIDANE::RFIDANE()
    : m_extContext(required(device().openExtension(EXTENSION_ID), "The tag extension"))
{
    call("create");
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { guarded([&] { onApplicationState(state); }); });
    m_extContext->addEventListener(StatusEvent::STATUS, this, &RFIDANE::onStatus);
}

void RFIDANE::activate()
{
    call("resume");
}

void RFIDANE::deactivate()
{
    call("pause");
}

void RFIDANE::sendTag(const QString& id)
{
    if (!id.isEmpty())
        dispatchEvent(RFIDANEEvent(RFIDANEEvent::NEW_INTENT, id));
}

void RFIDANE::dispose()
{
    // The bridge object itself lives on and stays the instance. From here on isEnabled answers
    // false and call gives nullopt.
    m_extContext.reset();
}

OptionalText RFIDANE::call(const QString& name)
{
    // The test is case-sensitive. On a desktop whose product name is "Ubuntu 22.04" the extension
    // is open but gets no call, so "newIntent" yields nullopt and no tag.
    return m_extContext && device().manufacturer.contains("Android") ? m_extContext->call(name) : std::nullopt;
}

void RFIDANE::onStatus(const StatusEvent& event)
{
    // Spaces inside an identifier go too: "04 A2 1B" is sent on as "04A21B". A level of nothing
    // but spaces becomes empty, and sendTag drops it.
    static const QRegularExpression whitespace(R"(\s)");
    try {
        if (event.code == ANE_STATUS_CHANGE)
            dispatchEvent(RFIDANEEvent(RFIDANEEvent::NFC_STATUS, event.level));
        else if (event.code == ANE_TAG_READ)
            sendTag(QString(event.level).remove(whitespace));
    } catch (const std::exception& error) {
        // The exception ends here as a trace, so a failing listener does not throw into the
        // extension that sent the event.
        trace(NAME, "onStatus", messageOf(error));
    }
}

void RFIDANE::onApplicationState(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        return deactivate();
    activate();

    // A tag may be what brought the application to the front.
    sendTag(call("newIntent").value_or(QString()));
}

} // namespace tarvello
