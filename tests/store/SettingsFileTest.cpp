/*
 * Tests for SettingsFile, which keeps Quarven.ini as one options line of three "|"-separated
 * fields followed by recent-zone entries of five lines each: a display line, then four area paths.
 * ReadOptions parses the options line into AppSettings. It rewrites a short or damaged line in
 * place through the scratch file Quarven.tmp, which the tests check is gone afterwards.
 * CreateFirstRun, WriteOptions, PutRecentFirst and RemoveRecent each rewrite the file, and changes
 * to the recent list need an options line already on disk. Each test builds its own file in a
 * fresh TempDir, so no state is shared between tests.
 */
#include "store/SettingsFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarven {
namespace {

using test::TempDir;

// One table row: the options line written before the read, the status ReadOptions must return, the
// three flags it must set, and the first line expected on disk after the read.
struct OptionsCase {
    std::string name;
    std::string line;
    SettingsFile::ReadStatus status;
    bool restrictFlags;
    bool confirmDelete;
    bool updateCheck;
    // Equal to line for rows read as Ok. For Upgraded rows it is the rewritten line, e.g.
    // "False|On" becomes "False|On|On".
    std::string lineOnDisk;
};

// Lets gtest print the row name and the raw line when a row fails, instead of dumping the struct's
// bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name << " (\"" << c.line << "\")";
}

class OptionsLineTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsLineTest, ParsesAndUpgradesTheOptionsLine) {
    const OptionsCase& c = GetParam();
    TempDir dir;
    // One recent entry follows the options line, so the test also checks that an upgrade rewrites
    // only the first line and keeps the entry's five lines and CRLF endings.
    dir.write("Quarven.ini",
              c.line + "\r\n30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n");
    SettingsFile file(dir.path());
    AppSettings settings;
    EXPECT_EQ(file.ReadOptions(settings), c.status);
    EXPECT_EQ(settings.restrictFlags, c.restrictFlags);
    EXPECT_EQ(settings.confirmDelete, c.confirmDelete);
    EXPECT_EQ(settings.updateCheck, c.updateCheck);
    const std::string onDisk =
        c.lineOnDisk + "\r\n30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n";
    EXPECT_EQ(dir.read("Quarven.ini"), onDisk);
    // The scratch file used for an upgrade must not remain beside the settings file.
    EXPECT_FALSE(fileExists(dir.file("Quarven.tmp")));

    // The next start reads the same options and changes nothing.
    AppSettings again;
    // On the second read even an Upgraded row must come back Ok, because the stored line now has
    // all three fields.
    EXPECT_EQ(file.ReadOptions(again), SettingsFile::ReadStatus::Ok);
    EXPECT_EQ(again.restrictFlags, c.restrictFlags);
    EXPECT_EQ(again.confirmDelete, c.confirmDelete);
    EXPECT_EQ(again.updateCheck, c.updateCheck);
    EXPECT_EQ(dir.read("Quarven.ini"), onDisk);
}

using RS = SettingsFile::ReadStatus;

// Traced from the rows: "True" in the first field sets restrictFlags, and an empty first field
// ("|") gives false. Of the second-field values shown, only "Off" clears confirmDelete; an empty
// or cut field ("True|Of") leaves it true and forces an upgrade. A missing third field turns
// updateCheck on and upgrades the line, while an empty third field reads Ok, gives false and is
// left as written. Leading spaces, a ",extra" tail and a fourth field are tolerated. An upgrade
// writes the fields bare, so "  True|Off,extra" becomes "True|Off|On".
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsLineTest,
    ::testing::Values(
        OptionsCase{"TrueOnOn", "True|On|On", RS::Ok, true, true, true, "True|On|On"},
        OptionsCase{"TrueOffOff", "True|Off|Off", RS::Ok, true, false, false, "True|Off|Off"},
        OptionsCase{"FalseOffOn", "False|Off|On", RS::Ok, false, false, true, "False|Off|On"},
        OptionsCase{"FalseOnOff", "False|On|Off", RS::Ok, false, true, false, "False|On|Off"},
        OptionsCase{"FalseOnTwoFields", "False|On", RS::Upgraded, false, true, true, "False|On|On"},
        OptionsCase{"FalseOffTwoFields", "False|Off", RS::Upgraded, false, false, true, "False|Off|On"},
        OptionsCase{"TrueOffTwoFields", "True|Off", RS::Upgraded, true, false, true, "True|Off|On"},
        OptionsCase{"LeadingSpacesAndComma", "  True|Off|Off,extra", RS::Ok, true, false, false,
                    "  True|Off|Off,extra"},
        OptionsCase{"TwoFieldsWithSpacesAndComma", "  True|Off,extra", RS::Upgraded, true, false, true,
                    "True|Off|On"},
        OptionsCase{"EmptyConfirmField", "True|", RS::Upgraded, true, true, true, "True|On|On"},
        OptionsCase{"BarAlone", "|", RS::Upgraded, false, true, true, "False|On|On"},
        OptionsCase{"CutConfirmField", "True|Of", RS::Upgraded, true, true, true, "True|On|On"},
        OptionsCase{"EmptyUpdateFieldDecidesNothing", "False|Off|", RS::Ok, false, false, false,
                    "False|Off|"},
        OptionsCase{"FourFields", "True|On|On|On", RS::Ok, true, true, true, "True|On|On|On"}),
    [](const auto& info) { return info.param.name; });

// A first line with no "|" is refused outright. Unlike a short line with a bar, it is not
// upgraded, and the file stays byte for byte.
TEST(SettingsFileTest, LineWithoutBarIsUnreadable) {
    TempDir dir;
    dir.write("Quarven.ini", "True\r\n");
    AppSettings settings;
    EXPECT_EQ(SettingsFile(dir.path()).ReadOptions(settings), RS::Unreadable);
    EXPECT_EQ(dir.read("Quarven.ini"), "True\r\n");
}

// Three refusals on one SettingsFile: no file at all, an empty file, and a NUL byte inside an
// otherwise valid options line.
TEST(SettingsFileTest, MissingEmptyOrBinaryFileIsUnreadable) {
    TempDir dir;
    AppSettings settings;
    SettingsFile file(dir.path());
    EXPECT_EQ(file.ReadOptions(settings), RS::Unreadable);
    dir.write("Quarven.ini", "");
    EXPECT_EQ(file.ReadOptions(settings), RS::Unreadable);
    // The explicit length 13 keeps the embedded NUL; built from the literal alone, the string
    // would stop at it.
    dir.write("Quarven.ini", std::string("True|On|On\0\r\n", 13));
    EXPECT_EQ(file.ReadOptions(settings), RS::Unreadable);
    // The NUL file's "True" field must not reach restrictFlags, so a refused read leaves the flag
    // false here.
    EXPECT_FALSE(settings.restrictFlags);
}

// CreateFirstRun writes a single options line and drops everything else, including old recent
// entries. Its argument becomes the inverse of restrictFlags: true writes "False|On|On", false
// writes "True|On|On". The second call replaces the first.
TEST(SettingsFileTest, FirstRunReplacesTheWholeFile) {
    TempDir dir;
    dir.write("Quarven.ini", "True\r\n30 - Old\r\n/a\r\n/b\r\n/c\r\n/d\r\n");
    SettingsFile file(dir.path());
    ASSERT_TRUE(file.CreateFirstRun(true).ok);
    EXPECT_EQ(dir.read("Quarven.ini"), "False|On|On\r\n");
    ASSERT_TRUE(file.CreateFirstRun(false).ok);
    EXPECT_EQ(dir.read("Quarven.ini"), "True|On|On\r\n");
    AppSettings settings;
    EXPECT_EQ(file.ReadOptions(settings), RS::Ok);
    EXPECT_TRUE(settings.restrictFlags);
    EXPECT_TRUE(settings.confirmDelete);
    EXPECT_TRUE(settings.updateCheck);
}

// A symbolic link already stands at Quarven.tmp pointing to the file named victim. The write must
// not pass through it, and Quarven.ini must end up a plain file.
TEST(SettingsFileTest, LinkAtTheScratchNameDoesNotTakeTheSettings) {
    TempDir dir;
    const std::string victim = dir.write("victim", "victim\r\n");
    std::filesystem::create_symlink(victim, dir.file("Quarven.tmp"));
    SettingsFile file(dir.path());
    ASSERT_TRUE(file.CreateFirstRun(true).ok);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("Quarven.ini")));
    EXPECT_EQ(dir.read("Quarven.ini"), "False|On|On\r\n");
    EXPECT_EQ(dir.read("victim"), "victim\r\n");
}

// WriteOptions formats AppSettings in field order {restrictFlags, confirmDelete, updateCheck}, so
// {false, false, true} becomes "False|Off|On". The recent entries after it must stay unchanged.
TEST(SettingsFileTest, WriteOptionsRewritesOnlyTheFirstLine) {
    TempDir dir;
    const std::string entries = "30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n";
    dir.write("Quarven.ini", "False|On|On\r\n" + entries);
    SettingsFile file(dir.path());
    AppSettings settings{false, false, true};
    ASSERT_TRUE(file.WriteOptions(settings).ok);
    EXPECT_EQ(dir.read("Quarven.ini"), "False|Off|On\r\n" + entries);
    settings.confirmDelete = true;
    ASSERT_TRUE(file.WriteOptions(settings).ok);
    EXPECT_EQ(dir.read("Quarven.ini"), "False|On|On\r\n" + entries);
    settings = {true, false, false};
    ASSERT_TRUE(file.WriteOptions(settings).ok);
    // firstLine() returns the options line without its CRLF.
    EXPECT_EQ(*file.firstLine(), "True|Off|Off");
}

// Display lines may hold commas ("31 - Sewers, Deep"), so entries are split by line, never by
// comma.
TEST(SettingsFileTest, RecentListIsReadInFileOrder) {
    TempDir dir;
    dir.write("Quarven.ini",
              "False|On|On\r\n30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n"
              "31 - Sewers, Deep\r\n/b/31.wld\r\n/b/31.mob\r\n/b/31.obj\r\n/b/31.zon\r\n");
    SettingsFile file(dir.path());
    EXPECT_EQ(file.ReadRecentList(), (std::vector<std::string>{"30 - The Town", "31 - Sewers, Deep"}));
    EXPECT_EQ(file.FindRecentPaths("31 - Sewers, Deep"),
              (AreaPaths{"/b/31.wld", "/b/31.mob", "/b/31.obj", "/b/31.zon"}));
    // An unknown display line gives an empty result rather than an error.
    EXPECT_FALSE(file.FindRecentPaths("32 - Nowhere"));
}

// A missing file and a file with only the options line both give an empty list.
TEST(SettingsFileTest, OnlyOptionsLineOrMissingFileGivesEmptyList) {
    TempDir dir;
    SettingsFile file(dir.path());
    EXPECT_TRUE(file.ReadRecentList().empty());
    dir.write("Quarven.ini", "False|On|On\r\n");
    EXPECT_TRUE(file.ReadRecentList().empty());
}

// An existing entry is moved up and its four paths are replaced by the new ones (/b to /c). A new
// entry is put first, giving the order 32, 31, 30.
TEST(SettingsFileTest, PutRecentFirstMovesAnExistingEntryToTheTop) {
    TempDir dir;
    dir.write("Quarven.ini",
              "False|Off|On\r\n30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n"
              "31 - Sewers\r\n/b/31.wld\r\n/b/31.mob\r\n/b/31.obj\r\n/b/31.zon\r\n");
    SettingsFile file(dir.path());
    ASSERT_TRUE(file.PutRecentFirst("31 - Sewers", {"/c/31.wld", "/c/31.mob", "/c/31.obj", "/c/31.zon"}).ok);
    EXPECT_EQ(dir.read("Quarven.ini"),
              "False|Off|On\r\n31 - Sewers\r\n/c/31.wld\r\n/c/31.mob\r\n/c/31.obj\r\n/c/31.zon\r\n"
              "30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n");
    ASSERT_TRUE(file.PutRecentFirst("32 - New", {"/d/32.wld", "/d/32.mob", "/d/32.obj", "/d/32.zon"}).ok);
    EXPECT_EQ(file.ReadRecentList(), (std::vector<std::string>{"32 - New", "31 - Sewers", "30 - The Town"}));
    EXPECT_FALSE(fileExists(dir.file("Quarven.tmp")));
}

// RemoveRecent removes the display line together with the four path lines under it.
TEST(SettingsFileTest, RemoveRecentDropsTheEntryAndItsPaths) {
    TempDir dir;
    dir.write("Quarven.ini",
              "False|Off|On\r\n30 - The Town\r\n/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/30.zon\r\n"
              "31 - Sewers\r\n/b/31.wld\r\n/b/31.mob\r\n/b/31.obj\r\n/b/31.zon\r\n");
    SettingsFile file(dir.path());
    ASSERT_TRUE(file.RemoveRecent("30 - The Town").ok);
    EXPECT_EQ(dir.read("Quarven.ini"),
              "False|Off|On\r\n31 - Sewers\r\n/b/31.wld\r\n/b/31.mob\r\n/b/31.obj\r\n/b/31.zon\r\n");
}

// With no Quarven.ini, PutRecentFirst fails and must not create the file.
TEST(SettingsFileTest, RecentChangesNeedAnOptionsLine) {
    TempDir dir;
    SettingsFile file(dir.path());
    EXPECT_FALSE(file.PutRecentFirst("30 - The Town", {"/a", "/b", "/c", "/d"}).ok);
    EXPECT_FALSE(fileExists(file.path()));
}

// RecentDisplayLine joins the number and name with " - ", and zero is printed as "0".
TEST(SettingsFileTest, DisplayLineJoinsNumberAndName) {
    EXPECT_EQ(RecentDisplayLine(30, "The Town"), "30 - The Town");
    EXPECT_EQ(RecentDisplayLine(0, "Limbo"), "0 - Limbo");
}

// Both names are built from the directory passed to the constructor.
TEST(SettingsFileTest, FilesLiveInTheProgramDirectory) {
    TempDir dir;
    SettingsFile file(dir.path());
    EXPECT_EQ(file.path(), dir.file("Quarven.ini"));
    EXPECT_EQ(file.scratchPath(), dir.file("Quarven.tmp"));
}

} // namespace
} // namespace quarven
