/*
 * Passes the arguments on and exits with the code returned.
 */
#include "service/CommandLine.h"

int main(int argc, char** argv)
{
    return tarvello::runCommandLine(QStringList(argv, argv + argc));
}
