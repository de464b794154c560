/*
 * Checks the mob list and normalize commands two ways: in process, through RunListMob,
 * RunNormalizeMob and MobFileFindings writing to string streams, and as the built binary run
 * through a shell pipe. Each test starts from a fresh program directory holding the default def
 * files and a separate directory holding a copy of the zone 30 example. Several tests rewrite the
 * copied 30.mob before running. The expectations fix the exact listing text, exit codes, error
 * messages and written bytes. Several tests also check that no .mtp or .mt2 file is left beside
 * the zone.
 */
#include "mob/MobCli.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace quarven {
namespace {

using test::TempDir;

// Reads one example zone file from the source tree. A failed read yields an empty string, which
// SetUp rejects.
std::string exampleFile(const std::string& name) {
    return readFileBytes(std::string(QUARVEN_SOURCE_DIR) + "/examples/zone30/" + name)
        .value_or(std::string());
}

// A program directory with the default def files and a copy of the example zone.
class MobCliTest : public ::testing::Test {
protected:
    // Installs the default def files into the program directory. Then it copies the four example
    // zone files into a separate directory, so no test writes to the source tree.
    void SetUp() override {
        m_home.installDefaultDefs();
        for (const char* name : {"30.wld", "30.mob", "30.obj", "30.zon"}) {
            const std::string bytes = exampleFile(name);
            // An empty read means the example could not be read, so the test stops before running
            // on an empty zone.
            ASSERT_FALSE(bytes.empty()) << name;
            m_zoneDir.write(name, bytes);
        }
        // The order is wld, mob, obj, zon, so index 1 is the mob file, which MissingMobFileNamesIt
        // replaces.
        m_zone.areaPaths = {m_zoneDir.file("30.wld"), m_zoneDir.file("30.mob"), m_zoneDir.file("30.obj"),
                            m_zoneDir.file("30.zon")};
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "The Town of Quarven Sample";
    }

    // Runs the real binary; returns its exit code and fills output with stdout and stderr.
    int runCli(const std::string& arguments, std::string& output) const {
        // Both paths are quoted so that blanks in them survive the shell. The 2>&1 sends stderr
        // into the same pipe, so messages and listings end up in one string.
        const std::string command = std::string("\"") + QUARVEN_CLI_PATH + "\" --home \"" + m_home.path() +
                                    "\" " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[4096];
        std::size_t n = 0;
        // Reads until fread returns 0, which covers both the end of output and a read error.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        // pclose returns the child's wait status. A run that did not end through exit, such as one
        // ended by a signal, is reported as -1, the same as a failed popen.
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A .mtp or .mt2 file beside the zone after a command means it left a working copy behind.
    bool leftoverWorkingCopy() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_zoneDir.path())) {
            if (entry.path().extension() == ".mtp" || entry.path().extension() == ".mt2") {
                return true;
            }
        }
        return false;
    }

    TempDir m_home;
    TempDir m_zoneDir;
    OpenZone m_zone;
};

// The three entries of the example 30.mob, in file order, as both RunListMob and the binary's list
// mob print them, each ending in a bare newline.
const char* const kExampleList = "3000 - the gate guard\n"
                                 "3001 - the innkeeper\n"
                                 "3002 - the giant river otter\n";

TEST_F(MobCliTest, ListPrintsTheMobEntries) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListMob(m_zone, m_home.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), kExampleList);
    EXPECT_FALSE(leftoverWorkingCopy());
}

// The example file is already in the form the editor writes, so normalizing it must reproduce its
// bytes exactly. The output goes to a normal subdirectory of a fresh temp dir.
TEST_F(MobCliTest, NormalizingTheExampleZoneChangesNoByte) {
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunNormalizeMob(m_zone, m_home.path(), outDir.file("normal"), out, err), 0) << err.str();
    EXPECT_EQ(readFileBytes(outDir.file("normal/30.mob")), exampleFile("30.mob"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

// The input uses LF endings, blanks after the mode letter E, an E-Spec mob 3000 whose keywords
// lack E, an end header #99999 and a line after $~.
TEST_F(MobCliTest, NormalizeRewritesEveryMobAsTheEditorWould) {
    m_zoneDir.write("30.mob", "#3000\n"
                              "guard~\n"
                              "the guard~\n"
                              "~\n"
                              "~\n"
                              "2 0 0 E  \n"
                              "1 20 0 1d1+1 1d1+1\n"
                              "0 0\n"
                              "8 8 0\n"
                              "BareHandAttack: 12\n"
                              "E\n"
                              "T 5\n"
                              "#3001\n"
                              "rat~\n"
                              "a rat~\n"
                              "A rat.\n"
                              "~\n"
                              "~\n"
                              "0 0 0 S\n"
                              "1 20 0 1d1+1 1d1+1\n"
                              "0 0\n"
                              "4 8 2\n"
                              "#99999\n"
                              "$~\n"
                              "after the end\n");
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunNormalizeMob(m_zone, m_home.path(), outDir.path(), out, err), 0) << err.str();
    // Traced against the input: every line ends in CRLF and mob 3000 gains the keyword E. The
    // blanks after E go, while the BareHandAttack line, the E line and T 5 stay. The end header is
    // written as #9999 and the line after $~ is dropped.
    EXPECT_EQ(readFileBytes(outDir.file("30.mob")), std::string("#3000\r\n"
                                                                "guard E~\r\n"
                                                                "the guard~\r\n"
                                                                "~\r\n"
                                                                "~\r\n"
                                                                "2 0 0 E\r\n"
                                                                "1 20 0 1d1+1 1d1+1\r\n"
                                                                "0 0\r\n"
                                                                "8 8 0\r\n"
                                                                "BareHandAttack: 12\r\n"
                                                                "E\r\n"
                                                                "T 5\r\n"
                                                                "#3001\r\n"
                                                                "rat~\r\n"
                                                                "a rat~\r\n"
                                                                "A rat.\r\n"
                                                                "~\r\n"
                                                                "~\r\n"
                                                                "0 0 0 S\r\n"
                                                                "1 20 0 1d1+1 1d1+1\r\n"
                                                                "0 0\r\n"
                                                                "4 8 2\r\n"
                                                                "#9999\r\n"
                                                                "$~\r\n"));
}

TEST_F(MobCliTest, MissingPositionFileFailsWithItsMessage) {
    // Without the position def file even a plain list fails, with this exact message and no
    // working copy left behind.
    std::filesystem::remove(m_home.file("def/MobPos.def"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunListMob(m_zone, m_home.path(), out, err), 0);
    EXPECT_EQ(err.str(), "Def file MobPos.def is missing! Please reinstall\n");
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(MobCliTest, UnknownSexFailsNormalizeAndWritesNothing) {
    // The last field of 8 8 9 is the sex field, and 9 is none of Neutral, Male or Female. The
    // failure is reported as the sex def file missing, and the output 30.mob is never created.
    m_zoneDir.write("30.mob",
                    "#3000\r\na~\r\nb~\r\n~\r\n~\r\n0 0 0 S\r\n1 20 0 1d1+1 1d1+1\r\n0 0\r\n8 8 9\r\n"
                    "#9999\r\n$~\r\n");
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunNormalizeMob(m_zone, m_home.path(), outDir.path(), out, err), 0);
    EXPECT_EQ(err.str(), "Def File: MobSex.def is missing\n");
    EXPECT_FALSE(std::filesystem::exists(outDir.file("30.mob")));
}

TEST_F(MobCliTest, MissingMobFileNamesIt) {
    // Points the mob slot at a file that does not exist, and the message must name that exact
    // path.
    m_zone.areaPaths[1] = m_zoneDir.file("gone.mob");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunListMob(m_zone, m_home.path(), out, err), 0);
    EXPECT_EQ(err.str(), m_zoneDir.file("gone.mob") + " is missing or has moved.\n");
}

TEST_F(MobCliTest, WorkingCopyOfAnOpenZoneIsLeftAlone) {
    // A 30.mtp already present stands for unsaved work on the zone. Listing must succeed and leave
    // its content untouched.
    m_zoneDir.write("30.mtp", "unsaved work\r\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListMob(m_zone, m_home.path(), out, err), 0) << err.str();
    EXPECT_EQ(m_zoneDir.read("30.mtp"), "unsaved work\r\n");
}

TEST_F(MobCliTest, FindingsNameTheFileAndWhetherLinesWouldBeLost) {
    const std::string mob =
        "#3000\r\na~\r\nb~\r\n~\r\n~\r\n0 0 0 S\r\n1 20 0 1d1+1 1d1+1\r\n0 0\r\n8 8 0\r\n";
    m_zoneDir.write("30.mob", mob + "stray\r\n#9999\r\n$~\r\n");
    FileFindings findings = MobFileFindings(m_zone, m_home.path());
    EXPECT_NE(findings.message.find(m_zoneDir.file("30.mob")), std::string::npos) << findings.message;
    EXPECT_NE(findings.message.find("Line 10: \"stray\" stands between mobs"), std::string::npos)
        << findings.message;
    EXPECT_FALSE(findings.lost);

    // Without #9999 and $~ the file is reported as having no end line. Nothing counts as lost.
    m_zoneDir.write("30.mob", mob);
    findings = MobFileFindings(m_zone, m_home.path());
    EXPECT_NE(findings.message.find("the file has no end line"), std::string::npos) << findings.message;
    EXPECT_FALSE(findings.lost);

    // A line after $~ is named by its text and marks the file as losing lines, as the forced
    // normalize in BinaryNormalizeRefusesToDropMobLinesUnlessForced drops it.
    m_zoneDir.write("30.mob", mob + "#9999\r\n$~\r\nafter the end\r\n");
    findings = MobFileFindings(m_zone, m_home.path());
    EXPECT_NE(findings.message.find("\"after the end\""), std::string::npos) << findings.message;
    EXPECT_TRUE(findings.lost);

    // The untouched example gives no message and no loss.
    m_zoneDir.write("30.mob", exampleFile("30.mob"));
    findings = MobFileFindings(m_zone, m_home.path());
    EXPECT_TRUE(findings.message.empty()) << findings.message;
    EXPECT_FALSE(findings.lost);
}

TEST_F(MobCliTest, BinaryListTellsTheMobFindings) {
    // The binary's list still exits 0 for a file with a stray line. It prints the mob under its
    // short description b and adds the finding to the same output.
    m_zoneDir.write("30.mob", "#3000\r\na~\r\nb~\r\n~\r\n~\r\n0 0 0 S\r\n1 20 0 1d1+1 1d1+1\r\n0 0\r\n8 8 "
                              "0\r\nstray\r\n#9999\r\n$~\r\n");
    std::string output;
    EXPECT_EQ(runCli("list mob \"" + m_zoneDir.file("30.mob") + "\"", output), 0) << output;
    EXPECT_NE(output.find("3000 - b\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\"stray\" stands between mobs"), std::string::npos) << output;
}

TEST_F(MobCliTest, BinaryNormalizeRefusesToDropMobLinesUnlessForced) {
    // Without --force the binary exits 1, names the line after the end and writes nothing. With
    // --force it exits 0 and writes the file ending right after the mob's 8 8 0 line, then #9999
    // and $~.
    m_zoneDir.write("30.mob", "#3000\r\na~\r\nb~\r\n~\r\n~\r\n0 0 0 S\r\n1 20 0 1d1+1 1d1+1\r\n0 0\r\n8 8 "
                              "0\r\n#9999\r\n$~\r\nafter the end\r\n");
    TempDir outDir;
    std::string output;
    EXPECT_EQ(runCli("normalize \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.mob") + "\"", output), 1);
    EXPECT_NE(output.find("\"after the end\""), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(outDir.file("30.mob")));

    output.clear();
    EXPECT_EQ(
        runCli("normalize --force \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.mob") + "\"", output), 0)
        << output;
    const std::string written = readFileBytes(outDir.file("30.mob")).value_or("");
    EXPECT_EQ(written.find("after the end"), std::string::npos) << written;
    EXPECT_NE(written.find("8 8 0\r\n#9999\r\n$~\r\n"), std::string::npos) << written;
}

// The binary's listing of the untouched example must match the in-process RunListMob output
// exactly.
TEST_F(MobCliTest, BinaryListsTheExampleMobs) {
    std::string output;
    EXPECT_EQ(runCli("list mob \"" + m_zoneDir.file("30.mob") + "\"", output), 0) << output;
    EXPECT_EQ(output, kExampleList);
}

// Only the .zon path is given, yet the normalized 30.mob must appear in the output directory,
// identical to the example.
TEST_F(MobCliTest, BinaryNormalizesTheExampleMobs) {
    TempDir outDir;
    std::string output;
    EXPECT_EQ(runCli("normalize \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 0)
        << output;
    EXPECT_EQ(readFileBytes(outDir.file("30.mob")), exampleFile("30.mob"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

} // namespace
} // namespace quarven
