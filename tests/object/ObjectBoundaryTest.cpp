/*
 * Checks that the object editor keeps record boundaries when written text could read as a record
 * header ("#" and digits) or as the file's end ("$~" or "$"). Fixture tests write a zone-7 object
 * file, open an ObjectEditor on it, load a listed object into an ObjectForm, change it and commit
 * it. They then read the working copy "7.otp" to check the listed numbers, the two closing lines
 * and that writing the same object again changes nothing. The free functions UnreadableObjects,
 * ObjectFindings, GenerateList and CommitEveryObject are checked on the same line sets without an
 * editor.
 */
#include "object/ObjectEditor.h"

#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// Builds a nine-line record: header, keywords, short and long description each closed by "~", an
// empty action text "~", three numeric lines and the load-rate line "100". Any blocks, such as an
// "E" extra description, are appended after it.
Lines object(const std::string& number, const std::string& name, const Lines& blocks = {}) {
    Lines lines = {"#" + number, name + "~",  "a " + name + "~", "A " + name + " lies here.~",
                   "~",          "13 0 1 +0", "0 0 0 0",         "1 2 1",
                   "100"};
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    return lines;
}

// Concatenates the parts in order and adds no end lines, so a test can leave the end out on
// purpose.
Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The end pair as the editor writes it; tests compare the last two lines of the working copy
// against it.
const Lines kEnd = {"#9999", "$~"};

// An object editor on an object file of its own, with the default def files.
class ObjectBoundaryTest : public ::testing::Test {
protected:
    // The def files must exist before open() builds the DefTable from the "def" folder.
    void SetUp() override { m_dir.installDefaultDefs(); }

    // Only the object slot (third of four) is written to disk; the other paths name files that are
    // never created. A failed Open is recorded with EXPECT, so the test goes on and fails at its
    // own checks.
    ObjectEditor& open(const Lines& lines) {
        m_zone.areaPaths = {m_dir.file("7.wld"), m_dir.file("7.mob"), m_dir.writeLines("7.obj", lines),
                            m_dir.file("7.zon")};
        m_zone.zoneNumber = 7;
        // The DefTable is made before the editor, because the editor is given a reference to it.
        m_defs = std::make_unique<DefTable>(m_dir.file("def"));
        m_editor = std::make_unique<ObjectEditor>(m_zone, m_settings, *m_defs, m_dir.path());
        const OpenResult result = m_editor->Open();
        EXPECT_TRUE(result.opened()) << result.message;
        return *m_editor;
    }

    // Returns the listed numbers in list order; open() must have run first, or m_editor is null.
    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (const ListEntry& entry : m_editor->list()) {
            out.push_back(entry.number);
        }
        return out;
    }

    // Loads the object of list entry index, lets change edit its form and commits it.
    void commit(std::size_t index, const std::function<void(ObjectForm&)>& change) {
        auto form = m_editor->LoadObject(m_editor->list().at(index).text);
        // An ASSERT in a void helper returns only from the helper, not from the test that called
        // it.
        ASSERT_TRUE(form);
        change(*form);
        ASSERT_TRUE(m_editor->Commit(*form).write.ok);
    }

    // Commits write the working copy "7.otp", not "7.obj". A missing file reads as empty Lines, so
    // comparing with the lines first written shows that nothing was written.
    Lines workingLines() const { return readLines(m_dir.file("7.otp")).value_or(Lines{}); }

    TempDir m_dir;
    OpenZone m_zone;
    AppSettings m_settings;
    std::unique_ptr<DefTable> m_defs;
    std::unique_ptr<ObjectEditor> m_editor;
};

// "$" typed into a field is written as the line "$~" (fields ending in "~") or "$" (the load rate,
// the decay timer): the object reads back as typed, the objects after it stay in the list and in the
// file, and writing it again changes nothing.
struct TypedDollarCase {
    const char* name;
    // Sets "$" into the single field this case covers.
    std::function<void(ObjectForm&)> type;
};

// Lets googletest print a case by its name instead of dumping the bytes of the std::function.
void PrintTo(const TypedDollarCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedDollar : public ObjectBoundaryTest, public ::testing::WithParamInterface<TypedDollarCase> {};

// The "$" goes into the middle object, so an object follows it that a misplaced end would cut off.
TEST_P(TypedDollar, KeepsTheObjectAndTheObjectsAfterIt) {
    open(join({object("700", "box"), object("701", "cup"), object("702", "jar"), kEnd}));
    auto typed = m_editor->LoadObject(m_editor->list().at(1).text);
    ASSERT_TRUE(typed);
    GetParam().type(*typed);
    ASSERT_TRUE(m_editor->Commit(*typed).write.ok);
    // The list still has three entries, so the written "$" did not end the file early.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"700", "701", "702"}));
    const auto reloaded = m_editor->LoadObject(m_editor->list().at(1).text);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->keywords, typed->keywords);
    EXPECT_EQ(reloaded->loadRate, typed->loadRate);
    EXPECT_EQ(reloaded->decays, typed->decays);
    EXPECT_EQ(reloaded->decayTimer, typed->decayTimer);
    EXPECT_EQ(reloaded->extras.size(), typed->extras.size());
    // Snapshot after the first write; committing the reloaded form unchanged must give the same
    // bytes.
    const Lines written = workingLines();
    commit(1, [](ObjectForm&) {});
    EXPECT_EQ(workingLines(), written);
    // Changing the object after the "$" one proves it can still be found and written.
    commit(2, [](ObjectForm& form) { form.keywords = "jar clay"; });
    const Lines lines = workingLines();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"700", "701", "702"}));
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), kEnd);
    // "jar clay" replaces one line with one line, so any added or lost line changes the count.
    EXPECT_EQ(lines.size(), written.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedDollar,
    ::testing::Values(TypedDollarCase{"Keywords", [](ObjectForm& f) { f.keywords = "$"; }},
                      TypedDollarCase{"ShortDescription", [](ObjectForm& f) { f.shortDescription = "$"; }},
                      TypedDollarCase{"LongDescription", [](ObjectForm& f) { f.longDescription = {"$"}; }},
                      TypedDollarCase{"ActionDescription",
                                      [](ObjectForm& f) { f.actionDescription = {"$"}; }},
                      TypedDollarCase{"ExtraKeywords",
                                      [](ObjectForm& f) {
                                          // Adds one extra description whose keywords and whose
                                          // single text line are both "$".
                                          f.extras.push_back({"$", {"$"}});
                                      }},
                      TypedDollarCase{"LoadRate", [](ObjectForm& f) { f.loadRate = "$"; }},
                      TypedDollarCase{"DecayTimer",
                                      [](ObjectForm& f) {
                                          // decays is set together with the timer, and the reload
                                          // compares both fields.
                                          f.decays = true;
                                          f.decayTimer = "$";
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file without its end (cut short on its way) gains one at the first write, so that a "$" typed
// as keywords, written "$~", never ends the file before the objects after it.
TEST_F(ObjectBoundaryTest, FileWithoutItsEndGainsOneSoATypedDollarCutsNothing) {
    // Three objects and no end pair.
    const Lines lines = join({object("700", "box"), object("701", "cup"), object("702", "jar")});
    // The last message from UnreadableObjects names the missing end line.
    EXPECT_NE(UnreadableObjects(lines).back().find("the file has no end line"), std::string::npos);
    open(lines);
    // The first write adds the end; the "$~" keywords line then sits above it, not at the file's
    // tail.
    commit(0, [](ObjectForm& form) { form.keywords = "$"; });
    // Writing the third object shows it is still a record after the "$~" line.
    commit(2, [](ObjectForm& form) { form.keywords = "jar clay"; });
    EXPECT_EQ(numbers(), (std::vector<std::string>{"700", "701", "702"}));
    const Lines written = workingLines();
    EXPECT_EQ(Lines(written.end() - 2, written.end()), kEnd);
    // The one-pass normalizer also closes the file with "$~".
    EXPECT_EQ(CommitEveryObject(lines, *m_defs).back(), "$~");
}

TEST_F(ObjectBoundaryTest, HeaderLineInAnExtraDescriptionIsNoRecord) {
    // The extra text of 701 holds the line "#702", which looks like a header of the next object.
    const Lines first = object("701", "cup", {"E", "cup~", "#702", "is written on its base.", "~"});
    const Lines lines = join({object("700", "box"), first, object("702", "jar"), kEnd});
    open(lines);
    // Three entries, not four, so the "#702" inside the text is not read as a record.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"700", "701", "702"}));
    // ReadObject finds the real 702, whose keywords are "jar", not text from 701's extra.
    const auto jar = ReadObject(lines, "702");
    ASSERT_TRUE(jar);
    EXPECT_EQ(jar->keywords, "jar");
    commit(2, [](ObjectForm& form) { form.keywords = "jar clay"; });
    Lines expected = object("702", "jar");
    expected[1] = "jar clay~";
    // Only 702's keywords line changes; 701's extra, "#702" line included, is written back as
    // read.
    EXPECT_EQ(workingLines(), join({object("700", "box"), first, expected, kEnd}));
}

// The last text of the last object has no closing "~" and runs into the end pair.
TEST_F(ObjectBoundaryTest, LastTextWithoutItsTildeDoesNotGrowTheFile) {
    const Lines lines =
        join({object("700", "box"), object("701", "cup", {"E", "cup~", "A chipped cup."}), kEnd});
    open(lines);
    commit(1, [](ObjectForm&) {});
    // Whatever the first commit wrote to close the text is taken as the base; the second commit
    // must add nothing more.
    const Lines once = workingLines();
    commit(1, [](ObjectForm&) {});
    EXPECT_EQ(workingLines(), once);
    EXPECT_EQ(Lines(once.end() - 2, once.end()), kEnd);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"700", "701"}));
}

// A file end variant that replaces kEnd after two objects.
struct FileEndCase {
    const char* name;
    Lines end;
};

void PrintTo(const FileEndCase& c, std::ostream* os) {
    *os << c.name;
}

class FileEnds : public ObjectBoundaryTest, public ::testing::WithParamInterface<FileEndCase> {};

// Files from elsewhere end with "#99999" and "$~" (turned into "#9999"), with a bare "$", or with
// "$~" right after the last object: a renumbered or added object stays above the end.
TEST_P(FileEnds, KeepRenumberedAndAddedObjectsAboveTheEnd) {
    open(join({object("700", "box"), object("701", "cup"), GetParam().end}));
    auto form = m_editor->LoadObject(m_editor->list()[0].text);
    ASSERT_TRUE(form);
    form->number = "799";
    ASSERT_TRUE(m_editor->Renumber(*form).write.ok);
    ASSERT_TRUE(m_editor->AddObject().write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"700", "701", "799"}));
    const Lines lines = workingLines();
    // Whatever end form was read, the written file closes with "#9999" and "$~".
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), kEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, FileEnds,
                         ::testing::Values(FileEndCase{"EndHeader", {"#99999", "$~"}},
                                           FileEndCase{"BareDollar", {"$"}},
                                           FileEndCase{"MarkerAlone", {"$~"}},
                                           FileEndCase{"OtherHeaderNumber", {"#22000", "$~"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectBoundaryTest, FindingsNameStrayLinesRepeatedNumbersAndLinesAfterTheEnd) {
    // File layout: one stray line, two records with the same number and two lines after the end.
    // The second "#700" is the file's 11th line (1 + 9), and "left over" is the 22nd (1 + 9 + 9 +
    // 2 end lines + 1).
    const Lines lines = join({{"* the box of the zone"},
                              object("700", "box"),
                              object("700", "again"),
                              kEnd,
                              {"left over", "more"}});
    const std::vector<ReadFinding> found = ObjectFindings(lines);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text,
              "Line 1: \"* the box of the zone\" stands before the first object; it is kept where it is");
    // Only the lines after the end are marked lost; the stray line and the repeated object are
    // kept.
    EXPECT_FALSE(found[0].lost);
    EXPECT_EQ(found[1].text,
              "Object 700, line 11: object 700 appears again; Quarven shows and changes only the first");
    EXPECT_FALSE(found[1].lost);
    EXPECT_EQ(
        found[2].text,
        "Line 22: \"left over\" and the 1 lines after it follow the end of the file and will be dropped");
    EXPECT_TRUE(found[2].lost);
    // AnyLost is true when any finding is lost, and false for a file with no findings of that
    // kind.
    EXPECT_TRUE(AnyLost(found));
    EXPECT_FALSE(AnyLost(ObjectFindings(join({object("700", "box"), kEnd}))));
}

// Lines of the fixed part that a file from elsewhere holds with a "~" before a "#" or "$": left
// out, the "~" would turn the line into a record's header or the file's end.
TEST(ObjectFixedLines, KeepTheirTildeWhenLeavingItOutWouldBeginARecord) {
    // No fixture here, so the test sets up its own folder and defs.
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    Lines sword = object("701", "sword");
    // The third numeric line and the load-rate line start with "~"; the "~" cut away would leave
    // lines that begin with "#" and "$".
    sword[7] = "~#1 2 1";
    sword[8] = "~$";
    const Lines lines = join({object("700", "box"), sword, object("702", "shield"), kEnd});

    // One-pass normalization must keep those "~" prefixes: the list stays 700, 701, 702 and the
    // bytes stay as read.
    const Lines once = CommitEveryObject(lines, defs);
    // Lists a file with the record rules alone, without an editor.
    const auto numbers = [](const Lines& file) {
        std::vector<std::string> out;
        for (const ListEntry& entry : GenerateList(file, ObjectRecordRules())) {
            out.push_back(entry.number);
        }
        return out;
    };
    EXPECT_EQ(numbers(once), (std::vector<std::string>{"700", "701", "702"}));
    EXPECT_EQ(once, lines);
    // A second pass changes nothing.
    EXPECT_EQ(CommitEveryObject(once, defs), once);
}

} // namespace
} // namespace quarven
