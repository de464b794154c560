#include "store/WorkingCopy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quarven {

namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool isHeaderLine(const std::string& line) {
    return !line.empty() && line[0] == '#';
}

// "$~" ends every area file; some servers end theirs with a bare "$".
bool isEndMarker(const std::string& line) {
    return line == "$~" || line == "$";
}

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A header directly followed by the end marker is the end-of-file header, whatever its number.
bool isAnyEndHeader(const Lines& lines, std::size_t i) {
    return isHeaderLine(lines[i]) && i + 1 < lines.size() && isEndMarker(lines[i + 1]);
}

// The skip rule's answer kept within the record: at least one line on, never past the end of the
// lines, and never past the end-of-file header, so a damaged record cannot swallow the file's end.
std::size_t boundedSkip(const Lines& lines, std::size_t header, const SkipRule& skip) {
    std::size_t next = skip ? skip(lines, header) : header + 1;
    next = std::clamp(next, header + 1, lines.size());
    for (std::size_t j = header + 1; j < next; ++j) {
        if (lines[j] == "$~" || isAnyEndHeader(lines, j)) {
            return j;
        }
    }
    return next;
}

std::string readFailureReason(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return "it is a folder";
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    std::fclose(file);
    return "read error";
}

WriteResult failure(std::string message) {
    return {false, std::move(message)};
}

} // namespace

namespace {

// The extensions of each kind, in the order of AreaKind.
struct KindExtensions {
    const char* area;
    const char* working;
};
constexpr std::array<KindExtensions, 4> kExtensions{
    {{".wld", ".wtp"}, {".mob", ".mtp"}, {".obj", ".otp"}, {".zon", ".ztp"}}};

} // namespace

const char* AreaExtension(AreaKind kind) {
    return kExtensions[index(kind)].area;
}

const char* WorkingExtension(AreaKind kind) {
    return kExtensions[index(kind)].working;
}

std::optional<std::string> WorkingCopyPath(const std::string& areaPath, AreaKind kind) {
    // Only the file name is searched: a folder named "x.wld" must not move the working copy
    // out of the area file's folder.
    const std::size_t slash = areaPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string lower = AreaExtension(kind);
    std::size_t pos = areaPath.find(lower, nameStart);
    if (pos == std::string::npos) {
        pos = areaPath.find(upper(lower), nameStart);
    }
    if (pos == std::string::npos) {
        return std::nullopt;
    }
    return areaPath.substr(0, pos) + WorkingExtension(kind);
}

std::string ScratchPath(const std::string& workingPath) {
    if (workingPath.empty()) {
        return "2";
    }
    std::string scratch = workingPath;
    scratch.back() = '2';
    return scratch;
}

Lines Skeleton(AreaKind kind, long long zoneNumber, const std::string& zoneName) {
    const std::string z = std::to_string(zoneNumber);
    switch (kind) {
    case AreaKind::World:
        return {"#" + z + "00", "New Room~", "Guess what?", "This is a new room!", "~", z + " 0 0", "S",
                "#9999",        "$~"};
    case AreaKind::Mob:
        return {"#" + z + "00",
                "mob new~",
                "a new mob~",
                "A new mob is looking at you.",
                "~",
                "This is a new mob.",
                "It is waiting to be changed.",
                "~",
                "0 0 0 S",
                "10 20 0 1d1+19 1d1+1",
                "1000 1000",
                "6 6 0",
                "#9999",
                "$~"};
    case AreaKind::Object:
        return {"#" + z + "00",
                "object new~",
                "a new object~",
                "A new object is sitting here.~",
                "~",
                "13 0 1",
                "0 0 0 0",
                "1 2 1",
                "100",
                "#9999",
                "$~"};
    case AreaKind::Zone:
        return {"#" + z, zoneName + "~", z + "99 10 0", "*", "*", "S", "#999", "$~"};
    }
    return {};
}

bool IsEndOfFileHeader(const Lines& lines, std::size_t i) {
    return i < lines.size() && startsWith(lines[i], "#999") && i + 1 < lines.size() && lines[i + 1] == "$~";
}

Lines WorkingCopyLinesFrom(const Lines& areaLines, AreaKind kind) {
    Lines out = areaLines;
    if (kind == AreaKind::Zone) {
        return out;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (IsEndOfFileHeader(areaLines, i)) {
            out[i] = "#9999";
        }
    }
    return out;
}

std::vector<ListEntry> GenerateList(const Lines& lines, const RecordRules& rules) {
    std::vector<ListEntry> entries;
    std::size_t i = 0;
    const std::size_t n = lines.size();
    while (i < n) {
        const std::string& line = lines[i];
        if (isEndMarker(line)) {
            break;
        }
        if (!isHeaderLine(line)) {
            ++i; // trigger lines and other lines between records
            continue;
        }
        if (i + 1 >= n || isEndMarker(lines[i + 1])) {
            break; // the end-of-file header
        }
        ListEntry entry;
        entry.number = line.substr(1);
        std::string name;
        if (i + rules.nameOffset < n) {
            name = lines[i + rules.nameOffset];
        }
        if (!name.empty() && name.back() == '~') {
            name.pop_back();
        }
        entry.text = entry.number + " - " + name;
        entries.push_back(std::move(entry));
        i = boundedSkip(lines, i, rules.skip);
    }
    return entries;
}

std::optional<std::size_t> EntryToReselect(const std::vector<ListEntry>& entries,
                                           const std::string& numberText) {
    std::optional<std::size_t> prefixMatch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].number == numberText) {
            return i;
        }
        if (startsWith(entries[i].text, numberText)) {
            prefixMatch = i;
        }
    }
    return prefixMatch;
}

std::optional<std::size_t> FindHeader(const Lines& lines, const std::string& numberText) {
    const std::string header = "#" + numberText;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "$~") {
            break;
        }
        if (lines[i] == header) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<Lines> ReplaceRecordLines(const Lines& lines, const std::string& numberText,
                                        const SkipRule& skip, const Lines& recordLines) {
    const auto header = FindHeader(lines, numberText);
    if (!header) {
        return std::nullopt;
    }
    const std::size_t after = boundedSkip(lines, *header, skip);
    Lines out;
    out.reserve(lines.size() + recordLines.size());
    out.insert(out.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(*header));
    out.insert(out.end(), recordLines.begin(), recordLines.end());
    for (std::size_t i = after; i < lines.size(); ++i) {
        out.push_back(lines[i]);
        if (lines[i] == "$~") {
            break;
        }
    }
    return out;
}

Lines UpToEndMarker(const Lines& lines) {
    Lines out;
    for (const auto& line : lines) {
        out.push_back(line);
        if (line == "$~") {
            break;
        }
    }
    return out;
}

WorkingCopy::WorkingCopy(RecordRules rules) : m_rules(std::move(rules)) {}

OpenResult WorkingCopy::Open(OpenZone& zone, const std::string& missingSuffix) {
    const AreaKind k = m_rules.kind;
    m_areaPath = zone.areaPath(k);
    m_path.clear();
    // The path is only recorded once the copy is usable, so Save never writes a stale copy over
    // an area file this editor could not open.
    zone.workingPaths[index(k)].clear();

    const auto derived = WorkingCopyPath(m_areaPath, k);
    if (!derived) {
        zone.abort = true;
        return {OpenOutcome::Unusable,
                m_areaPath + " cannot be opened: its name does not end in " + AreaExtension(k) + "."};
    }
    const std::string workingPath = *derived;

    auto succeed = [&](OpenOutcome outcome) {
        m_path = workingPath;
        zone.workingPaths[index(k)] = workingPath;
        return OpenResult{outcome, {}};
    };

    if (zone.recovery && readFileBytes(workingPath)) {
        return succeed(OpenOutcome::Reused);
    }

    std::error_code ec;
    const bool exists = std::filesystem::exists(m_areaPath, ec);
    const auto bytes = readFileBytes(m_areaPath);
    if (!bytes) {
        if (!exists) {
            if (zone.newZone) {
                const auto written =
                    writeLinesAtomic(workingPath, Skeleton(k, zone.zoneNumber, zone.zoneName), false,
                                     ScratchPath(workingPath));
                if (!written.ok) {
                    zone.abort = true;
                    return {OpenOutcome::Unusable, "Cannot create the working copy: " + written.error};
                }
                return succeed(OpenOutcome::Skeleton);
            }
            zone.abort = true;
            return {OpenOutcome::Missing, m_areaPath + missingSuffix};
        }
        // It is there but cannot be read (a folder, no permission): never start a skeleton that
        // Save would write over it.
        zone.abort = true;
        return {OpenOutcome::Unusable,
                m_areaPath + " cannot be read: " + readFailureReason(m_areaPath) + "."};
    }
    if (looksBinary(*bytes)) {
        zone.abort = true;
        return {OpenOutcome::Unusable, m_areaPath + " is not a text area file and cannot be opened."};
    }
    const auto written = writeLinesAtomic(workingPath, WorkingCopyLinesFrom(splitLines(*bytes), k), false,
                                          ScratchPath(workingPath));
    if (!written.ok) {
        zone.abort = true;
        return {OpenOutcome::Unusable, "Cannot create the working copy: " + written.error};
    }
    return succeed(OpenOutcome::Copied);
}

std::optional<Lines> WorkingCopy::read() const {
    if (m_path.empty()) {
        return std::nullopt;
    }
    return readLines(m_path);
}

WriteResult WorkingCopy::write(const Lines& lines) const {
    if (m_path.empty()) {
        return failure("No working copy is open.");
    }
    return writeLinesAtomic(m_path, lines, false, ScratchPath(m_path));
}

WriteResult WorkingCopy::ReplaceRecord(const std::string& numberText, const Lines& recordLines) const {
    const auto lines = read();
    if (!lines) {
        return failure("Cannot read " + m_path);
    }
    const auto replaced = ReplaceRecordLines(*lines, numberText, m_rules.skip, recordLines);
    if (!replaced) {
        return failure("Record #" + numberText + " is not in " + m_path);
    }
    return write(*replaced);
}

std::vector<ListEntry> WorkingCopy::GenerateList() const {
    const auto lines = read();
    if (!lines) {
        return {};
    }
    return quarven::GenerateList(*lines, m_rules);
}

bool WorkingCopy::SameAsAreaFile() const {
    return SameLines(m_areaPath, m_path);
}

WriteResult WorkingCopy::SaveAndDiscard() const {
    if (m_path.empty() || m_areaPath.empty()) {
        return failure("No working copy is open.");
    }
    auto result = copyFileAtomic(m_path, m_areaPath, true);
    if (result.ok) {
        removeFile(m_path);
    }
    return result;
}

bool SameLines(const std::string& pathA, const std::string& pathB) {
    if (pathA.empty() || pathB.empty()) {
        return false;
    }
    const auto a = readLines(pathA);
    const auto b = readLines(pathB);
    return a && b && *a == *b;
}

std::vector<SaveFailure> SaveZone(const OpenZone& zone) {
    std::vector<SaveFailure> failures;
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
        const std::string& working = zone.workingPath(kind);
        if (working.empty() || !fileExists(working)) {
            continue;
        }
        const std::string& area = zone.areaPath(kind);
        if (area.empty()) {
            failures.push_back({area, "The zone has no " + std::string(AreaExtension(kind)) + " file."});
            continue;
        }
        const auto result = copyFileAtomic(working, area, true);
        if (!result.ok) {
            failures.push_back({area, result.error});
        }
    }
    return failures;
}

std::string RecoveryMarkerPath(const std::string& programDir) {
    return joinPath(programDir, "Temp.dat");
}

WriteResult WriteRecoveryMarker(const std::string& programDir, const AreaPaths& paths) {
    return writeLinesAtomic(RecoveryMarkerPath(programDir), Lines(paths.begin(), paths.end()), true);
}

std::optional<AreaPaths> ReadRecoveryMarker(const std::string& programDir) {
    const auto lines = readTextLines(RecoveryMarkerPath(programDir));
    if (!lines || lines->size() < 4) {
        return std::nullopt;
    }
    AreaPaths paths;
    for (std::size_t i = 0; i < 4; ++i) {
        if ((*lines)[i].empty()) {
            return std::nullopt;
        }
        paths[i] = (*lines)[i];
    }
    return paths;
}

void RemoveRecoveryMarker(const std::string& programDir) {
    removeFile(RecoveryMarkerPath(programDir));
}

std::string CloneBufferPath(const std::string& programDir) {
    return joinPath(programDir, "clone.tmp");
}

std::optional<Lines> CloneBody(const Lines& lines, const std::string& numberText) {
    const auto header = FindHeader(lines, numberText);
    if (!header) {
        return std::nullopt;
    }
    Lines body;
    for (std::size_t i = *header + 1; i < lines.size(); ++i) {
        if (isHeaderLine(lines[i]) || lines[i] == "$~") {
            break;
        }
        body.push_back(lines[i]);
    }
    return body;
}

WriteResult WriteCloneBuffer(const std::string& programDir, const Lines& body) {
    return writeLinesAtomic(CloneBufferPath(programDir), body);
}

std::optional<Lines> ReadCloneBuffer(const std::string& programDir) {
    return readLines(CloneBufferPath(programDir));
}

void CleanUpAtShutdown(const OpenZone& zone, const std::string& programDir) {
    for (AreaKind kind : {AreaKind::Mob, AreaKind::World, AreaKind::Object, AreaKind::Zone}) {
        removeFile(zone.workingPath(kind));
    }
    RemoveRecoveryMarker(programDir);
    removeFile(CloneBufferPath(programDir));
}

} // namespace quarven
