/*
 * Checks PrivateDir, a per-run directory made under a base whose name begins with the prefix, a
 * dash and the process id. It must be owner-only and be removed with its contents when the object
 * is destroyed. After RemoveOnSignals, SIGINT, SIGTERM and SIGHUP remove it before the process
 * dies of that signal. ClearStale removes matching directories that were left by processes which
 * have ended. Forked children stand in for interrupted runs and for process ids that no longer
 * run.
 */
#include "store/PrivateDir.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace quarven {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Prefix for every directory these tests make or expect.
constexpr const char* kPrefix = "quarven-test";

// Lists only the entries directly in dir; it does not descend into subdirectories.
std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The number of a process that has ended and been reaped.
pid_t endedProcess() {
    // The child exits at once and the parent reaps it, so the returned id belongs to no running
    // process unless the system reuses it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(PrivateDirTest, OwnerOnlyAndGoneWithItsFiles) {
    TempDir base;
    std::string path;
    {
        PrivateDir dir(kPrefix, base.path());
        ASSERT_TRUE(dir.ok()) << dir.error();
        path = dir.path();
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(base.path()));
        // rfind with position 0 returns 0 only when the name begins with "<prefix>-<this pid>-".
        EXPECT_EQ(fs::path(path).filename().string().rfind(
                      std::string(kPrefix) + "-" + std::to_string(::getpid()) + "-", 0),
                  0u);
        // Masking with perms::all and comparing with owner_all requires exactly the mode 0700.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
        // A file inside means the destructor must remove a directory that is not empty.
        ASSERT_TRUE(writeFileAtomic(joinPath(path, "30.zon"), "#30\r\n").ok);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(PrivateDirTest, MissingBaseIsTold) {
    TempDir base;
    PrivateDir dir(kPrefix, base.file("missing"));
    EXPECT_FALSE(dir.ok());
    // The error text names the base that does not exist.
    EXPECT_NE(dir.error().find(base.file("missing")), std::string::npos) << dir.error();
}

struct SignalCase {
    std::string name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class PrivateDirSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PrivateDirSignalTest, InterruptedRunTakesItsDirectoryWithIt) {
    TempDir base;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The run: copies in its private directory, more than one read of the directory holds.
        ::close(ready[0]);
        // The handlers are installed before the directory exists, so there is no moment when the
        // directory exists unprotected.
        PrivateDir::RemoveOnSignals();
        PrivateDir dir(kPrefix, base.path());
        for (int i = 0; dir.ok() && i < 300; ++i) {
            writeFileAtomic(
                joinPath(dir.path(), "copy-of-a-long-area-file-name-" + std::to_string(i) + ".wld"),
                "#3000\r\n");
        }
        // The path is sent to the parent ending in a newline; the parent reads it one byte at a
        // time up to that newline.
        const std::string line = dir.path() + "\n";
        if (::write(ready[1], line.data(), line.size()) < 0) {
            ::_exit(3);
        }
        // The child waits here until a signal ends it, so the only way it stops is the signal
        // under test.
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    std::string path;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') {
        path += c;
    }
    ::close(ready[0]);
    ASSERT_FALSE(path.empty());
    // All 300 copies are present before the signal, so removal has real work to do.
    EXPECT_EQ(namesIn(path).size(), 300u);

    ASSERT_EQ(::kill(child, GetParam().signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must still die of that same signal: removing the directory must not turn the
    // signal into an ordinary exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    EXPECT_FALSE(fs::exists(path));
    // Nothing at all is left in the base: the directory and every copy are gone.
    EXPECT_TRUE(namesIn(base.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, PrivateDirSignalTest,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST(PrivateDirTest, LaterRunClearsOnlyWhatEndedRunsLeft) {
    TempDir base;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    // A directory of the ended process, with the prefix and a suffix and with files nested in a
    // subdirectory.
    base.write(std::string(kPrefix) + "-" + ended + "-a1b2c3/30.zon", "#30\r\n");
    base.write(std::string(kPrefix) + "-" + ended + "-a1b2c3/sub/30.wld", "#3000\r\n");
    // The same name with no suffix is also removed, which gives the count of 2.
    fs::create_directory(base.file(std::string(kPrefix) + "-" + ended));
    // The running process's directory must be kept.
    fs::create_directory(base.file(std::string(kPrefix) + "-" + running + "-d4e5f6"));
    // "quarven-testing-..." starts with the prefix, but no dash follows it, so it does not match.
    fs::create_directory(base.file(std::string(kPrefix) + "ing-" + ended));
    fs::create_directory(base.file("other-" + ended + "-a1b2c3"));
    // A regular file and a directory symlink that carry a matching name are both kept.
    base.write(std::string(kPrefix) + "-" + ended + "-file", "not a directory");
    const std::string elsewhere = base.write("elsewhere/keep", "kept");
    fs::create_directory_symlink(base.file("elsewhere"),
                                 base.file(std::string(kPrefix) + "-" + ended + "-link"));

    EXPECT_EQ(PrivateDir::ClearStale(kPrefix, base.path()), 2);

    EXPECT_EQ(namesIn(base.path()),
              (std::set<std::string>{std::string(kPrefix) + "-" + running + "-d4e5f6",
                                     std::string(kPrefix) + "ing-" + ended, "other-" + ended + "-a1b2c3",
                                     std::string(kPrefix) + "-" + ended + "-file", "elsewhere",
                                     std::string(kPrefix) + "-" + ended + "-link"}));
    // The link's target and the file in it are untouched.
    EXPECT_EQ(base.read("elsewhere/keep"), "kept");
}

} // namespace
} // namespace quarven
