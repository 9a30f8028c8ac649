// Prints the meet that a newly started application reads, so that a test can tell what has outlived its own process.
// Usage: tarvello-test-reader STORAGE SOURCE [SERVER]

#include "platform/base/Folders.h"
#include "support/MeetDriver.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    tarvello::Folders::setStorage(arguments.value(1));
    QTextStream(stdout) << tarvello::MeetDriver::readStore(arguments.value(2), arguments.value(3)).join('\n');
    tarvello::endNetwork(application);
}
