#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// How a print buffer is laid out on paper: one monospaced font, the same margin on every side,
// lines wrapped at the text box's width and pages filled from the top. Sizes are in the printer's
// device units (dots); the window side measures the paper and the font, this side does the sums.

// The margin kept on every side, in twips (1440 to the inch).
inline constexpr int kPrintMarginTwips = 1440;
// The font the buffer is printed in, and its size in points.
inline constexpr const char* kPrintFontFamily = "Courier New";
inline constexpr int kPrintFontPoints = 10;
// Tabs stop every this many columns.
inline constexpr int kPrintTabColumns = 8;

// twips at dpi dots to the inch.
double TwipsToDots(int twips, double dpi);

// The paper and what the printer cannot print on, in dots.
struct PageGeometry {
    double paperWidth = 0;
    double paperHeight = 0;
    double unprintableLeft = 0;
    double unprintableTop = 0;
    double unprintableRight = 0;
    double unprintableBottom = 0;
    double margin = 0; // kept on each side, inside the unprintable offsets
};

// The font's advance per character and distance from one line to the next, in dots.
struct MonoMetrics {
    double charWidth = 0;
    double lineHeight = 0;
};

// Where the text goes on every page: a box from (left, top) measured from the paper's corner, and
// how many characters and lines fit in it (at least one of each, however small the paper).
struct TextBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int columns = 1;
    int linesPerPage = 1;
};

// The text box: the paper less the printer's unprintable offsets and the margins.
TextBox LayOutTextBox(const PageGeometry& page, const MonoMetrics& font);

// One line of the buffer (UTF-8, no line break) as it stands on paper: tabs expanded to the next
// tab stop, then wrapped at columns characters, after the last blank that still fits (the blank
// ends the line) or, in a word longer than the line, at the width. An empty line stays one line.
std::vector<std::string> WrapLine(std::string_view line, int columns);

// The buffer (lines joined by LF) as pages of wrapped lines, each page holding at most
// linesPerPage lines. An empty buffer gives one empty page.
std::vector<std::vector<std::string>> PaginateText(std::string_view buffer, int columns, int linesPerPage);

} // namespace quarven
