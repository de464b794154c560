/*
 * Manages the working copies an editor edits in place of a zone's area files, and the line-level
 * record model they share. Open derives the working path from the area path (.wld to .wtp and so
 * on) and fills that file from the area file or from a skeleton. It records the path in OpenZone
 * only on success; read, write and ReplaceRecord then use that path, and SaveAndDiscard or
 * SaveZone copy the copies back with a flush. ScanRecords finds the records: each '#' line before
 * the end that FindFileEnd locates starts one, sized by the kind's skip rule. writeKeeping caches
 * what it wrote, so takeLinesAndLayout can return it without splitting again while the file still
 * holds those bytes.
 */
#include "store/WorkingCopy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace quarven {

namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Any line starting with '#' counts, the end header "#9999" included.
bool isHeaderLine(const std::string& line) {
    return !line.empty() && line[0] == '#';
}

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Used only after a read has failed: errno comes from a fresh fopen, and a file that now opens
// gives the plain "read error".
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
    // The first match after the name start, lowercase tried first. "/a/x.wld" gives "/a/x.wtp",
    // "/a/x.wld.bak" also gives "/a/x.wtp" as the rest is dropped, and mixed case such as ".Wld"
    // gives nullopt.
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
    // "x.wtp" gives "x.wt2"; the scratch file stays beside the working copy.
    scratch.back() = '2';
    return scratch;
}

Lines Skeleton(AreaKind kind, long long zoneNumber, const std::string& zoneName) {
    // The first number is the zone number followed by "00", so zone 30 starts with "#3000".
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
    // The "#999" prefix matches both "#999" and "#9999", but only when "$~" is on the next line.
    return i < lines.size() && startsWith(lines[i], "#999") && i + 1 < lines.size() && lines[i + 1] == "$~";
}

Lines WorkingCopyLinesFrom(Lines areaLines, AreaKind kind) {
    if (kind == AreaKind::Zone) {
        return areaLines;
    }
    // Only the header that ends the file: a record numbered 999 or 9995 stays as it is, even when
    // its name line reads "$~".
    const FileEnd end = FindFileEnd(areaLines);
    // begin + 1 < after holds only when FindFileEnd took a header line before the marker. That
    // header, such as "#999", becomes "#9999"; zone files are returned unchanged.
    if (end.begin + 1 < end.after && IsEndOfFileHeader(areaLines, end.begin)) {
        areaLines[end.begin] = "#9999";
    }
    return areaLines;
}

bool IsEndMarker(const std::string& line) {
    return line == "$~" || line == "$";
}

FileEnd FindFileEnd(const Lines& lines) {
    const std::size_t n = lines.size();
    // The search runs backward, so the last "$~" or "$" is the marker and any lines after it lie
    // past the end. With no marker, both bounds are n.
    for (std::size_t i = n; i > 0; --i) {
        if (IsEndMarker(lines[i - 1])) {
            const std::size_t marker = i - 1;
            const bool header = marker > 0 && isHeaderLine(lines[marker - 1]);
            return {header ? marker - 1 : marker, marker + 1};
        }
    }
    return {n, n};
}

Lines WithFileEnd(Lines lines) {
    // An end is added only when the lines hold no end marker at all.
    if (FindFileEnd(lines).begin == lines.size()) {
        lines.emplace_back("#9999");
        lines.emplace_back("$~");
    }
    return lines;
}

const RecordSpan* RecordLayout::find(const Lines& lines, const std::string& numberText) const {
    for (const RecordSpan& span : records) {
        const std::string& header = lines[span.header];
        // The whole header must be '#' followed by numberText: "#3001" matches "3001", but "#3001
        // x" and "#30010" do not.
        if (header.size() == numberText.size() + 1 && header.compare(1, std::string::npos, numberText) == 0) {
            return &span;
        }
    }
    return nullptr;
}

RecordLayout ScanRecords(const Lines& lines, const SkipRule& skip) {
    RecordLayout layout;
    layout.end = FindFileEnd(lines);
    const std::size_t limit = layout.end.begin;
    std::size_t i = 0;
    while (i < limit) {
        if (!isHeaderLine(lines[i])) {
            // Lines before the first header are skipped this way too, so they belong to no record.
            ++i; // a line between records (a trigger line, a stray line)
            continue;
        }
        if (!layout.records.empty()) {
            // The previous record's next is this header, so [end, next) holds the lines between
            // the two records. The last record keeps next at limit.
            layout.records.back().next = i;
        }
        // The skip rule's answer kept within the record: at least one line on, never past the end
        // of the file, so a damaged record cannot swallow the file's end.
        std::size_t after = skip ? skip(lines, i) : i + 1;
        // A skip rule that answers i (no progress) gives i + 1; one that answers past the end
        // gives limit.
        after = std::clamp(after, i + 1, limit);
        layout.records.push_back({i, after, limit});
        i = after;
    }
    return layout;
}

namespace {

ListEntry entryOf(const Lines& lines, const RecordSpan& span, std::size_t nameOffset) {
    ListEntry entry;
    entry.number = lines[span.header].substr(1);
    std::string_view name;
    // A name line outside the span gives an empty name. One trailing '~' is dropped, so "#3001"
    // with "A room~" reads "3001 - A room".
    if (span.header + nameOffset < span.end) {
        name = lines[span.header + nameOffset];
    }
    if (!name.empty() && name.back() == '~') {
        name.remove_suffix(1);
    }
    entry.text.reserve(entry.number.size() + 3 + name.size());
    entry.text.append(entry.number).append(" - ").append(name);
    return entry;
}

std::vector<ListEntry> listOf(const Lines& lines, const RecordLayout& layout, std::size_t nameOffset) {
    std::vector<ListEntry> entries;
    entries.reserve(layout.records.size());
    for (const RecordSpan& span : layout.records) {
        entries.push_back(entryOf(lines, span, nameOffset));
    }
    return entries;
}

} // namespace

std::vector<ListEntry> GenerateList(const Lines& lines, const RecordRules& rules) {
    return listOf(lines, ScanRecords(lines, rules.skip), rules.nameOffset);
}

std::optional<std::size_t> EntryToReselect(const std::vector<ListEntry>& entries,
                                           const std::string& numberText) {
    std::optional<std::size_t> prefixMatch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An exact number wins at once; otherwise the last entry whose text begins with
        // numberText, so "30" can pick "3001 - ...".
        if (entries[i].number == numberText) {
            return i;
        }
        if (startsWith(entries[i].text, numberText)) {
            prefixMatch = i;
        }
    }
    return prefixMatch;
}

std::optional<std::size_t> FindHeader(const Lines& lines, const std::string& numberText,
                                      const SkipRule& skip) {
    const RecordLayout layout = ScanRecords(lines, skip);
    if (const RecordSpan* span = layout.find(lines, numberText)) {
        return span->header;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindHeader(const Lines& lines, const std::string& numberText) {
    // Unlike the skip-rule overload, this takes the first line before the end that equals "#" +
    // number, wherever it stands.
    const std::size_t limit = FindFileEnd(lines).begin;
    const std::string header = "#" + numberText;
    for (std::size_t i = 0; i < limit; ++i) {
        if (lines[i] == header) {
            return i;
        }
    }
    return std::nullopt;
}

namespace {

// The record of span replaced by recordLines and the lines past the end marker dropped, in place:
// the lines after the record only move up or down, none is copied.
void spliceRecord(Lines& lines, const RecordLayout& layout, const RecordSpan& span,
                  const Lines& recordLines) {
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    // The tail goes first: it lies after the span, so erasing it leaves the span's indices valid.
    lines.erase(at(layout.end.after), lines.end());
    lines.erase(at(span.header), at(span.end));
    lines.insert(at(span.header), recordLines.begin(), recordLines.end());
}

} // namespace

std::optional<Lines> ReplaceRecordLines(Lines lines, const std::string& numberText, const SkipRule& skip,
                                        const Lines& recordLines) {
    const RecordLayout layout = ScanRecords(lines, skip);
    const RecordSpan* span = layout.find(lines, numberText);
    if (span == nullptr) {
        return std::nullopt;
    }
    spliceRecord(lines, layout, *span, recordLines);
    return std::optional<Lines>(std::move(lines));
}

std::optional<ReplacedRecord> ReplaceRecordAndList(Lines lines, const std::string& numberText,
                                                   const RecordRules& rules, const Lines& recordLines,
                                                   const RecordLayout* known) {
    // A layout handed in must at least fit the lines; one that does not is not used.
    const bool fits =
        known != nullptr && known->end.after == lines.size() &&
        std::all_of(known->records.begin(), known->records.end(), [&](const RecordSpan& span) {
            return span.header < span.end && span.end <= span.next && span.next <= known->end.begin;
        });
    ReplacedRecord out;
    out.layout = fits ? *known : ScanRecords(lines, rules.skip);
    RecordLayout& layout = out.layout;
    const RecordSpan* span = layout.find(lines, numberText);
    if (span == nullptr) {
        return std::nullopt;
    }
    // The list is built from the old lines; only the replaced entry is rebuilt below when the fast
    // path holds.
    out.list = listOf(lines, layout, rules.nameOffset);
    // The records before keep their ends when the new record begins with the same header.
    const bool sameHeader = !recordLines.empty() && recordLines.front() == lines[span->header];
    const std::size_t index = static_cast<std::size_t>(span - layout.records.data());
    const std::size_t header = span->header;
    const std::size_t end = span->end;
    spliceRecord(lines, layout, *span, recordLines);
    out.lines = std::move(lines);
    // The walk goes on after the new record from the line it went on from after the old one, over
    // the same lines, and finds the same records there, each as many lines further on as the new
    // record is longer.
    const std::size_t newEnd = header + recordLines.size();
    // With an old record ending at 15 and a new one running from header 10 to 18, newEnd is 18. A
    // later header at 20 then moves to 23.
    const auto shift = [&](std::size_t i) { return i - end + newEnd; }; // for i >= end
    const FileEnd fileEnd = FindFileEnd(out.lines);
    const std::size_t limit = fileEnd.begin;
    // The skip rule is asked again on the new lines, clamped the way ScanRecords clamps it, to see
    // where it would place the record's end.
    const std::size_t walked = std::clamp(rules.skip ? rules.skip(out.lines, header) : header + 1, header + 1,
                                          std::max(limit, header + 1));
    // The shifted layout is trusted only when four things hold. The header is unchanged, the skip
    // rule ends the new record exactly at newEnd, that end is within the file, and the file end
    // moved by the same shift. Any miss means a full rescan.
    if (!sameHeader || walked != newEnd || newEnd > limit || limit != shift(layout.end.begin)) {
        out.layout = ScanRecords(out.lines, rules.skip);
        out.list = listOf(out.lines, out.layout, rules.nameOffset);
        return out;
    }
    // entryOf reads only header and end, so end and next are both newEnd here.
    out.list[index] = entryOf(out.lines, RecordSpan{header, newEnd, newEnd}, rules.nameOffset);
    layout.records[index].end = newEnd;
    // The lines between this record and the next header moved too, so next shifts with them.
    layout.records[index].next = shift(layout.records[index].next);
    for (std::size_t k = index + 1; k < layout.records.size(); ++k) {
        RecordSpan& later = layout.records[k];
        later = {shift(later.header), shift(later.end), shift(later.next)};
    }
    // The file end comes from the new lines: after equals their size, because the tail was erased.
    layout.end = fileEnd;
    return out;
}

Lines UpToEndMarker(const Lines& lines) {
    const FileEnd end = FindFileEnd(lines);
    // With no marker, end.after is the line count and every line is kept.
    return Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(end.after));
}

AreaLines ReadAreaLines(const std::string& areaPath, AreaKind kind, const std::string& missingSuffix) {
    const AreaBytes area = ReadAreaBytes(areaPath, missingSuffix);
    if (!area.bytes) {
        return {std::nullopt, area.message};
    }
    // The end header is normalized as it is for a working copy.
    return {WorkingCopyLinesFrom(splitLines(*area.bytes), kind), {}};
}

AreaBytes ReadAreaBytes(const std::string& areaPath, const std::string& missingSuffix) {
    std::error_code ec;
    auto bytes = readFileBytes(areaPath);
    if (!bytes) {
        // Missing and unreadable files give different messages. For a missing file, the caller's
        // suffix is appended to the path.
        if (!std::filesystem::exists(areaPath, ec)) {
            return {std::nullopt, areaPath + missingSuffix};
        }
        return {std::nullopt, areaPath + " cannot be read: " + readFailureReason(areaPath) + "."};
    }
    if (looksBinary(*bytes)) {
        return {std::nullopt, areaPath + " is not a text area file and cannot be opened."};
    }
    return {std::move(bytes), {}};
}

WorkingCopy::WorkingCopy(RecordRules rules) : m_rules(std::move(rules)) {}

OpenResult WorkingCopy::Open(OpenZone& zone, const std::string& missingSuffix) {
    const AreaKind k = m_rules.kind;
    m_areaPath = zone.areaPath(k);
    m_path.clear();
    // State is reset first, so a failed Open leaves no working path in the editor or the zone.
    m_kept.reset();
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

    // In recovery, a readable working copy is kept as it stands instead of being recopied from the
    // area file. An unreadable one falls through to the copy below.
    if (zone.recovery && readFileBytes(workingPath)) {
        return succeed(OpenOutcome::Reused);
    }

    std::error_code ec;
    // Checked before reading, so a failed read can be told apart as missing or as unreadable.
    const bool exists = std::filesystem::exists(m_areaPath, ec);
    const auto bytes = readFileBytes(m_areaPath);
    if (!bytes) {
        if (!exists) {
            // Only a new zone may start from a skeleton; any other missing file aborts with
            // Missing.
            if (zone.newZone) {
                const auto written =
                    writeOwnLinesAtomic(workingPath, Skeleton(k, zone.zoneNumber, zone.zoneName), false,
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
    // The copy is written through writeOwn, so a link at the working path is replaced, not
    // followed; no flush is made.
    const auto written = writeOwnLinesAtomic(workingPath, WorkingCopyLinesFrom(splitLines(*bytes), k), false,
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
    // readLines, not readTextLines: the working copy is not tested for NUL bytes.
    return readLines(m_path);
}

WriteResult WorkingCopy::write(const Lines& lines) const {
    // Any write drops the cache, as the file no longer holds the kept bytes.
    m_kept.reset();
    if (m_path.empty()) {
        return failure("No working copy is open.");
    }
    return writeOwnLinesAtomic(m_path, lines, false, ScratchPath(m_path));
}

WriteResult WorkingCopy::writeKeeping(Lines lines, std::optional<RecordLayout> layout) const {
    m_kept.reset();
    if (m_path.empty()) {
        return failure("No working copy is open.");
    }
    std::string bytes = joinLines(lines);
    WriteResult result = writeOwnFileAtomic(m_path, bytes, false, ScratchPath(m_path));
    // Kept only when reading the bytes back gives these very lines: one CR and one LF per line,
    // so no line holds a line break of its own.
    if (result.ok && countLineBreakBytes(bytes) == 2 * lines.size()) {
        m_kept = Kept{std::move(bytes), std::move(lines), std::move(layout)};
    }
    return result;
}

std::optional<Lines> WorkingCopy::takeLines() const {
    std::optional<TakenLines> taken = takeLinesAndLayout();
    if (!taken) {
        return std::nullopt;
    }
    return std::move(taken->lines);
}

std::optional<WorkingCopy::TakenLines> WorkingCopy::takeLinesAndLayout() const {
    std::optional<Kept> kept;
    // Swapping empties the cache: kept lines are handed out once, and a second call reads and
    // splits the file.
    kept.swap(m_kept);
    if (m_path.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = readFileBytes(m_path);
    if (!bytes) {
        return std::nullopt;
    }
    // The same bytes split into the same lines: the kept ones are the file's.
    if (kept && kept->bytes == *bytes) {
        return TakenLines{std::move(kept->lines), std::move(kept->layout)};
    }
    return TakenLines{splitLines(*bytes), std::nullopt};
}

std::optional<WorkingCopy::TakenLines> WorkingCopy::takeLinesForPass() const {
    std::optional<TakenLines> taken = takeLinesAndLayout();
    if (taken) {
        const std::size_t read = taken->lines.size();
        taken->lines = WithFileEnd(std::move(taken->lines));
        // Lines appended by WithFileEnd move the end, so a layout taken before them is dropped.
        if (taken->lines.size() != read) {
            taken->layout.reset(); // the end added is not in it
        }
    }
    return taken;
}

std::optional<Lines> WorkingCopy::takeLinesWithEnd() const {
    std::optional<TakenLines> taken = takeLinesForPass();
    if (!taken) {
        return std::nullopt;
    }
    return std::move(taken->lines);
}

WriteResult WorkingCopy::ReplaceRecord(const std::string& numberText, const Lines& recordLines) const {
    auto lines = read();
    if (!lines) {
        return failure("Cannot read " + m_path);
    }
    const auto replaced = ReplaceRecordLines(std::move(*lines), numberText, m_rules.skip, recordLines);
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
    // Compared as lines, so files that differ only in their line ends (CR LF against LF) count as
    // the same.
    return SameLines(m_areaPath, m_path);
}

WriteResult WorkingCopy::SaveAndDiscard() const {
    if (m_path.empty() || m_areaPath.empty()) {
        return failure("No working copy is open.");
    }
    // The area file is flushed. The working copy is removed only after a successful copy, and that
    // removal's result is not checked.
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
    // Either file unreadable gives false.
    return a && b && *a == *b;
}

std::vector<SaveFailure> SaveZone(const OpenZone& zone) {
    std::vector<SaveFailure> failures;
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
        const std::string& working = zone.workingPath(kind);
        // Kinds with no working copy on disk are skipped; every other kind is tried, even after an
        // earlier one failed.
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
    // Four lines in AreaPaths order, flushed.
    return writeOwnLinesAtomic(RecoveryMarkerPath(programDir), Lines(paths.begin(), paths.end()), true);
}

std::optional<AreaPaths> ReadRecoveryMarker(const std::string& programDir) {
    const auto lines = readTextLines(RecoveryMarkerPath(programDir));
    // The first four lines must all be present and non-empty; further lines are ignored.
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

std::optional<Lines> CloneBody(const Lines& lines, const std::string& numberText, const SkipRule& skip) {
    const RecordLayout layout = ScanRecords(lines, skip);
    const RecordSpan* span = layout.find(lines, numberText);
    if (span == nullptr) {
        return std::nullopt;
    }
    // The body runs from the line after the header up to the next record's header, so lines
    // between records come with it; the header is not included.
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(span->header + 1),
                 lines.begin() + static_cast<std::ptrdiff_t>(span->next));
}

WriteResult WriteCloneBuffer(const std::string& programDir, const Lines& body) {
    // Written without a flush.
    return writeOwnLinesAtomic(CloneBufferPath(programDir), body);
}

std::optional<Lines> ReadCloneBuffer(const std::string& programDir) {
    return readLines(CloneBufferPath(programDir));
}

void CleanUpAtShutdown(const OpenZone& zone, const std::string& programDir) {
    // Removes the working copies of all four kinds, the recovery marker and the clone buffer; a
    // missing file is no error to removeFile.
    for (AreaKind kind : {AreaKind::Mob, AreaKind::World, AreaKind::Object, AreaKind::Zone}) {
        removeFile(zone.workingPath(kind));
    }
    RemoveRecoveryMarker(programDir);
    removeFile(CloneBufferPath(programDir));
}

} // namespace quarven
