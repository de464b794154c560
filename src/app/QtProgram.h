#pragma once

#include <functional>

namespace quarven {

// What a caller of RunQuarven may learn of the start-up (the start-up time script's probe).
struct StartUpWatch {
    // Called once the main window shows its start window with the update page loaded (or at once
    // when a zone was opened instead); splashWaitMs is how long the splash stood waiting. The
    // callback may end the program with QCoreApplication::exit.
    std::function<void(long long splashWaitMs)> ready;
};

// The whole program: options, program directory, splash, main window, event loop and the clean-up
// at shut-down. Returns the exit status. main() is no more than a call to it.
int RunQuarven(int argc, char* argv[], const StartUpWatch& watch = {});

} // namespace quarven
