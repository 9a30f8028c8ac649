#include "support/Testing.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#if defined(__SANITIZE_ADDRESS__)
// OpenSSL keeps state for each thread that has used it, and frees it only as that thread ends; Qt's TLS sockets leave
// some behind when the process ends on a busy machine. What our own code allocates is still checked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcrypto.so\n";
}
#endif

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
