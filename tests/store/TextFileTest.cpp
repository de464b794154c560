/*
 * Tests for the TextFile helpers. splitLines ends a line at CRLF, a lone CR or a lone LF.
 * joinLines puts CRLF after every line, and countLineBreakBytes counts CR and LF bytes.
 * writeLinesAtomic and copyFileAtomic replace a file by way of a scratch file and leave none
 * behind. The atomic-write tests place links and directories at scratch names and check four
 * things: the write never goes through them, a link at the target stays a link while its target is
 * updated, the file keeps its permissions, and nothing of the write is left in the directory.
 */
#include "store/TextFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// --- splitting bytes into lines ------------------------------------------------------------------

struct SplitCase {
    // Row name, shown as the gtest test name.
    const char* name;
    std::string bytes;
    // Lines expected from splitLines, without their endings.
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, EndsLinesAtCrLfLoneCrAndLoneLf) {
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

// A CR directly followed by LF is one ending, but LF followed by CR is two, so "a\n\rb" gives an
// empty line between a and b. In "a\r\r\nb" the first CR ends "a" and the CRLF ends an empty line.
// A final ending adds no trailing empty line: "\r" gives one empty line and "" gives none.
INSTANTIATE_TEST_SUITE_P(Endings, SplitLinesTest,
                         ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoEnd", "#3000", {"#3000"}},
                                           SplitCase{"CrLf", "#3000\r\nthing~\r\n", {"#3000", "thing~"}},
                                           SplitCase{"LoneLf", "#3000\nthing~\n", {"#3000", "thing~"}},
                                           SplitCase{"LoneCr", "#3000\rthing~\r", {"#3000", "thing~"}},
                                           SplitCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                                           SplitCase{"EmptyLines", "\r\n\n\r\r\n", {"", "", "", ""}},
                                           SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                                           SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                                           SplitCase{"LastLineWithoutEnd", "a\r\nlast", {"a", "last"}},
                                           SplitCase{"OnlyCr", "\r", {""}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             // gtest wants the test name as a std::string, and the row holds a
                             // const char*.
                             return std::string(info.param.name);
                         });

TEST(TextFileTest, AtomicWriteReplacesTheFileAndLeavesNoScratch) {
    TempDir dir;
    const std::string path = dir.write("30.wld", "old\r\n");
    // The last argument names the scratch file, here 30.wt2 beside the target. The test checks it
    // no longer exists after the write.
    ASSERT_TRUE(writeLinesAtomic(path, {"#3001", "$~"}, true, dir.file("30.wt2")).ok);
    EXPECT_EQ(dir.read("30.wld"), "#3001\r\n$~\r\n");
    EXPECT_FALSE(fs::exists(dir.file("30.wt2")));
}

TEST(TextFileTest, AtomicWriteThroughALinkUpdatesTheLinkedFile) {
    // Builders link area files into the server's tree: saving must reach the server's copy.
    TempDir dir;
    const std::string target = dir.write("server/30.wld", "old\r\n");
    fs::create_directories(dir.file("work"));
    const std::string link = dir.file("work/30.wld");
    fs::create_symlink(target, link);
    // The link itself must stay in place while the server's file receives the new lines. The
    // scratch named in work/ is removed afterwards.
    ASSERT_TRUE(writeLinesAtomic(link, {"new"}, true, dir.file("work/30.wt2")).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(dir.read("server/30.wld"), "new\r\n");
    EXPECT_FALSE(fs::exists(dir.file("work/30.wt2")));
    // copyFileAtomic takes the source first and the destination second; copying onto the link must
    // also leave the link and update its target.
    ASSERT_TRUE(copyFileAtomic(dir.write("work/30.wtp", "copied\r\n"), link).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(dir.read("server/30.wld"), "copied\r\n");
}

// What stands at the scratch name before a write: another user's link aimed at a file of the
// builder's, a link aimed at nothing (the write would create the file it names), or a directory.
enum class Planted { LinkToFile, DanglingLink, Directory };

struct PlantedCase {
    std::string name;
    Planted planted;
    bool defaultScratch; // the scratch name the writer picks, or one the caller names
};

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedScratchTest : public ::testing::TestWithParam<PlantedCase> {};

// Each row places one thing at the scratch name, then checks that the target is rewritten and
// keeps its mode, that the file named victim and the dangling link's target are untouched, and
// that the placed entry still stands.
TEST_P(PlantedScratchTest, WriteNeverGoesThroughWhatStandsAtTheScratchName) {
    const PlantedCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.write("30.wld", "old\r\n");
    // Owner read and write only, so the check at 324 shows that the replaced file takes the old
    // file's mode and not the default of a newly created scratch file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string victim = dir.write("elsewhere/victim", "victim\r\n");
    // The default scratch name is the target path with ".quarven-new" appended. It is chosen when
    // an empty string is passed as the scratch at 320.
    const std::string scratch = c.defaultScratch ? path + ".quarven-new" : dir.file("30.wt2");
    switch (c.planted) {
    case Planted::LinkToFile:
        fs::create_symlink(victim, scratch);
        break;
    case Planted::DanglingLink:
        fs::create_symlink(dir.file("elsewhere/created"), scratch);
        break;
    case Planted::Directory:
        fs::create_directory(scratch);
        break;
    }

    ASSERT_TRUE(writeLinesAtomic(path, {"#3001", "$~"}, true, c.defaultScratch ? std::string() : scratch).ok);

    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(dir.read("30.wld"), "#3001\r\n$~\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(dir.read("elsewhere/victim"), "victim\r\n");
    // The dangling link's target must not come into being, so the write never created a file
    // through the link.
    EXPECT_FALSE(fs::exists(dir.file("elsewhere/created")));
    EXPECT_EQ(fs::symlink_status(scratch).type(),
              c.planted == Planted::Directory ? fs::file_type::directory : fs::file_type::symlink);
    // Nothing of the write stays behind beside the file.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        names.insert(entry.path().filename().string());
    }
    // The directory must hold exactly the target, the placed entry and "elsewhere". Any scratch
    // the write used has to be gone.
    EXPECT_EQ(names, (std::set<std::string>{"30.wld", fs::path(scratch).filename().string(), "elsewhere"}));
}

INSTANTIATE_TEST_SUITE_P(
    Scratch, PlantedScratchTest,
    ::testing::Values(PlantedCase{"LinkToAFileAtTheNamedScratch", Planted::LinkToFile, false},
                      PlantedCase{"LinkToAFileAtTheDefaultScratch", Planted::LinkToFile, true},
                      PlantedCase{"DanglingLinkAtTheNamedScratch", Planted::DanglingLink, false},
                      PlantedCase{"DanglingLinkAtTheDefaultScratch", Planted::DanglingLink, true},
                      PlantedCase{"DirectoryAtTheNamedScratch", Planted::Directory, false}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return info.param.name; });

// An ordinary file left at the scratch name is overwritten and then removed, unlike a link or
// directory there.
TEST(TextFileTest, ScratchLeftByAnInterruptedWriteIsReplaced) {
    TempDir dir;
    const std::string path = dir.write("30.wld", "old\r\n");
    dir.write("30.wt2", "half a write");
    ASSERT_TRUE(writeLinesAtomic(path, {"new"}, false, dir.file("30.wt2")).ok);
    EXPECT_EQ(dir.read("30.wld"), "new\r\n");
    EXPECT_FALSE(fs::exists(dir.file("30.wt2")));
}

// A link stands at the name the default scratch would take beside the link's target in server/.
// The write through the link must still reach the target and leave the file named victim as it
// was.
TEST(TextFileTest, LinkedFileIsWrittenPastALinkAtItsScratchName) {
    TempDir dir;
    const std::string target = dir.write("server/30.wld", "old\r\n");
    const std::string victim = dir.write("victim", "victim\r\n");
    fs::create_symlink(victim, target + ".quarven-new");
    const std::string link = dir.file("30.wld");
    fs::create_symlink(target, link);
    // Called without a scratch argument, so the default scratch name applies.
    ASSERT_TRUE(writeLinesAtomic(link, {"new"}).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(dir.read("server/30.wld"), "new\r\n");
    EXPECT_EQ(dir.read("victim"), "victim\r\n");
}

// Counted sixteen bytes at a time with a byte-by-byte tail, and summed every 255 blocks: lengths
// around both edges, breaks at the first and last byte of a block, and bytes above 127.
TEST(TextFileTest, CountLineBreakBytesCountsEveryCrAndLf) {
    // Positions with i % 7 == 0 or i % 16 == 15 get CR at even i and LF at odd i. For example, i =
    // 0 gets CR, 7 gets LF, 14 gets CR and 15 gets LF. Other positions with i % 5 == 0, such as 5,
    // get byte 0x8d. The sizes 4079, 4080 and 4081 straddle 255 blocks of 16 bytes, which is 4080
    // bytes.
    for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 4079u, 4080u, 4081u, 4096u, 10000u}) {
        std::string bytes(size, 'x');
        std::size_t expected = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (i % 7 == 0 || i % 16 == 15) {
                bytes[i] = (i % 2 == 0) ? '\r' : '\n';
                ++expected;
            } else if (i % 5 == 0) {
                bytes[i] = static_cast<char>(0x8d); // a CR with the high bit set is no CR
            }
        }
        EXPECT_EQ(countLineBreakBytes(bytes), expected) << size;
    }
    const std::vector<std::string> lines = {"#3001", "a~", "", "S"};
    // Four lines with a CRLF each give 8 break bytes, including the one after the empty line.
    EXPECT_EQ(countLineBreakBytes(joinLines(lines)), 2 * lines.size());
    // "a\nb" plus CRLF holds 3 break bytes, and "c\r" plus CRLF holds 3 more, so line breaks
    // inside a line are counted as they stand.
    EXPECT_EQ(countLineBreakBytes(joinLines({"a\nb", "c\r"})), 6u);
}

} // namespace
} // namespace quarven
