#include "platform/ui/Glide.h"
#include "platform/ui/Theme.h"
#include "support/Testing.h"

#include <QApplication>

/// Qt's font and platform code never frees a few blocks, so only the tests without a GUI are checked for leaks.
extern "C" const char* __asan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("TARVELLO_TEST_PLATFORM", "offscreen").toUtf8());
    const QApplication application(argc, argv);
    tarvello::Theme::apply({});
    tarvello::Glide::setMotionEnabled(false);
    return tarvello::runTests(argc, argv);
}
