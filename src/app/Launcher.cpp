/*
 * Takes the program from its command line to its event loop. The arguments and the settings are
 * checked before a window or a GUI application exists, and an Error from either goes to stderr
 * with exit code 2. Then follow the QApplication, the handler that shows uncaught errors in a
 * message box, and the window.
 */
#include "app/Launcher.h"

#include "app/TarvelloApp.h"
#include "controller/DeploymentSettings.h"
#include "kit/dialogs/MsgBox.h"
#include "platform/base/Error.h"
#include "platform/events/Callbacks.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

namespace tarvello {

namespace {

QSize parseSize(const QString& text)
{
    const auto match = QRegularExpression(R"(^(\d{3,4})x(\d{3,4})$)").match(text);
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // expandedTo takes the larger value in each direction, so 300x800 becomes 320x800, differs
    // from the input and is refused. Text that does not match the pattern leaves both captures
    // empty, which gives 0x0 and fails here as well.
    if (size.expandedTo(TarvelloApp::SMALLEST_SIZE) != size)
        throw Error("--size takes a width and a height of 320 to 9999, such as 400x800, not \"" + text + '"');
    return size;
}

/// Runs without a GUI, so that help and mistakes are answered also where there is no display.
QSize readCommandLine(int argc, char** argv)
{
    // Qt allows one application object at a time. This one is destroyed on return, before launch
    // creates the QApplication.
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Entries, draws and results for the officials of a sports meet.\n"
                                     "Settings come from the TARVELLO_* environment variables; see the README.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"size", "The size of the window; 400x800 gives the phone layout.", "WxH", "1280x800"});
    // For --help, --version and unknown options this call ends the process itself and does not
    // return.
    parser.process(application);
    if (!parser.positionalArguments().isEmpty())
        throw Error("unexpected argument \"" + parser.positionalArguments().first() + '"');
    return parseSize(parser.value("size"));
}

} // namespace

int launch(int argc, char** argv)
{
    QCoreApplication::setApplicationName("tarvello");
    QCoreApplication::setApplicationVersion(TARVELLO_VERSION);

    QSize size;
    try {
        size = readCommandLine(argc, argv);
        // The result is dropped, as only the checks matter here. PrepareAppConfigCommand reads the
        // environment again for the values.
        DeploymentSettings::fromEnvironment();
    } catch (const Error& error) {
        std::fprintf(stderr, "tarvello: %s\n", error.what());
        return 2;
    }

    const QApplication application(argc, argv);
    setUncaughtErrorHandler([](const QString& message) { MsgBox::ShowMsgBox("Error", message); });
    TarvelloApp window(size);
    window.show();
    return QApplication::exec();
}

} // namespace tarvello
