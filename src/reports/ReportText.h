#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// The readable documents are plain text, one line after another, each ended by CR LF. Their texts
// are bytes as the area files hold them; nothing is converted.

// The clean-up of flag names and of exit and extra-description texts: a character of code 32 or
// more (bytes above 127 included) or a TAB passes, a CR becomes CR LF, a LF and every other
// control character are dropped.
std::string CleanText(std::string_view text);

// text with blanks appended until it is at least width characters long; a longer text is kept.
std::string PadTo(std::string text, std::size_t width);

// A multi-line text as a window's text box holds it: the lines joined by CR LF (no line break
// after the last). No lines give an empty text.
std::string WindowText(const std::vector<std::string>& lines);

// A document being written: each line is its text followed by CR LF. A text that holds CR LF
// itself (a multi-line text) thus stands on as many lines; an empty text is an empty line.
class ReportText {
public:
    void line(std::string_view text);
    // A line of count copies of c ("*" 80 times, "-" 80, 50 or 43 times).
    void rule(char c, std::size_t count);
    const std::string& bytes() const { return m_bytes; }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

} // namespace quarven
