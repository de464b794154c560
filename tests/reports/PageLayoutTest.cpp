/*
 * Tests the page arithmetic of printing. TwipsToDots converts the twip margin into device dots,
 * and LayOutTextBox subtracts the unprintable offsets and margins from the paper and counts whole
 * character cells. WrapLine breaks one line to a column width. PaginateText wraps every line of a
 * buffer and deals the pieces onto pages of a fixed line count, taking the layout's columns and
 * lines per page as its input.
 */
#include "reports/PageLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarven {
namespace {

using Lines = std::vector<std::string>;

TEST(PageLayoutTest, OneInchIs1440TwipsAtAnyResolution) {
    // kPrintMarginTwips maps to the resolution itself here; 720 twips at 1200 dots is 720 / 1440 *
    // 1200 = 600.
    EXPECT_DOUBLE_EQ(TwipsToDots(kPrintMarginTwips, 72), 72);
    EXPECT_DOUBLE_EQ(TwipsToDots(kPrintMarginTwips, 600), 600);
    EXPECT_DOUBLE_EQ(TwipsToDots(720, 1200), 600);
}

TEST(PageLayoutTest, TheTextBoxIsThePaperLessTheUnprintableOffsetsAndTheMargins) {
    // US Letter at 72 dots to the inch, a printer that cannot print the outer quarter inch on the
    // left and top and the outer half inch on the right and bottom; Courier 10 pt is 6 by 12.
    PageGeometry page{612, 792, 18, 18, 36, 36, 72};
    // Left is the 18-dot offset plus the 72-dot margin, 90; the width drops the left and right
    // offsets and both margins, 612 - 18 - 36 - 144 = 414.
    const TextBox box = LayOutTextBox(page, MonoMetrics{6, 12});
    EXPECT_DOUBLE_EQ(box.left, 90);
    EXPECT_DOUBLE_EQ(box.top, 90);
    EXPECT_DOUBLE_EQ(box.width, 612 - 18 - 36 - 144);
    EXPECT_DOUBLE_EQ(box.height, 792 - 18 - 36 - 144);
    EXPECT_EQ(box.columns, 69);      // 414 / 6
    EXPECT_EQ(box.linesPerPage, 49); // 594 / 12 = 49.5
}

TEST(PageLayoutTest, ALineOrColumnThatFitsExactlyIsKept) {
    // With no offsets the box is the paper less two margins, and a remainder of zero keeps the
    // last column and line, so the counts are a plain floor division.
    const TextBox box = LayOutTextBox(PageGeometry{612, 792, 0, 0, 0, 0, 72}, MonoMetrics{6, 12});
    EXPECT_EQ(box.columns, 78);      // 468 / 6
    EXPECT_EQ(box.linesPerPage, 54); // 648 / 12
}

TEST(PageLayoutTest, PaperSmallerThanTheMarginsStillHoldsOneCharacter) {
    // 100 dots less 144 of margins would be negative; the width is clamped at 0 and the counts at
    // one, so later wrapping and paging always advance.
    const TextBox box = LayOutTextBox(PageGeometry{100, 100, 0, 0, 0, 0, 72}, MonoMetrics{6, 12});
    EXPECT_DOUBLE_EQ(box.width, 0);
    EXPECT_EQ(box.columns, 1);
    EXPECT_EQ(box.linesPerPage, 1);
}

struct WrapCase {
    const char* name;
    std::string line;
    int columns;
    Lines wrapped;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapLineTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLineTest, WrapsAsThePageShowsIt) {
    EXPECT_EQ(WrapLine(GetParam().line, GetParam().columns), GetParam().wrapped);
}

// At width 14, "Roads run off in" is 16 columns, so the break falls at the blank after "off" and
// that blank is dropped. A blank at column 4, just past width 4, is also a break point. A tab
// moves to the next multiple of 8, giving "a", 7 blanks, then "b". In "abcdefg" plus a tab, the
// tab fills all 8 columns and "x" goes to the next line without the tab's blanks. A width of 0
// still takes one character per line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapLineTest,
    ::testing::Values(WrapCase{"Empty", "", 10, {""}}, WrapCase{"Fits", "abcdefghij", 10, {"abcdefghij"}},
                      WrapCase{"AtTheLastBlank",
                               "Roads run off in every direction",
                               14,
                               {"Roads run off", "in every", "direction"}},
                      WrapCase{"BlankJustPastTheWidth", "abcd efgh", 4, {"abcd", "efgh"}},
                      WrapCase{"LongWordIsCut", std::string(80, '*'), 78, {std::string(78, '*'), "**"}},
                      WrapCase{"TabToTheNextStop", "a\tb", 20, {"a       b"}},
                      WrapCase{"TabCountsColumns", "abcdefg\tx", 8, {"abcdefg", "x"}},
                      WrapCase{"MultiByteCharactersCountOnce",
                               "caf\xc3\xa9 caf\xc3\xa9",
                               4,
                               {"caf\xc3\xa9", "caf\xc3\xa9"}},
                      WrapCase{"NoWidthStillProgresses", "abc", 0, {"a", "b", "c"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(PageLayoutTest, PagesAreFilledFromTheTopAndANewOneStartsWhileTextRemains) {
    std::string buffer;
    for (int i = 1; i <= 7; ++i) {
        buffer += (i > 1 ? "\n" : "") + std::to_string(i);
    }
    // Seven one-character lines at width 10 and three lines per page fill 3, 3 and 1.
    const auto pages = PaginateText(buffer, 10, 3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (Lines{"1", "2", "3"}));
    EXPECT_EQ(pages[1], (Lines{"4", "5", "6"}));
    EXPECT_EQ(pages[2], (Lines{"7"}));
}

TEST(PageLayoutTest, WrappedPiecesCountAsLinesAndMayCrossAPage) {
    // The middle line wraps into three pieces at width 4, giving five lines; at two per page its
    // pieces split across pages 1 and 2.
    const auto pages = PaginateText("one\nabcd efgh ijkl\nlast", 4, 2);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (Lines{"one", "abcd"}));
    EXPECT_EQ(pages[1], (Lines{"efgh", "ijkl"}));
    EXPECT_EQ(pages[2], (Lines{"last"}));
}

TEST(PageLayoutTest, EmptyLinesKeepTheirPlaceAndAnEmptyBufferIsOneEmptyPage) {
    EXPECT_EQ(PaginateText("a\n\n\nb", 10, 10), (std::vector<Lines>{{"a", "", "", "b"}}));
    EXPECT_EQ(PaginateText("", 10, 10), (std::vector<Lines>{{""}}));
    // Two lines on a two-line page fill it exactly, and no empty page follows.
    EXPECT_EQ(PaginateText("a\nb", 10, 2).size(), 1u);
}

} // namespace
} // namespace quarven
