/*
 * Runs the export subcommand over the zone 40 fixtures and compares the written documents with
 * golden files. Each run goes through RunCli with captured streams, so a test checks the exit
 * code, the "Wrote" lines and the error text together. Exit code 0 marks success, 1 a failed zone
 * or document, and 2 a wrong argument list.
 */
#include "app/Cli.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// What one RunCli call returned: its exit code and all it printed to standard output and standard
// error.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Zone 40 of the report fixtures in a zone directory, and a program directory with the default
// definition files.
class CliExportTest : public ::testing::Test {
protected:
    // Copies the four fixture files into the zone directory under their own names, so zoneFile()
    // can hand out any of them.
    void SetUp() override {
        m_home.installDefaultDefs();
        for (const char* name : {"40.wld", "40.mob", "40.obj", "40.zon"}) {
            m_zone.write(name, test::readTestData(std::string("reports/data/zone40/") + name));
        }
    }

    // Puts --home and the subcommand before the given arguments: {OUT, "z40", world} becomes
    // --home HOME export OUT z40 world.
    CliRun exportZone(std::vector<std::string> arguments) const {
        std::vector<std::string> args{"--home", m_home.path(), "export"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunCli(args, out, err);
        return {code, out.str(), err.str()};
    }

    std::string zoneFile(const std::string& name) const { return m_zone.file(name); }
    std::string outFile(const std::string& name) const { return m_out.file(name); }

    static std::string golden(const std::string& name) {
        return test::readTestData("reports/golden/" + name);
    }

    TempDir m_home;
    TempDir m_zone;
    TempDir m_out;
};

// Only the world file is named and no kind is given, yet all four documents are expected.
TEST_F(CliExportTest, WithoutAKindWritesTheFourDocumentsMobsObjectsWorldZone) {
    const CliRun r = exportZone({m_out.path(), "z40", zoneFile("40.wld")});
    EXPECT_EQ(r.code, 0) << r.err;
    // One attack of the fixture's mobs has a target holding options no name stands for.
    EXPECT_EQ(r.err, "Error in target data for E-Spec!\n");
    // The Wrote lines come in the order Mob, Obj, Wld, Zon, each as a full path in the output
    // directory.
    EXPECT_EQ(r.out, "Wrote " + outFile("z40_Mob.txt") + "\nWrote " + outFile("z40_Obj.txt") + "\nWrote " +
                         outFile("z40_Wld.txt") + "\nWrote " + outFile("z40_Zon.txt") + "\n");
    // The documents the export dialog writes for the freshly opened zone.
    EXPECT_EQ(m_out.read("z40_Mob.txt"), golden("zone40_Mob.txt"));
    EXPECT_EQ(m_out.read("z40_Obj.txt"), golden("zone40_Obj.txt"));
    EXPECT_EQ(m_out.read("z40_Wld.txt"), golden("zone40_Wld.txt"));
    EXPECT_EQ(m_out.read("z40_Zon.txt"), golden("zone40_Zon.txt"));
}

TEST_F(CliExportTest, TheNamedKindsAloneAreWrittenAndExistingFilesReplaced) {
    // A stale file stands where the zone document goes, so the test shows it is replaced rather
    // than skipped.
    m_out.write("z40_Zon.txt", "old");
    const CliRun r = exportZone({m_out.path(), "z40", "--zone", zoneFile("40.zon"), "--mobs"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote " + outFile("z40_Mob.txt") + "\nWrote " + outFile("z40_Zon.txt") + "\n");
    EXPECT_EQ(m_out.read("z40_Zon.txt"), golden("zone40_Zon.txt"));
    // Only --zone and --mobs were asked for, so the world and object documents must not appear.
    EXPECT_FALSE(fileExists(outFile("z40_Wld.txt")));
    EXPECT_FALSE(fileExists(outFile("z40_Obj.txt")));
}

TEST_F(CliExportTest, ADocumentThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
    // A directory in place of the object document makes writing it fail while the world document
    // can still be written.
    std::filesystem::create_directory(outFile("z40_Obj.txt"));
    const CliRun r = exportZone({m_out.path(), "z40", "--objects", "--world", zoneFile("40.wld")});
    EXPECT_EQ(r.code, 1);
    // rfind from position 0 matches only at the start, so just the path and the words up to the
    // colon are checked.
    EXPECT_EQ(r.err.rfind(outFile("z40_Obj.txt") + " could not be written: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "Wrote " + outFile("z40_Wld.txt") + "\n");
    EXPECT_EQ(m_out.read("z40_Wld.txt"), golden("zone40_Wld.txt"));
}

TEST_F(CliExportTest, FilesThatAreNoZoneWriteNothing) {
    // Without the .zon file the files no longer make a zone, and the run fails before writing
    // anything.
    removeFile(zoneFile("40.zon"));
    const CliRun r = exportZone({m_out.path(), "z40", "--world", zoneFile("40.wld")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "1 or more files selected are invalid or the wrong zone!\n");
    EXPECT_TRUE(std::filesystem::is_empty(m_out.path()));
}

struct WrongCase {
    const char* name;
    std::vector<std::string> args; // after "export"; "@" stands for the world file
    std::string err;
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const WrongCase& c, std::ostream* os) {
    *os << c.name;
}

class CliExportArgumentsTest : public CliExportTest, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(CliExportArgumentsTest, ExitWithTwoAndWriteNothing) {
    std::vector<std::string> args = GetParam().args;
    // The case table is built before any fixture exists, so it holds placeholders swapped here:
    // "OUT" becomes the output directory.
    for (std::string& arg : args) {
        if (arg == "@") {
            arg = zoneFile("40.wld");
        } else if (arg == "OUT") {
            arg = m_out.path();
        }
    }
    const CliRun r = exportZone(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.out, "");
    // Argument errors stop the run before any file is written.
    EXPECT_TRUE(std::filesystem::is_empty(m_out.path()));
}

// Each case is named by its name field; "abcdefghijk" has 11 characters, one over the limit of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportArgumentsTest,
    ::testing::Values(
        WrongCase{"NoName", {"OUT"}, "export needs an output directory, a name and the zone's files.\n"},
        WrongCase{"EmptyName", {"OUT", "", "@"}, "You must select a name!\n"},
        WrongCase{"NameWithSlash",
                  {"OUT", "../z40", "@"},
                  "The name cannot hold \"/\": give the directory as OUTDIR.\n"},
        WrongCase{"NameOverTen", {"OUT", "abcdefghijk", "@"}, "The name holds at most 10 characters.\n"},
        WrongCase{"UnknownKind", {"OUT", "z40", "--rooms", "@"}, "Unknown option --rooms\n"}),
    [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarven
