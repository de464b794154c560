/*
 * Reflows description text into lines joined by single carriage returns. After dropping leading
 * spaces, each pass takes the next paragraph up to and including its carriage return, cuts it
 * after the last space that fits, appends that piece, and trims spaces and line breaks on both
 * sides of the cut.
 */
#include "store/WrapDescription.h"

#include <cstddef>

namespace quarven {

namespace {

constexpr std::size_t kLineWidth = 70;
constexpr std::size_t kIndentedFirstWidth = 67;
constexpr const char* kIndent = "   ";

bool isLineBreakOrSpace(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

void trimTrailing(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isLineBreakOrSpace(text[end - 1])) {
        --end;
    }
    text.erase(end);
}

void trimLeading(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && isLineBreakOrSpace(text[start])) {
        ++start;
    }
    text.erase(0, start);
}

} // namespace

std::string WrapDescription(const std::string& input, bool indent) {
    std::string text = input;
    const std::size_t firstNonSpace = text.find_first_not_of(' ');
    text.erase(0, firstNonSpace == std::string::npos ? text.size() : firstNonSpace);

    std::string result = indent ? kIndent : "";
    while (!text.empty()) {
        // Positions below count from 1: a break at position p keeps the first p characters.
        const std::size_t carriageReturn = text.find('\r');
        const std::size_t cut = carriageReturn == std::string::npos ? text.size() : carriageReturn + 1;
        // 67 applies only while result still holds just the indent, so the indented first line
        // still ends within 70.
        const std::size_t width = result == kIndent ? kIndentedFirstWidth : kLineWidth;

        std::size_t lineBreak = 0;
        // Example: an 80-character paragraph with spaces at 0-based 64 and 72 breaks at 65,
        // because the space at 72 would give 73, past 70. Paragraphs under 70 characters stay
        // whole, even on the indented first line.
        if (cut >= kLineWidth) {
            for (std::size_t space = text.find(' '); space != std::string::npos;
                 space = text.find(' ', space + 1)) {
                if (space + 1 >= width) {
                    break;
                }
                lineBreak = space + 1;
            }
        }
        // No space before the width: the whole paragraph stays on one line.
        if (lineBreak == 0) {
            lineBreak = cut;
        }

        const std::string line = text.substr(0, lineBreak);
        if (result.empty() || result == kIndent) {
            result += line;
        } else {
            result += '\r';
            result += line;
        }

        text.erase(0, lineBreak);
        trimLeading(text);
        // Drops the space or carriage return that the appended line ended with.
        trimTrailing(result);
    }
    return result;
}

} // namespace quarven
