#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarven {

// A decimal number typed into a mob field or read from the mob file, held as a scaled whole
// number so that sums and differences are exact ("2.5" is 25 with one place).
struct Decimal {
    long long scaled = 0; // the value times 10^places
    int places = 0;
};

// An optional "+" or "-", digits, optionally "." and more digits; at least one digit and at most
// fifteen, nothing else (no blanks). nullopt for any other text.
std::optional<Decimal> ParseDecimal(std::string_view text);

// The number as text, without trailing zeros after the point and without "-0".
std::string FormatDecimal(const Decimal& number);

// The whole-number part rounded down: 2.7 gives 2, -1.5 gives -2.
long long FloorOf(const Decimal& number);

// 20 minus the number, as text ("15" gives "5", "2.5" gives "17.5"); nullopt when text is not a
// number (ParseDecimal).
std::optional<std::string> TwentyMinus(const std::string& text);

} // namespace quarven
