#include "support/Testing.h"

#include <QCoreApplication>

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
    tarvello::endNetwork(application);
    return failed;
}
