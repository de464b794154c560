/*
 * Checks Save As for an open zone. SameNamesAsWorld and ZoneNumberNames derive the four target
 * paths, and CheckSaveAsTargets refuses incomplete or shared targets. WriteSaveAsTargets copies
 * each kind's content to its target, and AdoptSaveAsTargets then repoints the zone, its recovery
 * marker and its recent entry. In the fixture, each area file holds "area <kind>" and each working
 * copy holds "work <kind>", so every read shows which source reached a target. The four-flag array
 * passed to the writer tells per kind whether the editor is open, which picks the working copy, or
 * closed, which picks the area file.
 */
#include "reports/SaveAs.h"

#include "store/SettingsFile.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quarven {
namespace {

using test::TempDir;

// The four paths are in AreaKind index order (world, mob, object, zone), the same order SetUp's
// kind names use.
AreaPaths pathsIn(const TempDir& dir, const std::string& base) {
    return {dir.file(base + ".wld"), dir.file(base + ".mob"), dir.file(base + ".obj"),
            dir.file(base + ".zon")};
}

TEST(SaveAsNamesTest, SameNamesAsWorldSwapsTheExtension) {
    // Directory and base name come from the world path only; the other three inputs have no effect
    // on the result.
    const AreaPaths named = SameNamesAsWorld({"/x/castle.wld", "/y/a.mob", "/y/a.obj", "/y/a.zon"});
    EXPECT_EQ(named, (AreaPaths{"/x/castle.wld", "/x/castle.mob", "/x/castle.obj", "/x/castle.zon"}));
    // Only the extension is replaced: the base keeps its upper case while the new extension is
    // lower case.
    EXPECT_EQ(SameNamesAsWorld({"/x/CASTLE.WLD", "", "", ""})[index(AreaKind::Zone)], "/x/CASTLE.zon");
}

TEST(SaveAsNamesTest, AWorldNameWithoutExtensionGetsTheExtensionsAppended) {
    // The dot in the directory "/x.d" is not taken as an extension, so ".mob" is appended to
    // "castle".
    const AreaPaths named = SameNamesAsWorld({"/x.d/castle", "", "", ""});
    EXPECT_EQ(named[index(AreaKind::Mob)], "/x.d/castle.mob");
}

TEST(SaveAsNamesTest, ZoneNumberNamesUseTheOldDirectory) {
    // The new names keep the old world file's directory and use the zone number as the base name.
    EXPECT_EQ(ZoneNumberNames("/x/castle.wld", 30),
              (AreaPaths{"/x/30.wld", "/x/30.mob", "/x/30.obj", "/x/30.zon"}));
}

TEST(SaveAsCheckTest, RefusesEmptyAndSharedTargets) {
    EXPECT_EQ(CheckSaveAsTargets({"/x/a.wld", "/x/a.mob", "/x/a.obj", "/x/a.zon"}), "");
    EXPECT_EQ(CheckSaveAsTargets({"/x/a.wld", "", "/x/a.obj", "/x/a.zon"}),
              "Choose a file for each of the four files.");
    // "/x/./a.mob" names the same file as "/x/a.mob", so targets are compared as files rather than
    // as strings. The message quotes the colliding target as it was given.
    EXPECT_EQ(CheckSaveAsTargets({"/x/a.wld", "/x/a.mob", "/x/./a.mob", "/x/a.zon"}),
              "/x/./a.mob is named for two files: each file needs a name of its own.");
}

class SaveAsWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each kind gets an area file and a working copy beside it whose texts differ, so the
        // written targets reveal their source.
        m_zone.areaPaths = pathsIn(m_dir, "castle");
        const char* kinds[] = {"world", "mob", "object", "zone"};
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
            writeFileAtomic(m_zone.areaPath(kind), std::string("area ") + kinds[index(kind)] + "\r\n");
            // WorkingCopyPath returns an optional; here it is dereferenced without a check.
            const std::string working = *WorkingCopyPath(m_zone.areaPath(kind), kind);
            writeFileAtomic(working, std::string("work ") + kinds[index(kind)] + "\r\n");
            m_zone.workingPaths[index(kind)] = working;
        }
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "Castle";
    }

    TempDir m_dir;
    OpenZone m_zone;
};

TEST_F(SaveAsWriteTest, OpenEditorsGiveTheirWorkingCopiesAndClosedOnesTheirAreaFiles) {
    // The targets are new files named for zone 30 in the same directory, so no source is
    // overwritten.
    const AreaPaths targets = pathsIn(m_dir, "30");
    // The mob editor was closed with "No": its working copy holds work the builder turned down.
    const auto failures = WriteSaveAsTargets(m_zone, targets, {true, false, true, true});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(m_dir.read("30.wld"), "work world\r\n");
    // The closed mob editor contributes its area file, not its working copy.
    EXPECT_EQ(m_dir.read("30.mob"), "area mob\r\n");
    EXPECT_EQ(m_dir.read("30.obj"), "work object\r\n");
    EXPECT_EQ(m_dir.read("30.zon"), "work zone\r\n");
}

TEST_F(SaveAsWriteTest, TargetsNamingOtherKindsOldFilesGetWhatTheyShould) {
    // The world goes where the mob file was, and the closed mob editor's file goes where the
    // world file was: every source is read before anything is written.
    AreaPaths targets = m_zone.areaPaths;
    // The world and mob targets are swapped, so each of these targets is another kind's source.
    std::swap(targets[index(AreaKind::World)], targets[index(AreaKind::Mob)]);
    EXPECT_TRUE(WriteSaveAsTargets(m_zone, targets, {true, false, true, true}).empty());
    EXPECT_EQ(m_dir.read("castle.mob"), "work world\r\n");
    EXPECT_EQ(m_dir.read("castle.wld"), "area mob\r\n");
}

TEST_F(SaveAsWriteTest, ATargetThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    // A regular file named "blocker" means nothing can be created under it, and the system reports
    // ENOTDIR.
    m_dir.write("blocker", "x");
    AreaPaths targets = pathsIn(m_dir, "30");
    targets[index(AreaKind::Object)] = m_dir.file("blocker") + "/30.obj";
    const auto failures = WriteSaveAsTargets(m_zone, targets, {true, true, true, true});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, targets[index(AreaKind::Object)]);
    // The failure carries the system's error text, which is "Not a directory" here.
    EXPECT_NE(failures[0].error.find("Not a directory"), std::string::npos) << failures[0].error;
    // One failed target does not stop the rest: the zone and world targets are still written.
    EXPECT_EQ(m_dir.read("30.zon"), "work zone\r\n");
    EXPECT_EQ(m_dir.read("30.wld"), "work world\r\n");
}

TEST_F(SaveAsWriteTest, OkWithoutChangingTheTargetsSavesLikeSave) {
    // When the targets are the area paths themselves, each working copy is written over its own
    // area file.
    EXPECT_TRUE(WriteSaveAsTargets(m_zone, m_zone.areaPaths, {true, true, true, true}).empty());
    EXPECT_EQ(m_dir.read("castle.wld"), "work world\r\n");
    EXPECT_EQ(m_dir.read("castle.zon"), "work zone\r\n");
}

TEST_F(SaveAsWriteTest, AdoptingTheTargetsMovesTheZoneAndItsRecentEntry) {
    TempDir program;
    // The settings live in a separate program directory. After the two puts, "31 - Other" is first
    // in the recent list.
    const SettingsFile settings(program.path());
    ASSERT_TRUE(settings.CreateFirstRun(true).ok);
    ASSERT_TRUE(settings.PutRecentFirst("30 - Castle", m_zone.areaPaths).ok);
    ASSERT_TRUE(settings.PutRecentFirst("31 - Other", pathsIn(m_dir, "31")).ok);

    const AreaPaths targets = pathsIn(m_dir, "30");
    ASSERT_TRUE(WriteSaveAsTargets(m_zone, targets, {true, true, true, true}).empty());
    // The working paths are copied before adopting, because adoption may change
    // m_zone.workingPaths, and the old copies must be checked afterwards.
    const AreaPaths oldWorking = m_zone.workingPaths;
    EXPECT_TRUE(AdoptSaveAsTargets(m_zone, targets, program.path()).empty());

    EXPECT_EQ(m_zone.areaPaths, targets);
    EXPECT_EQ(m_zone.zoneNumber, 30);
    EXPECT_EQ(m_zone.zoneName, "Castle");
    for (const std::string& working : oldWorking) {
        // The old working copies are removed once the zone moves to its new files.
        EXPECT_FALSE(fileExists(working)) << working;
    }
    // The recovery marker in the program directory now names the new files.
    EXPECT_EQ(ReadRecoveryMarker(program.path()), std::optional<AreaPaths>(targets));
    // Adoption brings "30 - Castle" back to the front of the list and points it at the targets.
    EXPECT_EQ(settings.ReadRecentList(), (std::vector<std::string>{"30 - Castle", "31 - Other"}));
    EXPECT_EQ(settings.FindRecentPaths("30 - Castle"), std::optional<AreaPaths>(targets));
}

} // namespace
} // namespace quarven
