/*
 * Tests the world-file commands in two ways: as library calls (RunListWorld, RunNormalizeWorld)
 * writing to string streams, and through the built command-line binary. The fixture installs the
 * default def files in a temporary home and copies the example zone-30 files into a temporary zone
 * directory, so each test edits only its own copy. Tests check the printed output or written
 * bytes, the exact error text on failure, and that no working-copy file (.wtp or .wt2) is left
 * beside the zone files afterwards.
 */
#include "world/WorldCli.h"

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

// An unreadable example file gives an empty string, which SetUp then stops on.
std::string exampleFile(const std::string& name) {
    return readFileBytes(std::string(QUARVEN_SOURCE_DIR) + "/examples/zone30/" + name)
        .value_or(std::string());
}

// A program directory with the default def files and a copy of the example zone in zone/.
class WorldCliTest : public ::testing::Test {
protected:
    // The def files go into the home before the zone files are copied. The OpenZone then points at
    // the copies, never at the source tree.
    void SetUp() override {
        m_home.installDefaultDefs();
        for (const char* name : {"30.wld", "30.mob", "30.obj", "30.zon"}) {
            const std::string bytes = exampleFile(name);
            ASSERT_FALSE(bytes.empty()) << name;
            m_zoneDir.write(name, bytes);
        }
        // The order is world, mob, object, zone. Index 0 is the world file, which
        // MissingWorldFileNamesIt replaces.
        m_zone.areaPaths = {m_zoneDir.file("30.wld"), m_zoneDir.file("30.mob"), m_zoneDir.file("30.obj"),
                            m_zoneDir.file("30.zon")};
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "The Town of Quarven Sample";
    }

    // Runs the real binary; returns its exit code and fills output with stdout and stderr.
    int runCli(const std::string& arguments, std::string& output) const {
        // Both paths are quoted so that blanks in them survive the shell, and "2>&1" merges stderr
        // into the same pipe as stdout.
        const std::string command = std::string("\"") + QUARVEN_CLI_PATH + "\" --home \"" + m_home.path() +
                                    "\" " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        char buffer[4096];
        std::size_t n = 0;
        // Reads in blocks of up to 4096 bytes until fread returns 0 at end of output.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        const int status = pclose(pipe);
        // A process that did not exit normally, such as one ended by a signal, gives -1, the same
        // as a failed popen.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // True if any .wtp or .wt2 file is found in the zone directory.
    bool leftoverWorkingCopy() const {
        for (const auto& entry : std::filesystem::directory_iterator(m_zoneDir.path())) {
            if (entry.path().extension() == ".wtp" || entry.path().extension() == ".wt2") {
                return true;
            }
        }
        return false;
    }

    TempDir m_home;
    TempDir m_zoneDir;
    OpenZone m_zone;
};

// One "number - name" line per room in file order, each ended by a bare newline.
const char* const kExampleList = "3000 - The North Gate of Quarven\n"
                                 "3001 - Gate Street\n"
                                 "3002 - The Market Square\n"
                                 "3003 - The Tipsy Otter\n"
                                 "3004 - The South Quay\n"
                                 "3005 - Beneath the Well\n"
                                 "3006 - The Hill Road\n";

TEST_F(WorldCliTest, ListPrintsTheRoomEntries) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListWorld(m_zone, m_home.path(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), kExampleList);
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(WorldCliTest, NormalizingTheExampleZoneChangesNoByte) {
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    // The output goes to the subdirectory "normal", and the written 30.wld must equal the example
    // byte for byte.
    EXPECT_EQ(RunNormalizeWorld(m_zone, m_home.path(), outDir.file("normal"), out, err), 0) << err.str();
    EXPECT_EQ(readFileBytes(outDir.file("normal/30.wld")), exampleFile("30.wld"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(WorldCliTest, NormalizeRewritesEveryRoomAsTheEditorWould) {
    m_zoneDir.write("30.wld", "#3000\n"
                              "Odd Room~\n"
                              "~\n"
                              "29 8 1\n"
                              "*stray line\n"
                              "D1\n"
                              "~\n"
                              "~\n"
                              "0 -1 3001\n"
                              "S \n"
                              "#3001\n"
                              "Plain~\n"
                              "Text.\n"
                              "~\n"
                              "30 0 0\n"
                              "S\n"
                              "#99999\n"
                              "$~\n"
                              "after the end\n");
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunNormalizeWorld(m_zone, m_home.path(), outDir.path(), out, err), 0) << err.str();
    // Normalizing does the following here. Line ends become CRLF. The empty description gains its
    // blank line. The zone field 29 becomes 30. "*stray line" is dropped. "S " becomes "S". The
    // header "#99999" is written as "#9999". The line after "$~" is removed.
    EXPECT_EQ(readFileBytes(outDir.file("30.wld")), std::string("#3000\r\n"
                                                                "Odd Room~\r\n"
                                                                "\r\n"
                                                                "~\r\n"
                                                                "30 8 1\r\n"
                                                                "D1\r\n"
                                                                "~\r\n"
                                                                "~\r\n"
                                                                "0 -1 3001\r\n"
                                                                "S\r\n"
                                                                "#3001\r\n"
                                                                "Plain~\r\n"
                                                                "Text.\r\n"
                                                                "~\r\n"
                                                                "30 0 0\r\n"
                                                                "S\r\n"
                                                                "#9999\r\n"
                                                                "$~\r\n"));
}

TEST_F(WorldCliTest, MissingTerrainFileFailsWithItsMessage) {
    std::filesystem::remove(m_home.file("def/WorldTerrain.def"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunListWorld(m_zone, m_home.path(), out, err), 0);
    EXPECT_EQ(err.str(), "Def file WorldTerrain.def is missing! Please reinstall\n");
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(WorldCliTest, UnknownTerrainValueFailsNormalize) {
    // Terrain 77 is absent from the default WorldTerrain.def. The run must fail, name that file,
    // and write no 30.wld.
    m_zoneDir.write("30.wld", "#3000\r\nRoom~\r\n~\r\n30 0 77\r\nS\r\n#9999\r\n$~\r\n");
    TempDir outDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunNormalizeWorld(m_zone, m_home.path(), outDir.path(), out, err), 0);
    EXPECT_NE(err.str().find("WorldTerrain.def"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(outDir.file("30.wld")));
}

TEST_F(WorldCliTest, MissingWorldFileNamesIt) {
    m_zone.areaPaths[0] = m_zoneDir.file("gone.wld");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(RunListWorld(m_zone, m_home.path(), out, err), 0);
    EXPECT_EQ(err.str(), m_zoneDir.file("gone.wld") + " is missing or has been moved.\n");
}

TEST_F(WorldCliTest, WorkingCopyOfAnOpenZoneIsLeftAlone) {
    // The editor may have this zone open: its unsaved working copy must survive the CLI.
    m_zoneDir.write("30.wtp", "unsaved work\r\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListWorld(m_zone, m_home.path(), out, err), 0) << err.str();
    EXPECT_EQ(m_zoneDir.read("30.wtp"), "unsaved work\r\n");
}

TEST_F(WorldCliTest, BinaryListsTheExampleZone) {
    std::string output;
    // The binary takes "list world" and the world file path, and must print the same list as
    // RunListWorld.
    EXPECT_EQ(runCli("list world \"" + m_zoneDir.file("30.wld") + "\"", output), 0) << output;
    EXPECT_EQ(output, kExampleList);
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(WorldCliTest, BinaryNormalizesTheExampleZone) {
    TempDir outDir;
    std::string output;
    // Here the zone is named by its .zon file, and the output directory comes first.
    EXPECT_EQ(runCli("normalize \"" + outDir.path() + "\" \"" + m_zoneDir.file("30.zon") + "\"", output), 0)
        << output;
    EXPECT_EQ(readFileBytes(outDir.file("30.wld")), exampleFile("30.wld"));
    EXPECT_FALSE(leftoverWorkingCopy());
}

TEST_F(WorldCliTest, ExampleZonePassesTheOneZoneCheck) {
    std::string output;
    EXPECT_EQ(runCli("check \"" + m_zoneDir.file("30.wld") + "\"", output), 0) << output;
}

} // namespace
} // namespace quarven
