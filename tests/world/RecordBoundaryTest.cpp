#include "world/RoomEditor.h"
#include "world/WorldFileLines.h"

#include "store/TextFile.h"
#include "support/TempDir.h"
#include "world/WorldFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

Lines room(const std::string& number, const std::string& name) {
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 0 0", "S"};
}

Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A room editor on a world file of its own, with the default def files.
class RecordBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir.installDefaultDefs(); }

    RoomEditor& open(const Lines& lines) {
        m_zone.areaPaths = {m_dir.writeLines("30.wld", lines), m_dir.file("30.mob"), m_dir.file("30.obj"),
                            m_dir.file("30.zon")};
        m_zone.zoneNumber = 30;
        m_zone.zoneName = "Test";
        m_defs = std::make_unique<DefTable>(m_dir.file("def"));
        m_editor = std::make_unique<RoomEditor>(m_zone, m_settings, *m_defs, m_dir.path());
        const OpenResult result = m_editor->Open();
        EXPECT_TRUE(result.opened()) << result.message;
        return *m_editor;
    }

    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (const ListEntry& entry : m_editor->list()) {
            out.push_back(entry.number);
        }
        return out;
    }

    // Loads the room of list entry index, lets change edit its form and commits it.
    void commit(std::size_t index, const std::function<void(RoomForm&)>& change) {
        auto form = m_editor->LoadRoom(m_editor->list().at(index).text);
        ASSERT_TRUE(form);
        change(*form);
        ASSERT_TRUE(m_editor->Commit(*form).write.ok);
    }

    Lines workingLines() const { return readLines(m_dir.file("30.wtp")).value_or(Lines{}); }

    TempDir m_dir;
    OpenZone m_zone;
    AppSettings m_settings;
    std::unique_ptr<DefTable> m_defs;
    std::unique_ptr<RoomEditor> m_editor;
};

// "$" typed as a room name, an exit keyword or an extra-description keyword is written as the line
// "$~": the rooms after it stay in the list and in the file.
struct TypedDollarCase {
    const char* name;
    std::function<void(RoomForm&)> type;
};

void PrintTo(const TypedDollarCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedDollar : public RecordBoundaryTest, public ::testing::WithParamInterface<TypedDollarCase> {};

TEST_P(TypedDollar, KeepsEveryRoomThroughCommitsAndRenumbering) {
    open(test::worldFile({room("3000", "A"), room("3001", "B"), room("3002", "C")}));
    commit(0, GetParam().type);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3001", "3002"}));
    commit(2, [](RoomForm& form) { form.name = "C again"; });
    commit(0, [](RoomForm&) {});
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3001", "3002"}));

    auto form = m_editor->LoadRoom(m_editor->list()[1].text);
    ASSERT_TRUE(form);
    form->number = "3050";
    ASSERT_TRUE(m_editor->Renumber(*form).write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3002", "3050"}));
    ASSERT_TRUE(m_editor->RemoveRoom("3002", 1).write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3050"}));
    const Lines lines = workingLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "#9999");
    EXPECT_EQ(lines.back(), "$~");
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedDollar,
                         ::testing::Values(TypedDollarCase{"RoomName",
                                                           [](RoomForm& form) { form.name = "$"; }},
                                           TypedDollarCase{"ExitKeywords",
                                                           [](RoomForm& form) {
                                                               form.exits[0] = {"3001", {}, "$", "0", "-1"};
                                                           }},
                                           TypedDollarCase{"ExtraKeywords",
                                                           [](RoomForm& form) {
                                                               form.extras.push_back({"$", {"A sign."}});
                                                           }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A last text without its closing "~": the reader stops at the end of the file, so commits do not
// make the file grow, and the text is named.
TEST_F(RecordBoundaryTest, UnclosedLastTextDoesNotMakeTheFileGrow) {
    const Lines lines = {"#3000", "A~", "About A.", "~", "30 0 0", "E", "sign~", "Welcome", "#9999", "$~"};
    open(lines);
    EXPECT_EQ(UnreadableRooms(lines),
              (std::vector<std::string>{
                  "Room 3000, line 6: the extra description has no closing \"~\" before the end of the room",
                  "Room 3000, line 8: the room has no \"S\" line; the next write adds one"}));
    commit(0, [](RoomForm&) {});
    const Lines once = workingLines();
    EXPECT_EQ(once, (Lines{"#3000", "A~", "About A.", "~", "30 0 0", "E", "sign~", "Welcome", "~", "S",
                           "#9999", "$~"}));
    for (int i = 0; i < 3; ++i) {
        commit(0, [](RoomForm&) {});
    }
    EXPECT_EQ(workingLines(), once);
}

// A description line "#3001" in room 3000 is text, not room 3001.
TEST_F(RecordBoundaryTest, HeaderLineInADescriptionIsNotARoom) {
    const Lines first = {"#3000", "A~", "The sign reads:", "#3001", "~", "30 0 0", "S"};
    open(test::worldFile({first, room("3001", "B")}));
    auto form = m_editor->LoadRoom(m_editor->list()[1].text);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->name, "B");
    form->name = "B renamed";
    ASSERT_TRUE(m_editor->Commit(*form).write.ok);
    Lines renamed = room("3001", "B renamed");
    renamed[2] = "About B.";
    EXPECT_EQ(workingLines(), test::worldFile({first, renamed}));

    form = m_editor->LoadRoom(m_editor->list()[0].text);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->description, (std::vector<std::string>{"The sign reads:", "#3001"}));
}

// Files that end otherwise than "#9999" / "$~" keep every room through a renumbering, and the
// renumbered room stays before the end.
struct EndCase {
    const char* name;
    Lines end;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class RenumberInFileEndingWith : public RecordBoundaryTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RenumberInFileEndingWith, KeepsTheRoomInTheList) {
    open(join({room("3000", "A"), room("3001", "B"), GetParam().end}));
    auto form = m_editor->LoadRoom(m_editor->list()[0].text);
    ASSERT_TRUE(form);
    form->number = "3099";
    ASSERT_TRUE(m_editor->Renumber(*form).write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3001", "3099"}));
    Lines moved = room("3099", "A");
    EXPECT_EQ(workingLines(), test::worldFile({room("3001", "B"), moved}));
}

INSTANTIATE_TEST_SUITE_P(Ends, RenumberInFileEndingWith,
                         ::testing::Values(EndCase{"FiveNinesAndBareDollar", {"#99999", "$"}},
                                           EndCase{"BareDollar", {"$"}}, EndCase{"BareEndMarker", {"$~"}},
                                           EndCase{"OtherHeader", {"#22000", "$~"}},
                                           EndCase{"OwnEnd", {"#9999", "$~"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordBoundaryTest, TriggerLinesTravelWithTheirRoom) {
    open(join({room("100", "A"), {"T 24"}, room("101", "B"), {"T 158"}, room("102", "C"), {"$~"}}));
    m_zone.zoneNumber = 1;
    auto form = m_editor->LoadRoom(m_editor->list()[0].text);
    ASSERT_TRUE(form);
    form->number = "150";
    ASSERT_TRUE(m_editor->Renumber(*form).write.ok);
    Lines moved = room("150", "A");
    moved[4] = "1 0 0";
    EXPECT_EQ(workingLines(),
              join({room("101", "B"), {"T 158"}, room("102", "C"), moved, {"T 24", "#9999", "$~"}}));
    ASSERT_TRUE(m_editor->RemoveRoom("101", 0).write.ok);
    EXPECT_EQ(workingLines(), join({room("102", "C"), moved, {"T 24", "#9999", "$~"}}));
}

// A file that lost its end ("#9999", "$~"): a "$" typed as a name would become its end and cut off
// the rooms after it, so every pass writes the end first.
TEST_F(RecordBoundaryTest, DollarNameInAFileWithoutItsEndKeepsEveryRoom) {
    open(join({room("3000", "A"), room("3001", "B"), room("3002", "C")}));
    commit(0, [](RoomForm& form) { form.name = "$"; });
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3001", "3002"}));
    Lines expected = test::worldFile({room("3000", "$"), room("3001", "B"), room("3002", "C")});
    expected[2] = "About A.";
    EXPECT_EQ(workingLines(), expected);
}

TEST_F(RecordBoundaryTest, NormalizingAFileWithoutItsEndKeepsARoomNamedDollar) {
    // The name line "$~ gone" is no end marker; the name it holds, "$", is written as "$~".
    const Lines lines =
        join({room("3000", "A"), {"#99999", "$~ gone", "~", "30 0 0", "S"}, room("3001", "B")});
    const Lines normalized = CommitEveryRoom(lines, 30, DefTable(m_dir.file("def")));
    EXPECT_EQ(
        normalized,
        test::worldFile({room("3000", "A"), {"#99999", "$~", "", "~", "30 0 0", "S"}, room("3001", "B")}));
    EXPECT_EQ(GenerateList(normalized, RoomRecordRules()).size(), 3u);
}

// The window passes the number of a list entry, which the pass replaces when it lists anew.
TEST_F(RecordBoundaryTest, RemoveRoomTakesTheNumberOfAListEntry) {
    open(test::worldFile({room("3000", "A"), room("3001", "B"), room("3002", "C")}));
    const RoomEditor::RemoveResult removed = m_editor->RemoveRoom(m_editor->list()[1].number, 1);
    ASSERT_TRUE(removed.write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3002"}));
    EXPECT_EQ(removed.select, 0);
}

// The last room lost its "S" line (and the end of its description): a room added, cloned or
// renumbered to the end goes before it, where the reader finds it.
TEST_F(RecordBoundaryTest, NewRoomsStayOutOfALastRoomCutShort) {
    const Lines cut = {"#3001", "B~", "About B, and then"};
    open(join({room("3000", "A"), cut, {"#9999", "$~"}}));
    const RoomEditor::AddResult added = m_editor->AddRoom();
    ASSERT_TRUE(added.write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3002", "3001"}));
    EXPECT_EQ(m_editor->list().at(static_cast<std::size_t>(added.select)).number, "3002");

    auto form = m_editor->LoadRoom(m_editor->list()[0].text);
    ASSERT_TRUE(form);
    form->number = "3050";
    ASSERT_TRUE(m_editor->Renumber(*form).write.ok);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3002", "3050", "3001"}));
    const Lines added3002 = {"#3002", "New Room~", "Guess what?", "This is a new room!", "~", "30 0 0", "S"};
    EXPECT_EQ(workingLines(), join({added3002, room("3050", "A"), cut, {"#9999", "$~"}}));
}

// A clone of a last room cut short before its "S" line gets one, so that it cannot take in the
// room written after it.
TEST_F(RecordBoundaryTest, TheCloneOfARoomCutShortEndsItself) {
    const Lines cut = {"#3005", "B~", "About B, and then"};
    open(join({room("3000", "A"), cut, {"#9999", "$~"}}));
    const RoomEditor::AddResult cloned = m_editor->AddRoom(std::string("3005"));
    ASSERT_TRUE(cloned.write.ok);
    EXPECT_EQ(cloned.number, "3001");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"3000", "3001", "3005"}));
    EXPECT_EQ(workingLines(),
              join({room("3000", "A"), {"#3001", "B~", "About B, and then", "S"}, cut, {"#9999", "$~"}}));
}

} // namespace
} // namespace quarven
