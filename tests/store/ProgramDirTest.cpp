/*
 * Checks ChooseProgramDir, which picks the directory for the program's files from ordered
 * candidates. The order is a home argument, then a home from the environment, then the
 * executable's directory if it already holds a def subdirectory, and last the user data directory.
 * The user directory is seeded only with def files it lacks, copied from the first defaults source
 * that exists: the installed def directory, then each fallback in turn. Dirs builds a temporary
 * tree for this, and inputs() gives the candidates with no home set. DefaultUserDataDir, DefDirOf
 * and DefaultDefSources are checked directly.
 */
#include "store/ProgramDir.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quarven {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The executable directory is created without def, so it is not chosen unless a test adds def. The
// installed defaults hold two files.
struct Dirs {
    TempDir root;
    std::string exe = root.file("bin");
    std::string user = root.file("user/quarven");
    std::string installed = root.file("share/def");
    Dirs() {
        fs::create_directories(exe);
        root.write("share/def/RoomFlags.def", "installed room flags\n");
        root.write("share/def/spells.def", "installed spells\n");
    }
    ProgramDirInputs inputs() const { return {"", "", exe, user, installed, {}}; }
};

TEST(ProgramDirTest, HomeArgumentComesFirstAndIsCreated) {
    Dirs d;
    auto in = d.inputs();
    // The argument wins over the environment, and its directory is created although it did not
    // exist before.
    in.homeArgument = d.root.file("arg/home");
    in.homeEnvironment = d.root.file("env");
    const auto choice = ChooseProgramDir(in);
    ASSERT_TRUE(choice.ok()) << choice.error;
    EXPECT_EQ(choice.dir, in.homeArgument);
    EXPECT_TRUE(fs::is_directory(in.homeArgument));
}

TEST(ProgramDirTest, EnvironmentComesBeforeTheExecutableDirectory) {
    Dirs d;
    // The executable directory qualifies here, yet the environment still comes before it.
    fs::create_directories(DefDirOf(d.exe));
    auto in = d.inputs();
    in.homeEnvironment = d.root.file("env");
    EXPECT_EQ(ChooseProgramDir(in).dir, in.homeEnvironment);
}

TEST(ProgramDirTest, ExecutableDirectoryWithDefIsUsed) {
    Dirs d;
    fs::create_directories(DefDirOf(d.exe));
    const auto choice = ChooseProgramDir(d.inputs());
    EXPECT_EQ(choice.dir, d.exe);
    // Choosing the executable directory leaves the user directory uncreated.
    EXPECT_FALSE(fs::exists(d.user));
}

TEST(ProgramDirTest, UserDirectoryIsSeededWithMissingDefaultsOnly) {
    Dirs d;
    // The builder's own RoomFlags.def must survive seeding, while the missing spells.def is copied
    // in.
    d.root.write("user/quarven/def/RoomFlags.def", "the builder's own\n");
    const auto choice = ChooseProgramDir(d.inputs());
    ASSERT_TRUE(choice.ok()) << choice.error;
    EXPECT_EQ(choice.dir, d.user);
    EXPECT_EQ(d.root.read("user/quarven/def/RoomFlags.def"), "the builder's own\n");
    EXPECT_EQ(d.root.read("user/quarven/def/spells.def"), "installed spells\n");
}

TEST(ProgramDirTest, UserDirectoryIsSeededFromAFallbackWhenNothingIsInstalled) {
    Dirs d;
    d.root.write("source/def/RoomFlags.def", "source room flags\n");
    auto in = d.inputs();
    // With nothing installed, the first fallback that exists is used; the missing one before it is
    // skipped.
    in.installedDefDir = d.root.file("not/installed/def");
    in.fallbackDefDirs = {d.root.file("also/missing"), d.root.file("source/def")};
    const auto choice = ChooseProgramDir(in);
    ASSERT_TRUE(choice.ok()) << choice.error;
    EXPECT_EQ(choice.dir, d.user);
    EXPECT_EQ(d.root.read("user/quarven/def/RoomFlags.def"), "source room flags\n");
}

TEST(ProgramDirTest, InstalledDefaultsComeBeforeTheFallbacks) {
    Dirs d;
    d.root.write("source/def/RoomFlags.def", "source room flags\n");
    d.root.write("source/def/MobPos.def", "source positions\n");
    auto in = d.inputs();
    in.fallbackDefDirs = {d.root.file("source/def")};
    ASSERT_TRUE(ChooseProgramDir(in).ok());
    // The installed directory exists, so it is the only source, even though a fallback has more
    // files.
    EXPECT_EQ(d.root.read("user/quarven/def/RoomFlags.def"), "installed room flags\n");
    // Only the first folder of defaults that exists is used, so one program's files are not mixed with
    // another's.
    EXPECT_FALSE(fs::exists(d.root.file("user/quarven/def/MobPos.def")));
}

TEST(ProgramDirTest, DefaultsBesideAMovedInstallationAreFoundFromTheExecutable) {
    // Defaults are looked for beside a moved installation: for "/opt/quarven/bin", the first
    // source is "share/quarven/def" under its parent.
    const auto sources = DefaultDefSources("/opt/quarven/bin");
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.front(), "/opt/quarven/share/quarven/def");
}

TEST(ProgramDirTest, UnusableDirectoryIsAnError) {
    Dirs d;
    d.root.write("plainfile", "x");
    auto in = d.inputs();
    // A home under a regular file cannot be created, so the choice fails.
    in.homeArgument = d.root.file("plainfile/home");
    const auto choice = ChooseProgramDir(in);
    EXPECT_FALSE(choice.ok());
}

TEST(ProgramDirTest, DefaultUserDataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The old value is kept so that other tests see the environment unchanged.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    // With XDG_DATA_HOME set, "/quarven" is appended to it.
    EXPECT_EQ(DefaultUserDataDir(), "/data/home/quarven");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // With XDG_DATA_HOME unset, HOME/.local/share is used; this is checked only when HOME is set
    // and not empty.
    if (home != nullptr && home[0] != '\0') {
        EXPECT_EQ(DefaultUserDataDir(), std::string(home) + "/.local/share/quarven");
    }
    if (oldXdg != nullptr) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
}

TEST(ProgramDirTest, DefDirIsInsideTheProgramDirectory) {
    EXPECT_EQ(DefDirOf("/p"), "/p/def");
}

} // namespace
} // namespace quarven
