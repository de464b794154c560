/*
 * Reads, prints and rounds down decimals held as a whole number scaled by a power of ten, so that
 * arithmetic on mob fields stays exact. TwentyMinus chains ParseDecimal, a scaled subtraction and
 * FormatDecimal.
 */
#include "mob/MobNumbers.h"

namespace quarven {

namespace {

// More digits would not fit the scaled value.
constexpr std::size_t kMaxDigits = 15;

// Multiplies 1 by ten once per place, so 0 places gives 1.
long long powerOfTen(int places) {
    long long p = 1;
    for (int i = 0; i < places; ++i) {
        p *= 10;
    }
    return p;
}

} // namespace

std::optional<Decimal> ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    Decimal d;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Only the first point is taken. A second one falls through to the digit test and fails
        // the parse, so "1.2.3" is refused.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // Digits on both sides of the point count toward the limit.
        if (c < '0' || c > '9' || ++digits > kMaxDigits) {
            return std::nullopt;
        }
        d.scaled = d.scaled * 10 + (c - '0');
        if (point) {
            ++d.places;
        }
    }
    // A sign or a point alone, such as "+" or ".", has no digit and is refused.
    if (digits == 0) {
        return std::nullopt;
    }
    if (negative) {
        d.scaled = -d.scaled;
    }
    return d;
}

std::string FormatDecimal(const Decimal& number) {
    const long long scale = powerOfTen(number.places);
    const bool negative = number.scaled < 0;
    const long long magnitude = negative ? -number.scaled : number.scaled;
    std::string fraction;
    if (number.places > 0) {
        fraction = std::to_string(magnitude % scale);
        // Pads the fraction to its place count: 0.05 (scaled 5, two places) gives "05", not "5".
        fraction.insert(0, static_cast<std::size_t>(number.places) - fraction.size(), '0');
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
    }
    std::string out = negative && magnitude != 0 ? "-" : "";
    out += std::to_string(magnitude / scale);
    if (!fraction.empty()) {
        out += "." + fraction;
    }
    return out;
}

long long FloorOf(const Decimal& number) {
    const long long scale = powerOfTen(number.places);
    long long whole = number.scaled / scale;
    // Integer division truncates toward zero, so a negative value with a remainder is stepped down
    // once: -15 with one place gives -1, then -2.
    if (number.scaled % scale != 0 && number.scaled < 0) {
        --whole;
    }
    return whole;
}

std::optional<std::string> TwentyMinus(const std::string& text) {
    const std::optional<Decimal> d = ParseDecimal(text);
    if (!d) {
        return std::nullopt;
    }
    // 20 is scaled to the same places before the subtraction: "17.5" gives 200 - 175 = 25 with one
    // place, printed as "2.5".
    return FormatDecimal({20 * powerOfTen(d->places) - d->scaled, d->places});
}

} // namespace quarven
