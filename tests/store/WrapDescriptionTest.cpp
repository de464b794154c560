/*
 * Checks WrapDescription, which reflows typed text into lines joined by a lone '\r', against a
 * table of expected outputs and two properties of longer text. The table spells out the expected
 * rules. With indent set, the output opens with three spaces unless the input starts with an empty
 * line. Leading and trailing spaces and blank lines are dropped, CRLF or CR ends a paragraph while
 * a lone '\n' stays as text, and a line breaks at its last space within 68 columns.
 */
#include "store/WrapDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace quarven {
namespace {

// Words of five letters and a space ("abcd ") repeated: the space of word k stands at position 5k.
std::string fiveLetterWords(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "abcd ";
    }
    return text;
}

// Holds one table row: name titles the generated test and its failure message, and expected is the
// whole returned string.
struct WrapCase {
    const char* name;
    std::string input;
    bool indent;
    std::string expected;
};

// Lets gtest print a failing row by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const WrapCase& c) {
    return os << c.name;
}

class WrapDescriptionCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapDescriptionCases, ReflowsAsTheBuilderExpects) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(WrapDescription(c.input, c.indent), c.expected);
}

// 65 characters of words, a space at position 66, then a nine-letter word: 75 characters.
const std::string kSixtyFive = fiveLetterWords(13).substr(0, 64) + "x";
const std::string kSeventyFive = kSixtyFive + " ninewords";
// Spaces at positions 5, 10, ..., 65 and 68 (no space at 66 or 67) followed by a long tail.
const std::string kSpaceAt68 = fiveLetterWords(13) + "xy zzzzzzzzzz";

// The last argument names each instance after its row, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapDescriptionCases,
    ::testing::Values(
        WrapCase{"EmptyWithoutIndent", "", false, ""}, WrapCase{"EmptyWithIndent", "", true, "   "},
        WrapCase{"SpacesOnlyWithoutIndent", "     ", false, ""},
        WrapCase{"SpacesOnlyWithIndent", "     ", true, "   "},
        WrapCase{"ShortLineKeepsItsLastCharacter", "A quiet room.", true, "   A quiet room."},
        WrapCase{"ShortLineWithoutIndent", "A quiet room.", false, "A quiet room."},
        WrapCase{"LeadingSpacesAreRemoved", "    A quiet room.", false, "A quiet room."},
        WrapCase{"BreaksAtLastSpaceBeforeWidth", kSeventyFive, false, kSixtyFive + "\rninewords"},
        WrapCase{"SpaceAtSixtyEightBreaksWithoutIndent", kSpaceAt68, false,
                 fiveLetterWords(13) + "xy" + "\rzzzzzzzzzz"},
        WrapCase{"IndentedFirstLineUsesNarrowerWidth", kSpaceAt68, true,
                 "   " + fiveLetterWords(13).substr(0, 64) + "\rxy zzzzzzzzzz"},
        WrapCase{"LeadingEmptyLineDropsTheIndent", "\r\nA quiet room.", true, "A quiet room."},
        WrapCase{"BlankLineBetweenParagraphsVanishes", "First.\r\n\r\nSecond.", false, "First.\rSecond."},
        WrapCase{"LeadingSpacesOfLaterLinesVanish", "First.\r\n   Second.", true, "   First.\rSecond."},
        WrapCase{"TrailingBreaksAndSpacesVanish", "First.  \r\n\r\n  ", false, "First."},
        WrapCase{"LongWordKeepsItsParagraphOnOneLine", std::string(80, 'w') + " end\rNext.", false,
                 std::string(80, 'w') + " end\rNext."},
        WrapCase{"LoneLineFeedStaysInsideTheLine", "One\nTwo", false, "One\nTwo"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Feeding the output back in must not change it, so each '\r' break, the three-space indent and
// the line lengths must read back as themselves; both indent modes are tried.
TEST(WrapDescription, ReflowingReflowedTextGivesTheSameText) {
    const std::string typed = "  " + fiveLetterWords(40) + "\r\n\r\n" + fiveLetterWords(17) + "end.";
    for (bool indent : {false, true}) {
        const std::string once = WrapDescription(typed, indent);
        EXPECT_EQ(WrapDescription(once, indent), once) << "indent " << indent;
    }
}

// The 300-character first paragraph alone needs at least five lines at 68 columns, so requiring
// six lines overall fails if the text comes back unwrapped as two lines.
TEST(WrapDescription, NoLineIsLongerThanSixtyEightCharacters) {
    const std::string typed = fiveLetterWords(60) + "\r" + fiveLetterWords(33);
    for (bool indent : {false, true}) {
        const std::string wrapped = WrapDescription(typed, indent);
        std::size_t start = 0;
        int lines = 0;
        // Using <= counts the piece after the last '\r', even when empty; start passes size only
        // once end reaches size.
        while (start <= wrapped.size()) {
            std::size_t end = wrapped.find('\r', start);
            if (end == std::string::npos) {
                end = wrapped.size();
            }
            EXPECT_LE(end - start, 68u) << "line " << lines;
            ++lines;
            start = end + 1;
        }
        EXPECT_GE(lines, 6);
    }
}

} // namespace
} // namespace quarven
