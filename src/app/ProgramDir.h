#pragma once

#include <string>

namespace quarven {

// Where the program keeps Quarven.ini, Temp.dat, clone.tmp, temp.txt and def/.
struct ProgramDirInputs {
    std::string homeArgument;    // --home DIR, or empty
    std::string homeEnvironment; // QUARVEN_HOME, or empty
    std::string executableDir;   // directory of the running executable
    std::string userDataDir;     // per-user data directory (see DefaultUserDataDir)
    std::string installedDefDir; // the installed default def/ files, used to seed userDataDir
};

struct ProgramDirChoice {
    std::string dir;   // chosen directory, created when needed
    std::string error; // non-empty when no usable directory could be prepared
    bool ok() const { return error.empty(); }
};

// Chooses once at start-up: --home, else QUARVEN_HOME, else the executable's directory when it
// holds def/ and is writable, else the per-user data directory, whose def/ is seeded with the
// default files it lacks.
ProgramDirChoice ChooseProgramDir(const ProgramDirInputs& inputs);

// $XDG_DATA_HOME/quarven, else $HOME/.local/share/quarven.
std::string DefaultUserDataDir();

// The def/ directory inside a program directory.
std::string DefDirOf(const std::string& programDir);

} // namespace quarven
