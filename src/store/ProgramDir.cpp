/*
 * Picks and prepares the directory that holds the program's settings and scratch files.
 * ChooseProgramDir tries candidates in a fixed order and stops at the first that applies: the
 * argument, the environment value, the executable's own directory, then the per-user data
 * directory. Only the per-user directory has its def/ seeded, from the first default source that
 * exists: installedDefDir, then the fallbacks that DefaultDefSources builds. DefaultUserDataDir
 * and DefDirOf only build paths and create nothing.
 */
#include "store/ProgramDir.h"

#include "store/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace quarven {

namespace fs = std::filesystem;

namespace {

// Makes dir (and its parents) when needed; an error text when it is not a usable directory.
std::string prepareDir(const std::string& dir) {
    std::error_code ec;
    // An existing directory is no error here; the verdict rests only on the is_directory check
    // below, so a directory already present passes unchanged.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        // The text carries whatever reason the last filesystem call left in ec, or none when ec is
        // clear.
        return "Cannot use " + dir + " as the program directory" +
               (ec ? ": " + ec.message() : std::string()) + ".";
    }
    return {};
}

// Copies the default definition files the user's def/ lacks; files already there are the
// builder's own and stay as they are.
void seedDefs(const std::string& sourceDir, const std::string& targetDir) {
    std::error_code ec;
    // No source, or a source that is not a directory, means nothing is seeded and nothing is
    // reported.
    if (sourceDir.empty() || !fs::is_directory(sourceDir, ec)) {
        return;
    }
    // The shared ec stops the walk at the first error from building or advancing the iterator.
    for (auto it = fs::recursive_directory_iterator(sourceDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Each entry's path relative to the source is rebuilt under the target, so
        // source/rooms/a.wld becomes def/rooms/a.wld.
        const fs::path relative = fs::relative(it->path(), sourceDir, ec);
        if (ec) {
            break;
        }
        const fs::path target = fs::path(targetDir) / relative;
        // A separate code per entry, so one file that fails to copy does not end the walk the way
        // ec would.
        std::error_code itemEc;
        if (it->is_directory(itemEc)) {
            fs::create_directories(target, itemEc);
        } else if (it->is_regular_file(itemEc) && !fs::exists(target, itemEc)) {
            fs::copy_file(it->path(), target, itemEc);
        }
    }
}

// Pairs the directory with prepareDir's text; an empty text makes ok() true.
ProgramDirChoice chosen(const std::string& dir) {
    return {dir, prepareDir(dir)};
}

} // namespace

ProgramDirChoice ChooseProgramDir(const ProgramDirInputs& inputs) {
    // Explicit choices are created when missing but never seeded with default files.
    if (!inputs.homeArgument.empty()) {
        return chosen(inputs.homeArgument);
    }
    if (!inputs.homeEnvironment.empty()) {
        return chosen(inputs.homeEnvironment);
    }
    std::error_code ec;
    // The executable's directory is neither created nor seeded: it qualifies only when it already
    // holds def/ and access() grants write permission.
    if (!inputs.executableDir.empty() && fs::is_directory(DefDirOf(inputs.executableDir), ec) &&
        ::access(inputs.executableDir.c_str(), W_OK) == 0) {
        return {inputs.executableDir, {}};
    }
    if (inputs.userDataDir.empty()) {
        // The dir is left empty, so the caller has no path to fall back on.
        return {{}, "No directory for the program's settings could be found."};
    }
    ProgramDirChoice choice = chosen(inputs.userDataDir);
    if (!choice.ok()) {
        return choice;
    }
    const std::string defDir = DefDirOf(choice.dir);
    // A failure here is not reported; seeding then fails file by file, without a word.
    fs::create_directories(defDir, ec);
    std::vector<std::string> sources{inputs.installedDefDir};
    sources.insert(sources.end(), inputs.fallbackDefDirs.begin(), inputs.fallbackDefDirs.end());
    for (const std::string& source : sources) {
        if (!source.empty() && fs::is_directory(source, ec)) {
            seedDefs(source, defDir);
            // Only the first existing source is used, even when it adds nothing.
            break;
        }
    }
    return choice;
}

std::vector<std::string> DefaultDefSources(const std::string& executableDir) {
    std::vector<std::string> sources;
    if (!executableDir.empty()) {
        sources.push_back(
            (fs::path(executableDir) / ".." / "share" / "quarven" / "def").lexically_normal().string());
    }
#ifdef QUARVEN_SOURCE_DEF_DIR
    sources.emplace_back(QUARVEN_SOURCE_DEF_DIR);
#endif
    return sources;
}

std::string DefaultUserDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return joinPath(dataHome, "quarven");
    }
    std::string home;
    // An unset or empty HOME falls back to the password entry of the real user id.
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
        home = env;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    if (home.empty()) {
        return {};
    }
    // A home of /home/u gives /home/u/.local/share/quarven.
    return joinPath(joinPath(joinPath(home, ".local"), "share"), "quarven");
}

std::string DefDirOf(const std::string& programDir) {
    return joinPath(programDir, "def");
}

} // namespace quarven
