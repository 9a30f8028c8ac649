/*
 * Sets up the test program and the surroundings of each test. A listener gives every test new
 * folders, a fixed random seed and a handler that turns uncaught errors into failures, and clears
 * up when the test ends. The clock classes replace the one process-wide clock while they live, and
 * the end of either brings back the default, so their lifetimes should not overlap. The printing
 * functions make values readable in failure messages.
 */
#include "support/Testing.h"

#include "meetmodel/model/manager/SecurityManager.h"
#include "platform/base/Folders.h"
#include "platform/base/Random.h"
#include "platform/events/Callbacks.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

// GoogleTest finds this through the namespace of its argument, so it stands outside tarvello, as
// QString does.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.toHex(' ').toStdString();
}

namespace tarvello {
namespace {

class FreshSurroundings : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        m_home.emplace();
        QDir(m_home->path()).mkdir("documents");
        Folders::setStorage(m_home->filePath("storage"));
        Folders::setDocuments(m_home->filePath("documents"));
        Random::seed(1);
        Keychain::replace(nullptr);
        setUncaughtErrorHandler([](const QString& message) { ADD_FAILURE() << "Uncaught: " << message.toStdString(); });
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // Carries out pending deleteLater calls while the test's folders still exist; the folders
        // go last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SecurityManager::getInstance().reset();
        m_home.reset();
    }

    std::optional<QTemporaryDir> m_home;
};

} // namespace

std::ostream& operator<<(std::ostream& out, const Enum& value)
{
    return out << value.name().toStdString();
}

int runTests(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::Australia));

    // Keeps the programs that a test starts away from the user's keychain too.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    testing::InitGoogleMock(&argc, argv);
    // Append hands the listener over to GoogleTest, which deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSurroundings);
    return RUN_ALL_TESTS();
}

void endNetwork(const QCoreApplication& application)
{
    qDeleteAll(application.findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

OptionalText errorOf(const std::function<void()>& work)
{
    // Only errors derived from std::exception are caught; anything else passes on to the caller.
    try {
        work();
    } catch (const std::exception& error) {
        return messageOf(error);
    }
    return std::nullopt;
}

ManualClock::ManualClock(qint64 millis)
    : m_now(fromMillis(millis))
{
    // The clock reads m_now through this object, so an advance shows at the next reading.
    Clock::replace([this] { return m_now; });
}

ManualClock::~ManualClock()
{
    Clock::replace({});
}

ShiftedClock::ShiftedClock()
{
    // Time goes on running here: after a shift of minus five minutes the clock stays five minutes
    // behind the system's.
    Clock::replace([this] { return fromMillis(QDateTime::currentMSecsSinceEpoch()) + m_shift; });
}

ShiftedClock::~ShiftedClock()
{
    Clock::replace({});
}

} // namespace tarvello
