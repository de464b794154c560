/*
 * Tests for WorkingCopy and the free functions around it. Open copies an area file (.wld, .mob,
 * .obj, .zon) to a working copy (.wtp, .mtp, .otp, .ztp) and rewrites its end-of-file header to
 * "#9999". Records are found by their "#number" header, with a RecordRules skip function that
 * returns the index just past a record; GenerateList, ReplaceRecordLines, CloneBody and
 * ScanRecords all rely on it. Edits reach the working copy through an atomic write, and
 * SaveAndDiscard and SaveZone copy working copies back over area files. Temp.dat lists an open
 * zone's paths for recovery, clone.tmp holds a copied record body, and CleanUpAtShutdown deletes
 * both along with the working copies.
 */
#include "store/WorkingCopy.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <tuple>

namespace quarven {
namespace {

using test::TempDir;

// A room-like rule: a record ends after its line "S" or "S " (the header is tested first).
std::size_t skipToS(const Lines& lines, std::size_t header) {
    // Returns the index after the first "S" line at or after the header. Without one it returns
    // lines.size(), so the record runs to the end of the lines (see 628 and 751).
    for (std::size_t i = header; i < lines.size(); ++i) {
        if (lines[i] == "S" || lines[i] == "S ") {
            return i + 1;
        }
    }
    return lines.size();
}

RecordRules roomLikeRules() {
    // The middle value is the name offset: 1 takes the line right after the header as the record's
    // name, while 584 shows that 2 takes the second.
    return {AreaKind::World, 1, skipToS};
}

// An object-like rule: a record runs to the next line that begins with "#".
std::size_t skipToHeader(const Lines& lines, std::size_t header) {
    // Starts after the header so the record's own "#" line does not end it. The empty() check
    // comes first so that [0] is never read on an empty line.
    std::size_t i = header + 1;
    while (i < lines.size() && (lines[i].empty() || lines[i][0] != '#')) {
        ++i;
    }
    return i;
}

Lines room(const std::string& number, const std::string& name) {
    // Six lines: header, name ending in "~", description, "~", flags, and the "S" that skipToS
    // stops after.
    return {"#" + number, name + "~", "A description of " + name + ".", "~", "30 0 0", "S"};
}

// Joins the rooms, then appends the end-of-file header (by default "#9999") and the "$~" end
// marker.
Lines worldOf(std::initializer_list<Lines> rooms, const std::string& endHeader = "#9999") {
    Lines lines;
    for (const auto& r : rooms) {
        lines.insert(lines.end(), r.begin(), r.end());
    }
    lines.push_back(endHeader);
    lines.push_back("$~");
    return lines;
}

// Keeps only each entry's display text, so whole lists can be compared at once.
std::vector<std::string> texts(const std::vector<ListEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        out.push_back(e.text);
    }
    return out;
}

// --- paths ------------------------------------------------------------------------------------

struct PathCase {
    // Row name, shown as the gtest test name.
    std::string name;
    std::string area;
    AreaKind kind;
    // Expected working path, or nullopt when none can be derived.
    std::optional<std::string> working;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name << " (" << c.area << ")";
}

class WorkingCopyPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(WorkingCopyPathTest, DerivesWorkingCopyPathFromAreaPath) {
    EXPECT_EQ(WorkingCopyPath(GetParam().area, GetParam().kind), GetParam().working);
}

// Traced from the rows: the extension must be all lower or all upper case and must match the kind,
// so "30.Wld" and a .mob path as World give nullopt. Only the file name is searched, so
// "/old.wld/" stays as it is. Everything from the first ".wld" in the name onwards is replaced, so
// "30.wld.bak" becomes "30.wtp".
INSTANTIATE_TEST_SUITE_P(
    Rules, WorkingCopyPathTest,
    ::testing::Values(PathCase{"World", "/areas/30.wld", AreaKind::World, "/areas/30.wtp"},
                      PathCase{"Mob", "/areas/30.mob", AreaKind::Mob, "/areas/30.mtp"},
                      PathCase{"Object", "/areas/30.obj", AreaKind::Object, "/areas/30.otp"},
                      PathCase{"Zone", "/areas/30.zon", AreaKind::Zone, "/areas/30.ztp"},
                      PathCase{"UpperCase", "/areas/30.WLD", AreaKind::World, "/areas/30.wtp"},
                      PathCase{"FirstOccurrence", "/areas/30.wld.bak", AreaKind::World, "/areas/30.wtp"},
                      PathCase{"MixedCase", "/areas/30.Wld", AreaKind::World, std::nullopt},
                      PathCase{"OtherKind", "/areas/30.mob", AreaKind::World, std::nullopt},
                      PathCase{"ExtensionInFolderName", "/old.wld/30.wld", AreaKind::World,
                               "/old.wld/30.wtp"}),
    [](const auto& info) { return info.param.name; });

// The working copy's last letter becomes "2": "30.wtp" gives "30.wt2".
TEST(WorkingCopyTest, ScratchPathReplacesLastCharacterWithTwo) {
    EXPECT_EQ(ScratchPath("/areas/30.wtp"), "/areas/30.wt2");
    EXPECT_EQ(ScratchPath("/areas/30.mtp"), "/areas/30.mt2");
    EXPECT_EQ(ScratchPath("/areas/30.otp"), "/areas/30.ot2");
}

// --- the end-of-file header ---------------------------------------------------------------------

struct EndCase {
    // Row name, shown as the gtest test name.
    std::string name;
    // Lines of the area file given to WorkingCopyLinesFrom.
    Lines area;
    AreaKind kind;
    // Lines the working copy must hold.
    Lines expected;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndOfFileTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfFileTest, WorkingCopyRewritesOnlyTheEndOfFileHeader) {
    EXPECT_EQ(WorkingCopyLinesFrom(GetParam().area, GetParam().kind), GetParam().expected);
}

// An area file whose records are body and whose end-of-file header is endHeader; its working
// copy ends with "#9999".
EndCase endRewritten(std::string name, Lines body, const std::string& endHeader, AreaKind kind) {
    // The area file is body, endHeader and "$~", and the expected copy is body, "#9999" and "$~".
    // For FiveNines, "#99999" becomes "#9999".
    Lines area = body;
    area.insert(area.end(), {endHeader, "$~"});
    body.insert(body.end(), {"#9999", "$~"});
    return {std::move(name), std::move(area), kind, std::move(body)};
}

// An area file whose working copy is the same lines.
EndCase keptAsItIs(std::string name, const Lines& area, AreaKind kind) {
    // Used for rows where the working copy must equal the area file line for line.
    return {std::move(name), area, kind, area};
}

// An end-of-file header is rewritten only where "$~" follows it, so a "#999" record with lines
// after it is kept. Records 9990 to 9998 and an end header of "#22000" are kept. A zone file is
// copied unchanged even when it ends in "#999".
INSTANTIATE_TEST_SUITE_P(
    Headers, EndOfFileTest,
    ::testing::Values(
        endRewritten("FiveNines", {"#3001", "A~", "S"}, "#99999", AreaKind::World),
        endRewritten("ThreeNines", {"#3001", "A~", "S"}, "#999", AreaKind::Mob),
        endRewritten("Zone9Record999Kept", {"#900", "A~", "S", "#999", "Last room~", "S"}, "#99999",
                     AreaKind::World),
        keptAsItIs("Zone99Records9990To9998Kept",
                   {"#9990", "A~", "S", "#9995", "B~", "S", "#9998", "C~", "S", "#9999", "$~"},
                   AreaKind::Object),
        keptAsItIs("OtherEndHeaderKept", {"#21001", "A~", "S", "#22000", "$~"}, AreaKind::World),
        keptAsItIs("ZoneFileCopiedUnchanged", {"#30", "Town~", "S", "#999", "$~"}, AreaKind::Zone)),
    [](const auto& info) { return info.param.name; });

TEST(WorkingCopyTest, IsEndOfFileHeaderNeedsTheEndMarkerAfterIt) {
    // Index 0 is "#999" but "Name~" follows it. Index 3 has "$~" next, index 4 is the marker
    // itself, and index 9 lies past the end, which gives false rather than a read out of range.
    const Lines lines{"#999", "Name~", "S", "#9999", "$~"};
    EXPECT_FALSE(IsEndOfFileHeader(lines, 0));
    EXPECT_TRUE(IsEndOfFileHeader(lines, 3));
    EXPECT_FALSE(IsEndOfFileHeader(lines, 4));
    EXPECT_FALSE(IsEndOfFileHeader(lines, 9));
}

// --- skeletons ----------------------------------------------------------------------------------

TEST(SkeletonTest, WorldSkeletonOfZone30) {
    // The first record is numbered zone × 100, here 3000, and the file ends with "#9999" and "$~".
    // The zone name does not appear in this skeleton.
    EXPECT_EQ(Skeleton(AreaKind::World, 30, "The Town"),
              (Lines{"#3000", "New Room~", "Guess what?", "This is a new room!", "~", "30 0 0", "S", "#9999",
                     "$~"}));
}

TEST(SkeletonTest, MobSkeletonOfZone30) {
    EXPECT_EQ(Skeleton(AreaKind::Mob, 30, "The Town"),
              (Lines{"#3000", "mob new~", "a new mob~", "A new mob is looking at you.", "~",
                     "This is a new mob.", "It is waiting to be changed.", "~", "0 0 0 S",
                     "10 20 0 1d1+19 1d1+1", "1000 1000", "6 6 0", "#9999", "$~"}));
}

TEST(SkeletonTest, ObjectSkeletonOfZone30) {
    EXPECT_EQ(Skeleton(AreaKind::Object, 30, "The Town"),
              (Lines{"#3000", "object new~", "a new object~", "A new object is sitting here.~", "~", "13 0 1",
                     "0 0 0 0", "1 2 1", "100", "#9999", "$~"}));
}

TEST(SkeletonTest, ZoneSkeletonOfZone30) {
    // The zone skeleton uses the zone number as its header and the name as its title. It gives
    // 3099 (zone × 100 + 99) as the top number and ends with "#999" rather than "#9999".
    EXPECT_EQ(Skeleton(AreaKind::Zone, 30, "The Town"),
              (Lines{"#30", "The Town~", "3099 10 0", "*", "*", "S", "#999", "$~"}));
}

// --- GenerateList -------------------------------------------------------------------------------

TEST(GenerateListTest, ListsRecordsInFileOrderAndStopsAtEndHeader) {
    // Entries keep file order rather than numeric order (3005 comes before 3002). Each text is
    // "number - name" with the name's "~" dropped, and the "#9999" end header is not listed.
    const Lines lines =
        worldOf({room("3001", "The Temple"), room("3005", "A Road"), room("3002", "The Inn")});
    EXPECT_EQ(texts(GenerateList(lines, roomLikeRules())),
              (std::vector<std::string>{"3001 - The Temple", "3005 - A Road", "3002 - The Inn"}));
    // number holds the header without its "#".
    EXPECT_EQ(GenerateList(lines, roomLikeRules())[1].number, "3005");
}

TEST(GenerateListTest, NameOffsetTwoTakesTheSecondLine) {
    // With offset 2 the name comes from the second line after the header, "a new mob~" and not
    // "mob new~".
    const Lines lines{"#3000",  "mob new~",   "a new mob~", "~",     "#3001",
                      "guard~", "the guard~", "~",          "#9999", "$~"};
    EXPECT_EQ(texts(GenerateList(lines, RecordRules{AreaKind::Object, 2, skipToHeader})),
              (std::vector<std::string>{"3000 - a new mob", "3001 - the guard"}));
}

TEST(GenerateListTest, PassesOverLinesBetweenRecords) {
    // Lines such as "T 24" that do not start with "#" are passed over between records.
    Lines lines = room("100", "Temple of Sanctum");
    lines.push_back("T 24");
    const Lines second = room("101", "The Temple of the Gods");
    lines.insert(lines.end(), second.begin(), second.end());
    lines.push_back("T 158");
    lines.push_back("T 163");
    lines.push_back("$~");
    EXPECT_EQ(texts(GenerateList(lines, roomLikeRules())),
              (std::vector<std::string>{"100 - Temple of Sanctum", "101 - The Temple of the Gods"}));
}

// A bare "$" ends the list just as "$~" does, so "#200" after it is not listed.
TEST(GenerateListTest, StopsAtBareDollarAndAtTheEndOfTheLines) {
    Lines lines = room("100", "A");
    lines.push_back("$");
    lines.push_back("#200");
    lines.push_back("After the end~");
    EXPECT_EQ(texts(GenerateList(lines, roomLikeRules())), (std::vector<std::string>{"100 - A"}));

    // "#100" has no "S", so skipToS runs to the end of the lines and "#101" is taken into record
    // 100.
    const Lines unterminated{"#100", "A~", "text", "#101"};
    EXPECT_EQ(texts(GenerateList(unterminated, roomLikeRules())), (std::vector<std::string>{"100 - A"}));
}

TEST(GenerateListTest, SLineWithTrailingBlankEndsTheRecord) {
    // "S " with a trailing blank ends record 100, so "#101" is still seen as a header.
    const Lines lines{"#100", "A~", "~", "1 0 0", "S ", "#101", "B~", "~", "1 0 0", "S", "#9999", "$~"};
    EXPECT_EQ(texts(GenerateList(lines, roomLikeRules())), (std::vector<std::string>{"100 - A", "101 - B"}));
}

TEST(GenerateListTest, RuleThatDoesNotMoveStillEnds) {
    const Lines lines = worldOf({room("3001", "A"), room("3002", "B")});
    // A rule that returns the header itself would leave the scan in place. GenerateList must still
    // move on, list both rooms and stop.
    const RecordRules stuck{AreaKind::World, 1, [](const Lines&, std::size_t header) { return header; }};
    const auto entries = GenerateList(lines, stuck);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().number, "3001");
    EXPECT_EQ(entries.back().number, "3002");
}

TEST(GenerateListTest, RecordWithoutEndDoesNotSwallowTheEndHeader) {
    // With no "S", skipToS returns the end of the lines. The list must still hold 100 and nothing
    // for "#9999".
    const Lines lines{"#100", "A~", "no S line here", "#9999", "$~"};
    EXPECT_EQ(texts(GenerateList(lines, roomLikeRules())), (std::vector<std::string>{"100 - A"}));
}

TEST(GenerateListTest, EmptyLinesGiveAnEmptyList) {
    EXPECT_TRUE(GenerateList(Lines{}, roomLikeRules()).empty());
    EXPECT_TRUE(GenerateList(Lines{"#9999", "$~"}, roomLikeRules()).empty());
}

TEST(GenerateListTest, CorpusWorldFilesListWithoutHanging) {
    // An empty corpusDir() means no corpus is set up, and the test is skipped.
    const std::string corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "no corpus";
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".wld") {
            continue;
        }
        const auto lines = readLines(entry.path().string());
        ASSERT_TRUE(lines);
        const auto list = GenerateList(*lines, roomLikeRules());
        EXPECT_FALSE(list.empty()) << entry.path();
        // No more entries than lines: each record takes at least its header line.
        EXPECT_LE(list.size(), lines->size());
        ++files;
    }
    EXPECT_GT(files, 0u);
}

TEST(GenerateListTest, ReselectsTheCommittedRecord) {
    // "3002" matches entry 1 exactly. "300" has no exact match and must give index 2. "31" gives
    // no entry.
    const std::vector<ListEntry> entries{{"3001", "3001 - A"}, {"3002", "3002 - B"}, {"30021", "30021 - C"}};
    EXPECT_EQ(EntryToReselect(entries, "3002"), 1u);
    EXPECT_EQ(EntryToReselect(entries, "300"), 2u);
    EXPECT_EQ(EntryToReselect(entries, "31"), std::nullopt);
}

// --- ReplaceRecord ------------------------------------------------------------------------------

TEST(ReplaceRecordTest, ReplacesOneRecordAndLeavesOthersByteForByte) {
    // ReplaceRecord writes the working copy 30.wtp through its scratch 30.wt2. Only record 3005
    // may change, and the records around it must be kept byte for byte.
    TempDir dir;
    const Lines before = worldOf({room("3001", "First"), room("3005", "Middle"), room("3010", "Last")});
    const std::string area = dir.writeLines("30.wld", before);
    OpenZone zone;
    // areaPaths is indexed by kind. Only the World path is set, since this copy's rules are for
    // World.
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    // The second argument is the text appended to the area path when the file is missing (see
    // 859).
    ASSERT_TRUE(copy.Open(zone, " is missing or has been moved.").opened());

    const Lines replacement = room("3005", "Changed");
    ASSERT_TRUE(copy.ReplaceRecord("3005", replacement).ok);

    const std::string expected =
        joinLines(worldOf({room("3001", "First"), room("3005", "Changed"), room("3010", "Last")}));
    EXPECT_EQ(dir.read("30.wtp"), expected);
    EXPECT_FALSE(fileExists(dir.file("30.wt2")));
}

// The program's own files beside the zone (working copy, its scratch) and in the program
// directory (Temp.dat, clone.tmp) are made new: links planted at their names redirect nothing.
TEST(WorkingCopyTest, LinksAtTheProgramsOwnFilesRedirectNothing) {
    // Each of the four names starts out as a link to the file named victim. After all four writes,
    // each must be a plain file and victim unchanged.
    TempDir dir;
    const Lines before = worldOf({room("3001", "First")});
    const std::string area = dir.writeLines("30.wld", before);
    const std::string victim = dir.write("elsewhere/victim", "victim\r\n");
    for (const char* name : {"30.wtp", "30.wt2", "Temp.dat", "clone.tmp"}) {
        std::filesystem::create_symlink(victim, dir.file(name));
    }
    OpenZone zone;
    zone.areaPaths = {area, dir.file("30.mob"), dir.file("30.obj"), dir.file("30.zon")};
    WorkingCopy copy(roomLikeRules());
    ASSERT_TRUE(copy.Open(zone, " is missing or has been moved.").opened());
    ASSERT_TRUE(copy.ReplaceRecord("3001", room("3001", "Changed")).ok);
    ASSERT_TRUE(WriteRecoveryMarker(dir.path(), zone.areaPaths).ok);
    ASSERT_TRUE(WriteCloneBuffer(dir.path(), room("3001", "Changed")).ok);

    EXPECT_EQ(dir.read("elsewhere/victim"), "victim\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("30.wtp")));
    EXPECT_EQ(dir.read("30.wtp"), joinLines(worldOf({room("3001", "Changed")})));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("Temp.dat")));
    EXPECT_EQ(ReadRecoveryMarker(dir.path()), zone.areaPaths);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("clone.tmp")));
    EXPECT_EQ(ReadCloneBuffer(dir.path()), room("3001", "Changed"));
    // The area file itself is untouched: only the working copy is edited.
    EXPECT_EQ(dir.read("30.wld"), joinLines(before));
}

TEST(ReplaceRecordTest, DropsLinesAfterTheEndMarker) {
    // Lines after "$~" are dropped from the result.
    Lines lines = worldOf({room("3001", "A")});
    lines.push_back("garbage");
    const auto replaced = ReplaceRecordLines(lines, "3001", skipToS, room("3001", "B"));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, worldOf({room("3001", "B")}));
}

TEST(ReplaceRecordTest, KeepsLinesBetweenRecords) {
    // "T 24" between records is kept in place when record 100 is replaced.
    Lines lines = room("100", "A");
    lines.push_back("T 24");
    const Lines b = room("101", "B");
    lines.insert(lines.end(), b.begin(), b.end());
    lines.push_back("$~");
    Lines expected = room("100", "New");
    expected.push_back("T 24");
    expected.insert(expected.end(), b.begin(), b.end());
    expected.push_back("$~");
    EXPECT_EQ(ReplaceRecordLines(lines, "100", skipToS, room("100", "New")), expected);
}

TEST(ReplaceRecordTest, MissingHeaderWritesNothingAndFails) {
    // "300" matches no header ("#3001" is a different number), so ReplaceRecord must fail with a
    // message and leave the working copy as it was.
    TempDir dir;
    const Lines before = worldOf({room("3001", "A")});
    const std::string area = dir.writeLines("30.wld", before);
    OpenZone zone;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    ASSERT_TRUE(copy.Open(zone, " is missing or has been moved.").opened());
    const std::string original = dir.read("30.wtp");

    const WriteResult result = copy.ReplaceRecord("300", room("300", "X"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(dir.read("30.wtp"), original);
    EXPECT_FALSE(ReplaceRecordLines(before, "300", skipToS, room("300", "X")));
}

TEST(ReplaceRecordTest, DamagedRecordDoesNotSwallowTheEndOfTheFile) {
    // skipToS runs to the end here, but the replacement must stop at the end-of-file header and
    // keep "#9999" and "$~".
    const Lines lines{"#3001", "A~", "no S", "#9999", "$~"};
    EXPECT_EQ(ReplaceRecordLines(lines, "3001", skipToS, room("3001", "B")), worldOf({room("3001", "B")}));
}

TEST(ReplaceRecordTest, UpToEndMarkerStopsAfterTheMarker) {
    // Keeps lines up to and including the first "$~". Without one, every line is kept.
    EXPECT_EQ(UpToEndMarker({"#1", "$~", "x"}), (Lines{"#1", "$~"}));
    EXPECT_EQ(UpToEndMarker({"#1", "x"}), (Lines{"#1", "x"}));
}

// --- Open -----------------------------------------------------------------------------------------

// The lines a commit keeps for the next one are handed back only while the file holds exactly
// what was written; whatever wrote it since, and lines that would not read back as written, make
// the next pass read the file.
struct KeptCase {
    // Row name, shown as the gtest test name.
    const char* name;
    // Lines passed to writeKeeping.
    Lines written;
    // Done to the working copy after the write; empty: nothing.
    std::string rewriteBytes;
    // When set, a plain write() follows writeKeeping, and the kept layout must then be dropped.
    bool plainWriteAfter = false;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptLinesTest : public ::testing::TestWithParam<KeptCase> {};

// writeKeeping writes the lines and keeps them with the record layout from ScanRecords.
// takeLinesAndLayout must always return what the file holds, and the layout only while the file
// still holds exactly the written lines.
TEST_P(KeptLinesTest, NextPassGetsWhatTheFileHolds) {
    const KeptCase& c = GetParam();
    TempDir dir;
    OpenZone zone;
    zone.areaPaths[index(AreaKind::World)] = dir.writeLines("30.wld", worldOf({room("3001", "First")}));
    WorkingCopy copy(roomLikeRules());
    ASSERT_TRUE(copy.Open(zone, " is missing or has been moved.").opened());

    // ScanRecords builds the layout from the written lines, using the copy's own skip rule.
    ASSERT_TRUE(copy.writeKeeping(c.written, ScanRecords(c.written, copy.rules().skip)).ok);
    EXPECT_EQ(dir.read("30.wtp"), joinLines(c.written));
    if (!c.rewriteBytes.empty()) {
        dir.write("30.wtp", c.rewriteBytes);
    }
    if (c.plainWriteAfter) {
        ASSERT_TRUE(copy.write(worldOf({room("3009", "Plain")})).ok);
    }
    const std::optional<Lines> onDisk = readLines(copy.path());
    ASSERT_TRUE(onDisk);
    const auto taken = copy.takeLinesAndLayout();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->lines, *onDisk);
    // The layout comes back only with the lines it was made of.
    const bool unchanged = c.rewriteBytes.empty() && !c.plainWriteAfter && *onDisk == c.written;
    EXPECT_EQ(taken->layout.has_value(), unchanged);
    // Taken once: the next pass reads the file again and still gets its lines.
    EXPECT_EQ(copy.keptLines(), nullptr);
    EXPECT_EQ(copy.takeLines(), onDisk);
}

// Lines with an embedded LF or CR are written with those bytes and split apart on reading, so the
// file no longer reads back as the written lines.
INSTANTIATE_TEST_SUITE_P(
    WorkingCopy, KeptLinesTest,
    ::testing::Values(KeptCase{"Unchanged", worldOf({room("3001", "First"), room("3002", "Second")}), {}},
                      // Same size as what was written, one letter changed: only the bytes tell.
                      KeptCase{"RewrittenSameSize",
                               {"#3001", "Abcd~", "S", "#9999", "$~"},
                               "#3001\r\nAbce~\r\nS\r\n#9999\r\n$~\r\n"},
                      KeptCase{"PlainWriteSince", worldOf({room("3001", "First")}), {}, true},
                      KeptCase{"LineWithLineFeed", {"#3001", "x\ny~", "S", "#9999", "$~"}, {}},
                      KeptCase{"LineWithCarriageReturn", {"#3001", "x\ry~", "S", "#9999", "$~"}, {}},
                      KeptCase{"EmptyLastLine", {"#3001", "A~", "S", "#9999", "$~", ""}, {}},
                      KeptCase{"NoLines", {}, {}}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

TEST(KeptLinesTest, FailedWriteKeepsNothing) {
    // A failed writeKeeping must drop what an earlier writeKeeping kept.
    TempDir dir;
    OpenZone zone;
    zone.areaPaths[index(AreaKind::World)] = dir.writeLines("30.wld", worldOf({room("3001", "First")}));
    WorkingCopy copy(roomLikeRules());
    ASSERT_TRUE(copy.Open(zone, " is missing or has been moved.").opened());
    ASSERT_TRUE(copy.writeKeeping(worldOf({room("3001", "Kept")})).ok);
    ASSERT_NE(copy.keptLines(), nullptr);
    // The scratch name taken by a directory: the write cannot be made.
    std::filesystem::remove(copy.path());
    // The working copy's own path becomes a directory, so the write cannot replace it and
    // takeLines finds nothing to read.
    std::filesystem::create_directory(copy.path());
    EXPECT_FALSE(copy.writeKeeping(worldOf({room("3001", "Lost")})).ok);
    EXPECT_EQ(copy.keptLines(), nullptr);
    EXPECT_EQ(copy.takeLines(), std::nullopt);
}

TEST(OpenTest, CopiesAreaFileAndRecordsTheWorkingPath) {
    TempDir dir;
    // The area file uses LF endings and "#99999"; the copy must have CRLF endings and "#9999".
    const std::string area = dir.write("30.wld", "#3001\nA~\nS\n#99999\n$~\n");
    OpenZone zone;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    const OpenResult result = copy.Open(zone, " is missing or has been moved.");
    EXPECT_EQ(result.outcome, OpenOutcome::Copied);
    // Open records the working path in the zone for later saves.
    EXPECT_EQ(zone.workingPath(AreaKind::World), dir.file("30.wtp"));
    EXPECT_EQ(dir.read("30.wtp"), "#3001\r\nA~\r\nS\r\n#9999\r\n$~\r\n");
    EXPECT_FALSE(copy.SameAsAreaFile()); // #99999 became #9999
}

TEST(OpenTest, MissingAreaFileSetsAbortAndNamesTheFile) {
    // For a missing file, the outcome is Missing and the message is the path followed by the given
    // suffix. zone.abort is set, and neither a working file nor a working path is made.
    TempDir dir;
    OpenZone zone;
    zone.areaPaths[index(AreaKind::Mob)] = dir.file("30.mob");
    WorkingCopy copy({AreaKind::Mob, 2, skipToHeader});
    const OpenResult result = copy.Open(zone, " is missing or has moved.");
    EXPECT_EQ(result.outcome, OpenOutcome::Missing);
    EXPECT_EQ(result.message, dir.file("30.mob") + " is missing or has moved.");
    EXPECT_TRUE(zone.abort);
    EXPECT_FALSE(fileExists(dir.file("30.mtp")));
    EXPECT_TRUE(zone.workingPath(AreaKind::Mob).empty());
}

TEST(OpenTest, NewZoneWithoutAreaFilesStartsFromSkeletons) {
    // With newZone set and no area files, each kind opens from its skeleton. Only working copies
    // are written, and the area files wait for a save.
    TempDir dir;
    OpenZone zone;
    zone.newZone = true;
    zone.zoneNumber = 30;
    zone.zoneName = "The Town";
    zone.areaPaths = {dir.file("30.wld"), dir.file("30.mob"), dir.file("30.obj"), dir.file("30.zon")};
    WorkingCopy world(roomLikeRules());
    WorkingCopy mob({AreaKind::Mob, 2, skipToHeader});
    WorkingCopy object({AreaKind::Object, 2, skipToHeader});
    WorkingCopy zoneCopy({AreaKind::Zone, 1, skipToHeader});
    EXPECT_EQ(world.Open(zone, "").outcome, OpenOutcome::Skeleton);
    EXPECT_EQ(mob.Open(zone, "").outcome, OpenOutcome::Skeleton);
    EXPECT_EQ(object.Open(zone, "").outcome, OpenOutcome::Skeleton);
    EXPECT_EQ(zoneCopy.Open(zone, "").outcome, OpenOutcome::Skeleton);
    EXPECT_FALSE(zone.abort);
    EXPECT_EQ(texts(world.GenerateList()), (std::vector<std::string>{"3000 - New Room"}));
    EXPECT_EQ(texts(mob.GenerateList()), (std::vector<std::string>{"3000 - a new mob"}));
    EXPECT_EQ(texts(object.GenerateList()), (std::vector<std::string>{"3000 - a new object"}));
    EXPECT_EQ(dir.read("30.ztp"), joinLines(Skeleton(AreaKind::Zone, 30, "The Town")));
    EXPECT_FALSE(fileExists(dir.file("30.wld"))); // area files wait for Save
}

TEST(OpenTest, NewZoneWithExistingAreaFileOpensItUnchanged) {
    // newZone with an existing area file opens that file. The file already ends in "#9999", so the
    // copy equals it.
    TempDir dir;
    const std::string area = dir.writeLines("30.wld", worldOf({room("3001", "Existing")}));
    OpenZone zone;
    zone.newZone = true;
    zone.zoneNumber = 30;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    EXPECT_EQ(copy.Open(zone, "").outcome, OpenOutcome::Copied);
    EXPECT_TRUE(copy.SameAsAreaFile());
}

TEST(OpenTest, RecoveryReusesTheExistingWorkingCopy) {
    // With recovery set, an existing .wtp is used as it stands, unsaved edit included.
    TempDir dir;
    const std::string area = dir.writeLines("30.wld", worldOf({room("3001", "Saved")}));
    dir.writeLines("30.wtp", worldOf({room("3001", "Unsaved edit")}));
    OpenZone zone;
    zone.recovery = true;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    EXPECT_EQ(copy.Open(zone, "").outcome, OpenOutcome::Reused);
    EXPECT_EQ(texts(copy.GenerateList()), (std::vector<std::string>{"3001 - Unsaved edit"}));

    zone.recovery = false;
    WorkingCopy again(roomLikeRules());
    // Without recovery the same zone is copied afresh, and the unsaved edit in 30.wtp is replaced.
    EXPECT_EQ(again.Open(zone, "").outcome, OpenOutcome::Copied);
    EXPECT_EQ(texts(again.GenerateList()), (std::vector<std::string>{"3001 - Saved"}));
}

TEST(OpenTest, RecoveryWithoutWorkingCopyCopiesTheAreaFile) {
    // Recovery with no working copy on disk falls back to copying the area file.
    TempDir dir;
    const std::string area = dir.writeLines("30.wld", worldOf({room("3001", "Saved")}));
    OpenZone zone;
    zone.recovery = true;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    EXPECT_EQ(copy.Open(zone, "").outcome, OpenOutcome::Copied);
}

TEST(OpenTest, BinaryAreaFileIsRefusedAndNothingIsWritten) {
    TempDir dir;
    // Explicit length 13 keeps the NUL bytes in the file's contents.
    const std::string bytes("#3001\nA~\0\0\x01S\n", 13);
    const std::string area = dir.write("30.wld", bytes);
    dir.writeLines("30.wtp", worldOf({room("3001", "Old copy")}));
    OpenZone zone;
    zone.newZone = true;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    const OpenResult result = copy.Open(zone, " is missing or has been moved.");
    // The outcome is Unusable, with a message naming the file. abort is set, and the area file
    // stays as written, even though 30.wtp from before is on disk.
    EXPECT_EQ(result.outcome, OpenOutcome::Unusable);
    EXPECT_NE(result.message.find(area), std::string::npos);
    EXPECT_TRUE(zone.abort);
    EXPECT_EQ(dir.read("30.wld"), bytes);
    // The zone does not point at the stale copy, so Save cannot write it over the area file.
    EXPECT_TRUE(SaveZone(zone).empty());
    EXPECT_EQ(dir.read("30.wld"), bytes);
}

TEST(OpenTest, UnreadableAreaFileGivesMessageAndNoSkeleton) {
    // A directory at the area path exists but cannot be read as a file. The result is Unusable,
    // with no skeleton even for a new zone and no .wtp.
    TempDir dir;
    std::filesystem::create_directories(dir.file("30.wld"));
    OpenZone zone;
    zone.newZone = true;
    zone.areaPaths[index(AreaKind::World)] = dir.file("30.wld");
    WorkingCopy copy(roomLikeRules());
    const OpenResult result = copy.Open(zone, " is missing or has been moved.");
    EXPECT_EQ(result.outcome, OpenOutcome::Unusable);
    EXPECT_NE(result.message.find("cannot be read"), std::string::npos);
    EXPECT_FALSE(fileExists(dir.file("30.wtp")));
}

TEST(OpenTest, AreaPathWithoutExtensionIsUnusable) {
    TempDir dir;
    // "30.Wld" has no working path (mixed-case extension), so Open refuses it rather than guessing
    // a name.
    const std::string area = dir.writeLines("30.Wld", worldOf({room("3001", "A")}));
    OpenZone zone;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    const OpenResult result = copy.Open(zone, "");
    EXPECT_EQ(result.outcome, OpenOutcome::Unusable);
    EXPECT_FALSE(result.opened());
    EXPECT_FALSE(result.message.empty());
}

// --- compare-on-close and Save --------------------------------------------------------------------

TEST(CompareOnCloseTest, SameLinesIgnoresLineEndsButNotContent) {
    // SameLines compares line text regardless of endings. A trailing space or a missing line makes
    // files differ, and a missing file gives false.
    TempDir dir;
    const std::string a = dir.write("a.wld", "#1\nA~\n$~\n");
    const std::string b = dir.write("b.wld", "#1\r\nA~\r\n$~\r\n");
    const std::string c = dir.write("c.wld", "#1\r\nA~\r\n$~ \r\n");
    const std::string d = dir.write("d.wld", "#1\r\nA~\r\n");
    EXPECT_TRUE(SameLines(a, b));
    EXPECT_FALSE(SameLines(a, c));
    EXPECT_FALSE(SameLines(a, d));
    EXPECT_FALSE(SameLines(a, dir.file("missing.wld")));
}

TEST(CompareOnCloseTest, SaveAndDiscardWritesAreaFileAndDeletesTheCopy) {
    // A "#9999" area file gives a copy equal to it, so SameAsAreaFile is true until the first
    // edit.
    TempDir dir;
    const std::string area = dir.writeLines("30.wld", worldOf({room("3001", "A")}));
    OpenZone zone;
    zone.areaPaths[index(AreaKind::World)] = area;
    WorkingCopy copy(roomLikeRules());
    ASSERT_TRUE(copy.Open(zone, "").opened());
    EXPECT_TRUE(copy.SameAsAreaFile());
    ASSERT_TRUE(copy.ReplaceRecord("3001", room("3001", "B")).ok);
    EXPECT_FALSE(copy.SameAsAreaFile());

    // SaveAndDiscard writes the working copy over the area file, then deletes the working copy.
    ASSERT_TRUE(copy.SaveAndDiscard().ok);
    EXPECT_EQ(dir.read("30.wld"), joinLines(worldOf({room("3001", "B")})));
    EXPECT_FALSE(fileExists(dir.file("30.wtp")));
}

TEST(CompareOnCloseTest, SaveAndDiscardFailureKeepsTheWorkingCopy) {
    // A new zone with no area file opens from its skeleton, so only 30.wtp exists at first.
    TempDir dir;
    OpenZone zone;
    zone.newZone = true;
    zone.zoneNumber = 30;
    zone.areaPaths[index(AreaKind::World)] = dir.file("30.wld");
    WorkingCopy copy(roomLikeRules());
    ASSERT_TRUE(copy.Open(zone, "").opened());
    // A folder in the area file's place cannot be replaced by a file.
    std::filesystem::create_directories(dir.file("30.wld/inner"));
    const WriteResult result = copy.SaveAndDiscard();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(fileExists(dir.file("30.wtp")));
}

TEST(SaveZoneTest, WritesEachExistingWorkingCopyOverItsAreaFile) {
    // Only kinds whose working file exists are written. 30.mob keeps its LF content, 30.obj is
    // never created, and 30.zon is created from 30.ztp. An empty result means no failures.
    TempDir dir;
    OpenZone zone;
    zone.areaPaths = {dir.file("30.wld"), dir.file("30.mob"), dir.file("30.obj"), dir.file("30.zon")};
    zone.workingPaths = {dir.file("30.wtp"), dir.file("30.mtp"), dir.file("30.otp"), dir.file("30.ztp")};
    dir.write("30.wld", "old world\n");
    dir.write("30.mob", "old mob\n");
    dir.writeLines("30.wtp", {"new world"});
    dir.writeLines("30.ztp", {"new zone"});
    EXPECT_TRUE(SaveZone(zone).empty());
    EXPECT_EQ(dir.read("30.wld"), "new world\r\n");
    EXPECT_EQ(dir.read("30.mob"), "old mob\n");
    EXPECT_EQ(dir.read("30.zon"), "new zone\r\n");
    EXPECT_FALSE(fileExists(dir.file("30.obj")));
    EXPECT_TRUE(fileExists(dir.file("30.wtp"))); // the working copies stay
}

TEST(SaveZoneTest, ReportsFilesThatCannotBeWrittenAndWritesTheOthers) {
    // A failure is reported for its path alone. The other three area files are still written from
    // their copies.
    TempDir dir;
    dir.write("notafolder", "x");
    OpenZone zone;
    // Tests run as root, so a read-only folder would not stop the write: put the mob file below a
    // regular file instead.
    zone.areaPaths = {dir.file("30.wld"), dir.file("notafolder/30.mob"), dir.file("30.obj"),
                      dir.file("30.zon")};
    zone.workingPaths = {dir.file("30.wtp"), dir.file("30.mtp"), dir.file("30.otp"), dir.file("30.ztp")};
    for (const char* name : {"30.wtp", "30.mtp", "30.otp", "30.ztp"}) {
        dir.writeLines(name, {std::string("copy ") + name});
    }
    const auto failures = SaveZone(zone);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, dir.file("notafolder/30.mob"));
    EXPECT_FALSE(failures[0].error.empty());
    EXPECT_EQ(dir.read("30.wld"), "copy 30.wtp\r\n");
    EXPECT_EQ(dir.read("30.obj"), "copy 30.otp\r\n");
    EXPECT_EQ(dir.read("30.zon"), "copy 30.ztp\r\n");
}

// --- Temp.dat, clone buffer, clean-up -----------------------------------------------------------

TEST(RecoveryMarkerTest, WritesAndReadsTheFourPaths) {
    // Temp.dat holds the four paths, one per CRLF line, commas included. Once the marker is
    // removed, reading it gives nothing.
    TempDir dir;
    const AreaPaths paths{"/a/30.wld", "/a/30.mob", "/a/30.obj", "/a/My, Zone.zon"};
    ASSERT_TRUE(WriteRecoveryMarker(dir.path(), paths).ok);
    EXPECT_EQ(dir.read("Temp.dat"), "/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n/a/My, Zone.zon\r\n");
    EXPECT_EQ(ReadRecoveryMarker(dir.path()), paths);
    RemoveRecoveryMarker(dir.path());
    EXPECT_FALSE(fileExists(dir.file("Temp.dat")));
    EXPECT_FALSE(ReadRecoveryMarker(dir.path()));
}

struct MarkerCase {
    std::string name;
    std::string bytes;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name << " " << ::testing::PrintToString(c.bytes);
}

class BadMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// Each row's bytes must read as no marker at all.
TEST_P(BadMarkerTest, BadMarkerReadsAsNone) {
    TempDir dir;
    dir.write("Temp.dat", GetParam().bytes);
    EXPECT_FALSE(ReadRecoveryMarker(dir.path()));
}

// Fewer than four lines, an empty path line or a NUL byte each make the marker unusable. The
// explicit length 45 keeps the NUL in the last row.
INSTANTIATE_TEST_SUITE_P(
    Markers, BadMarkerTest,
    ::testing::Values(MarkerCase{"Empty", std::string()},
                      MarkerCase{"ThreeLines", std::string("/a/30.wld\r\n/a/30.mob\r\n/a/30.obj\r\n")},
                      MarkerCase{"EmptyPath", std::string("/a/30.wld\r\n\r\n/a/30.obj\r\n/a/30.zon\r\n")},
                      MarkerCase{"Binary",
                                 std::string("/a/30.wld\r\n/a/30.mob\0\r\n/a/30.obj\r\n/a/30.zon\r\n", 45)}),
    [](const auto& info) { return info.param.name; });

TEST(CloneBufferTest, CloneBodyHoldsTheLinesAfterTheHeader) {
    // CloneBody drops the header line and runs through "S". The last record's body also ends at
    // "S", without "#9999", and an unknown number gives nothing.
    const Lines lines = worldOf({room("3001", "A"), room("3002", "B")});
    const auto body = CloneBody(lines, "3001", skipToS);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (Lines{"A~", "A description of A.", "~", "30 0 0", "S"}));
    EXPECT_EQ(CloneBody(lines, "3002", skipToS)->back(), "S");
    EXPECT_FALSE(CloneBody(lines, "3003", skipToS));
}

TEST(CloneBufferTest, WrittenBufferReadsBack) {
    // clone.tmp holds the body lines, each followed by CRLF, and reads back as the same lines.
    TempDir dir;
    const Lines body{"A~", "text", "~", "S"};
    ASSERT_TRUE(WriteCloneBuffer(dir.path(), body).ok);
    EXPECT_EQ(dir.read("clone.tmp"), "A~\r\ntext\r\n~\r\nS\r\n");
    EXPECT_EQ(ReadCloneBuffer(dir.path()), body);
}

TEST(CleanUpTest, DeletesWorkingCopiesMarkerAndCloneBufferIgnoringMissingFiles) {
    // The program directory is kept apart from the zone's directory. An empty working path is
    // passed over, and the absent 30.ztp raises no error. The area file 30.wld must stay.
    TempDir dir;
    TempDir program;
    OpenZone zone;
    zone.workingPaths = {dir.file("30.wtp"), dir.file("30.mtp"), "", dir.file("30.ztp")};
    dir.write("30.wtp", "x");
    dir.write("30.mtp", "x");
    dir.write("30.wld", "area");
    program.write("Temp.dat", "x");
    program.write("clone.tmp", "x");
    CleanUpAtShutdown(zone, program.path());
    EXPECT_FALSE(fileExists(dir.file("30.wtp")));
    EXPECT_FALSE(fileExists(dir.file("30.mtp")));
    EXPECT_FALSE(fileExists(program.file("Temp.dat")));
    EXPECT_FALSE(fileExists(program.file("clone.tmp")));
    EXPECT_TRUE(fileExists(dir.file("30.wld")));
}

} // namespace
} // namespace quarven
