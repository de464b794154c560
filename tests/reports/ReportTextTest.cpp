/*
 * Checks the text helpers that reports are built from. CleanText runs table-driven over named byte
 * cases. PadTo pads with blanks, WindowText joins lines for a text box, and ReportText builds
 * report bytes line by line. The other three are checked with plain assertions.
 */
#include "reports/ReportText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quarven {
namespace {

// name labels the case in failure output and becomes the generated test name; text is the input
// and clean is the expected result.
struct CleanCase {
    const char* name;
    std::string text;
    std::string clean;
};

// Lets gtest print a failing parameter by its name instead of dumping the strings' bytes.
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << c.name;
}

class CleanTextTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanTextTest, KeepsPrintableTextAndTabsTurnsCrIntoCrLfAndDropsOtherControls) {
    EXPECT_EQ(CleanText(GetParam().text), GetParam().clean);
}

// The Controls input is built with an explicit length of 8 (a, four control bytes, b, NUL, c) so
// the embedded NUL survives; a plain literal would stop at it. Bytes from 0x80 up and DEL pass
// unchanged, a lone LF is dropped and a lone CR becomes CR LF.
INSTANTIATE_TEST_SUITE_P(Cases, CleanTextTest,
                         ::testing::Values(CleanCase{"Plain", "Door, Pick Proof", "Door, Pick Proof"},
                                           CleanCase{"Empty", "", ""}, CleanCase{"Tab", "a\tb", "a\tb"},
                                           CleanCase{"CrLf", "line one\r\nline two", "line one\r\nline two"},
                                           CleanCase{"LoneCr", "a\rb", "a\r\nb"},
                                           CleanCase{"LoneLf", "a\nb", "ab"},
                                           CleanCase{"Controls",
                                                     std::string("a\x01\x07\x1b\x1f"
                                                                 "b\0c",
                                                                 8),
                                                     "abc"},
                                           CleanCase{"HighBytes", "caf\xe9 \xc3\xa9", "caf\xe9 \xc3\xa9"},
                                           CleanCase{"Delete", "a\x7f", "a\x7f"}),
                         [](const ::testing::TestParamInfo<CleanCase>& info) {
                             // Test names may hold only letters, digits and underscores; every
                             // case name here is letters only.
                             return std::string(info.param.name);
                         });

TEST(PadToTest, AppendsBlanksUpToTheWidthAndKeepsLongerTexts) {
    // "Alignment :-350" is 15 characters, so padding to 20 adds 5 blanks. A text at or past the
    // width comes back whole and is never cut.
    EXPECT_EQ(PadTo("Alignment :-350", 20), "Alignment :-350     ");
    EXPECT_EQ(PadTo("", 3), "   ");
    EXPECT_EQ(PadTo("exactly", 7), "exactly");
    EXPECT_EQ(PadTo("longer than that", 5), "longer than that");
}

TEST(WindowTextTest, JoinsLinesWithCrLfAsATextBoxHoldsThem) {
    EXPECT_EQ(WindowText({}), "");
    EXPECT_EQ(WindowText({"one"}), "one");
    // The empty middle line gives two CR LF pairs in a row, and no CR LF follows the last line.
    EXPECT_EQ(WindowText({"one", "", "three"}), "one\r\n\r\nthree");
}

TEST(ReportTextTest, EndsEveryLineWithCrLfAndAnEmptyTextIsAnEmptyLine) {
    ReportText out;
    out.line("a");
    out.line("");
    // A text that already holds CR LF is written as given, with one CR LF added after it.
    out.line("b\r\nc");
    // A rule is its own line: the character repeated the given number of times, then CR LF.
    out.rule('-', 3);
    EXPECT_EQ(out.bytes(), "a\r\n\r\nb\r\nc\r\n---\r\n");
}

} // namespace
} // namespace quarven
