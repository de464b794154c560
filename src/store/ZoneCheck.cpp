/*
 * Checks that a zone's four area files agree on one zone number, and turns command-line arguments
 * into their paths. CheckOneZone reads each file whole, parses every first line with headerNumber
 * and counts disagreements; a failed read or parse leaves the default Unreadable status.
 * ResolveZoneArguments makes each argument absolute, then either derives the other three files
 * from one or sorts four by extension, changing paths only on success.
 */
#include "store/ZoneCheck.h"

#include "store/TextFile.h"
#include "store/WorkingCopy.h"

#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

namespace quarven {

namespace {

std::string trimRight(const std::string& text) {
    const std::size_t end = text.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The number after "#" on a header line; nullopt when the rest is not all digits or does not fit.
std::optional<long long> headerNumber(const std::string& line, std::size_t dropAtEnd) {
    // Trailing spaces and tabs are ignored, and a line that does not start with "#" or has nothing
    // after it gives nullopt.
    const std::string header = trimRight(line);
    if (header.size() < 2 || header[0] != '#') {
        return std::nullopt;
    }
    const std::string digits = header.substr(1);
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    // Records 0 to 99 belong to zone 0, whose headers have fewer than three digits.
    if (digits.size() <= dropAtEnd) {
        return 0;
    }
    // The last dropAtEnd digits are the record part: "#3012" with 2 gives 30, while the zone file
    // passes 0, so "#30" gives 30.
    const std::string zonePart = digits.substr(0, digits.size() - dropAtEnd);
    long long value = 0;
    const auto [end, ec] = std::from_chars(zonePart.data(), zonePart.data() + zonePart.size(), value);
    // from_chars reports overflow as an error, so a number too long for long long yields nullopt.
    if (ec != std::errc() || end != zonePart.data() + zonePart.size()) {
        return std::nullopt;
    }
    return value;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::optional<AreaKind> kindOfExtension(const std::string& extension) {
    const std::string lower = lowerCase(extension);
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
        if (lower == AreaExtension(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// The extension of kind spelled in the letter case of the given one, letter by letter.
std::string inCaseOf(const std::string& given, AreaKind kind) {
    std::string extension = AreaExtension(kind);
    // Only positions present in both strings are looked at, and a lower-case letter leaves
    // AreaExtension's letter as it is: given ".WLD", the other extensions come out in upper case.
    for (std::size_t i = 0; i < extension.size() && i < given.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(given[i]))) {
            extension[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[i])));
        }
    }
    return extension;
}

} // namespace

ZoneCheckResult CheckOneZone(const AreaPaths& paths) {
    ZoneCheckResult result;
    std::array<Lines, 4> files;
    for (std::size_t i = 0; i < 4; ++i) {
        auto lines = readTextLines(paths[i]);
        // A missing, unreadable or empty file returns the default result, whose status is
        // Unreadable.
        if (!lines || lines->empty()) {
            return result;
        }
        files[i] = std::move(*lines);
    }

    const auto zone = headerNumber(files[index(AreaKind::World)][0], 2);
    const auto mobZone = headerNumber(files[index(AreaKind::Mob)][0], 2);
    const auto objectZone = headerNumber(files[index(AreaKind::Object)][0], 2);
    // The zone file's header carries the zone number alone, so no digits are dropped from it.
    const auto zoneFileZone = headerNumber(files[index(AreaKind::Zone)][0], 0);
    if (!zone || !mobZone || !objectZone || !zoneFileZone) {
        return result;
    }

    int faults = 0;
    if (*mobZone != *zone) {
        ++faults;
    }
    if (*objectZone != *zone) {
        ++faults;
    }
    if (*zoneFileZone != *zone) {
        ++faults;
    }
    const Lines& zoneLines = files[index(AreaKind::Zone)];
    std::string name;
    // The second line of the zone file must end in "~"; the name is that line without it, and it
    // stays empty on a fault.
    if (zoneLines.size() < 2 || zoneLines[1].empty() || zoneLines[1].back() != '~') {
        ++faults;
    } else {
        name = zoneLines[1].substr(0, zoneLines[1].size() - 1);
    }

    result.zoneNumber = *zone;
    result.zoneName = name;
    result.status = faults == 0 ? ZoneCheckResult::Status::Passed : ZoneCheckResult::Status::Mismatch;
    return result;
}

bool ResolveZoneArguments(const std::vector<std::string>& givenArgs, AreaPaths& paths, std::string& error) {
    namespace fs = std::filesystem;
    // The paths outlive the command (Temp.dat, the recent list), so they must not depend on it.
    std::vector<std::string> args;
    for (const std::string& given : givenArgs) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(given, ec);
        // When absolute() fails, or the argument is empty, the text is kept as given.
        args.push_back(ec || given.empty() ? given : absolute.lexically_normal().string());
    }
    if (args.size() == 1) {
        const std::string& given = args[0];
        const std::string extension = fs::path(given).extension().string();
        const auto kind = kindOfExtension(extension);
        if (!kind) {
            error = given + " is not a .wld, .mob, .obj or .zon file.";
            return false;
        }
        // base keeps the directory and the file name without the extension, and the given path
        // itself fills its own kind's slot.
        const std::string base = given.substr(0, given.size() - extension.size());
        for (AreaKind k : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
            paths[index(k)] = k == *kind ? given : base + inCaseOf(extension, k);
        }
        return true;
    }
    if (args.size() == 4) {
        AreaPaths sorted;
        for (const auto& arg : args) {
            const auto kind = kindOfExtension(fs::path(arg).extension().string());
            if (!kind) {
                error = arg + " is not a .wld, .mob, .obj or .zon file.";
                return false;
            }
            // Four distinct kinds among four arguments fill every slot; a repeated kind is refused
            // before paths is touched.
            if (!sorted[index(*kind)].empty()) {
                error = "Two " + std::string(AreaExtension(*kind)) + " files were given.";
                return false;
            }
            sorted[index(*kind)] = arg;
        }
        paths = sorted;
        return true;
    }
    error = "Give one area file of the zone, or all four (.wld, .mob, .obj, .zon).";
    return false;
}

} // namespace quarven
