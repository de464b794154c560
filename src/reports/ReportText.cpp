/*
 * Text helpers for the readable documents. ReportText collects lines ended by CR LF, and
 * CleanText, PadTo and WindowText shape the field texts placed in them.
 */
#include "reports/ReportText.h"

namespace quarven {

std::string CleanText(std::string_view text) {
    std::string clean;
    // Some spare room is reserved because each CR grows into two bytes; for example, "A\rB\n"
    // becomes "A\r\nB".
    clean.reserve(text.size() + 8);
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 || c == '\t') {
            clean += c;
        } else if (c == '\r') {
            clean += "\r\n";
        }
    }
    return clean;
}

std::string PadTo(std::string text, std::size_t width) {
    // For example, PadTo("Weight: 5", 20) appends 11 blanks.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

std::string WindowText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += lines[i];
    }
    return text;
}

void ReportText::line(std::string_view text) {
    m_bytes.append(text);
    m_bytes += "\r\n";
}

void ReportText::rule(char c, std::size_t count) {
    m_bytes.append(count, c);
    m_bytes += "\r\n";
}

} // namespace quarven
