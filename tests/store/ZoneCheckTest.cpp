/*
 * Tests CheckOneZone and ResolveZoneArguments. CheckOneZone reads a zone's four area files and
 * reports Passed, Mismatch or Unreadable, along with the zone number and name.
 * ResolveZoneArguments turns command-line paths into the four area paths. writeZone writes a
 * ZoneFiles set into a TempDir as 30.wld, 30.mob, 30.obj and 30.zon. The parameterized cases each
 * replace one file of a good set and expect a given status. When the shared corpus is present,
 * every .zon file in it goes through both functions.
 */
#include "store/ZoneCheck.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarven {
namespace {

using test::TempDir;
using Status = ZoneCheckResult::Status;

// The default set is one consistent zone 30. By the tests below, a file's first record number
// divided by 100 gives its zone: 3001, 3000 and 3010 all give 30, matching the zone file's "#30".
struct ZoneFiles {
    std::string world = "#3001\r\nA~\r\n";
    std::string mob = "#3000\r\nguard~\r\n";
    std::string object = "#3010\r\nsword~\r\n";
    std::string zone = "#30\r\nThe Town~\r\n3099 10 0\r\n";
};

// The braces fill AreaPaths in world, mob, object, zone order, the same order ResolveTest expects,
// so paths[2] is the object file.
AreaPaths writeZone(const TempDir& dir, const ZoneFiles& files) {
    return {dir.write("30.wld", files.world), dir.write("30.mob", files.mob),
            dir.write("30.obj", files.object), dir.write("30.zon", files.zone)};
}

TEST(ZoneCheckTest, GoodSetPassesWithNumberAndName) {
    TempDir dir;
    // "{}" is a default ZoneFiles, the good set.
    const auto result = CheckOneZone(writeZone(dir, {}));
    EXPECT_EQ(result.status, Status::Passed);
    EXPECT_EQ(result.zoneNumber, 30);
    EXPECT_EQ(result.zoneName, "The Town");
}

TEST(ZoneCheckTest, ZoneNameWithCommaPasses) {
    TempDir dir;
    ZoneFiles files;
    // A zone file with only its header and name line, ended by LF rather than CR LF, still passes.
    // The name is taken up to the "~", comma included.
    files.zone = "#30\nSewers, Deep~\n";
    const auto result = CheckOneZone(writeZone(dir, files));
    EXPECT_TRUE(result.passed());
    EXPECT_EQ(result.zoneName, "Sewers, Deep");
}

struct MismatchCase {
    std::string name;
    ZoneFiles files;
    Status status;
};

// Builds the good set with only the field named by the member pointer replaced, so each case
// differs from a passing zone in one file.
ZoneFiles with(std::string ZoneFiles::*field, std::string value) {
    ZoneFiles files;
    files.*field = std::move(value);
    return files;
}

// Lets gtest print a case by its name instead of dumping the file bytes.
void PrintTo(const MismatchCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoneMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(ZoneMismatchTest, FailsTheCheck) {
    TempDir dir;
    EXPECT_EQ(CheckOneZone(writeZone(dir, GetParam().files)).status, GetParam().status);
}

// Headers that read as numbers but name another zone (3100 and 2901 give 31 and 29, not 30), or a
// zone name without its "~" or missing, give Mismatch. Headers that are not numbers, a missing
// "#", an empty file, NUL bytes or a number too long to hold give Unreadable. The std::string
// length 8 keeps the two NUL bytes that a C string would cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneMismatchTest,
    ::testing::Values(
        MismatchCase{"MobOfOtherZone", with(&ZoneFiles::mob, "#3100\n"), Status::Mismatch},
        MismatchCase{"ObjectOfOtherZone", with(&ZoneFiles::object, "#2901\n"), Status::Mismatch},
        MismatchCase{"ZoneFileOfOtherZone", with(&ZoneFiles::zone, "#31\nThe Town~\n"), Status::Mismatch},
        MismatchCase{"NameWithoutTilde", with(&ZoneFiles::zone, "#30\nThe Town\n"), Status::Mismatch},
        MismatchCase{"NoNameLine", with(&ZoneFiles::zone, "#30\n"), Status::Mismatch},
        MismatchCase{"WorldHeaderNotANumber", with(&ZoneFiles::world, "#30ab\n"), Status::Unreadable},
        MismatchCase{"WorldWithoutHash", with(&ZoneFiles::world, "3001\n"), Status::Unreadable},
        MismatchCase{"EmptyMobFile", with(&ZoneFiles::mob, ""), Status::Unreadable},
        MismatchCase{"ZoneHeaderNotANumber", with(&ZoneFiles::zone, "#x\nThe Town~\n"), Status::Unreadable},
        MismatchCase{"BinaryObjectFile", with(&ZoneFiles::object, std::string("#3010\n\0\0", 8)),
                     Status::Unreadable},
        MismatchCase{"HugeZoneNumber", with(&ZoneFiles::world, "#99999999999999999999999901\n"),
                     Status::Unreadable}),
    [](const auto& info) { return info.param.name; });

// Deleting the object file after writing the set shows that an absent file counts as Unreadable,
// not as Mismatch.
TEST(ZoneCheckTest, MissingFileIsUnreadable) {
    TempDir dir;
    AreaPaths paths = writeZone(dir, {});
    std::filesystem::remove(paths[2]);
    EXPECT_EQ(CheckOneZone(paths).status, Status::Unreadable);
}

// Record numbers below 100 (0, 1, 99) all divide to zone 0, which matches "#0". The name comes
// from the zone file ("Limbo"), not from the world's first room.
TEST(ZoneCheckTest, ShortWorldHeaderIsZoneZero) {
    TempDir dir;
    ZoneFiles files{"#0\nThe Void~\n", "#1\nPuff~\n", "#99\nbug~\n", "#0\nLimbo~\n"};
    const auto result = CheckOneZone(writeZone(dir, files));
    EXPECT_TRUE(result.passed());
    EXPECT_EQ(result.zoneNumber, 0);
    EXPECT_EQ(result.zoneName, "Limbo");
}

// 12345678901 / 100 = 123456789, and the same holds for 12345678999 and 12345678900. The room
// numbers exceed 32-bit range, so the comparison must not narrow them.
TEST(ZoneCheckTest, LongZoneNumbersAreCompared) {
    TempDir dir;
    ZoneFiles files{"#12345678901\n", "#12345678999\n", "#12345678900\n", "#123456789\nBig~\n"};
    const auto result = CheckOneZone(writeZone(dir, files));
    EXPECT_TRUE(result.passed());
    EXPECT_EQ(result.zoneNumber, 123456789);
}

// Each .zon file is resolved to its three siblings, checked, and its file stem must equal the zone
// number read from it.
TEST(ZoneCheckTest, CorpusZonesPass) {
    const std::string corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    std::size_t zones = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".zon") {
            continue;
        }
        AreaPaths paths;
        std::string error;
        ASSERT_TRUE(ResolveZoneArguments({entry.path().string()}, paths, error)) << error;
        const auto result = CheckOneZone(paths);
        EXPECT_TRUE(result.passed()) << entry.path();
        EXPECT_EQ(std::to_string(result.zoneNumber), entry.path().stem().string());
        ++zones;
    }
    // Fails if the corpus held no .zon file, so an empty walk cannot pass unnoticed.
    EXPECT_GT(zones, 0u);
}

// --- arguments ----------------------------------------------------------------------------------

struct ResolveCase {
    std::string name;
    std::vector<std::string> args;
    AreaPaths expected;
};

void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name << " " << ::testing::PrintToString(c.args);
}

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

// One path is completed to its four siblings; four paths are sorted into world, mob, object, zone
// order.
TEST_P(ResolveTest, CompletesOrSortsTheFourPaths) {
    AreaPaths paths;
    std::string error;
    ASSERT_TRUE(ResolveZoneArguments(GetParam().args, paths, error)) << error;
    EXPECT_EQ(paths, GetParam().expected);
}

// Siblings copy the case of the given extension letter by letter (".Obj" gives ".Wld"). Only the
// last extension is replaced ("my.zone.wld" keeps "my.zone"). Four files are sorted by extension
// whatever their folder or case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTest,
    ::testing::Values(
        ResolveCase{"OneWorldFile", {"/a/30.wld"}, {"/a/30.wld", "/a/30.mob", "/a/30.obj", "/a/30.zon"}},
        ResolveCase{"OneZoneFile", {"/a/30.zon"}, {"/a/30.wld", "/a/30.mob", "/a/30.obj", "/a/30.zon"}},
        ResolveCase{"UpperCaseSiblings", {"/a/30.MOB"}, {"/a/30.WLD", "/a/30.MOB", "/a/30.OBJ", "/a/30.ZON"}},
        ResolveCase{
            "MixedCaseKeepsEachLetter", {"/a/30.Obj"}, {"/a/30.Wld", "/a/30.Mob", "/a/30.Obj", "/a/30.Zon"}},
        ResolveCase{"DotInFolder",
                    {"/a.b/my.zone.wld"},
                    {"/a.b/my.zone.wld", "/a.b/my.zone.mob", "/a.b/my.zone.obj", "/a.b/my.zone.zon"}},
        ResolveCase{"FourFilesSorted",
                    {"/a/30.zon", "/b/x.OBJ", "/a/30.wld", "/c/y.mob"},
                    {"/a/30.wld", "/c/y.mob", "/b/x.OBJ", "/a/30.zon"}}),
    [](const auto& info) { return info.param.name; });

struct RefusedCase {
    std::string name;
    std::vector<std::string> args;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name << " " << ::testing::PrintToString(c.args);
}

class ResolveRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST(ResolveTest, RelativePathsBecomeAbsolute) {
    // The paths go into Temp.dat and the recent list, which are read again from anywhere.
    AreaPaths paths;
    std::string error;
    ASSERT_TRUE(ResolveZoneArguments({"zones/30.wld"}, paths, error)) << error;
    // The expected absolute paths are built from the process's current directory, which the
    // relative "zones/30.wld" is resolved against.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(paths, (AreaPaths{here + "/zones/30.wld", here + "/zones/30.mob", here + "/zones/30.obj",
                                here + "/zones/30.zon"}));
}

TEST_P(ResolveRefusedTest, RefusesWithAReason) {
    AreaPaths paths;
    std::string error;
    EXPECT_FALSE(ResolveZoneArguments(GetParam().args, paths, error));
    EXPECT_FALSE(error.empty());
}

// Refused: no file, one file of another or no extension, two files, or four files where one kind
// repeats or one is not an area file. Each case need only leave a non-empty reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveRefusedTest,
    ::testing::Values(RefusedCase{"NoFiles", {}}, RefusedCase{"NotAnAreaFile", {"/a/30.txt"}},
                      RefusedCase{"NoExtension", {"/a/30"}},
                      RefusedCase{"TwoFiles", {"/a/30.wld", "/a/30.mob"}},
                      RefusedCase{"TwoObjectFiles", {"/a/30.wld", "/a/30.mob", "/a/30.obj", "/a/31.obj"}},
                      RefusedCase{"OneOfFourNotAnAreaFile",
                                  {"/a/30.wld", "/a/30.mob", "/a/30.obj", "/a/30.txt"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace quarven
