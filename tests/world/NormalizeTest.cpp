/*
 * Holds the one-pass normalize functions to slower references. CommitEveryRoom over a working copy
 * must equal what RoomEditor leaves after loading and committing each listed room in turn.
 * NormalizeWorldBytes must equal splitting the bytes into lines and running CommitEveryRoom,
 * either in output or in the FatalError message. Each case is a world file's lines, written out
 * with CR LF, LF, CR, mixed and missing last line ends. The example zone and every corpus .wld
 * file run through both checks.
 */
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
#include <utility>
#include <vector>

namespace quarven {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What the room editor leaves after loading and committing every room of lines once, in list
// order, as the window would: the reference the one-pass normalize is held to.
Lines committedOneByOne(const TempDir& dir, const Lines& lines, long long zoneNumber) {
    // Only the world path is set; the other three are empty strings.
    OpenZone zone;
    zone.areaPaths = {dir.writeLines("zone/30.wld", lines), "", "", ""};
    zone.zoneNumber = zoneNumber;
    const AppSettings settings;
    // Reads def/ from the TempDir, so callers must have installed the default defs first.
    const DefTable defs(dir.file("def"));
    RoomEditor editor(zone, settings, defs, dir.path());
    EXPECT_TRUE(editor.Open().opened());
    // A copy, so the entries walked stay fixed while the commits below change the editor's own
    // list.
    const std::vector<ListEntry> entries = editor.list();
    for (const ListEntry& entry : entries) {
        const auto form = editor.LoadRoom(entry.text);
        EXPECT_TRUE(form) << entry.text;
        if (form) {
            EXPECT_TRUE(editor.Commit(*form).write.ok) << entry.text;
        }
    }
    // The reference result is the working copy as left by the last commit; an unreadable copy
    // gives no lines.
    return editor.workingCopy().read().value_or(Lines{});
}

// Turns a FatalError from the editor into the fatal flag, so the caller can require the one pass
// to fail the same way.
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
    // The one pass starts from the working-copy form of the file, the same form the editor works
    // on.
    const Lines working = WorkingCopyLinesFrom(area, AreaKind::World);
    bool fatal = false;
    const Lines expected = oneByOneOrFatal(dir, area, zoneNumber, fatal);
    // If the editor aborted, CommitEveryRoom must throw FatalError too, and there is no output to
    // compare.
    if (fatal) {
        EXPECT_THROW(CommitEveryRoom(working, zoneNumber, defs), FatalError);
        return;
    }
    const Lines once = CommitEveryRoom(working, zoneNumber, defs);
    EXPECT_EQ(once, expected);
    // Normalizing a normalized file changes nothing.
    EXPECT_EQ(CommitEveryRoom(once, zoneNumber, defs), once);
}

// The bytes normalize wrote when it split the file into lines and committed them (the reference
// for the pass over the bytes): equal output, or the same fatal message.
void expectSameBytes(const std::string& bytes, long long zoneNumber, const DefTable& defs) {
    // Both sides leave an empty message when they do not throw. Comparing messages and outputs
    // then covers success, failure and a mismatch in outcome with two checks.
    std::string expected;
    std::string expectedFatal;
    try {
        expected = joinLines(
            CommitEveryRoom(WorkingCopyLinesFrom(splitLines(bytes), AreaKind::World), zoneNumber, defs));
    } catch (const FatalError& fatal) {
        expectedFatal = fatal.what();
    }
    std::string got;
    std::string gotFatal;
    try {
        got = NormalizeWorldBytes(bytes, zoneNumber, defs);
    } catch (const FatalError& fatal) {
        gotFatal = fatal.what();
    }
    EXPECT_EQ(gotFatal, expectedFatal);
    EXPECT_EQ(got, expected);
}

// The zone of a file's first room (room 3001 is in zone 30), 0 when it has none.
long long zoneOf(const std::string& bytes) {
    // Only a header whose second character is a digit counts, so stoll always starts on a digit.
    // substr(1, 15) keeps at most 15 digits, which fit in long long.
    for (const std::string& line : splitLines(bytes)) {
        if (line.size() > 1 && line[0] == '#' && line[1] >= '0' && line[1] <= '9') {
            // "#3001" gives 3001 / 100 = 30.
            return std::stoll(line.substr(1, 15)) / 100;
        }
    }
    return 0;
}

// The lines as bytes with each line end builders' files come with, and without a last line end.
std::vector<std::pair<std::string, std::string>> withEachLineEnd(const Lines& lines) {
    std::vector<std::pair<std::string, std::string>> out;
    // The label picks on the first characters: "\n" is LF, "\r\n" is CR LF, and "\r" (whose second
    // char is the terminator) is CR.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + end;
        }
        out.emplace_back(std::string("ends ") + (end[0] == '\n'   ? "LF"
                                                 : end[1] == '\n' ? "CR LF"
                                                                  : "CR"),
                         bytes);
    }
    std::string mixed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        mixed += lines[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    out.emplace_back("mixed ends", mixed);
    // Starts from the CR LF version (the first pushed) and drops its final two bytes; with no
    // lines the bytes are empty and nothing is erased.
    std::string unended = out.front().second;
    if (!unended.empty()) {
        unended.erase(unended.size() - 2);
    }
    out.emplace_back("no last line end", unended);
    return out;
}

// A complete room of zone 30 with a one-line description and numbers line "30 8 1".
Lines room(const std::string& number, const std::string& name) {
    return {"#" + number, name + "~", "About " + name + ".", "~", "30 8 1", "S"};
}

// Concatenates the parts in order.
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
    // Texts whose last line is "S", "S  " or a keyword, each closed by its "~" on that same line:
    // "S~", "S  ~", "S~".
    return {"#3000", "A~",        "About A.", "S~",    "30 8 1", "D1", "S  ~",
            "door~", "0 -1 3001", "E",        "sign~", "S~",     "S"};
}

// A room as the writer leaves it, with exits and extra descriptions.
Lines writtenRoom(const std::string& number) {
    // Covers a blank line inside the description, an exit with a door keyword, an exit with empty
    // texts and keyword, and an extra description with an empty keyword and a blank text.
    return {"#" + number,
            "The Square~",
            "A wide square.",
            "",
            "Shops all round.",
            "~",
            "30 8 1",
            "D0",
            "The street goes on.",
            "~",
            "door~",
            "1 3010 3001",
            "D2",
            "~",
            "~",
            "0 -1 3000",
            "E",
            "sign board~",
            "Welcome.",
            "~",
            "E",
            "~",
            "",
            "~",
            "S"};
}

// A room with an empty description and body after its numbers line, then its "S".
Lines roomWith(const std::string& number, const Lines& body) {
    // The body goes between the numbers line "30 0 0" and the closing "S", so each exit or extra
    // block can be tried alone.
    Lines lines = {"#" + number, "A~", "", "~", "30 0 0"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.emplace_back("S");
    return lines;
}

struct NormalizeCase {
    const char* name;
    Lines lines;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

class NormalizeInOnePass : public ::testing::TestWithParam<NormalizeCase> {};

// Every case is read as zone 30.
TEST_P(NormalizeInOnePass, GivesWhatCommittingEachRoomGives) {
    expectSameAsOneByOne(GetParam().lines, 30);
}

// Cases span damaged and odd rooms, repeated numbers, trigger lines, text before the first room,
// every kind of end or its absence, unknown or non-numeric terrain, non-text bytes, and no lines
// at all.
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
                                            {"#9999", "$~"}})},
        NormalizeCase{"WrittenRooms", join({writtenRoom("3000"), writtenRoom("3001"), {"#9999", "$~"}})},
        NormalizeCase{"AnotherZonesNumber", join({{"#3000", "A~", "", "~", "25 8 1", "S"}, {"#9999", "$~"}})},
        NormalizeCase{"FieldsAroundTildes", join({{"#3000", "A~~", "~", "30 0 0", "S"},
                                                  {"#3001", "A~b", "~", "30 0 0", "S"},
                                                  {"#3002", "A", "~", "30 0 0", "S"},
                                                  {"#3003", "A~", "Text", "~x", "30 0 0", "S"},
                                                  {"#3004", "A~", "Text~", "30 0 0", "S"},
                                                  {"#3005", "A~", "Text", "S~x", "30 0 0", "S"},
                                                  {"#9999", "$~"}})},
        NormalizeCase{
            "EmptyTexts",
            join({{"#3000", "A~", "~", "30 0 0", "S"},
                  {"#3001", "A~", "", "~", "30 0 0", "D0", "", "~", "~", "0 -1 3000", "S"},
                  {"#3002", "A~", "", "", "~", "30 0 0", "D0", "~", "~", "0 -1 3000", "E", "x~", "~", "S"},
                  {"#3003", "A~", "", "~", "30 0 0", "E", "x~", "", "~", "E", "y~", "", "", "~", "S"},
                  {"#9999", "$~"}})},
        NormalizeCase{"ExitBlocks",
                      join({roomWith("3000", {"D2", "~", "~", "0 -1 3001", "D0", "~", "~", "0 -1 3001"}),
                            roomWith("3001", {"D1", "~", "~", "0 -1 3001", "D1", "~", "~", "1 2 3000"}),
                            roomWith("3002", {"D6", "~", "~", "0 -1 3001"}),
                            roomWith("3003", {"D0x", "~", "~", "0 -1 3001"}),
                            roomWith("3004", {"D", "~", "~", "0 -1 3001"}),
                            roomWith("3005", {"D0", "~", "~", "0 -1"}),
                            roomWith("3006", {"D0", "~", "~", "0 -1 "}),
                            roomWith("3007", {"D0", "~", "~", "0 -1 ~"}),
                            roomWith("3008", {"D0", "~", "~", "0 -1 30~01"}),
                            roomWith("3009", {"D0", "~", "~", "0  3001"}),
                            roomWith("3010", {"D0", "~", "~", " 2 3001"}),
                            roomWith("3011", {"D0", "~", "door~x", "0 -1 3001"}),
                            roomWith("3012", {"D0", "~", "door", "0 -1 3001"}),
                            roomWith("3013", {"D0", "~", "~", "0 -1 3001 extra"}),
                            roomWith("3014", {"E", "x~", "~", "D0", "~", "~", "0 -1 3001"}),
                            roomWith("3015", {"Ex", "x~", "~"}),
                            roomWith("3016", {"E", "x", "~"}),
                            roomWith("3017", {"E", "x~", "", "~"}),
                            roomWith("3018", {"D0", "~"}),
                            roomWith("3019", {"D0", "~", "k~"}),
                            roomWith("3020", {"E"}),
                            roomWith("3021", {"E", "x~"}),
                            roomWith("3022", {"D0", "", "~", "~", "0 -1 3001"}),
                            roomWith("3023", {"D0", "", "", "~", "~", "0 -1 3001"}),
                            {"#9999", "$~"}})},
        NormalizeCase{"NumbersLines", join({{"#3000", "A~", "", "~", "30 8", "S"},
                                            {"#3001", "A~", "", "~", "30", "S"},
                                            {"#3002", "A~", "", "~", "30 8 1 2", "S"},
                                            {"#3003", "A~", "", "~", "30 8 1  ", "S"},
                                            {"#3004", "A~", "", "~", "30  1", "S"},
                                            {"#3005", "A~", "", "~", "30 8 ~", "S"},
                                            {"#3006", "A~", "", "~", "300 8 1", "S"},
                                            {"#3007", "A~", "", "~", "-30 8 1", "S"},
                                            {"#3008", "A~", "", "~", "S"},
                                            {"#3009", "A~", "", "~", "30 8 1", "S "},
                                            {"#9999", "$~"}})},
        NormalizeCase{
            "NamesThatReadAsTheEnd",
            join({{"#3000", "$~", "~", "30 0 0", "S"}, {"#3001", "$", "~", "30 0 0", "S"}, {"#9999", "$~"}})},
        NormalizeCase{"NameThatReadsAsTheEndWithoutAnEnd",
                      {"#3000", "A~", "", "~", "30 0 0", "S", "#3001", "$~", "~", "30 0 0", "S"}},
        NormalizeCase{"HeadersWithBlanks", join({room("3000", "A"),
                                                 {"#3000 ", "B~", "~", "30 0 0", "S"},
                                                 room("3000 ", "C"),
                                                 {"#", "D~", "~", "30 0 0", "S"},
                                                 {"#9999", "$~"}})},
        NormalizeCase{"EndHeaders", join({room("3000", "A"), {"#999", "$~"}})},
        NormalizeCase{"LongEndHeader", join({room("3000", "A"), {"#99999", "$~", "", "after"}})},
        NormalizeCase{"EndWithoutItsHeader", join({room("3000", "A"), {"x", "$~"}})},
        NormalizeCase{"BareEnd", join({room("3000", "A"), {"$"}})},
        NormalizeCase{"UnknownTerrainInARepeatedRoom",
                      join({room("3000", "A"), {"#3000", "A~", "", "~", "30 0 77", "S"}, {"#9999", "$~"}})},
        NormalizeCase{"UnknownTerrainAfterGoodRooms", join({writtenRoom("3000"),
                                                            {"#3001", "A~", "", "~", "30 0 78", "S"},
                                                            {"#3002", "A~", "", "~", "30 0 79", "S"},
                                                            {"#9999", "$~"}})},
        NormalizeCase{"TerrainThatIsNotANumber",
                      join({{"#3000", "A~", "", "~", "30 0 x", "S"}, {"#9999", "$~"}})},
        NormalizeCase{
            "BytesThatAreNotText",
            join({{"#3000", "\xff\xfe name~", "caf\xe9 \xc3\xa9", "~", "30 0 0", "S"}, {"#9999", "$~"}})},
        NormalizeCase{"SLinesInTexts", join({{"#3000", "A~", "S  ~", "30 0 0", "D0", "S~", "~", "0 -1 3001",
                                              "E", "x~", "text", "S~", "S"},
                                             {"#3001", "A~", "S~~", "30 0 0", "S"},
                                             {"#9999", "$~"}})},
        NormalizeCase{
            "HeaderInsideARoom",
            join({{"#3000", "A~", "#3001", "~", "30 0 0", "S"}, room("3001", "B"), {"#9999", "$~"}})},
        NormalizeCase{"RoomCutShortByTheEnd",
                      join({room("3000", "A"), {"#3001", "A~", "", "~", "30 0 0"}, {"#9999", "$~"}})},
        NormalizeCase{"OnlyTheEnd", {"$~"}}, NormalizeCase{"NoLines", {}},
        NormalizeCase{"OneBlankLine", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line-end variant must give the same bytes as the lines route; SCOPED_TRACE names the
// variant in any failure.
TEST_P(NormalizeInOnePass, OnTheBytesGivesWhatTheLinesGive) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    for (const auto& [ends, bytes] : withEachLineEnd(GetParam().lines)) {
        SCOPED_TRACE(ends);
        expectSameBytes(bytes, 30, defs);
    }
}

// Passes the lines straight in, with no WorkingCopyLinesFrom, and expects them back unchanged, so
// "S~" and "S  ~" closes are kept as read.
TEST(NormalizeInOnePassTest, TextsEndingInAnSLineAreWrittenAsRead) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    const Lines lines = join({textsEndingInAnSLine(), room("3001", "B"), {"#9999", "$~"}});
    EXPECT_EQ(CommitEveryRoom(lines, 30, defs), lines);
}

// The example zone always runs; corpus files are added only when the corpus directory exists.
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
        // The lines route reads with readLines and the bytes route reads raw bytes, so both
        // readers are exercised on the same file.
        expectSameAsOneByOne(readLines(path).value_or(Lines{}), 30);
        TempDir dir;
        dir.installDefaultDefs();
        const std::string bytes = readFileBytes(path).value_or(std::string());
        // The same bytes are checked once as zone 30 and once as the zone of their first room.
        expectSameBytes(bytes, 30, DefTable(dir.file("def")));
        // Files from elsewhere are mostly of their own zone: the fast path is taken for them too.
        expectSameBytes(bytes, zoneOf(bytes), DefTable(dir.file("def")));
    }
}

} // namespace
} // namespace quarven
