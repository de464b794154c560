#pragma once

#include <string>

namespace quarven {

// Reflows a typed description: paragraphs are cut at carriage returns and wrapped at spaces to a
// width of 70 (67 for an indented first line), lines are joined by a single carriage return, and
// with indent the first line starts with three spaces. Blank lines and leading spaces vanish;
// reflowing reflowed text gives the same text.
std::string WrapDescription(const std::string& text, bool indent);

} // namespace quarven
