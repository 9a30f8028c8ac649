#pragma once

#include "RFID/ExtensionContext.h"
#include "RFID/RFIDEvents.h"

namespace tarvello {

/// The one bridge to the tag extension. It hands reads and status reports on as `RFIDANEEvent`s, and resumes and pauses
/// the reader with the application. It does not count its users.
class RFIDANE : public QObject, public EventDispatcher
{
public:
    static constexpr auto NAME = "RFIDANE"_L1;
    static constexpr auto EXTENSION_ID = "com.vornu.RFIDANE"_L1;
    static constexpr auto ANE_STATUS_CHANGE = "status"_L1;
    static constexpr auto ANE_TAG_READ = "readtag"_L1;

    /// Further codes that the extension may send. The bridge ignores them, as it does any code but the two above.
    static constexpr auto ANE_ERROR = "aneerror"_L1;
    static constexpr auto ANE_MESSAGE = "anemessage"_L1;

    /// What the bridge takes from the machine.
    struct Device
    {
        QString manufacturer;
        std::function<std::unique_ptr<ExtensionContext>(const QString& extensionId)> openExtension;
    };

    /// Builds the bridge at the first call. None while that fails; the next call tries again.
    static RFIDANE* getInstance();

    /// Why the last attempt to build the bridge failed, as "<code>=<name>:-<message>++<stack>"; "" after a success.
    static const QString& lastFailure();

    /// Drops the bridge, so that the next is built on `device`; with none, on the real one.
    static void replaceDevice(std::optional<Device> device);

    /// The extension gets calls only where the manufacturer's text contains "Android".
    void activate();
    void deactivate();

    bool isEnabled() const { return m_extContext != nullptr; }

    /// Dispatches a read. An empty identifier is dropped: it would match every competitor who has no tag.
    void sendTag(const QString& id);

    void dispose();

private:
    RFIDANE();

    OptionalText call(const QString& name);
    void onStatus(const StatusEvent& event);
    void onApplicationState(Qt::ApplicationState state);

    std::unique_ptr<ExtensionContext> m_extContext;
};

namespace RFIDManager {

/// The bridge, or none on a machine where it cannot be built.
inline RFIDANE* getRFID()
{
    return RFIDANE::getInstance();
}

} // namespace RFIDManager
} // namespace tarvello
