/*
 * Exercises the mob editor on a zone 30 working copy: opening, loading a mob into a form,
 * committing, renumbering, adding, cloning and removing. Each step is checked against the exact
 * lines of the working copy and the list entries. The fixture's open() writes the given lines as
 * 30.mob, builds a DefTable from freshly installed default defs and opens an editor. working()
 * then reads back the copy the editor writes to, not the zone's own file. The file-local openMob,
 * oddMob and shiftedMob build mobs whose extent is set by the record grammar rather than by header
 * lines. Several tests check that a refusal leaves the working copy line for line as opened.
 */
#include "mob/MobEditor.h"

#include "mob/MobFileLines.h"
#include "mob/MobFormat.h"
#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::especMob;
using test::mobFile;
using test::normalMob;
using test::TempDir;

// A program directory with the default def files, zone 30 with the given mob file, and the mob
// editor on it (opened).
class MobEditorTest : public ::testing::Test {
protected:
    // Sets up zone 30 with the given lines as its mob file, leaving the other three area paths
    // unwritten, then opens the editor.
    void open(const Lines& mobLines) {
        m_dir.installDefaultDefs();
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "Test Zone";
        m_zone.areaPaths = {m_dir.file("zone/30.wld"), m_dir.writeLines("zone/30.mob", mobLines),
                            m_dir.file("zone/30.obj"), m_dir.file("zone/30.zon")};
        // The DefTable is built only after installDefaultDefs, so it reads the def files just
        // written.
        m_defs = std::make_unique<DefTable>(m_dir.file("def"));
        m_editor = std::make_unique<MobEditor>(m_zone, m_settings, *m_defs, m_dir.path());
        ASSERT_TRUE(m_editor->Open().opened());
    }

    // Loads the mob at a list position by passing its list text, the key LoadMob takes. A failed
    // load records a test failure and yields an empty form.
    MobForm load(int index) {
        const auto form = m_editor->LoadMob(m_editor->list().at(static_cast<std::size_t>(index)).text);
        EXPECT_TRUE(form);
        return form.value_or(MobForm{});
    }

    // Reads the working copy through the zone's workingPath for the mob area, not the zone's
    // 30.mob.
    Lines working() const { return readLines(m_zone.workingPath(AreaKind::Mob)).value_or(Lines{}); }

    std::vector<std::string> listTexts() const {
        std::vector<std::string> texts;
        for (const ListEntry& entry : m_editor->list()) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (const ListEntry& entry : m_editor->list()) {
            out.push_back(entry.number);
        }
        return out;
    }

    TempDir m_dir;
    OpenZone m_zone;
    AppSettings m_settings;
    // Held by pointer because both are built inside open(), after the def files exist. m_editor is
    // declared last, so it is destroyed before the zone, settings and defs passed to it.
    std::unique_ptr<DefTable> m_defs;
    std::unique_ptr<MobEditor> m_editor;
};

// Numbers 3000, 3001 and 3003, leaving 3002 free as the first gap for AddMob and as a renumber
// target. 3001 is an E-Spec mob with one espec line.
Lines threeMobs() {
    return mobFile({normalMob("3000", "the gate guard"),
                    especMob("3001", "the city guard", {"ATT: 50 2d6 5 3 -1 1026"}),
                    normalMob("3003", "the baker")});
}

// Opening fills nine position names starting at Dead, and the sex names are fixed. Opening alone
// leaves the working copy equal to the file.
TEST_F(MobEditorTest, OpenListsTheMobsAndFillsThePositions) {
    open(threeMobs());
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - the gate guard", "3001 - the city guard",
                                                     "3003 - the baker"}));
    EXPECT_EQ(m_editor->positionNames().front(), "Dead");
    EXPECT_EQ(m_editor->positionNames().size(), 9u);
    EXPECT_EQ(MobEditor::sexNames(), (std::vector<std::string>{"Neutral", "Male", "Female"}));
    EXPECT_EQ(working(), threeMobs());
}

// A new zone with no mob file on disk opens as the skeleton: one mob, 3000. Its form shows hitroll
// 0, armour class 00, load position Sitting and sex Neutral.
TEST_F(MobEditorTest, NewZoneStartsFromTheSkeleton) {
    m_dir.installDefaultDefs();
    m_zone.zoneNumber = 30;
    m_zone.newZone = true;
    m_zone.areaPaths = {"", m_dir.file("30.mob"), "", ""};
    const DefTable defs(m_dir.file("def"));
    MobEditor editor(m_zone, m_settings, defs, m_dir.path());
    EXPECT_EQ(editor.Open().outcome, OpenOutcome::Skeleton);
    ASSERT_EQ(editor.list().size(), 1u);
    EXPECT_EQ(editor.list()[0].text, "3000 - a new mob");
    const auto form = editor.LoadMob(editor.list()[0].text);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->hitroll, "0");
    EXPECT_EQ(form->armourClass, "00");
    EXPECT_EQ(form->loadPosition, "Sitting");
    EXPECT_EQ(form->sex, "Neutral");
}

// A missing mob file does not throw. Open reports the path and sets the zone's abort flag.
TEST_F(MobEditorTest, MissingMobFileIsReported) {
    m_dir.installDefaultDefs();
    m_zone.areaPaths = {"", m_dir.file("zone/30.mob"), "", ""};
    const DefTable defs(m_dir.file("def"));
    MobEditor editor(m_zone, m_settings, defs, m_dir.path());
    const OpenResult result = editor.Open();
    EXPECT_EQ(result.outcome, OpenOutcome::Missing);
    EXPECT_EQ(result.message, m_dir.file("zone/30.mob") + " is missing or has moved.");
    EXPECT_TRUE(m_zone.abort);
}

// Unlike a missing mob file, a missing MobPos.def throws FatalError out of Open with the reinstall
// message.
TEST_F(MobEditorTest, MissingPositionFileEndsTheProgram) {
    m_dir.installDefaultDefs();
    std::filesystem::remove(m_dir.file("def/MobPos.def"));
    m_zone.areaPaths = {"", m_dir.writeLines("zone/30.mob", threeMobs()), "", ""};
    const DefTable defs(m_dir.file("def"));
    MobEditor editor(m_zone, m_settings, defs, m_dir.path());
    try {
        editor.Open();
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Def file MobPos.def is missing! Please reinstall");
    }
}

// The keywords guard city gain E on load because the mob is E-Spec. The file line stays as it was
// until Commit writes guard city E~.
TEST_F(MobEditorTest, LoadingAnEspecMobAppendsTheKeywordEAndTheNextCommitWritesIt) {
    Lines mob = especMob("3001", "the city guard", {});
    mob[1] = "guard city~";
    open(mobFile({mob}));
    const MobForm form = load(0);
    EXPECT_EQ(form.keywords, "guard city E");
    EXPECT_EQ(working()[1], "guard city~"); // loading writes nothing
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(working()[1], "guard city E~");
}

TEST_F(MobEditorTest, CommitOfAnUnchangedMobWritesItsLinesAsRead) {
    Lines odd = normalMob("3000", "odd");
    odd[7] = "cfgl d 350 S   ";
    odd[8] = "10 11 2  1d12+120 1d8+4 ";
    odd[9] = "500";
    odd[10] = "6 6 1 ";
    open(mobFile({odd}));
    ASSERT_TRUE(m_editor->Commit(load(0)).write.ok);
    Lines expected = odd;
    expected[7] = "cfgl d 350 S"; // only the trailing blanks of the flags line go
    EXPECT_EQ(working(), mobFile({expected}));
}

// Only fields changed in the form are rewritten. The letter act flags cfgl stay as letters, and
// alignment 350 becomes -350 in place. Sex Female turns the last field of 8 8 1 into 2.
TEST_F(MobEditorTest, ChangedFieldsAreWrittenAndUnchangedOnesKeepTheirText) {
    Lines mob = normalMob("3000", "guard");
    mob[7] = "cfgl 1048584 350 S"; // letter act flags
    mob[10] = "8 8 1";
    open(mobFile({mob}));
    MobForm form = load(0);
    EXPECT_EQ(form.actNames, "cfgl");
    form.alignment = "-350";
    form.hitroll = "5";
    form.sex = "Female";
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(working()[7], "cfgl 1048584 -350 S");
    EXPECT_EQ(working()[8], "10 15 0 1d1+19 1d1+1");
    EXPECT_EQ(working()[10], "8 8 2");
}

// The flags line has ten fields ending in E. Switching to normal replaces only that final letter,
// and the E line that closed the espec section goes, so #9999 moves up to index 11.
TEST_F(MobEditorTest, SwitchingTheModeKeepsTheOtherFieldsOfALongFlagsLine) {
    Lines mob = normalMob("3000", "guard");
    mob[7] = "2248 0 0 0 0 0 0 0 900 E";
    mob.emplace_back("E");
    open(mobFile({mob}));
    MobForm form = load(0);
    form.espec = false;
    form.especEntries.clear();
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(working()[7], "2248 0 0 0 0 0 0 0 900 S");
    EXPECT_EQ(working()[11], "#9999");
}

// Mob 3001, once normal, reads back with mode S and shrinks to 11 lines. SkipMob from its header
// at 11 therefore lands on #3003 at 22.
TEST_F(MobEditorTest, ModeNormalWritesSAndNoEspecLines) {
    open(threeMobs());
    MobForm form = load(1);
    EXPECT_TRUE(form.espec);
    form.espec = false;
    form.especEntries.clear();
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    const auto mob = ReadMob(working(), "3001");
    ASSERT_TRUE(mob);
    EXPECT_FALSE(mob->espec);
    EXPECT_EQ(mob->modeText, "S");
    EXPECT_EQ(SkipMob(working(), 11), 22u);
    EXPECT_EQ(working()[22], "#3003");
}

// Armour class 5 is refused although 00 passes, and hitroll five is refused as well. Neither
// refused commit writes anything.
TEST_F(MobEditorTest, ArmourClassOrHitrollTheFileCannotHoldIsRefused) {
    open(threeMobs());
    MobForm form = load(0);
    form.armourClass = "5";
    const auto refused = m_editor->Commit(form);
    EXPECT_EQ(refused.refused, MobFieldProblem::ArmourClass);
    form.armourClass = "00";
    form.hitroll = "five";
    EXPECT_EQ(m_editor->Commit(form).refused, MobFieldProblem::Hitroll);
    EXPECT_EQ(working(), threeMobs());
}

// 3000 renumbered to 3002 moves after 3001 in the list. select 1 is its new position, and the
// loaded header follows the new number.
TEST_F(MobEditorTest, RenumberMovesTheMobInSuffixOrder) {
    open(threeMobs());
    MobForm form = load(0);
    form.number = "3002";
    const auto moved = m_editor->Renumber(form);
    EXPECT_EQ(moved.check, MobNumberCheck::Accepted);
    ASSERT_TRUE(moved.write.ok);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3001 - the city guard", "3002 - the gate guard",
                                                     "3003 - the baker"}));
    EXPECT_EQ(moved.select, 1);
    EXPECT_EQ(m_editor->loadedHeader(), "#3002");
}

// 3100 is Invalid for zone 30 and 3003 is Taken. The refusal keeps the selection at the mob's old
// index 0 and leaves the file unchanged.
TEST_F(MobEditorTest, RenumberRefusalsWriteNothing) {
    open(threeMobs());
    MobForm form = load(0);
    form.number = "3100";
    EXPECT_EQ(m_editor->Renumber(form).check, MobNumberCheck::Invalid);
    form.number = "3003";
    const auto taken = m_editor->Renumber(form);
    EXPECT_EQ(taken.check, MobNumberCheck::Taken);
    EXPECT_EQ(taken.select, 0);
    EXPECT_EQ(working(), threeMobs());
}

// With 3000, 3001 and 3003 present, the new mob takes 3002. It lands between 3001 and 3003 with
// the standard new body and is selected at index 2.
TEST_F(MobEditorTest, AddMobFillsTheFirstGap) {
    open(threeMobs());
    const auto added = m_editor->AddMob();
    ASSERT_TRUE(added.write.ok);
    EXPECT_EQ(added.number, "3002");
    EXPECT_EQ(added.select, 2);
    Lines expected = mobFile({normalMob("3000", "the gate guard"),
                              especMob("3001", "the city guard", {"ATT: 50 2d6 5 3 -1 1026"}),
                              {"#3002"},
                              NewMobBody(),
                              normalMob("3003", "the baker")});
    EXPECT_EQ(working(), expected);
}

// Numbers 3000 to 3099 fill all hundred numbers of zone 30, so AddMob reports a full zone and
// writes nothing.
TEST_F(MobEditorTest, AFullZoneTakesNoMoreMobs) {
    std::vector<Lines> mobs;
    for (int i = 0; i < 100; ++i) {
        mobs.push_back(normalMob(std::to_string(3000 + i), "mob"));
    }
    open(mobFile(mobs));
    const auto added = m_editor->AddMob();
    EXPECT_TRUE(added.zoneFull);
    EXPECT_EQ(working(), mobFile(mobs));
}

// Cloning 3001 gives 3002, holding the source body with its espec line under its own header. 3000
// takes 11 lines and 3001 thirteen, so the copy starts at index 24. The clone buffer holds the
// source without its header.
TEST_F(MobEditorTest, CloneCopiesTheBodyWithItsEspecLines) {
    open(threeMobs());
    const auto cloned = m_editor->AddMob(std::string("3001"));
    ASSERT_TRUE(cloned.write.ok);
    EXPECT_EQ(cloned.number, "3002");
    const Lines w = working();
    const Lines source = especMob("3001", "the city guard", {"ATT: 50 2d6 5 3 -1 1026"});
    Lines copy = source;
    copy[0] = "#3002";
    EXPECT_EQ(Lines(w.begin() + 24, w.begin() + 24 + static_cast<std::ptrdiff_t>(copy.size())), copy);
    EXPECT_EQ(readLines(CloneBufferPath(m_dir.path())), Lines(source.begin() + 1, source.end()));
}

// Removing the last mob leaves the zone skeleton in the file and its single new mob 3000 in the
// list.
TEST_F(MobEditorTest, RemovingTheOnlyMobLeavesANewOne) {
    open(mobFile({normalMob("3005", "alone")}));
    const auto removed = m_editor->RemoveMob("3005", 0);
    ASSERT_TRUE(removed.write.ok);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - a new mob"}));
    EXPECT_EQ(removed.select, 0);
    EXPECT_EQ(working(), Skeleton(AreaKind::Mob, 30, ""));
}

// The number passed is a member of the very list that the removal replaces, and the removal must
// still go through.
TEST_F(MobEditorTest, RemovingByAnEntryOfTheListItselfIsSafe) {
    open(threeMobs());
    const auto removed = m_editor->RemoveMob(m_editor->list().front().number, 0);
    ASSERT_TRUE(removed.write.ok);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3001 - the city guard", "3003 - the baker"}));
}

// Removing index 1 selects index 0. Removing index 0 also selects 0, as no entry stands before it.
TEST_F(MobEditorTest, RemovingSelectsTheEntryBefore) {
    open(threeMobs());
    EXPECT_EQ(m_editor->RemoveMob("3001", 1).select, 0);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - the gate guard", "3003 - the baker"}));
    EXPECT_EQ(m_editor->RemoveMob("3000", 0).select, 0);
}

// Zone 0 starts from its own skeleton, and the added mob is numbered with three digits, as 001.
TEST_F(MobEditorTest, ZoneZeroNumbersItsMobsLikeItsSkeleton) {
    m_dir.installDefaultDefs();
    m_zone.zoneNumber = 0;
    m_zone.areaPaths = {"", m_dir.writeLines("0.mob", Skeleton(AreaKind::Mob, 0, "Limbo")), "", ""};
    const DefTable defs(m_dir.file("def"));
    MobEditor editor(m_zone, m_settings, defs, m_dir.path());
    ASSERT_TRUE(editor.Open().opened());
    const auto added = editor.AddMob();
    ASSERT_TRUE(added.write.ok);
    EXPECT_EQ(added.number, "001");
    ASSERT_EQ(editor.list().size(), 2u);
    EXPECT_EQ(editor.list()[1].text, "001 - a new mob");
}

TEST_F(MobEditorTest, AHeaderWithBlanksAfterItsNumberLoadsAndCommitsInPlace) {
    Lines mob = normalMob("3000", "guard");
    mob[0] = "#3000  ";
    open(mobFile({mob, normalMob("3001", "next")}));
    MobForm form = load(0);
    EXPECT_EQ(form.number, "3000");
    form.gold = "5";
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(working()[0], "#3000  ");
    EXPECT_EQ(working()[9], "5 1000");
    form.number = "3000";
    EXPECT_EQ(m_editor->Renumber(form).check, MobNumberCheck::Unchanged);
}

TEST_F(MobEditorTest, CommitEveryMobLeavesTheFileAsTheEditorDoes) {
    // The espec mob has keywords without E and blanks after its mode letter. T 5 is inserted right
    // after it, ahead of a second mob also numbered 3000, and a line follows the end.
    Lines odd = especMob("3001", "the city guard", {"Str: 18"});
    odd[1] = "guard city~";
    odd[7] = "0 0 0 E   ";
    Lines lines = mobFile({normalMob("3000", "a"), odd, normalMob("3000", "again")});
    lines.insert(lines.begin() + 11 + static_cast<std::ptrdiff_t>(odd.size()), "T 5");
    lines.emplace_back("after the end");
    open(lines);
    const Lines opened = working();
    // Iterates over a copy, as each commit refreshes the list that the loop would otherwise walk.
    for (const ListEntry& entry : std::vector<ListEntry>(m_editor->list())) {
        ASSERT_TRUE(m_editor->Commit(*m_editor->LoadMob(entry.text)).write.ok);
    }
    // Committing each mob in the editor must equal one CommitEveryMob pass over the file as
    // opened. That means E added to the keywords at index 12, the flags trimmed at 18 and the line
    // after $~ gone.
    EXPECT_EQ(CommitEveryMob(opened, *m_defs), working());
    EXPECT_EQ(working()[12], "guard city E~");
    EXPECT_EQ(working()[18], "0 0 0 E");
    EXPECT_EQ(working().back(), "$~");
}

TEST_F(MobEditorTest, AFileWithoutItsEndGetsOneSoThatADollarNameHidesNoMob) {
    // The file is cut before #9999 and $~. Setting mob 3001's short description to $ writes $~ at
    // index 13. The commit also adds the end lines, so 3002 stays listed after that $~.
    Lines lines = mobFile({normalMob("3000", "a"), normalMob("3001", "b"), normalMob("3002", "c")});
    lines.resize(lines.size() - 2); // cut short: no "#9999", no "$~"
    open(lines);
    MobForm form = load(1);
    form.shortDescription = "$";
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - a", "3001 - $", "3002 - c"}));
    const Lines written = working();
    EXPECT_EQ(written[13], "$~");
    EXPECT_EQ(Lines(written.end() - 2, written.end()), (Lines{"#9999", "$~"}));
    EXPECT_EQ(CommitEveryMob(lines, *m_defs).back(), "$~");
}

TEST_F(MobEditorTest, AHeaderTypedAsTheLastLineOfATextBeginsNoMob) {
    // Mob 3001's description is emptied, leaving ten lines. The added text line is written as
    // #3005~, closing the text on that same line, so the list keeps three mobs and the line loads
    // back as text.
    Lines mob = normalMob("3001", "b");
    mob[5] = "~"; // an empty description
    mob.erase(mob.begin() + 6);
    const Lines lines = mobFile({normalMob("3000", "a"), mob, normalMob("3002", "c")});
    open(lines);
    MobForm form = load(1);
    form.longDescription.push_back("#3005");
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - a", "3001 - b", "3002 - c"}));
    const Lines written = working();
    EXPECT_EQ(Lines(written.begin() + 14, written.begin() + 17),
              (Lines{"A mob stands here.", "#3005~", "~"}));
    EXPECT_EQ(m_editor->LoadMob("3001 - b")->longDescription,
              (std::vector<std::string>{"A mob stands here.", "#3005"}));

    // The same holds when #3005 is the whole description: it is written as #3005~ at index 16 and
    // reads back as text.
    form.longDescription.pop_back();
    form.description = {"#3005"};
    ASSERT_TRUE(m_editor->Commit(form).write.ok);
    EXPECT_EQ(working()[16], "#3005~");
    EXPECT_EQ(m_editor->LoadMob("3001 - b")->description, (std::vector<std::string>{"#3005"}));
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - a", "3001 - b", "3002 - c"}));
}

// A mob from elsewhere cut short in its long description: it ends where the next mob begins.
Lines openMob(const std::string& number) {
    // Only a header, keywords, a short description and an unclosed long description.
    return {"#" + number, "mob " + number + "~", "open~", "A mob stands here."};
}

// A mob whose keywords line has text after its "~": it does not look like the start of a mob, so
// it is a record only where the mob before it ends by its grammar.
Lines oddMob(const std::string& number) {
    // The x after the keywords' ~ is what keeps this mob's header from reading as the start of a
    // mob.
    Lines mob = normalMob(number, "odd");
    mob[1] += " x";
    return mob;
}

TEST_F(MobEditorTest, RemovingAMobNeverLetsAnOpenMobTakeInTheNext) {
    // Removing 3002 would leave the open 3001 directly before 3003. 3001 is written out whole,
    // with its long description closed and an empty description.
    open(mobFile({normalMob("3000", "a"), openMob("3001"), normalMob("3002", "c"), oddMob("3003")}));
    ASSERT_TRUE(m_editor->RemoveMob("3002", 2).write.ok);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"3000 - a", "3001 - open", "3003 - odd"}));
    const Lines written = working();
    // The open mob is written whole; the others stand as read.
    EXPECT_EQ(Lines(written.begin(), written.begin() + 11), normalMob("3000", "a"));
    EXPECT_EQ(Lines(written.begin() + 11, written.begin() + 18),
              (Lines{"#3001", "mob 3001~", "open~", "A mob stands here.", "~", "", "~"}));
    EXPECT_EQ(Lines(written.end() - 13, written.end() - 2), oddMob("3003"));
}

TEST_F(MobEditorTest, CloningAnOpenMobCopiesItWhole) {
    // Cloning the open 3003 takes the first gap, 3001. The source at the end of the file stays as
    // its four lines before #9999 and $~.
    open(mobFile({normalMob("3000", "a"), oddMob("3002"), openMob("3003")}));
    const auto cloned = m_editor->AddMob(std::string("3003"));
    ASSERT_TRUE(cloned.write.ok);
    EXPECT_EQ(cloned.number, "3001");
    EXPECT_EQ(listTexts(),
              (std::vector<std::string>{"3000 - a", "3001 - open", "3002 - odd", "3003 - open"}));
    const Lines written = working();
    EXPECT_EQ(Lines(written.end() - 6, written.end()),
              (Lines{"#3003", "mob 3003~", "open~", "A mob stands here.", "#9999", "$~"}));
}

// A mob from elsewhere whose keywords lost their "~", with a "#" line inside a text: it is a record
// where the mob before it ends by its grammar.
Lines shiftedMob(const std::string& number) {
    return {"#" + number,
            "mob " + number,
            "~",
            "0 0 0 S",
            "10 20 0 1d1+19 1d1+1",
            "1000 1000",
            "8 8 0",
            "#3009 inner~",
            "inner~",
            "An inner mob stands here.",
            "~",
            "It looks back.",
            "~",
            "0 0 0 S",
            "10 20 0 1d1+19 1d1+1",
            "1000 1000",
            "8 8 0"};
}

TEST_F(MobEditorTest, ACloneAfterAnOpenMobKeepsItsNumberAndAddsNoOther) {
    // Mob 3003 is cut to six lines, leaving its description unclosed just before the end lines.
    Lines open3003 = normalMob("3003", "open");
    open3003.resize(6); // the description is not closed
    open(mobFile({normalMob("3000", "a"), shiftedMob("3001"), normalMob("3002", "c"), open3003}));
    ASSERT_EQ(numbers(), (std::vector<std::string>{"3000", "3001", "3002", "3003"}));
    // Written after the open mob as it stands, the copy would be taken into it, and the "#3009" line
    // of the copy would begin a mob of its own: the open mob is written whole first.
    const auto cloned = m_editor->AddMob(std::string("3001"));
    ASSERT_TRUE(cloned.write.ok);
    // 3000 to 3003 are taken, so the copy is 3004. The list gains only that number, so the #3009
    // line inside the copy never becomes a mob.
    EXPECT_EQ(cloned.number, "3004");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3001", "3002", "3003", "3004"}));
}

// An entry E placed first would read as the line that closes the espec section, and an entry #3005
// would read as a header. Commit and Renumber both refuse them, and nothing is written.
TEST_F(MobEditorTest, EspecLinesThatWouldNotReadBackAreRefused) {
    const Lines lines = threeMobs();
    open(lines);
    MobForm form = load(1);
    form.especEntries.insert(form.especEntries.begin(), "E");
    EXPECT_EQ(m_editor->Commit(form).refused, MobFieldProblem::Especs);
    form.especEntries = {"#3005", "a~", "b~"};
    EXPECT_EQ(m_editor->Commit(form).refused, MobFieldProblem::Especs);
    form.number = "3002";
    EXPECT_EQ(m_editor->Renumber(form).refused, MobFieldProblem::Especs);
    EXPECT_EQ(working(), lines);
}

TEST_F(MobEditorTest, UnreadableLinesAreToldWithTheFileName) {
    Lines mob = normalMob("3000", "guard");
    mob[7] = "abc 0 0 S";
    open(mobFile({mob}));
    EXPECT_EQ(m_editor->UnreadableMessage(),
              "Some lines of " + m_zone.areaPath(AreaKind::Mob) +
                  " cannot be read by Quarven. What happens to them when the mob holding them is changed:\n"
                  "Mob 3000, line 8: act flags \"abc\" are not a number; they are kept until the flags are "
                  "changed");
}

} // namespace
} // namespace quarven
