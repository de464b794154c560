#pragma once

#include "store/OpenZone.h"
#include "store/TextFile.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

using Lines = std::vector<std::string>;

// ".wld", ".mob", ".obj", ".zon"
const char* AreaExtension(AreaKind kind);
// ".wtp", ".mtp", ".otp", ".ztp"
const char* WorkingExtension(AreaKind kind);

// The working-copy path: the area path up to the first occurrence of the lower-case extension
// (else the upper-case one) in the file name, followed by the working-copy extension. Folder names
// are not searched, so the copy always lies beside the area file. nullopt when neither occurs.
std::optional<std::string> WorkingCopyPath(const std::string& areaPath, AreaKind kind);

// The scratch file of a rewrite pass: the working-copy path with its last character replaced by "2".
std::string ScratchPath(const std::string& workingPath);

// The one-record file written for a new zone whose area file does not exist yet.
Lines Skeleton(AreaKind kind, long long zoneNumber, const std::string& zoneName);

// True when lines[i] is a line beginning "#999" followed by "$~": the form of the end-of-file
// header that a working copy writes as "#9999". Records numbered 999 or 9990 to 9998 (zones 9 and
// 99) are real records; which header ends the file is told by FindFileEnd.
bool IsEndOfFileHeader(const Lines& lines, std::size_t i);

// The working copy made from an area file's lines: for world, mob and object files the
// end-of-file header (FindFileEnd) is written "#9999" when it begins "#999" and the file ends
// "$~"; every other line, and every line of a zone file, is copied unchanged.
Lines WorkingCopyLinesFrom(Lines areaLines, AreaKind kind);

// Reads past one record. Given the index of a record's header line, returns the index of the first
// line after the record (normally the next header, or the end-of-file header); never beyond
// lines.size(). Each editor supplies its own.
using SkipRule = std::function<std::size_t(const Lines& lines, std::size_t header)>;

// How an editor lists its records.
struct RecordRules {
    AreaKind kind = AreaKind::World;
    // The record's name is this many lines after the header (room 1, mob and object 2).
    std::size_t nameOffset = 1;
    SkipRule skip;
};

// One entry of an editor's record list: "3001 - The Temple Square".
struct ListEntry {
    std::string number; // the header without "#"
    std::string text;   // number, " - ", the name without its last character
};

// --- Where records begin and where the file ends -----------------------------------------------
//
// The end of a file is its last end marker, the last line that is "$~" (or the bare "$" some
// servers end their files with), together with the header line right before it when there is one:
// the end-of-file header, whatever its number ("#9999", "#99999", "#22000"). A file whose last
// record is followed by the marker alone ends there. A "$~" that stands inside a record (a name or
// keyword "$" is written so) lies above the real end and ends nothing. Every list, lookup and pass
// stops at the end; the lines after the end marker are dropped by the passes that rewrite the file.
//
// Records are found by walking the file from the top with the editor's skip rule: a record begins
// at a header line ("#" first) where a record can begin, at the top or at the first line after the
// previous record. Lines there that are not headers lie between records (trigger lines) and are
// passed over. A "#" line inside a record (a description line "#3001") is never a record's header.

// True for "$~" and for the bare "$".
bool IsEndMarker(const std::string& line);

// The end of a file (see above).
struct FileEnd {
    // The first line of the end: the end-of-file header, else the end marker itself; lines.size()
    // when the file has no end marker (its records then run to the last line).
    std::size_t begin = 0;
    // The line after the end marker: lines from here on lie past the end; lines.size() when the
    // file has no end marker.
    std::size_t after = 0;
};
FileEnd FindFileEnd(const Lines& lines);

// The lines with the end an editor writes ("#9999", "$~") added when they hold no end marker at
// all, else as they are. A "$" typed into a field is written as the line "$~", which in a file
// without its end would become the end and cut off the records after it, so every pass that
// rewrites a working copy starts from these lines.
Lines WithFileEnd(Lines lines);

// One record as the walk finds it.
struct RecordSpan {
    std::size_t header = 0; // index of the header line
    // One past the record's last line: the skip rule's answer, held to at least header + 1 and
    // never past the file's end.
    std::size_t end = 0;
    // Where the next record (or the file's end) begins. The lines from end to next lie between
    // records and belong to this record when it is removed or cloned.
    std::size_t next = 0;
};

// Every record of a file in file order, and its end. Linear in the number of lines (given a
// skip rule that is); a skip rule that does not move on, or that would run past the end, is held
// to the record.
struct RecordLayout {
    std::vector<RecordSpan> records;
    FileEnd end;
    // The first record whose header is "#" + numberText, or nullptr.
    const RecordSpan* find(const Lines& lines, const std::string& numberText) const;
};
RecordLayout ScanRecords(const Lines& lines, const SkipRule& skip);

// The record list of a working copy, in file order: one entry per record of ScanRecords. The name
// line is read only inside its record (an entry whose record is shorter gets an empty name).
std::vector<ListEntry> GenerateList(const Lines& lines, const RecordRules& rules);

// The entry to select again after a commit: the entry whose number is numberText, else the last
// entry whose text begins with numberText; nullopt when there is none.
std::optional<std::size_t> EntryToReselect(const std::vector<ListEntry>& entries,
                                           const std::string& numberText);

// The index of the first record header "#" + numberText, found where a record can begin (never a
// matching line inside another record or past the end), or nullopt.
std::optional<std::size_t> FindHeader(const Lines& lines, const std::string& numberText,
                                      const SkipRule& skip);

// FindHeader for files whose records run from header to header: every header line above the
// file's end may begin a record. Right for records that hold no "#" line; an editor whose texts
// may hold one passes its skip rule instead.
std::optional<std::size_t> FindHeader(const Lines& lines, const std::string& numberText);

// The record whose header is "#" + numberText (FindHeader) replaced by recordLines (header line
// first); the lines before it are kept, the lines after it up to and including the end marker
// are kept, anything past the end marker is dropped. nullopt when the header is not there (nothing
// may be written then). The old record never reaches beyond the file's end, whatever the skip
// rule says. Callers that are done with lines move them in: the result is then made in place,
// without copying the file's other lines.
std::optional<Lines> ReplaceRecordLines(Lines lines, const std::string& numberText, const SkipRule& skip,
                                        const Lines& recordLines);

// ReplaceRecordLines, and the record list of its result (GenerateList), from one walk of the
// file: a commit rewrites one record and lists the file again, and the walk is most of the cost
// of each. The other records keep their entries when the new record ends where the walk says it
// ends; when it does not (it reads on into the lines after it), the result is listed afresh.
// layout: that of lines when the caller has it (a commit after a commit), else the file is walked.
struct ReplacedRecord {
    Lines lines;
    std::vector<ListEntry> list;
    RecordLayout layout; // of lines
};
std::optional<ReplacedRecord> ReplaceRecordAndList(Lines lines, const std::string& numberText,
                                                   const RecordRules& rules, const Lines& recordLines,
                                                   const RecordLayout* layout = nullptr);

// The lines from the first up to and including the file's end marker (FindFileEnd; all lines
// when there is none).
Lines UpToEndMarker(const Lines& lines);

// Outcome of making a working copy when an editor opens.
enum class OpenOutcome {
    Copied,   // made from the area file
    Reused,   // recovery: the previous run's working copy kept as it was
    Skeleton, // new zone without an area file
    Missing,  // area file does not exist: abort flag set, message given
    // No working-copy path can be derived, the area file cannot be read or is binary, or the copy
    // cannot be written: abort flag set, message given.
    Unusable,
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Missing;
    std::string message; // for Missing and Unusable: the text of the error message box
    bool opened() const { return outcome != OpenOutcome::Missing && outcome != OpenOutcome::Unusable; }
};

// An area file read the way Open makes its working copy (WorkingCopyLinesFrom), for commands that
// work in memory and write no working copy. lines is nullopt with the message Open would give: the
// area path followed by missingSuffix when the file does not exist, or why it cannot be read or is
// not a text file.
struct AreaLines {
    std::optional<Lines> lines;
    std::string message;
};
AreaLines ReadAreaLines(const std::string& areaPath, AreaKind kind, const std::string& missingSuffix);

// ReadAreaLines before the split: the file's bytes, or nullopt with the same message.
struct AreaBytes {
    std::optional<std::string> bytes;
    std::string message;
};
AreaBytes ReadAreaBytes(const std::string& areaPath, const std::string& missingSuffix);

// The working copy of one editor: its paths, its record rules, and the passes on it. Every pass
// reads the file anew and rewrites it atomically through the scratch file.
class WorkingCopy {
public:
    explicit WorkingCopy(RecordRules rules);

    AreaKind kind() const { return m_rules.kind; }
    const RecordRules& rules() const { return m_rules; }
    const std::string& areaPath() const { return m_areaPath; }
    const std::string& path() const { return m_path; }

    // Makes the working copy for the zone's area file of this kind (see OpenOutcome) and records
    // its path in zone.workingPaths. Missing sets zone.abort; the message is the area path
    // followed by missingSuffix (" is missing or has been moved." for rooms, " is missing or has
    // moved." for the others). Unusable also sets zone.abort and says why. When the copy is not
    // opened, zone.workingPaths holds no path for it, so Save cannot write an old copy over an
    // area file that could not be read. A skeleton is written only when the area file does not
    // exist; one that exists but cannot be read is never replaced.
    OpenResult Open(OpenZone& zone, const std::string& missingSuffix);

    // The working copy's lines, read anew; nullopt when it cannot be read.
    std::optional<Lines> read() const;

    // Replaces the whole working copy through the scratch file.
    WriteResult write(const Lines& lines) const;

    // For an editor that commits field after field: write() that keeps the lines and bytes
    // written, and the lines for the next pass, taken back without splitting the file again.
    // takeLines() hands over the kept lines only while the file holds exactly the bytes written
    // (anything else that wrote it since is seen), else it reads the file anew; either way
    // nothing is kept after it. keptLines() is the last writeKeeping()'s lines until then.
    // A layout given to writeKeeping is that of lines (ScanRecords with this copy's skip rule);
    // takeLinesAndLayout() hands it back with the kept lines, so that a commit after a commit
    // need not walk the file again.
    WriteResult writeKeeping(Lines lines, std::optional<RecordLayout> layout = std::nullopt) const;
    std::optional<Lines> takeLines() const;
    struct TakenLines {
        Lines lines;
        std::optional<RecordLayout> layout; // only with the kept lines, when one was kept
    };
    std::optional<TakenLines> takeLinesAndLayout() const;
    // takeLinesAndLayout for a pass that rewrites the file: the lines with their end (WithFileEnd).
    std::optional<TakenLines> takeLinesForPass() const;
    // The lines of takeLinesForPass alone, for a pass that walks the file itself.
    std::optional<Lines> takeLinesWithEnd() const;
    const Lines* keptLines() const { return m_kept ? &m_kept->lines : nullptr; }

    // Commits one record (see ReplaceRecordLines). Fails without writing when the header is absent.
    WriteResult ReplaceRecord(const std::string& numberText, const Lines& recordLines) const;

    // The record list of the working copy as it is on disk (empty when unreadable).
    std::vector<ListEntry> GenerateList() const;

    // Compare-on-close: true when the area file and the working copy hold the same lines. A file
    // that cannot be read makes them differ.
    bool SameAsAreaFile() const;

    // Compare-on-close's Yes: writes the working copy over the area file (flushed, atomic) and
    // deletes the working copy. On failure nothing is deleted.
    WriteResult SaveAndDiscard() const;

private:
    struct Kept {
        std::string bytes;
        Lines lines;
        std::optional<RecordLayout> layout;
    };

    RecordRules m_rules;
    std::string m_areaPath;
    std::string m_path;
    mutable std::optional<Kept> m_kept;
};

// True when the two files hold the same lines (line ends aside); false when either cannot be read.
bool SameLines(const std::string& pathA, const std::string& pathB);

struct SaveFailure {
    std::string path;  // the area file that could not be written
    std::string error; // why
};

// Save: for world, mob, object and zone in that order, writes each existing working copy over its
// area file (flushed, atomic). Files whose working copy does not exist are left alone. Returns the
// files that could not be written; the others are written all the same.
std::vector<SaveFailure> SaveZone(const OpenZone& zone);

// Temp.dat, the crash-recovery marker: the four area paths, one per line.
std::string RecoveryMarkerPath(const std::string& programDir);
WriteResult WriteRecoveryMarker(const std::string& programDir, const AreaPaths& paths);
// The four paths, or nullopt when the marker is missing, unreadable, binary or has fewer than four lines.
std::optional<AreaPaths> ReadRecoveryMarker(const std::string& programDir);
void RemoveRecoveryMarker(const std::string& programDir);

// clone.tmp, the clone buffer: the body lines of one record.
std::string CloneBufferPath(const std::string& programDir);
// The body of the record "#" + numberText (FindHeader): every line after its header up to the
// next record or the file's end, the lines between records after it included; nullopt when the
// header is not there. A "#" line inside the record does not cut the body short.
std::optional<Lines> CloneBody(const Lines& lines, const std::string& numberText, const SkipRule& skip);
WriteResult WriteCloneBuffer(const std::string& programDir, const Lines& body);
std::optional<Lines> ReadCloneBuffer(const std::string& programDir);

// Shut-down clean-up: deletes the mob, world, object and zone working copies, Temp.dat and
// clone.tmp, each on its own, ignoring failures.
void CleanUpAtShutdown(const OpenZone& zone, const std::string& programDir);

} // namespace quarven
