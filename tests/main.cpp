#include "support/Testing.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const int failed = tarvello::runTests(argc, argv);

    // Left to the application's own end, a network manager's worker thread at times gives back less than it holds on a
    // busy machine, and the leak check fails. Ended here, while the application still runs, it gives back everything.
    qDeleteAll(application.findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failed;
}
