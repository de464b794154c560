/*
 * Cuts reset command lines and moves record numbers between zones. The letter table in
 * ArgumentCount drives both IsCommandLetter and CutCommand, which sizes the argument list from it
 * before cutting. MoveToZone checks a number's text and rebuilds it in the new zone, keeping its
 * blanks.
 */
#include "zone/ZoneCommand.h"

#include <climits>
#include <string>

namespace quarven {

// Any letter with a nonzero argument count is a command, so a letter added to ArgumentCount
// becomes known here too.
bool IsCommandLetter(char letter) {
    return ArgumentCount(letter) > 0;
}

std::size_t ArgumentCount(char letter) {
    switch (letter) {
    case 'M':
    case 'O':
    case 'E':
    case 'P':
    case 'D':
        return 3;
    case 'G':
    case 'R':
        return 2;
    default:
        return 0;
    }
}

const char* CommandFlag(char letter) {
    return letter == 'G' || letter == 'E' || letter == 'P' ? "1" : "0";
}

ZoneCommand CutCommand(const std::string& line) {
    ZoneCommand command;
    if (line.empty()) {
        return command;
    }
    command.letter = line[0];
    const std::size_t count = ArgumentCount(command.letter);
    // args always holds the letter's count of entries, even for a short line.
    command.args.assign(count, std::string());
    // The letter and the flag field stand before the second space.
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second == std::string::npos) {
        return command;
    }
    // For "M 0 3001 1 3005 x", cutting starts at "3001", and the last argument stops at the space
    // before "x".
    std::size_t at = second + 1;
    for (std::size_t n = 0; n < count && at <= line.size(); ++n) {
        const bool last = n + 1 == count;
        const std::size_t end = line.find_first_of(last ? " \t" : " ", at);
        if (end == std::string::npos) {
            command.args[n] = line.substr(at);
            break;
        }
        command.args[n] = line.substr(at, end - at);
        at = end + 1;
    }
    return command;
}

std::optional<std::string> MoveToZone(const std::string& number, long long oldZone, long long newZone) {
    const std::size_t first = number.find_first_not_of(' ');
    // Negative zones are refused, as is a newZone where newZone*100+99 would overflow; blank text
    // is refused too.
    if (first == std::string::npos || oldZone < 0 || newZone < 0 || newZone > (LLONG_MAX - 99) / 100) {
        return std::nullopt;
    }
    std::size_t end = first;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9') {
        ++end;
    }
    // Digits beyond this many cannot be a record number of any zone this program handles.
    constexpr std::size_t kMaxDigits = 18;
    // Any text after the digits other than blanks, as in "3005x", is refused.
    if (end == first || end - first > kMaxDigits || number.find_first_not_of(' ', end) != std::string::npos) {
        return std::nullopt;
    }
    const long long value = std::stoll(number.substr(first, end - first));
    // "3005" gives 3005/100 = 30; moved from zone 30 to 31 it becomes 3100+5, "3105". "30010"
    // gives 300 and is left alone.
    if (value / 100 != oldZone) {
        return std::nullopt;
    }
    return number.substr(0, first) + std::to_string(newZone * 100 + value % 100) + number.substr(end);
}

} // namespace quarven
