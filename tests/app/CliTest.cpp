/*
 * Runs the command-line front end in process through RunCli with string streams, and once as the
 * built binary through a shell pipe, checking exit codes and both output streams. writeTown lays
 * out the four files of zone 30 in a temporary directory, and a changed mob header turns that set
 * into the wrong-zone case. A good zone prints its number and title and exits 0. An invalid or
 * wrong-zone set prints one fixed message to the error stream and exits 1. Malformed arguments
 * exit 2 with some error text.
 */
#include "app/Cli.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace quarven {
namespace {

using test::TempDir;

// Exit code plus everything written to each stream, so a test can also assert that a stream stayed
// empty.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// RunCli writes into the two string streams rather than the console, so the tests capture
// everything it prints.
CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Every file uses CR LF line ends. The tests pass "#3100" as mobHeader to get the wrong-zone
// failure, while the default header gives a zone that checks clean.
void writeTown(const TempDir& dir, const std::string& mobHeader = "#3000") {
    dir.write("zones/30.wld", "#3001\r\nA~\r\nS\r\n#9999\r\n$~\r\n");
    dir.write("zones/30.mob", mobHeader + "\r\nguard~\r\n");
    dir.write("zones/30.obj", "#3010\r\nsword~\r\n");
    dir.write("zones/30.zon", "#30\r\nThe Town~\r\nS\r\n#999\r\n$~\r\n");
}

TEST(CliTest, CheckPrintsTheDisplayLine) {
    TempDir dir;
    writeTown(dir);
    const auto r = run({"check", dir.file("zones/30.mob")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "30 - The Town\n");
    EXPECT_EQ(r.err, "");
}

// All four files are given, out of order, and the output is the same single line as for one file.
// --home points at the temporary directory itself.
TEST(CliTest, CheckTakesFourFilesInAnyOrder) {
    TempDir dir;
    writeTown(dir);
    const auto r = run({"--home", dir.path(), "check", dir.file("zones/30.zon"), dir.file("zones/30.obj"),
                        dir.file("zones/30.wld"), dir.file("zones/30.mob")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "30 - The Town\n");
}

// Only the mob header is changed, yet checking the .wld file alone fails, so the check also reads
// the zone's other files.
TEST(CliTest, CheckOfWrongZoneFailsWithTheMessage) {
    TempDir dir;
    writeTown(dir, "#3100");
    const auto r = run({"check", dir.file("zones/30.wld")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "1 or more files selected are invalid or the wrong zone!\n");
}

// Nothing was written, and the path is not even under zones/, so the file does not exist.
TEST(CliTest, CheckOfMissingFilesFailsWithTheMessage) {
    TempDir dir;
    const auto r = run({"check", dir.file("30.wld")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "1 or more files selected are invalid or the wrong zone!\n");
}

// list runs the same zone validation first and prints nothing to out when it fails.
TEST(CliTest, ListOfWrongZoneFailsBeforeListing) {
    TempDir dir;
    writeTown(dir, "#3100");
    const auto r = run({"--home", dir.path(), "list", "world", dir.file("zones/30.wld")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "1 or more files selected are invalid or the wrong zone!\n");
}

TEST(CliTest, VersionAndHelp) {
    EXPECT_EQ(run({"--version"}).out, std::string("quarven-cli ") + QUARVEN_VERSION + "\n");
    const auto help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("check FILE..."), std::string::npos);
}

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
};

// Google Test uses this overload to show the parameter in failure output, as the case name plus
// the argument vector.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name << " " << ::testing::PrintToString(c.args);
}

class CliUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Only the exit code and a non-empty error stream are checked, so usage wording can change without
// breaking these cases.
TEST_P(CliUsageTest, WrongArgumentsExitWithTwo) {
    const auto r = run(GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(r.err.empty());
}

// The lambda turns each case's name field into the test's suffix, so names must stay unique and
// use only characters Google Test allows.
INSTANTIATE_TEST_SUITE_P(Cases, CliUsageTest,
                         ::testing::Values(UsageCase{"NoArguments", {}},
                                           UsageCase{"UnknownOption", {"--bogus"}},
                                           UsageCase{"UnknownCommand", {"frobnicate"}},
                                           UsageCase{"HomeWithoutDirectory", {"--home"}},
                                           UsageCase{"CheckWithoutFiles", {"check"}},
                                           UsageCase{"CheckOfNoAreaFile", {"check", "/a/30.txt"}},
                                           UsageCase{"ListOfUnknownKind", {"list", "shop", "/a/30.wld"}}),
                         [](const auto& info) { return info.param.name; });

// Quotes text for sh. Each embedded single quote becomes '\'', which closes the quote, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// QUARVEN_CLI_PATH names the built binary. 2>&1 sends stderr into the same pipe, so any error text
// breaks the exact output match.
TEST(CliBinaryTest, RealBinaryChecksAZone) {
    TempDir dir;
    writeTown(dir);
    const std::string command = shellQuote(QUARVEN_CLI_PATH) + " --home " + shellQuote(dir.file("home")) +
                                " check " + shellQuote(dir.file("zones/30.wld")) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    // fgets reads at most 255 characters per call, so a longer line is appended in several pieces.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    // pclose returns a wait status. WIFEXITED fails the test if the process was killed by a
    // signal, and WEXITSTATUS then gives the exit code.
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "30 - The Town\n");
}

} // namespace
} // namespace quarven
