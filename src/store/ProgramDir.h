#pragma once

#include <string>
#include <vector>

namespace quarven {

// Where the program keeps Quarven.ini, Temp.dat, clone.tmp, temp.txt and def/.
struct ProgramDirInputs {
    std::string homeArgument;    // --home DIR, or empty
    std::string homeEnvironment; // QUARVEN_HOME, or empty
    std::string executableDir;   // directory of the running executable
    std::string userDataDir;     // per-user data directory (see DefaultUserDataDir)
    std::string installedDefDir; // the installed default def/ files, used to seed userDataDir
    // Where else default def/ files may be, in order, when installedDefDir does not exist (an
    // installation moved to another prefix, or a build that was never installed).
    std::vector<std::string> fallbackDefDirs;
};

struct ProgramDirChoice {
    std::string dir;   // chosen directory, created when needed
    std::string error; // non-empty when no usable directory could be prepared
    bool ok() const { return error.empty(); }
};

// Chooses once at start-up: --home, else QUARVEN_HOME, else the executable's directory when it
// holds def/ and is writable, else the per-user data directory, whose def/ is seeded with the
// default files it lacks, taken from the first folder of defaults that exists.
ProgramDirChoice ChooseProgramDir(const ProgramDirInputs& inputs);

// The fallback def/ folders for an executable in executableDir: share/quarven/def beside its
// bin/, then the source tree's def/ when the program was built from one.
std::vector<std::string> DefaultDefSources(const std::string& executableDir);

// $XDG_DATA_HOME/quarven, else $HOME/.local/share/quarven.
std::string DefaultUserDataDir();

// The def/ directory inside a program directory.
std::string DefDirOf(const std::string& programDir);

} // namespace quarven
