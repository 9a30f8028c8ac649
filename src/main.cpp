/*
 * Hands the command line to launch and returns its result as the exit code.
 */
#include "app/Launcher.h"

int main(int argc, char** argv)
{
    return tarvello::launch(argc, argv);
}
