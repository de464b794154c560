/*
 * Tests the rendering of the world, mob, object and zone documents. The fixture copies zone 40
 * into a temporary program directory and takes the room, mob and object sources from its area
 * files. RenderReport turns one source into bytes, and WriteReport writes them or reports
 * NoRecords or Failed with a reason. Golden files pin whole documents, while linesOf, blockOf and
 * contains pick out single records and lines. Further tests compare the documents with what the
 * room, mob and object editors load, and check that rendering from an editor's working copy leaves
 * the editor's state alone.
 */
#include "reports/MobReport.h"
#include "reports/ObjectReport.h"
#include "reports/WorldReport.h"
#include "reports/ZoneReport.h"
#include "reports/ZoneReports.h"

#include "ReportFixture.h"
#include "mob/MobEditor.h"
#include "object/ObjectEditor.h"
#include "store/TextFile.h"
#include "world/RoomEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::goldenFile;
using test::matchesGolden;
using test::ReportZone;

std::vector<std::string> linesOf(const std::string& bytes) {
    return splitLines(bytes);
}

// The lines of the block that begins with the line first, up to the next "*" rule or the end.
std::vector<std::string> blockOf(const std::string& bytes, const std::string& first) {
    // If first is not among the lines, the search stops at end() and the block is empty; the rule
    // line itself is not included.
    const std::vector<std::string> lines = linesOf(bytes);
    std::vector<std::string> block;
    auto at = std::find(lines.begin(), lines.end(), first);
    for (; at != lines.end() && *at != std::string(80, '*'); ++at) {
        block.push_back(*at);
    }
    return block;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ReportRenderTest : public ::testing::Test {
protected:
    // Declared first because m_defs and m_sources are initialized from it.
    ReportZone m_zone;
    DefTable m_defs = m_zone.defs();
    ReportSources m_sources = m_zone.sources();
};

TEST_F(ReportRenderTest, WorldDocumentMatchesGolden) {
    const RenderedReport rendered = RenderReport(AreaKind::World, m_sources, m_defs);
    ASSERT_TRUE(rendered.error.empty()) << rendered.error;
    ASSERT_TRUE(rendered.bytes);
    // On a mismatch matchesGolden writes the rendered bytes as zone40_Wld.txt.actual in the
    // working directory.
    EXPECT_TRUE(matchesGolden(*rendered.bytes, "zone40_Wld.txt"));
}

TEST_F(ReportRenderTest, MobDocumentMatchesGolden) {
    const RenderedReport rendered = RenderReport(AreaKind::Mob, m_sources, m_defs);
    ASSERT_TRUE(rendered.error.empty()) << rendered.error;
    ASSERT_TRUE(rendered.bytes);
    EXPECT_TRUE(matchesGolden(*rendered.bytes, "zone40_Mob.txt"));
    // ATT: 19 ... 2050: 2048 is more options than the program can name.
    EXPECT_EQ(rendered.especTargetErrors, 1);
}

TEST_F(ReportRenderTest, ObjectDocumentMatchesGolden) {
    const RenderedReport rendered = RenderReport(AreaKind::Object, m_sources, m_defs);
    ASSERT_TRUE(rendered.error.empty()) << rendered.error;
    ASSERT_TRUE(rendered.bytes);
    EXPECT_TRUE(matchesGolden(*rendered.bytes, "zone40_Obj.txt"));
}

TEST_F(ReportRenderTest, ARoomWithExitsNorthAndDownWritesTwoExitSectionsNorthFirst) {
    const std::string bytes = *RenderReport(AreaKind::World, m_sources, m_defs).bytes;
    // Picks room 4001's block; its exit lines must appear north before down, with no sections for
    // the directions it lacks.
    const std::vector<std::string> block = blockOf(bytes, "Room Number: 4001");
    const std::vector<std::string> directions = {
        "Exit North:", "Exit East:", "Exit South:", "Exit West:", "Exit Up:", "Exit Down:"};
    std::vector<std::string> exits;
    std::copy_if(block.begin(), block.end(), std::back_inserter(exits),
                 [&](const std::string& line) { return contains(directions, line); });
    EXPECT_EQ(exits, (std::vector<std::string>{"Exit North:", "Exit Down:"}));
}

TEST(MobReportTest, AttackWithNpcOptionRendersItsFiveLines) {
    ReportText out;
    // Traced: 50 becomes the chance out of 100 and 2d6 the dice. The fourth field, 3, is the
    // damage bonus and the third field, 5, is the hitroll, so the output swaps their order. The
    // header is underlined with 43 dashes, and every line ends in CR LF. The return value counts
    // target errors, here none.
    EXPECT_EQ(AppendEspecLines(out, {"ATT: 50 2d6 5 3 -1 1026"}), 0);
    EXPECT_EQ(out.bytes(), "E-SPEC ATTACK\r\n" + std::string(43, '-') +
                               "\r\n"
                               "Chance: 50/100\r\n"
                               "Damage: 2d6 +3     Hitroll:5\r\n"
                               "Attack type: Weapon\r\n"
                               "Target: All Fight\r\n"
                               "Target Options: NPC\r\n");
}

TEST(MobReportTest, AttackOnTheRoomWithHitStringsRendersThemWithoutQuotationMarks) {
    ReportText out;
    // The fields after "#" become the custom strings, joined by a slash with the quotation marks
    // stripped; they come after the target line as the block's last line.
    AppendEspecLines(out, {"ATT: 50 2d6 5 3 -1 5 # sting \"stings hard\""});
    const std::vector<std::string> lines = splitLines(out.bytes());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Target: Room");
    EXPECT_EQ(lines.back(), "Custom Strings: sting/stings hard");
}

TEST(MobReportTest, SpellLineNamesTheSpellWithTwoBlanksBeforeItsChance) {
    ReportText out;
    AppendEspecLines(out, {"SPELL: 109 25"});
    // The spell chance is printed out of 1000, unlike the attack chance out of 100.
    EXPECT_EQ(out.bytes(), "Cast: Thunderball  Chance of casting: 25/1000\r\n");
}

TEST(MobReportTest, FameComesFirstThenAttacksThenSpellsAndOtherEntriesAreLeftOut) {
    ReportText out;
    // The entries arrive out of order; the output regroups them as fame, attacks, then spells, and
    // drops the bare-hand entry.
    AppendEspecLines(out, {"SPELL: 28 100", "BareHandAttack: 12", "ATT: 10 1d4 0 0 0 0", "FAME: 25"});
    const std::vector<std::string> lines = splitLines(out.bytes());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "FAME: 25");
    EXPECT_EQ(lines[1], "E-SPEC ATTACK");
    EXPECT_EQ(lines.back(), "Cast: Heal  Chance of casting: 100/1000");
    EXPECT_FALSE(contains(lines, "BareHandAttack: 12"));
}

TEST(MobReportTest, TargetOptionsBeyondTheNamedOnesCountAsAnErrorAndTheLineIsWrittenAllTheSame) {
    ReportText out;
    // Of the two attacks, only the first counts as an error; both blocks are still written with
    // the option names that can be given, and attack type 9 is never printed as the raw number.
    EXPECT_EQ(AppendEspecLines(out, {"ATT: 19 1d4 0 -2 9 2050", "ATT: 18 1d4 0 0 8 1792"}), 1);
    const std::vector<std::string> lines = splitLines(out.bytes());
    EXPECT_TRUE(contains(lines, "Target: All Fight"));
    EXPECT_TRUE(contains(lines, "Target Options: NPC, Can't See"));
    EXPECT_TRUE(contains(lines, "Target Options: NPC, Can't See, Switch"));
    EXPECT_FALSE(contains(lines, "Attack type: 9"));
}

TEST_F(ReportRenderTest, AlignmentIsPaddedToTwentyCharactersBeforeTheLevel) {
    const std::string bytes = *RenderReport(AreaKind::Mob, m_sources, m_defs).bytes;
    // "Alignment :-350" is 15 characters, so five blanks pad it to 20 before "Level:".
    EXPECT_TRUE(contains(blockOf(bytes, "Mob Number: 4000"), "Alignment :-350     Level: 12"));
}

TEST_F(ReportRenderTest, AnEmptyListCreatesNoFileAndLeavesAnOldOneAlone) {
    // The area file holds no records; WriteReport must report NoRecords without creating the fresh
    // target or truncating the old one.
    const std::string empty = m_zone.zoneDir.writeLines("empty.obj", {"#9999", "$~"});
    ReportSources sources;
    TakeSourceFromAreaFile(sources, AreaKind::Object, empty);
    const std::string fresh = m_zone.zoneDir.file("fresh_Obj.txt");
    EXPECT_EQ(WriteReport(AreaKind::Object, fresh, sources, m_defs).outcome,
              ReportResult::Outcome::NoRecords);
    EXPECT_FALSE(fileExists(fresh));
    const std::string old = m_zone.zoneDir.write("old_Obj.txt", "old");
    EXPECT_EQ(WriteReport(AreaKind::Object, old, sources, m_defs).outcome, ReportResult::Outcome::NoRecords);
    EXPECT_EQ(m_zone.zoneDir.read("old_Obj.txt"), "old");
}

TEST(ZoneReportTest, HeaderWithAnEmptyListIsStillWritten) {
    test::TempDir dir;
    ZoneReportData zone{"40", "The Report Zone", "Empty", "15", {}};
    // Unlike the other documents, the zone document with an empty list is Written, and the header
    // alone must match empty_Zon.txt.
    const ReportResult result = WriteZoneReport(dir.file("z_Zon.txt"), zone);
    EXPECT_EQ(result.outcome, ReportResult::Outcome::Written);
    EXPECT_TRUE(matchesGolden(dir.read("z_Zon.txt"), "empty_Zon.txt"));
}

TEST_F(ReportRenderTest, AValueTheDefinitionFileLacksFailsTheDocumentInsteadOfEndingTheProgram) {
    const std::string odd =
        m_zone.zoneDir.writeLines("odd.wld", {"#4000", "Odd~", "~", "40 0 77", "S", "#9999", "$~"});
    ReportSources sources;
    TakeSourceFromAreaFile(sources, AreaKind::World, odd);
    const std::string target = m_zone.zoneDir.file("odd_Wld.txt");
    const ReportResult result = WriteReport(AreaKind::World, target, sources, m_defs);
    EXPECT_EQ(result.outcome, ReportResult::Outcome::Failed);
    EXPECT_EQ(result.error, "Def File: WorldTerrain.def is missing");
    EXPECT_FALSE(fileExists(target));
}

TEST_F(ReportRenderTest, ATargetThatCannotBeWrittenIsNamedWithTheReason) {
    // A path under a plain file cannot be created, whoever runs the test (root too).
    const std::string blocker = m_zone.zoneDir.write("blocker", "x");
    // Creating a file under a regular file fails with a not-a-directory error; the message must
    // hold both the target path and the system's reason text.
    const std::string target = blocker + "/out_Mob.txt";
    const ReportResult result = WriteReport(AreaKind::Mob, target, m_sources, m_defs);
    EXPECT_EQ(result.outcome, ReportResult::Outcome::Failed);
    EXPECT_NE(result.error.find(target), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("Not a directory"), std::string::npos) << result.error;
}

TEST_F(ReportRenderTest, AMissingSourceFailsWithItsReason) {
    ReportSources sources;
    // Taking the source of a missing file does not fail here; the failure surfaces from
    // WriteReport as the source path followed by " cannot be read."
    TakeSourceFromAreaFile(sources, AreaKind::Mob, m_zone.zoneDir.file("gone.mob"));
    const ReportResult result = WriteReport(AreaKind::Mob, m_zone.zoneDir.file("x_Mob.txt"), sources, m_defs);
    EXPECT_EQ(result.outcome, ReportResult::Outcome::Failed);
    EXPECT_EQ(result.error, m_zone.zoneDir.file("gone.mob") + " cannot be read.");
}

// The documents show every record as its editor shows it when the entry is clicked: the forms
// rendered are the editors' own.
TEST_F(ReportRenderTest, EveryRecordIsRenderedFromTheFormItsEditorLoads) {
    AppSettings settings;
    // Each editor gets a copy of the fixture's zone, so m_zone.zone is left unchanged.
    OpenZone zone = m_zone.zone;
    const std::string programDir = m_zone.home.path();

    RoomEditor rooms(zone, settings, m_defs, programDir);
    ASSERT_TRUE(rooms.Open().opened());
    // The expected bytes are built by appending each entry's loaded form with the block functions,
    // in list order, and must equal RenderReport byte for byte.
    std::string expected;
    {
        ReportText out;
        for (const ListEntry& entry : rooms.list()) {
            AppendRoomBlock(out, *rooms.LoadRoom(entry.text), m_defs);
        }
        expected = out.take();
    }
    EXPECT_EQ(*RenderReport(AreaKind::World, m_sources, m_defs).bytes, expected);

    MobEditor mobs(zone, settings, m_defs, programDir);
    ASSERT_TRUE(mobs.Open().opened());
    {
        ReportText out;
        for (const ListEntry& entry : mobs.list()) {
            AppendMobBlock(out, *mobs.LoadMob(entry.text));
        }
        expected = out.take();
    }
    EXPECT_EQ(*RenderReport(AreaKind::Mob, m_sources, m_defs).bytes, expected);

    ObjectEditor objects(zone, settings, m_defs, programDir);
    ASSERT_TRUE(objects.Open().opened());
    {
        ReportText out;
        for (const ListEntry& entry : objects.list()) {
            // The object block also receives the editor's list texts, in addition to the
            // definitions.
            AppendObjectBlock(out, *objects.LoadObject(entry.text), m_defs, objects.listTexts());
        }
        expected = out.take();
    }
    EXPECT_EQ(*RenderReport(AreaKind::Object, m_sources, m_defs).bytes, expected);
}

TEST_F(ReportRenderTest, RenderingFromAnOpenEditorLeavesItsLoadedRecordAndSelectionAlone) {
    AppSettings settings;
    OpenZone zone = m_zone.zone;
    RoomEditor rooms(zone, settings, m_defs, m_zone.home.path());
    ASSERT_TRUE(rooms.Open().opened());
    // Loads the second entry, room 4001, as the shown form before rendering.
    RoomForm shown = *rooms.LoadRoom(rooms.list()[1].text);

    ReportSources sources;
    // The rooms source is built from the editor's working copy instead of the area file.
    sources.rooms = SourceOfWorkingCopy(rooms.workingCopy());
    ASSERT_TRUE(sources.rooms);
    ASSERT_TRUE(RenderReport(AreaKind::World, sources, m_defs).bytes);

    // After rendering, the editor still has 4001 loaded. Committing the edited form renames that
    // entry and selects it, and the first entry stays as it was.
    EXPECT_EQ(rooms.loadedHeader(), "#4001");
    shown.name = "Renamed Corner";
    const RoomEditor::CommitResult commit = rooms.Commit(shown);
    ASSERT_TRUE(commit.write.ok);
    EXPECT_EQ(rooms.list()[static_cast<std::size_t>(commit.select)].text, "4001 - Renamed Corner");
    EXPECT_EQ(rooms.list()[0].text, "4000 - The Crossroads");
}

TEST_F(ReportRenderTest, AnOpenEditorsDocumentShowsItsWorkingCopyNotItsAreaFile) {
    AppSettings settings;
    OpenZone zone = m_zone.zone;
    RoomEditor rooms(zone, settings, m_defs, m_zone.home.path());
    ASSERT_TRUE(rooms.Open().opened());
    RoomForm form = *rooms.LoadRoom(rooms.list()[2].text);
    form.name = "A Full Cellar";
    ASSERT_TRUE(rooms.Commit(form).write.ok);

    ReportSources fromCopy;
    fromCopy.rooms = SourceOfWorkingCopy(rooms.workingCopy());
    // Rendering from the working copy shows the committed name, while m_sources, taken from the
    // area file when the fixture was built, still shows the old one.
    EXPECT_TRUE(contains(linesOf(*RenderReport(AreaKind::World, fromCopy, m_defs).bytes),
                         "Room Name: A Full Cellar"));
    EXPECT_TRUE(contains(linesOf(*RenderReport(AreaKind::World, m_sources, m_defs).bytes),
                         "Room Name: An Empty Cellar"));
}

} // namespace
} // namespace quarven
