#include "store/OpenZone.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarven {
namespace {

using test::TempDir;

// Two versions of a world file, each long enough that writing it takes many system calls, in the
// form a working copy holds (CR LF, ended by "#9999" and "$~"), so that making a working copy
// from one gives the same bytes.
Lines version(const std::string& name, int rooms) {
    Lines lines;
    for (int room = 0; room < rooms; ++room) {
        lines.push_back("#" + std::to_string(3000 + room));
        lines.push_back(name + " " + std::to_string(room) + "~");
        for (int line = 0; line < 6; ++line) {
            lines.push_back(std::string(70, static_cast<char>('a' + (room + line) % 26)));
        }
        lines.insert(lines.end(), {"~", "30 0 0", "S"});
    }
    lines.insert(lines.end(), {"#9999", "$~"});
    return lines;
}

// The builder's loop in a child process: open the zone's world file (which makes the working
// copy, or with recovery keeps the one a killed run left), rewrite the working copy with the
// other version and save it over the area file, again and again. Each finished save is told
// through the pipe. Never returns.
[[noreturn]] void rewriteForever(const std::string& areaPath, bool recovery, const std::string& first,
                                 const std::string& second, int tell) {
    for (;;) {
        OpenZone zone;
        zone.areaPaths = {areaPath, "", "", ""};
        zone.zoneNumber = 30;
        zone.recovery = recovery;
        WorkingCopy copy(RecordRules{AreaKind::World, 1, {}});
        if (!copy.Open(zone, " is missing or has been moved.").opened()) {
            ::_exit(2);
        }
        const auto area = readFileBytes(areaPath);
        const std::string& next = area && *area == first ? second : first;
        if (!copy.write(splitLines(next)).ok || !copy.SaveAndDiscard().ok) {
            ::_exit(3);
        }
        const char saved = 's';
        if (::write(tell, &saved, 1) != 1) {
            ::_exit(4);
        }
    }
}

// Killed at any moment of its writes, the builder's files are whole: the area file and the
// working copy (when there is one) each hold one version or the other, byte for byte, and the
// next run opens and saves them again.
TEST(CrashSafety, FilesAreWholeAfterAKillAtAnyMoment) {
    constexpr int kKills = 300;
    const TempDir dir;
    const std::string first = joinLines(version("The old room", 240));
    const std::string second = joinLines(version("A new room", 180));
    const std::string areaPath = dir.write("30.wld", first);
    const std::string workingPath = *WorkingCopyPath(areaPath, AreaKind::World);

    std::mt19937 random(20261213); // a fixed seed: the same delays on every run
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    std::uniform_int_distribution<int> savesFirst(0, 2);
    long long saves = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int tell[2];
        ASSERT_EQ(::pipe(tell), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(tell[0]);
            rewriteForever(areaPath, kill % 2 == 1, first, second, tell[1]);
        }
        ::close(tell[1]);
        // Let it finish a few saves, so that the files do change, then kill it in the middle of
        // whatever it does next.
        const int wanted = savesFirst(random);
        for (int i = 0; i < wanted; ++i) {
            char saved = 0;
            ASSERT_EQ(::read(tell[0], &saved, 1), 1) << "the child stopped before it was killed";
            ++saves;
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(tell[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself (exit status " << WEXITSTATUS(status) << ") after kill " << kill;

        const auto area = readFileBytes(areaPath);
        ASSERT_TRUE(area) << "the area file is gone after kill " << kill;
        ASSERT_TRUE(*area == first || *area == second)
            << "the area file is torn after kill " << kill << " (" << area->size() << " bytes)";
        if (const auto working = readFileBytes(workingPath)) {
            ASSERT_TRUE(*working == first || *working == second)
                << "the working copy is torn after kill " << kill << " (" << working->size() << " bytes)";
        }
    }
    // The children saved, so the kills fell among real rewrites, not only before the first.
    EXPECT_GE(saves, kKills / 2);
}

} // namespace
} // namespace quarven
