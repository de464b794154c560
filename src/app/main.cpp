/*
 * Passes the command-line arguments to RunQuarven and returns its exit code.
 */
#include "app/QtProgram.h"

int main(int argc, char* argv[]) {
    return quarven::RunQuarven(argc, argv);
}
