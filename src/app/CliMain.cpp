#include "app/Cli.h"
#include "store/PrivateDir.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // An interrupted run takes its private copies with it.
    quarven::PrivateDir::RemoveOnSignals();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return quarven::RunCli(args, std::cout, std::cerr);
}
