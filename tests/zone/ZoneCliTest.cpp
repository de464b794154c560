/*
 * Exercises the zone commands both in-process and through the built binary. In-process,
 * RunListZone, RunNormalizeZone, RunRenumberZone and ZoneFileFindings write to string streams; the
 * binary is run with popen, its stderr merged into its stdout. The fixture copies the example zone
 * 30's four area files into a temporary zone directory, describes them in an OpenZone, and gives
 * the binary a separate home directory holding the default def files. The tests check the printed
 * lists and findings, and the exit codes: 0 on success, 1 when a run is refused, 2 for bad
 * arguments. They also check the files written to another temporary directory, and that no working
 * copy or scratch file is left beside the builder's files or in TMPDIR.
 */
#include "zone/ZoneCli.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace quarven {
namespace {

using test::TempDir;
using Lines = std::vector<std::string>;

// Returns an empty string when the example cannot be read. SetUp asserts that each file is
// non-empty, so a missing example stops the test early.
std::string exampleFile(const std::string& name) {
    return readFileBytes(std::string(QUARVEN_SOURCE_DIR) + "/examples/zone30/" + name)
        .value_or(std::string());
}

// A program directory with the default def files and a copy of the example zone in zone/.
class ZoneCliTest : public ::testing::Test {
protected:
    // The area paths follow the AreaKind order World, Mob, Object, Zone. zoneName must match the
    // name line of the example zone file.
    void SetUp() override {
        m_home.installDefaultDefs();
        for (const char* name : {"30.wld", "30.mob", "30.obj", "30.zon"}) {
            const std::string bytes = exampleFile(name);
            ASSERT_FALSE(bytes.empty()) << name;
            m_zoneDir.write(name, bytes);
        }
        m_zone.areaPaths = {m_zoneDir.file("30.wld"), m_zoneDir.file("30.mob"), m_zoneDir.file("30.obj"),
                            m_zoneDir.file("30.zon")};
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "The Town of Quarven Sample";
    }

    // Runs the real binary; returns its exit code and fills output with stdout and stderr.
    int runCli(const std::string& arguments, std::string& output, const std::string& environment = {}) const {
        // environment is a prefix of shell assignments such as TMPDIR="...", seen only by this
        // command. Paths are quoted so spaces survive. "2>&1" puts error messages in the same
        // output string as the list.
        const std::string command = environment + std::string("\"") + QUARVEN_CLI_PATH + "\" --home \"" +
                                    m_home.path() + "\" " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[4096];
        std::size_t n = 0;
        // Appends exactly n bytes each time, so the output keeps any NUL bytes. The loop ends when
        // fread returns 0 at end of output.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        const int status = pclose(pipe);
        // pclose returns a wait status. A process that did not exit normally, for example one
        // killed by a signal, gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // No working copy or scratch file is ever left beside the zone's files.
    bool leftoverWorkingCopy() const {
        // Flags any extension of four characters, the dot and three letters, that ends in 'p' or
        // '2', such as ".ztp" or ".zn2". The area extensions ".wld", ".mob", ".obj" and ".zon" end
        // otherwise and pass.
        for (const auto& entry : std::filesystem::directory_iterator(m_zoneDir.path())) {
            const std::string extension = entry.path().extension().string();
            if (extension.size() == 4 && (extension[3] == 'p' || extension[3] == '2')) {
                return true;
            }
        }
        return false;
    }

    TempDir m_home;
    TempDir m_zoneDir;
    OpenZone m_zone;
};

// The spacer line that the list prints after each group of commands.
const std::string kSpacer(93, '-');

// Each command of the example zone is shown with the names read from the room, mob and object
// files. A "---" prefix marks a command that acts on the mob or object listed above it.
const std::string kExampleList =
    "Load Mob [3000 - the gate guard] in room [3000 - The North Gate of Quarven]  Max Existing:[1]\n"
    "---Equip [3011 - a long spear] to [Wield] on above mob.  Max Existing:[1]\n"
    "---Equip [3013 - a brass lantern] to [Light] on above mob.  Max Existing:[1]\n" +
    kSpacer + "\n" +
    "Load Mob [3001 - the innkeeper] in room [3003 - The Tipsy Otter]  Max Existing:[1]\n"
    "---Give [3012 - a loaf of bread] to above mob.  Max Existing:[5]\n"
    "---Give [3016 - a blue potion] to above mob.  Max Existing:[2]\n" +
    kSpacer + "\n" +
    "Load Mob [3002 - the giant river otter] in room [3004 - The South Quay]  Max Existing:[1]\n" + kSpacer +
    "\n" +
    "Remove from [3003 - The Tipsy Otter] any [3015 - a waterskin]\n"
    "Load Object [3014 - an oak chest] in room [3003 - The Tipsy Otter]  Max Existing:[1]\n"
    "---Put Object [3015 - a waterskin] in [3014 - an oak chest]  Max Existing:[1]\n"
    "---Put Object [3017 - a scroll of recall] in [3014 - an oak chest]  Max Existing:[1]\n" +
    kSpacer + "\n" +
    "Load Object [3010 - an iron key] in room [3005 - Beneath the Well]  Max Existing:[1]\n"
    "Set exit [3002 - The Market Square] [Down] to [Closed & Locked]\n"
    "Set exit [3005 - Beneath the Well] [Up] to [Closed & Locked]\n" +
    kSpacer + "\n";

// Listing in-process must succeed with nothing written to err.
TEST_F(ZoneCliTest, ListPrintsTheEntriesWithTheNamesOfTheOtherLists) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListZone(m_zone, m_home.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), kExampleList);
    EXPECT_EQ(err.str(), "");
}

// The example is already in normal form, so the written zone file equals it byte for byte, CRLF
// line ends included.
TEST_F(ZoneCliTest, TheExampleNormalizesToItself) {
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunNormalizeZone(m_zone, m_home.path(), outDir.path(), out, err), 0) << err.str();
    EXPECT_EQ(readFileBytes(outDir.file("30.zon")), exampleFile("30.zon"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(ZoneCliTest, FindingsNameTheLinesTheCommitChanges) {
    m_zoneDir.write("30.zon", "#30\r\nThe Town of Quarven Sample~\r\n3099 10 2\r\n* by a builder\r\n"
                              "M 1 3000 1 3000\tthe guard\r\nS\r\n#999\r\n$~\r\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListZone(m_zone, m_home.path(), out, err), 0);
    EXPECT_EQ(out.str(), "Load Mob [3000 - the gate guard] in room [3000 - The North Gate of Quarven]  Max "
                         "Existing:[1]\n");
    const FileFindings findings = ZoneFileFindings(m_zone, m_home.path());
    EXPECT_NE(findings.message.find("Line 4: the text of the comment \"* by a builder\" will be dropped"),
              std::string::npos)
        << findings.message;
    EXPECT_NE(findings.message.find(m_zoneDir.file("30.zon")), std::string::npos) << findings.message;
    EXPECT_TRUE(findings.lost);

    m_zoneDir.write("30.zon", exampleFile("30.zon"));
    EXPECT_TRUE(ZoneFileFindings(m_zone, m_home.path()).message.empty());
    EXPECT_FALSE(ZoneFileFindings(m_zone, m_home.path()).lost);
}

// Searching again from one past the first hit must find nothing, so the finding is printed exactly
// once.
TEST_F(ZoneCliTest, BinaryListTellsTheLinesTheCommitChangesOnce) {
    m_zoneDir.write("30.zon", "#30\r\nThe Town of Quarven Sample~\r\n3099 10 2\r\n* by a builder\r\n"
                              "M 1 3000 1 3000\tthe guard\r\nS\r\n#999\r\n$~\r\n");
    std::string output;
    EXPECT_EQ(runCli("list zone \"" + m_zoneDir.file("30.zon") + "\"", output), 0) << output;
    const std::string comment = "\"* by a builder\" will be dropped";
    const std::size_t told = output.find(comment);
    ASSERT_NE(told, std::string::npos) << output;
    EXPECT_EQ(output.find(comment, told + 1), std::string::npos) << output;
}

// Comment texts such as credits, trigger lines and text after a command are named, and normalize
// writes none of the zone's files unless the builder insists.
TEST_F(ZoneCliTest, BinaryNormalizeRefusesToDropZoneLinesUnlessForced) {
    m_zoneDir.write("30.zon", "#30\r\nThe Town of Quarven Sample~\r\n3099 10 2\r\n* Created by a builder\r\n"
                              "M 0 3000 1 3000\r\nT 0 3000 12\r\nS\r\n#999\r\n$~\r\n");
    TempDir outDir;
    std::string output;
    EXPECT_EQ(runCli("normalize \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 1);
    EXPECT_NE(output.find("\"* Created by a builder\" will be dropped"), std::string::npos) << output;
    EXPECT_NE(output.find("Line 6: \"T 0 3000 12\" will be dropped"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(outDir.file("30.zon")));
    EXPECT_FALSE(std::filesystem::exists(outDir.file("30.wld")));

    output.clear();
    EXPECT_EQ(
        runCli("normalize --force \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 0)
        << output;
    EXPECT_EQ(
        readFileBytes(outDir.file("30.zon")),
        std::string("#30\r\nThe Town of Quarven Sample~\r\n3099 10 2\r\n*\r\nM 0 3000 1 3000\r\n*\r\nS\r\n"
                    "#999\r\n$~\r\n"));
}

// The outputs keep the names 30.* while their contents carry zone 31: headers 3000 become 3100,
// the zone header becomes "#31", the top room 3099 becomes 3199, and the "M" command's mob and
// room become 3100. The key 3010 changes both in the object's values and in the world's exit line.
TEST_F(ZoneCliTest, RenumberWritesTheFourFilesOfTheNewNumber) {
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunRenumberZone(m_zone, m_home.path(), "31", outDir.path(), out, err), 0) << err.str();
    const Lines world = readLines(outDir.file("30.wld")).value_or(Lines());
    const Lines mob = readLines(outDir.file("30.mob")).value_or(Lines());
    const Lines object = readLines(outDir.file("30.obj")).value_or(Lines());
    const Lines zone = readLines(outDir.file("30.zon")).value_or(Lines());
    ASSERT_FALSE(world.empty());
    EXPECT_EQ(world[0], "#3100");
    EXPECT_EQ(world[5], "31 0 1");
    EXPECT_EQ(mob[0], "#3100");
    EXPECT_EQ(object[0], "#3110");
    ASSERT_GE(zone.size(), 5U);
    EXPECT_EQ(zone[0], "#31");
    EXPECT_EQ(zone[2], "3199 10 2");
    EXPECT_EQ(zone[4], "M 0 3100 1 3100");
    // The chest's key, object 3010, is the iron key of the zone.
    EXPECT_NE(std::find(object.begin(), object.end(), "100 13 3110 0"), object.end());
    EXPECT_NE(std::find(world.begin(), world.end(), "1 3110 3105"), world.end());
    // The area files are the builder's: untouched.
    EXPECT_EQ(readFileBytes(m_zoneDir.file("30.zon")), exampleFile("30.zon"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

// Replacing the first "#3002" with "#3102" puts one mob outside zone 30. The run exits 1, names
// that mob and the number the zone keeps, and leaves outDir empty.
TEST_F(ZoneCliTest, ARenumberingThatCannotFollowARecordWritesNothing) {
    std::string mob = exampleFile("30.mob");
    mob.replace(mob.find("#3002"), 5, "#3102");
    m_zoneDir.write("30.mob", mob);
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunRenumberZone(m_zone, m_home.path(), "31", outDir.path(), out, err), 1);
    EXPECT_EQ(err.str(), "Mob 3102 is not numbered in zone 30. The zone keeps the number 30.\n");
    EXPECT_TRUE(std::filesystem::is_empty(outDir.path()));
}

// The binary's list matches the in-process one. Renumbering writes all four files. "x3" is not a
// number and a call missing its directory and file fails; both exit 2.
TEST_F(ZoneCliTest, BinaryAnswersListZoneAndRenumber) {
    std::string output;
    EXPECT_EQ(runCli("list zone \"" + m_zoneDir.file("30.zon") + "\"", output), 0) << output;
    EXPECT_EQ(output, kExampleList);

    TempDir outDir;
    output.clear();
    EXPECT_EQ(runCli("renumber 31 \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 0)
        << output;
    for (const char* name : {"30.wld", "30.mob", "30.obj", "30.zon"}) {
        EXPECT_TRUE(std::filesystem::exists(outDir.file(name))) << name;
    }
    output.clear();
    EXPECT_EQ(runCli("renumber x3 \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 2)
        << output;
    output.clear();
    EXPECT_EQ(runCli("renumber 31", output), 2) << output;
}

// The binary's normalize must reproduce the example zone file byte for byte, like the in-process
// run.
TEST_F(ZoneCliTest, BinaryNormalizesTheExampleZoneFile) {
    TempDir outDir;
    std::string output;
    EXPECT_EQ(runCli("normalize \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 0)
        << output;
    EXPECT_EQ(readFileBytes(outDir.file("30.zon")), exampleFile("30.zon"));
}

TEST_F(ZoneCliTest, PrivateCopiesLeaveNothingInTheTemporaryDirectory) {
    // A run killed before it could clean up left its directory; the next run clears it.
    TempDir tmp;
    // The child exits at once and the parent reaps it, so the directory named with its pid belongs
    // to a process that has surely ended.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(ended, &status, 0);
    const std::string killed = "quarven-cli-" + std::to_string(ended) + "-Ab12Cd";
    // The left directory holds a copy of the zone file and a half-written "30.zn2" scratch file.
    tmp.write(killed + "/30.zon", exampleFile("30.zon"));
    tmp.write(killed + "/30.zn2", "half a write");

    TempDir outDir;
    const std::string environment = "TMPDIR=\"" + tmp.path() + "\" ";
    std::string output;
    // Both runs use the directory through TMPDIR. Afterwards it must be empty, so the old
    // directory and each run's own private copies are gone, and the output must not mention the
    // temporary path.
    EXPECT_EQ(runCli("list zone \"" + m_zoneDir.file("30.zon") + "\"", output, environment), 0) << output;
    EXPECT_EQ(runCli("renumber 31 \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output,
                     environment),
              0)
        << output;
    // On failure the message shows the first entry still left in the directory.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()))
        << std::filesystem::directory_iterator(tmp.path())->path();
    EXPECT_EQ(output.find(tmp.path()), std::string::npos) << output;
}

TEST_F(ZoneCliTest, MessagesNameTheBuildersFilesNotTheCopies) {
    // The length argument of 13 keeps the NUL byte. The message must name the builder's 30.wld
    // path and not the private copy that was actually read.
    m_zoneDir.write("30.wld", std::string("#3000\0binary", 13));
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunRenumberZone(m_zone, m_home.path(), "31", outDir.path(), out, err), 1);
    EXPECT_EQ(err.str(), m_zoneDir.file("30.wld") + " is not a text area file and cannot be opened.\n");
}

} // namespace
} // namespace quarven
