/*
 * Unit tests of ObjectEditor on a zone-7 object file in a temp folder: opening and its name
 * tables, loading into ObjectForm, Commit, ChangeType, AddObject with and without a clone source,
 * Renumber and RemoveObject. They also cover the free functions ChooseObjectSuffix,
 * CheckObjectNumber and CommitEveryObject. Builders make records as line vectors, and file()
 * appends the "#9999"/"$~" end, so each expected file is built from the same pieces as the input.
 * Each test opens through the fixture, acts through the editor, then compares the working copy
 * "7.otp" line by line, which also shows which lines a call leaves as read.
 */
#include "object/ObjectEditor.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// A plain object of zone 7: a trash item.
Lines object(const std::string& number, const std::string& name) {
    // Nine lines: header, three "~"-closed texts, an empty action text, three numeric lines and
    // the load-rate line "100".
    return {"#" + number, name + "~",  "a " + name + "~", "A " + name + " lies here.~",
            "~",          "13 0 1 +0", "0 0 0 0",         "1 2 1",
            "100"};
}

// The object of the clone case: a weapon with a decay timer and two extra descriptions.
Lines richObject(const std::string& number) {
    // After the load-rate line come a "T" timer block, two "E" extra descriptions and one "A"
    // block, all of which a clone must copy.
    return {"#" + number,
            "sword long~",
            "a long sword~",
            "A long sword is lying here.~",
            "You slash with the long sword.~",
            "5 0 8193 +0",
            "0 2 5 3",
            "15 100 25",
            "100",
            "T",
            "24",
            "E",
            "sword blade~",
            "The blade is engraved",
            "with small runes.",
            "~",
            "E",
            "hilt~",
            "Leather.",
            "~",
            "A",
            "18 1"};
}

// A record from elsewhere without its load-rate line, with an extra description after it.
Lines objectWithoutLoadRate(const std::string& number) {
    // Eight lines with no "100" line between the numeric lines and the "E" block.
    return {"#" + number, "rose~",  "a red rose~", "A red rose is lying here.~",
            "~",          "9 0 17", "3 0 0 0",     "8 0 200",
            "E",          "rose~",  "A gift.",     "~"};
}

// Always appends the end pair; an empty vector gives the end pair alone.
Lines file(const std::vector<Lines>& objects) {
    Lines out;
    for (const Lines& o : objects) {
        out.insert(out.end(), o.begin(), o.end());
    }
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

// Every line after the header; the record must not be empty.
Lines body(const Lines& record) {
    return Lines(record.begin() + 1, record.end());
}

// Replaces only the header, so the body stays byte for byte.
Lines renumbered(Lines record, const std::string& number) {
    record[0] = "#" + number;
    return record;
}

std::vector<std::string> listNumbers(const ObjectEditor& editor) {
    std::vector<std::string> out;
    for (const ListEntry& e : editor.list()) {
        out.push_back(e.number);
    }
    return out;
}

class ObjectEditorTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir.installDefaultDefs(); }

    // Writes the object file of zone 7 and opens an editor on it.
    ObjectEditor& open(const Lines& lines, long long zoneNumber = 7) {
        m_zone.areaPaths = {m_dir.file("7.wld"), m_dir.file("7.mob"), m_dir.writeLines("7.obj", lines),
                            m_dir.file("7.zon")};
        m_zone.zoneNumber = zoneNumber;
        m_zone.zoneName = "Test";
        m_defs = std::make_unique<DefTable>(m_dir.file("def"));
        m_editor = std::make_unique<ObjectEditor>(m_zone, m_settings, *m_defs, m_dir.path());
        const OpenResult result = m_editor->Open();
        EXPECT_TRUE(result.opened()) << result.message;
        return *m_editor;
    }

    // A failed load is recorded without stopping the test and yields a default form, so later
    // checks fail instead of crashing.
    ObjectForm load(std::size_t index) {
        const auto form = m_editor->LoadObject(m_editor->list().at(index).text);
        EXPECT_TRUE(form);
        return form.value_or(ObjectForm{});
    }

    Lines workingLines() const { return readLines(m_dir.file("7.otp")).value_or(Lines{}); }

    TempDir m_dir;
    OpenZone m_zone;
    AppSettings m_settings;
    std::unique_ptr<DefTable> m_defs;
    std::unique_ptr<ObjectEditor> m_editor;
};

TEST_F(ObjectEditorTest, OpenListsTheObjectsAndFillsTheLists) {
    ObjectEditor& editor = open(file({object("700", "box"), richObject("701")}));
    ASSERT_EQ(editor.list().size(), 2u);
    EXPECT_EQ(editor.list()[0].text, "700 - a box");
    EXPECT_EQ(editor.list()[1].text, "701 - a long sword");
    // 26 item type names, the last "Shadow Affect"; the name lists are filled by Open from the def
    // files.
    EXPECT_EQ(editor.typeNames().size(), 26u);
    EXPECT_EQ(editor.typeNames()[25], "Shadow Affect");
    EXPECT_EQ(editor.applyNames().front(), "None");
    EXPECT_EQ(editor.liquidNames()[2], "Wine");
    EXPECT_FALSE(editor.spellNames(SpellKind::Scroll).empty());
    // The object working copy sits beside the object file with the ".otp" extension.
    EXPECT_EQ(m_zone.workingPath(AreaKind::Object), m_dir.file("7.otp"));
}

class MissingListFile : public ObjectEditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingListFile, EndsTheProgramWithItsMessage) {
    // The def file is removed before the DefTable reads the folder.
    std::remove(m_dir.file(std::string("def/") + GetParam()).c_str());
    m_zone.areaPaths = {"", "", m_dir.writeLines("7.obj", file({object("700", "box")})), ""};
    const DefTable defs(m_dir.file("def"));
    ObjectEditor editor(m_zone, m_settings, defs, m_dir.path());
    try {
        editor.Open();
        // Reached only if Open returns instead of throwing.
        FAIL() << "no FatalError";
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("Def file ") + GetParam() + " is missing! Please reinstall");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MissingListFile,
                         ::testing::Values("ItemType.def", "ObjApply.def", "ObjLiq.def", "spells.def"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(ObjectEditorTest, MissingObjectFileIsReportedAndSetsAbort) {
    m_zone.areaPaths = {"", "", m_dir.file("gone.obj"), ""};
    const DefTable defs(m_dir.file("def"));
    ObjectEditor editor(m_zone, m_settings, defs, m_dir.path());
    const OpenResult result = editor.Open();
    EXPECT_EQ(result.outcome, OpenOutcome::Missing);
    EXPECT_EQ(result.message, m_dir.file("gone.obj") + " is missing or has moved.");
    // The abort flag is read from m_zone, so Open sets it on the zone it was given.
    EXPECT_TRUE(m_zone.abort);
    EXPECT_TRUE(editor.list().empty());
}

TEST_F(ObjectEditorTest, NewZoneStartsFromTheSkeleton) {
    // No "30.obj" exists; with newZone set, Open starts from a skeleton with one object, 3000.
    m_zone.areaPaths = {"", "", m_dir.file("30.obj"), ""};
    m_zone.zoneNumber = 30;
    m_zone.newZone = true;
    const DefTable defs(m_dir.file("def"));
    ObjectEditor editor(m_zone, m_settings, defs, m_dir.path());
    ASSERT_TRUE(editor.Open().opened());
    ASSERT_EQ(editor.list().size(), 1u);
    EXPECT_EQ(editor.list()[0].text, "3000 - a new object");
}

TEST_F(ObjectEditorTest, LoadingSetsUnusedValuesToZeroAndTheNextCommitWritesThem) {
    Lines light = object("701", "lamp");
    light[5] = "1 0 1 +0";
    light[6] = "5 3 24 7";
    ObjectEditor& editor = open(file({object("700", "box"), light}));
    ObjectForm form = load(1);
    EXPECT_EQ(form.typeName, "Light");
    // Loading keeps only the third value of the light, "24"; the others read "0".
    EXPECT_EQ(form.values, (std::array<std::string, 4>{"0", "0", "24", "0"}));
    EXPECT_EQ(workingLines(), file({object("700", "box"), light})); // loading never writes
    ASSERT_TRUE(editor.Commit(form).write.ok);
    // Only the commit writes the zeroed values.
    light[6] = "0 0 24 0";
    EXPECT_EQ(workingLines(), file({object("700", "box"), light}));
}

TEST_F(ObjectEditorTest, CommitRewritesOnlyTheShownObject) {
    ObjectEditor& editor = open(file({object("700", "box"), richObject("701"), object("702", "cup")}));
    ObjectForm form = load(1);
    EXPECT_EQ(editor.loadedHeader(), "#701");
    form.shortDescription = "a renamed sword";
    const auto result = editor.Commit(form);
    ASSERT_TRUE(result.write.ok) << result.write.error;
    // select is the list index of the committed object, 1 here.
    EXPECT_EQ(result.select, 1);
    Lines expected = richObject("701");
    expected[2] = "a renamed sword~";
    EXPECT_EQ(workingLines(), file({object("700", "box"), expected, object("702", "cup")}));
    EXPECT_EQ(editor.list()[1].text, "701 - a renamed sword");
}

TEST_F(ObjectEditorTest, CommitKeepsTheLoadedNumberAndWritesNothingWithoutALoadedObject) {
    const Lines lines = file({object("700", "box"), object("701", "cup")});
    ObjectEditor& editor = open(lines);
    // A default form with no object loaded writes nothing.
    EXPECT_FALSE(editor.Commit(ObjectForm{}).write.ok);
    EXPECT_EQ(workingLines(), lines);
    ObjectForm form = load(0);
    // Commit keeps the loaded number; only Renumber moves an object to another number.
    form.number = "750";
    ASSERT_TRUE(editor.Commit(form).write.ok);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"700", "701"}));
}

TEST_F(ObjectEditorTest, ObjectFromElsewhereKeepsWhatTheBuilderLeftAlone) {
    const Lines stranger = {"#705",
                            "beer bottle~",
                            "a bottle of beer~",
                            "A bottle of beer.~",
                            "~",
                            "17 0 0 0 0 a 0 0 0 0 0 0 0",
                            "5 3 2 0",
                            "1 10 0 0 0",
                            "T 100",
                            "A",
                            "18 1",
                            "A",
                            "19 1",
                            "A",
                            "13 5"};
    ObjectEditor& editor = open(file({object("700", "box"), stranger}));
    ObjectForm form = load(1);
    form.keywords = "beer bottle imported";
    ASSERT_TRUE(editor.Commit(form).write.ok);
    // The keywords change; "T 100" moves after the written "100" load-rate line, and the three "A"
    // blocks keep their order.
    EXPECT_EQ(workingLines(), file({object("700", "box"),
                                    {"#705", "beer bottle imported~", "a bottle of beer~",
                                     "A bottle of beer.~", "~", "17 0 0 0 0 a 0 0 0 0 0 0 0", "5 3 2 0",
                                     "1 10 0 0 0", "100", "A", "18 1", "A", "19 1", "A", "13 5", "T 100"}}));
}

TEST_F(ObjectEditorTest, AntiMortalRemovedFromATickedShadowAffectIsPutBack) {
    Lines shadow = object("700", "shade");
    shadow[4] = "A shadow follows you.~";
    // A shadow-affect record whose affect value lists as "Anti-Mortal, No Rent".
    shadow[5] = "25 4096 0 +1";
    ObjectEditor& editor = open(file({shadow}));
    ObjectForm form = load(0);
    EXPECT_TRUE(form.shadowAffect);
    EXPECT_EQ(form.affectNames, "Anti-Mortal, No Rent");
    form.affectNames = "No Rent"; // the flag picker took it away
    const auto result = editor.Commit(form);
    // The commit puts the removed name back, reports it and writes the line as read.
    EXPECT_TRUE(result.antiMortalRestored);
    EXPECT_EQ(workingLines()[5], "25 4096 0 +1");
}

TEST_F(ObjectEditorTest, TypeChangeFromWeaponToLightClearsTheActionAndTheLightShowsItsHours) {
    ObjectEditor& editor = open(file({richObject("700")}));
    ObjectForm form = load(0);
    // Changing the type alone clears the action text and changes the first numeric field from 5 to
    // 1, while the value line "0 2 5 3" is kept as read.
    editor.ChangeType(form, "Light");
    ASSERT_TRUE(editor.Commit(form).write.ok);
    EXPECT_EQ(workingLines()[4], "~");
    EXPECT_EQ(workingLines()[5], "1 0 8193 +0");
    EXPECT_EQ(workingLines()[6], "0 2 5 3");
    form = load(0);
    // Reloaded as a light, only the third value "5" stays; the next commit writes "0 0 5 0".
    EXPECT_EQ(form.values, (std::array<std::string, 4>{"0", "0", "5", "0"}));
    ASSERT_TRUE(editor.Commit(form).write.ok);
    EXPECT_EQ(workingLines()[6], "0 0 5 0");
}

TEST_F(ObjectEditorTest, ChoosingTheLoadedUnlistedTypeAgainKeepsIt) {
    Lines odd = object("700", "odd");
    odd[5] = "26 0 1 +0";
    ObjectEditor& editor = open(file({odd}));
    ObjectForm form = load(0);
    // A type number with no name is shown as "26 (not listed)".
    EXPECT_EQ(form.typeName, "26 (not listed)");
    editor.ChangeType(form, "Light");
    // Choosing that entry again restores 26, so the commit writes the record as read.
    editor.ChangeType(form, "26 (not listed)");
    EXPECT_EQ(form.itemType, 26);
    ASSERT_TRUE(editor.Commit(form).write.ok);
    EXPECT_EQ(workingLines(), file({odd}));
}

// Free suffixes: the first gap of the list, else the one after the last.
struct SuffixCase {
    // Case name, the listed numbers and the suffix the function should return.
    const char* name;
    std::vector<std::string> list;
    std::string expected;
};

void PrintTo(const SuffixCase& c, std::ostream* os) {
    *os << c.name << " (" << c.list.size() << " objects) -> \"" << c.expected << "\"";
}

// Numbers 700+from to 700+to as strings; numbers(0, 99) gives all 100 from 700 to 799.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(std::to_string(700 + i));
    }
    return out;
}

class ChooseObjectSuffixCases : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(ChooseObjectSuffixCases, TakesTheFirstFreeSuffix) {
    EXPECT_EQ(ChooseObjectSuffix(GetParam().list), GetParam().expected);
}

// Traces: {701, 702} leaves 00 free; {700, 701, 703} gives the gap 02. {700, 702, 701} has no gap
// and gives 03, and a header with a blank, "700 ", still takes suffix 00. With 00 to 99 all taken
// the result is "100".
INSTANTIATE_TEST_SUITE_P(Table, ChooseObjectSuffixCases,
                         ::testing::Values(SuffixCase{"EmptyList", {}, "00"},
                                           SuffixCase{"GapAfterTheSecond", {"700", "701", "703"}, "02"},
                                           SuffixCase{"ZeroBeforeTheFirst", {"701", "702"}, "00"},
                                           SuffixCase{"AfterTheLast", {"700", "701"}, "02"},
                                           SuffixCase{"FullZone", numbers(0, 99), "100"},
                                           SuffixCase{"LastFree", numbers(0, 98), "99"},
                                           SuffixCase{"HeaderWithABlank", {"700 ", "701"}, "02"},
                                           SuffixCase{"OutOfOrder", {"700", "702", "701"}, "03"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    std::string typed;
    long long zone;
    ObjectNumberCheck expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.typed << "\" in zone " << c.zone;
}

class CheckObjectNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CheckObjectNumberCases, FollowsTheNumberRules) {
    const NumberCase& c = GetParam();
    // Zone 7 lists 700, 701, 703 with 701 loaded; zone 0 lists 000, 001 with 001 loaded.
    const std::vector<std::string> list =
        c.zone == 7 ? std::vector<std::string>{"700", "701", "703"} : std::vector<std::string>{"000", "001"};
    EXPECT_EQ(CheckObjectNumber(c.typed, c.zone, c.zone == 7 ? "701" : "001", list), c.expected);
}

// "0701" equals the loaded 701 as a value and is Unchanged; zone 7 numbers need three digits, so
// "7001" and "70" are Invalid. In zone 0, "000" is another listed object and so Taken.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckObjectNumberCases,
    ::testing::Values(NumberCase{"SameNumber", "701", 7, ObjectNumberCheck::Unchanged},
                      NumberCase{"SameNumberWithALeadingZero", "0701", 7, ObjectNumberCheck::Unchanged},
                      NumberCase{"FreeNumber", "702", 7, ObjectNumberCheck::Accepted},
                      NumberCase{"LastOfTheZone", "799", 7, ObjectNumberCheck::Accepted},
                      NumberCase{"TooLong", "7001", 7, ObjectNumberCheck::Invalid},
                      NumberCase{"TooShort", "70", 7, ObjectNumberCheck::Invalid},
                      NumberCase{"NotDigits", "7a2", 7, ObjectNumberCheck::Invalid},
                      NumberCase{"Empty", "", 7, ObjectNumberCheck::Invalid},
                      NumberCase{"Taken", "703", 7, ObjectNumberCheck::Taken},
                      NumberCase{"ZoneZeroHasThreeDigits", "002", 0, ObjectNumberCheck::Accepted},
                      NumberCase{"ZoneZeroSameValueIsTaken", "000", 0, ObjectNumberCheck::Taken}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectEditorTest, AddObjectFillsTheGapAfterItsPredecessor) {
    ObjectEditor& editor = open(file({object("700", "a"), object("701", "b"), object("703", "d")}));
    const auto result = editor.AddObject();
    ASSERT_TRUE(result.write.ok);
    // The first free suffix is 02, so 702 goes right after 701 and before 703, at list index 2.
    EXPECT_EQ(result.number, "702");
    EXPECT_EQ(result.select, 2);
    Lines added{"#702"};
    const Lines newBody = NewObjectBody();
    added.insert(added.end(), newBody.begin(), newBody.end());
    EXPECT_EQ(workingLines(), file({object("700", "a"), object("701", "b"), added, object("703", "d")}));
    EXPECT_EQ(editor.list()[2].text, "702 - a new object");
}

TEST_F(ObjectEditorTest, AddObjectGoesFirstForSuffixZero) {
    ObjectEditor& editor = open(file({object("701", "b")}));
    const auto result = editor.AddObject();
    // Suffix 00 sorts before 701, so the new object goes first and is selected at index 0.
    EXPECT_EQ(result.number, "700");
    EXPECT_EQ(result.select, 0);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"700", "701"}));
}

TEST_F(ObjectEditorTest, FullZoneRefusesANewObject) {
    std::vector<Lines> objects;
    for (int i = 0; i < 100; ++i) {
        objects.push_back(object(std::to_string(700 + i), "o"));
    }
    const Lines lines = file(objects);
    ObjectEditor& editor = open(lines);
    // 100 objects fill suffixes 00 to 99; AddObject reports a full zone and writes nothing.
    EXPECT_TRUE(editor.AddObject().zoneFull);
    EXPECT_EQ(workingLines(), lines);
}

TEST_F(ObjectEditorTest, CloneCopiesEveryLineAfterTheHeaderWithExtrasAndDecay) {
    ObjectEditor& editor = open(file({object("700", "a"), richObject("701")}));
    // Cloning 701 takes the first free number, 702, and copies every line after 701's header.
    const auto result = editor.AddObject(std::string("701"));
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.number, "702");
    EXPECT_EQ(result.select, 2);
    EXPECT_EQ(workingLines(), file({object("700", "a"), richObject("701"), richObject("702")}));
    // The copied body is also left in "clone.tmp" in the program folder.
    EXPECT_EQ(readLines(m_dir.file("clone.tmp")), body(richObject("701")));
}

TEST_F(ObjectEditorTest, RecordsWithoutLoadRateMoveWhole) {
    ObjectEditor& editor = open(file({objectWithoutLoadRate("700"), object("701", "b")}));
    // Added after a record without its load-rate line: the record is not cut.
    ASSERT_EQ(editor.AddObject().number, "702");
    Lines added{"#702"};
    const Lines newBody = NewObjectBody();
    added.insert(added.end(), newBody.begin(), newBody.end());
    EXPECT_EQ(workingLines(), file({objectWithoutLoadRate("700"), object("701", "b"), added}));
    // Renumbered past another such record.
    ObjectForm form = load(1);
    form.number = "705";
    ASSERT_TRUE(editor.Renumber(form).write.ok);
    // 701 renumbered to 705 moves past the new 702 as a whole record.
    EXPECT_EQ(workingLines(),
              file({objectWithoutLoadRate("700"), added, renumbered(object("701", "b"), "705")}));
    form = load(0);
    form.number = "799";
    ASSERT_TRUE(editor.Renumber(form).write.ok);
    Lines moved = renumbered(objectWithoutLoadRate("700"), "799");
    // Moving 700 to 799 writes it through the editor, which adds "+0" and the "100" line; the
    // first renumber in this test left 701's lines as they were.
    moved[5] = "9 0 17 +0"; // written by the editor, it has its misc bits and its load rate
    moved.insert(moved.begin() + 8, "100");
    EXPECT_EQ(workingLines(), file({added, renumbered(object("701", "b"), "705"), moved}));
}

// The last object of a file from elsewhere whose long description has no closing "~": it runs
// to the end of the file.
Lines openLastObject(const std::string& number) {
    // The long description has no closing "~", so its text runs to the end of the file.
    return {"#" + number, "lamp~", "a lamp~", "A lamp stands here,", "shining brightly."};
}

TEST_F(ObjectEditorTest, NothingIsPutAfterALastObjectWhoseTextIsNotClosed) {
    const Lines open702 = openLastObject("702");
    ObjectEditor& editor = open(file({object("700", "a"), object("701", "b"), open702}));
    ObjectForm form = load(0);
    form.number = "799";
    ASSERT_TRUE(editor.Renumber(form).write.ok);
    // 799 is placed before 702 so that the unclosed record stays last; otherwise its text would
    // swallow the moved record.
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"701", "799", "702"}));
    EXPECT_EQ(workingLines(), file({object("701", "b"), renumbered(object("700", "a"), "799"), open702}));

    const auto added = editor.AddObject();
    ASSERT_TRUE(added.write.ok);
    // Suffix 00, freed by the renumber, is taken first.
    EXPECT_EQ(added.number, "700");
    const auto cloned = editor.AddObject(std::string("702"));
    ASSERT_TRUE(cloned.write.ok);
    // The clone of 702 gets 703 and is also placed before 702.
    EXPECT_EQ(cloned.number, "703");
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"700", "701", "799", "703", "702"}));
    const Lines written = workingLines();
    // The last seven lines are the unclosed record as read, followed by the end pair.
    EXPECT_EQ(Lines(written.end() - 7, written.end()),
              (Lines{"#702", "lamp~", "a lamp~", "A lamp stands here,", "shining brightly.", "#9999", "$~"}));
    // The copy of the open object is written whole: its text is closed.
    EXPECT_EQ(editor.LoadObject(editor.list()[3].text)->longDescription,
              (std::vector<std::string>{"A lamp stands here,", "shining brightly."}));
}

TEST_F(ObjectEditorTest, RenumberPutsTheObjectInSuffixOrder) {
    ObjectEditor& editor = open(file({object("700", "a"), object("702", "c"), object("703", "d")}));
    ObjectForm form = load(2);
    form.number = "701";
    auto result = editor.Renumber(form);
    // 703 renumbered to 701 moves between 700 and 702, and loadedHeader follows the new number.
    EXPECT_EQ(result.check, ObjectNumberCheck::Accepted);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"700", "701", "702"}));
    EXPECT_EQ(result.select, 1);
    EXPECT_EQ(editor.loadedHeader(), "#701");

    // After the move, index 1 holds the object first numbered 703, which goes to 799 at the end.
    form = load(1);
    form.number = "799";
    result = editor.Renumber(form);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(workingLines(),
              file({object("700", "a"), object("702", "c"), renumbered(object("703", "d"), "799")}));
    EXPECT_EQ(result.select, 2);
}

TEST_F(ObjectEditorTest, RefusedOrUnchangedNumbersWriteNothing) {
    const Lines lines = file({object("700", "a"), object("701", "b")});
    ObjectEditor& editor = open(lines);
    ObjectForm form = load(1);
    form.number = "701";
    EXPECT_EQ(editor.Renumber(form).check, ObjectNumberCheck::Unchanged);
    // Unchanged selects nothing (-1); Invalid keeps the loaded object selected at index 1.
    EXPECT_EQ(editor.Renumber(form).select, -1);
    form.number = "7001";
    auto result = editor.Renumber(form);
    EXPECT_EQ(result.check, ObjectNumberCheck::Invalid);
    EXPECT_EQ(result.select, 1);
    form.number = "700";
    EXPECT_EQ(editor.Renumber(form).check, ObjectNumberCheck::Taken);
    // None of the refused or unchanged numbers wrote anything.
    EXPECT_EQ(workingLines(), lines);
}

TEST_F(ObjectEditorTest, RemoveSelectsTheNeighbourAndKeepsOneObject) {
    ObjectEditor& editor = open(file({object("700", "a"), richObject("701"), object("702", "c")}));
    // Removing index 1 selects the entry before it.
    auto result = editor.RemoveObject("701", 1);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.select, 0);
    EXPECT_EQ(workingLines(), file({object("700", "a"), object("702", "c")}));
    result = editor.RemoveObject("700", 0);
    EXPECT_EQ(result.select, 0);
    EXPECT_EQ(listNumbers(editor), std::vector<std::string>{"702"});
    // Removing the only object leaves a new skeleton object 700, so the list never becomes empty.
    result = editor.RemoveObject("702", 0);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(listNumbers(editor), std::vector<std::string>{"700"});
    EXPECT_EQ(editor.list()[0].text, "700 - a new object");
    EXPECT_EQ(result.select, 0);
    // A selection of -1 removes nothing and returns -1.
    EXPECT_EQ(editor.RemoveObject("700", -1).select, -1); // nothing selected: nothing done
}

TEST_F(ObjectEditorTest, RemoveTakesTheNumberOfAListEntryItRebuilds) {
    ObjectEditor& editor = open(file({object("700", "a"), object("701", "b")}));
    // The number is passed by reference into list(), which the removal rebuilds; the test checks
    // that 701 is still the one removed.
    const auto result = editor.RemoveObject(editor.list().back().number, 1);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(listNumbers(editor), std::vector<std::string>{"700"});
}

TEST_F(ObjectEditorTest, HeaderWithBlanksAfterItLoadsAndIsWrittenBackAsRead) {
    Lines blank = object("701", "b");
    blank[0] = "#701 ";
    ObjectEditor& editor = open(file({object("700", "a"), blank}));
    ObjectForm form = load(1);
    // The trailing blank is not part of the number.
    EXPECT_EQ(form.number, "701");
    form.keywords = "changed";
    const auto result = editor.Commit(form);
    ASSERT_TRUE(result.write.ok) << result.write.error;
    EXPECT_EQ(result.select, 1);
    blank[1] = "changed~";
    // The header keeps its blank when the record is written back.
    EXPECT_EQ(workingLines(), file({object("700", "a"), blank}));
    form.number = "701";
    EXPECT_EQ(editor.Renumber(form).check, ObjectNumberCheck::Unchanged);
}

TEST_F(ObjectEditorTest, ZoneZeroNumbersHaveThreeDigits) {
    ObjectEditor& editor = open(file({object("000", "a"), object("002", "c")}), 0);
    const auto result = editor.AddObject();
    // Zone 0 numbers have three digits; 001 fills the gap between 000 and 002 at index 1.
    EXPECT_EQ(result.number, "001");
    EXPECT_EQ(listNumbers(editor), (std::vector<std::string>{"000", "001", "002"}));
    EXPECT_EQ(result.select, 1);
}

TEST_F(ObjectEditorTest, UnreadableMessageNamesTheObjectFile) {
    Lines odd = object("701", "b");
    // An affect field "cdq" makes the record unreadable.
    odd[5] = "18 cdq 16385";
    ObjectEditor& editor = open(file({object("700", "a"), odd}));
    const std::string message = editor.UnreadableMessage();
    EXPECT_NE(message.find(m_dir.file("7.obj")), std::string::npos) << message;
    EXPECT_NE(message.find("Object 701, line 15:"), std::string::npos) << message;
}

// Normalizing in one pass gives what loading and committing each object in the editor gives.
TEST_F(ObjectEditorTest, CommitEveryObjectIsCommittingEachObjectInTheEditor) {
    Lines light = object("702", "lamp");
    light[5] = "1 0 1";
    light[6] = "5 3 24 7";
    // Action text without "~" on its first line, a timer before "A" blocks and a fourth value 9.
    Lines stranger = {
        "#703",    "beer~",      "a beer~", "A beer.~", "Cold.", "~", "17 0 0 0 0 a 0 0 0 0 0 0 0",
        "5 3 2 9", "1 10 0 0 0", "T 100",   "A",        "18 1",  "A", "19 1",
        "A",       "13 5"};
    const Lines lines = file({object("700", "box"), richObject("701"), light, stranger,
                              object("700", "again"), objectWithoutLoadRate("704")});
    ObjectEditor& editor = open(lines);
    const Lines normal = CommitEveryObject(lines, *m_defs);
    // The list is copied first because each Commit rebuilds editor.list().
    for (const ListEntry& entry : std::vector<ListEntry>(editor.list())) {
        const auto form = editor.LoadObject(entry.text);
        ASSERT_TRUE(form) << entry.text;
        ASSERT_TRUE(editor.Commit(*form).write.ok) << entry.text;
    }
    EXPECT_EQ(normal, workingLines());
    // The normal form is stable: normalizing it again changes nothing.
    EXPECT_EQ(CommitEveryObject(normal, *m_defs), normal);
}

// The sample zone's object file is written as the editor writes it: loading and committing every
// object, each shown in its panel, changes no byte.
TEST_F(ObjectEditorTest, SampleObjectFileIsInTheEditorsOwnForm) {
    const std::string sample =
        readFileBytes(std::string(QUARVEN_SOURCE_DIR) + "/examples/zone30/30.obj").value_or("");
    ASSERT_FALSE(sample.empty());
    // splitLines and joinLines turn the sample's bytes into lines and back, so the comparison
    // below is byte for byte.
    ObjectEditor& editor = open(splitLines(sample), 30);
    EXPECT_GE(editor.list().size(), 8u);
    for (const ListEntry& entry : std::vector<ListEntry>(editor.list())) {
        const auto form = editor.LoadObject(entry.text);
        ASSERT_TRUE(form) << entry.text;
        ASSERT_TRUE(editor.Commit(*form).write.ok) << entry.text;
    }
    EXPECT_EQ(joinLines(workingLines()), sample);
    // The sample holds nothing the reader reports as unreadable.
    EXPECT_TRUE(editor.UnreadableMessage().empty());
}

} // namespace
} // namespace quarven
