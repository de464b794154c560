/*
 * Tests the object command-line paths in two ways: RunListObject, RunNormalizeObject and
 * ObjectFileFindings are called in-process with string streams, and the built binary is run
 * through popen. The fixture copies the four zone-30 example files into their own temp folder and
 * points an OpenZone at them. A second temp folder acts as the program home holding the def files,
 * and runCli passes it with --home. Tests check the printed list, byte-identical normalization,
 * CRLF output of rewritten records, the messages for a missing def or object file, and that no
 * ".otp" or ".ot2" working copy is left beside the zone.
 */
#include "object/ObjectCli.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace quarven {
namespace {

using test::TempDir;

// Reads an example file from the source tree; a read failure gives an empty string, which SetUp
// asserts against.
std::string exampleFile(const std::string& name) {
    return readFileBytes(std::string(QUARVEN_SOURCE_DIR) + "/examples/zone30/" + name)
        .value_or(std::string());
}

// A program directory with the default def files and a copy of the example zone in its own folder.
class ObjectCliTest : public ::testing::Test {
protected:
    // An ASSERT failure in SetUp skips the test body.
    void SetUp() override {
        m_home.installDefaultDefs();
        for (const char* name : {"30.wld", "30.mob", "30.obj", "30.zon"}) {
            const std::string bytes = exampleFile(name);
            ASSERT_FALSE(bytes.empty()) << name;
            m_zoneDir.write(name, bytes);
        }
        // Slot order is world, mobile, object, zone file; MissingObjectFileNamesIt replaces the
        // object slot, index 2.
        m_zone.areaPaths = {m_zoneDir.file("30.wld"), m_zoneDir.file("30.mob"), m_zoneDir.file("30.obj"),
                            m_zoneDir.file("30.zon")};
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "The Town of Quarven Sample";
    }

    // Runs the real binary; returns its exit code and fills output with stdout and stderr.
    int runCli(const std::string& arguments, std::string& output) const {
        // Paths are quoted here, but arguments is pasted as given, so callers quote their own
        // paths. "2>&1" sends stderr into the same pipe, so output holds both streams in the order
        // they were written.
        const std::string command = std::string("\"") + QUARVEN_CLI_PATH + "\" --home \"" + m_home.path() +
                                    "\" " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[4096];
        std::size_t n = 0;
        // fread returns 0 at the end of the stream, which ends the loop. Output is appended to,
        // not cleared, so callers must clear it between runs.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        // pclose returns a wait status. A process killed by a signal, like a failed popen, yields
        // -1 instead of an exit code.
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Scans only the zone folder itself, not its subfolders; a ".otp" or ".ot2" file there counts
    // as a working copy left behind.
    bool leftoverWorkingCopy() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_zoneDir.path())) {
            if (entry.path().extension() == ".otp" || entry.path().extension() == ".ot2") {
                return true;
            }
        }
        return false;
    }

    TempDir m_home;
    TempDir m_zoneDir;
    OpenZone m_zone;
};

// One "number - short description" line per example object, each ending in "\n" with no trailing
// blank line.
const char* const kExampleList = "3010 - an iron key\n"
                                 "3011 - a long spear\n"
                                 "3012 - a loaf of bread\n"
                                 "3013 - a brass lantern\n"
                                 "3014 - an oak chest\n"
                                 "3015 - a waterskin\n"
                                 "3016 - a blue potion\n"
                                 "3017 - a scroll of recall\n";

TEST_F(ObjectCliTest, ListPrintsTheObjectEntries) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListObject(m_zone, m_home.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), kExampleList);
    // Listing must not leave a working copy beside the zone files.
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(ObjectCliTest, NormalizingTheExampleZoneChangesNoByte) {
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    // The output goes to a subfolder "normal" of outDir; the example file is already in normal
    // form, so its bytes must come back unchanged.
    EXPECT_EQ(RunNormalizeObject(m_zone, m_home.path(), outDir.file("normal"), out, err), 0) << err.str();
    EXPECT_EQ(readFileBytes(outDir.file("normal/30.obj")), exampleFile("30.obj"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

// Loading an object applies what its panel applies when the window shows it: unused values 0,
// poison 1, flag values the sum of their names; fields from elsewhere stay as read.
TEST_F(ObjectCliTest, NormalizeAppliesWhatThePanelsApplyAndKeepsTheRest) {
    // Three records written with LF endings: a lamp with unused values set, a keg whose action
    // text lacks a "~" on its first line and has a timer "T 100", and a sword, closed by "#99999".
    m_zoneDir.write("30.obj", "#3000\n"
                              "lamp~\n"
                              "a lamp~\n"
                              "A lamp.~\n"
                              "~\n"
                              "1 0 1\n"
                              "5 3 24 7\n"
                              "1 2 3\n"
                              "#3001\n"
                              "keg~\n"
                              "a keg~\n"
                              "A keg.~\n"
                              "Cold beer.\n"
                              "~\n"
                              "17 cd 0 0 0 a 0 0 0 0 0 0 0\n"
                              "10 5 2 9\n"
                              "1 10 0 0 0\n"
                              "T 100\n"
                              "#3002\n"
                              "sword~\n"
                              "a sword~\n"
                              "A sword.~\n"
                              "You stab.~\n"
                              "5 0 8193\n"
                              "131 2 5 11\n"
                              "5 5 5\n"
                              "#99999\n"
                              "$~\n");
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunNormalizeObject(m_zone, m_home.path(), outDir.path(), out, err), 0) << err.str();
    // Expected output, traced: every line ends in CRLF; "+0" is appended to each first numeric
    // line and a "100" line added after the numeric lines. The lamp's "5 3 24 7" becomes "0 0 24
    // 0", and the keg's "Cold beer." and "~" join into "Cold beer.~". The keg's fourth value 9
    // becomes 1 and "T 100" moves below "100". The sword's first value 131 becomes 3, and "#99999"
    // is written "#9999".
    EXPECT_EQ(readFileBytes(outDir.file("30.obj")), std::string("#3000\r\n"
                                                                "lamp~\r\n"
                                                                "a lamp~\r\n"
                                                                "A lamp.~\r\n"
                                                                "~\r\n"
                                                                "1 0 1 +0\r\n"
                                                                "0 0 24 0\r\n"
                                                                "1 2 3\r\n"
                                                                "100\r\n"
                                                                "#3001\r\n"
                                                                "keg~\r\n"
                                                                "a keg~\r\n"
                                                                "A keg.~\r\n"
                                                                "Cold beer.~\r\n"
                                                                "17 cd 0 0 0 a 0 0 0 0 0 0 0\r\n"
                                                                "10 5 2 1\r\n"
                                                                "1 10 0 0 0\r\n"
                                                                "100\r\n"
                                                                "T 100\r\n"
                                                                "#3002\r\n"
                                                                "sword~\r\n"
                                                                "a sword~\r\n"
                                                                "A sword.~\r\n"
                                                                "You stab.~\r\n"
                                                                "5 0 8193 +0\r\n"
                                                                "3 2 5 11\r\n"
                                                                "5 5 5\r\n"
                                                                "100\r\n"
                                                                "#9999\r\n"
                                                                "$~\r\n"));
}

TEST_F(ObjectCliTest, FindingsNameTheFileAndWhetherLinesWouldBeLost) {
    // An affect field "cdq" is reported against its object and line but loses nothing.
    m_zoneDir.write(
        "30.obj",
        "#3000\r\nbox~\r\na box~\r\nA box.~\r\n~\r\n18 cdq 1\r\n0 0 0 0\r\n1 2 3\r\n#9999\r\n$~\r\n");
    FileFindings findings = ObjectFileFindings(m_zone, m_home.path());
    EXPECT_NE(findings.message.find(m_zoneDir.file("30.obj")), std::string::npos) << findings.message;
    EXPECT_NE(findings.message.find("Object 3000, line 6: the item affects \"cdq\""), std::string::npos);
    // The message also holds the file's full path, checked above.
    EXPECT_FALSE(findings.lost);

    // Two decay timer blocks in one record; the second cannot be kept, so lost is true.
    m_zoneDir.write("30.obj", "#3000\r\nbox~\r\na box~\r\nA box.~\r\n~\r\n13 0 1\r\n0 0 0 0\r\n1 2 "
                              "3\r\nT\r\n3\r\nT\r\n4\r\n#9999\r\n$~\r\n");
    findings = ObjectFileFindings(m_zone, m_home.path());
    EXPECT_NE(findings.message.find("a second decay timer"), std::string::npos) << findings.message;
    EXPECT_TRUE(findings.lost);

    // The unchanged example file gives an empty message.
    m_zoneDir.write("30.obj", exampleFile("30.obj"));
    findings = ObjectFileFindings(m_zone, m_home.path());
    EXPECT_TRUE(findings.message.empty()) << findings.message;
}

class CliMissingListFile : public ObjectCliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CliMissingListFile, FailsWithItsMessage) {
    // Removes one def file in turn; each listing must fail before printing any entry.
    std::filesystem::remove(m_home.file(std::string("def/") + GetParam()));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunListObject(m_zone, m_home.path(), out, err), 0);
    // The message ends in "\n" here; the in-process call writes it with a line break.
    EXPECT_EQ(err.str(), std::string("Def file ") + GetParam() + " is missing! Please reinstall\n");
    EXPECT_TRUE(out.str().empty());
}

// Case names drop the extension, "ItemType.def" giving "ItemType", since googletest allows only
// letters, digits and underscores in names.
INSTANTIATE_TEST_SUITE_P(Table, CliMissingListFile,
                         ::testing::Values("ItemType.def", "ObjApply.def", "ObjLiq.def", "spells.def"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(ObjectCliTest, MissingObjectFileNamesIt) {
    // Points the object slot at a file that does not exist.
    m_zone.areaPaths[2] = m_zoneDir.file("gone.obj");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunListObject(m_zone, m_home.path(), out, err), 0);
    EXPECT_EQ(err.str(), m_zoneDir.file("gone.obj") + " is missing or has moved.\n");
}

TEST_F(ObjectCliTest, BinaryListsTheExampleZonesObjects) {
    std::string output;
    // With stderr merged into output, an exact match also shows that the binary printed no
    // warnings.
    EXPECT_EQ(runCli("list object \"" + m_zoneDir.file("30.obj") + "\"", output), 0) << output;
    EXPECT_EQ(output, kExampleList);
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(ObjectCliTest, BinaryNormalizeRefusesToDropObjectLinesUnlessForced) {
    // The same two-timer record as in FindingsNameTheFileAndWhetherLinesWouldBeLost.
    m_zoneDir.write("30.obj", "#3000\r\nbox~\r\na box~\r\nA box.~\r\n~\r\n13 0 1\r\n0 0 0 0\r\n1 2 "
                              "3\r\nT\r\n3\r\nT\r\n4\r\n#9999\r\n$~\r\n");
    TempDir outDir;
    std::string output;
    // Without --force the binary exits with 1, prints the finding and writes no output file.
    EXPECT_EQ(runCli("normalize \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.obj") + "\"", output), 1);
    EXPECT_NE(output.find("a second decay timer"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(outDir.file("30.obj")));

    // runCli appends, so the first run's text is cleared first.
    output.clear();
    EXPECT_EQ(
        runCli("normalize --force \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.obj") + "\"", output), 0)
        << output;
    const std::string written = readFileBytes(outDir.file("30.obj")).value_or("");
    // With --force the record is written, its load-rate line followed by "T", "4" right before the
    // end header.
    EXPECT_NE(written.find("100\r\nT\r\n4\r\n#9999"), std::string::npos) << written;
}

} // namespace
} // namespace quarven
