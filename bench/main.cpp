/*
 * Hands the command line to the bench and returns its result.
 */
#include "Bench.h"

int main(int argc, char** argv)
{
    return tarvello::Bench::main(argc, argv);
}
