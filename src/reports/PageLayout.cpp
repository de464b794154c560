/*
 * Does the sums of printing. LayOutTextBox takes the paper size, the unprintable offsets and the
 * margins and gives the text box and how many characters and lines fit in it. WrapLine breaks one
 * line at that width. PaginateText splits a buffer on LF, wraps each line and fills pages of at
 * most linesPerPage lines. Characters are counted as UTF-8 sequences, not bytes, and tabs are
 * expanded first.
 */
#include "reports/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace quarven {

namespace {

// Rounding in the sums must not lose a line or a column that fits exactly.
constexpr double kSlack = 1e-6;

// Gives how many whole units of each fit in room, at least 1. For example, room 599.99999999 with
// each 60 gives floor(9.99999999 + 1e-6), which is 10 rather than 9. A non-positive each gives 1,
// so there is no division by zero.
int fitting(double room, double each) {
    if (each <= 0) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::floor(room / each + kSlack)));
}

// UTF-8 continuation bytes have the form 10xxxxxx; they extend the character begun before them.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The line split into characters (UTF-8 sequences), tabs expanded to blanks.
std::vector<std::string_view> charactersOf(std::string_view line, std::string& expanded) {
    // There are two passes. The first expands tabs into expanded, counting columns by character.
    // The second splits expanded itself, because the returned views point into it. The caller must
    // therefore keep expanded alive while it uses them.
    expanded.clear();
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t end = i + 1;
        while (end < line.size() && isContinuation(static_cast<unsigned char>(line[end]))) {
            ++end;
        }
        if (line[i] == '\t') {
            // A tab advances to the next multiple of kPrintTabColumns: from column 3 the stop is 8
            // and 5 blanks are added, and from column 8 the stop is 16.
            const std::size_t stop = (column / kPrintTabColumns + 1) * kPrintTabColumns;
            expanded.append(stop - column, ' ');
            column = stop;
        } else {
            expanded.append(line.substr(i, end - i));
            ++column;
        }
        i = end;
    }
    std::vector<std::string_view> characters;
    const std::string_view text(expanded);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && isContinuation(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        characters.push_back(text.substr(i, end - i));
        i = end;
    }
    return characters;
}

std::string joined(const std::vector<std::string_view>& characters, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        text += characters[i];
    }
    return text;
}

} // namespace

double TwipsToDots(int twips, double dpi) {
    return twips * dpi / 1440.0;
}

TextBox LayOutTextBox(const PageGeometry& page, const MonoMetrics& font) {
    TextBox box;
    box.left = page.unprintableLeft + page.margin;
    box.top = page.unprintableTop + page.margin;
    box.width =
        std::max(0.0, page.paperWidth - page.unprintableLeft - page.unprintableRight - 2 * page.margin);
    box.height =
        std::max(0.0, page.paperHeight - page.unprintableTop - page.unprintableBottom - 2 * page.margin);
    box.columns = fitting(box.width, font.charWidth);
    box.linesPerPage = fitting(box.height, font.lineHeight);
    return box;
}

std::vector<std::string> WrapLine(std::string_view line, int columns) {
    const std::size_t width = static_cast<std::size_t>(std::max(1, columns));
    std::string expanded;
    const std::vector<std::string_view> characters = charactersOf(line, expanded);
    std::vector<std::string> wrapped;
    std::size_t start = 0;
    // The loop runs only while more than width characters remain; exactly width characters form
    // the last line below.
    while (characters.size() - start > width) {
        // The last blank within the width plus one: a blank just past the width ends the line too.
        std::size_t blank = start + width;
        while (blank > start && characters[blank] != " ") {
            --blank;
        }
        // When a blank is found, the line ends before it and the blank is dropped. For example,
        // with width 5, "ab cdefg" scans down from 'e' at index 5 to the blank at 2, giving "ab",
        // then "cdefg".
        if (blank > start) {
            wrapped.push_back(joined(characters, start, blank));
            start = blank + 1;
        } else {
            // With no blank after start, the word is cut hard at the width.
            wrapped.push_back(joined(characters, start, start + width));
            start += width;
        }
    }
    // The remainder is always pushed, even when empty, so an empty line still gives one printed
    // line.
    wrapped.push_back(joined(characters, start, characters.size()));
    return wrapped;
}

std::vector<std::vector<std::string>> PaginateText(std::string_view buffer, int columns, int linesPerPage) {
    const std::size_t perPage = static_cast<std::size_t>(std::max(1, linesPerPage));
    // Starting with one page means an empty buffer gives one empty page. A new page is opened only
    // when a piece needs room, so there is never a trailing empty page.
    std::vector<std::vector<std::string>> pages(1);
    std::size_t from = 0;
    while (true) {
        const std::size_t end = buffer.find('\n', from);
        // With no LF left, npos as the length takes the rest of the buffer; a buffer ending in LF
        // thus adds a final empty line.
        const std::string_view line = buffer.substr(from, end == std::string_view::npos ? end : end - from);
        for (std::string& piece : WrapLine(line, columns)) {
            if (pages.back().size() == perPage) {
                pages.emplace_back();
            }
            pages.back().push_back(std::move(piece));
        }
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 1;
    }
    return pages;
}

} // namespace quarven
