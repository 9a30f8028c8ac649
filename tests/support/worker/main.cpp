// Runs a meet's work on a local source and tells each store request and each confirmed step as it happens, so that a
// test can kill it anywhere and know what it must find stored afterwards.
// Usage: tarvello-test-worker STORAGE DOCUMENTS SOURCE
//
// Prints "file PATH" first, then "request" before each request to the store, and after each confirmed step the whole
// meet as "state LINE" lines followed by "confirmed STEP".

#include "model/datasource/SQLiteDataSource.h"
#include "platform/base/Folders.h"
#include "platform/base/Random.h"
#include "support/MeetWork.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void tell(const QString& line)
{
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tarvello;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    Folders::setStorage(arguments.value(1));
    Folders::setDocuments(arguments.value(2));
    Random::seed(1);

    StartedFacade app(arguments.value(3));
    tell("file " + as<SQLiteDataSource>(app.source())->path());
    app.source()->requestFilter = [](const QString& request) {
        tell("request");
        return request;
    };
    runMeetWork(app, [](const QString& step, const MeetDriver& driver) {
        for (const QString& line : driver.describe())
            tell("state " + line);
        tell("confirmed " + step);
    });
}
