#include "world/RoomEditor.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "world/WorldFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What the room editor leaves after loading and committing every room of lines once, in list
// order, as the window would: the reference the one-pass normalize is held to.
Lines committedOneByOne(const TempDir& dir, const Lines& lines, long long zoneNumber) {
    OpenZone zone;
    zone.areaPaths = {dir.writeLines("zone/30.wld", lines), "", "", ""};
    zone.zoneNumber = zoneNumber;
    const AppSettings settings;
    const DefTable defs(dir.file("def"));
    RoomEditor editor(zone, settings, defs, dir.path());
    EXPECT_TRUE(editor.Open().opened());
    const std::vector<ListEntry> entries = editor.list();
    for (const ListEntry& entry : entries) {
        const auto form = editor.LoadRoom(entry.text);
        EXPECT_TRUE(form) << entry.text;
        if (form) {
            EXPECT_TRUE(editor.Commit(*form).write.ok) << entry.text;
        }
    }
    return editor.workingCopy().read().value_or(Lines{});
}

Lines oneByOneOrFatal(const TempDir& dir, const Lines& lines, long long zoneNumber, bool& fatal) {
    try {
        return committedOneByOne(dir, lines, zoneNumber);
    } catch (const FatalError&) {
        fatal = true;
        return {};
    }
}

void expectSameAsOneByOne(const Lines& area, long long zoneNumber) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    const Lines working = WorkingCopyLinesFrom(area, AreaKind::World);
    bool fatal = false;
    const Lines expected = oneByOneOrFatal(dir, area, zoneNumber, fatal);
    if (fatal) {
        EXPECT_THROW(CommitEveryRoom(working, zoneNumber, defs), FatalError);
        return;
    }
    const Lines once = CommitEveryRoom(working, zoneNumber, defs);
    EXPECT_EQ(once, expected);
    // Normalizing a normalized file changes nothing.
    EXPECT_EQ(CommitEveryRoom(once, zoneNumber, defs), once);
}

Lines room(const std::string& number, const std::string& name) {
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 8 1", "S"};
}

Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Texts whose last line reads "S" or "S  " close with their "~" on that line: on a line of its own
// the "~" would follow a line that ends the room.
Lines textsEndingInAnSLine() {
    return {"#3000", "A~",        "About A.", "S~",    "30 8 1", "D1", "S  ~",
            "door~", "0 -1 3001", "E",        "sign~", "S~",     "S"};
}

struct NormalizeCase {
    const char* name;
    Lines lines;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

class NormalizeInOnePass : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeInOnePass, GivesWhatCommittingEachRoomGives) {
    expectSameAsOneByOne(GetParam().lines, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NormalizeInOnePass,
    ::testing::Values(
        NormalizeCase{"Plain", join({room("3000", "A"), room("3001", "B"), {"#9999", "$~"}})},
        NormalizeCase{"OddLines",
                      join({{"#3000", "A~", "~", "25 cg 0 0", "*stray", "D1", "~", "~", "0 -1  3001", "S  "},
                            room("3001", "B"),
                            {"#99999", "$~", "after the end"}})},
        NormalizeCase{"TwiceTheSameNumber",
                      join({room("3000", "A"), room("3001", "B"), room("3000", "Again"), {"#9999", "$~"}})},
        NormalizeCase{"TriggerLinesAndBareEnd",
                      join({room("3000", "A"), {"T 24"}, room("3001", "B"), {"$~"}})},
        NormalizeCase{"LinesBeforeTheFirstRoom", join({{"* a comment"}, room("3000", "A"), {"$"}})},
        NormalizeCase{"NoEnd", join({room("3000", "A"), room("3001", "B")})},
        NormalizeCase{"NoRooms", {"#9999", "$~", "after"}},
        NormalizeCase{
            "DamagedRooms",
            join({{"#3000", "A~", "no tilde", "30 0 0"}, room("3001", "B"), {"#3002", "C~"}, {"$~"}})},
        NormalizeCase{"UnknownTerrain", join({{"#3000", "A~", "~", "30 0 77", "S"}, {"#9999", "$~"}})},
        NormalizeCase{"TextsEndingInAnSLine",
                      join({textsEndingInAnSLine(), room("3001", "B"), {"#9999", "$~"}})},
        NormalizeCase{"UnclosedNameAndSText", {"#", "", "S~"}},
        NormalizeCase{"ExitToATilde", join({{"#3000", "A~", "~", "30 0 0", "D4", "~", "~", "0  ~", "D1", "~",
                                             "~", "0 -1 ~~", "S"},
                                            {"#9999", "$~"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeInOnePassTest, TextsEndingInAnSLineAreWrittenAsRead) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    const Lines lines = join({textsEndingInAnSLine(), room("3001", "B"), {"#9999", "$~"}});
    EXPECT_EQ(CommitEveryRoom(lines, 30, defs), lines);
}

TEST(NormalizeInOnePassTest, TheExampleZoneAndEveryCorpusFile) {
    std::vector<std::string> files = {std::string(QUARVEN_SOURCE_DIR) + "/examples/zone30/30.wld"};
    if (const std::string corpus = test::corpusDir(); !corpus.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
            if (entry.path().extension() == ".wld") {
                files.push_back(entry.path().string());
            }
        }
    }
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        expectSameAsOneByOne(readLines(path).value_or(Lines{}), 30);
    }
}

} // namespace
} // namespace quarven
