#pragma once

#include "defs/DefTable.h"
#include "mob/MobRecord.h"
#include "store/WorkingCopy.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// Mob records in the mob file. A record is its header "#<number>", the keywords and the short
// description (one line each, closed by "~"), the long description and the description (texts
// closed by a line holding "~"), the flags line, the level line, the gold line, the position line,
// and for an E-Spec mob (flags line ending with "E") its E-Spec lines up to a line "E". Lines after
// a record up to the next header (trigger lines of other servers) are no part of it and stay where
// they are.

// Index of the first line after the mob whose header is at lines[header], by the record grammar
// above; never beyond lines.size(). A record cut short ends where the next mob begins (a header
// line followed by two lines closed by "~"), so that a missing "~" or "E" never swallows the mobs
// after it; a "#3001" line inside a description is text. The list, the commit and every pass that
// copies mobs (renumbering a zone too) read past a mob with it, held to the file's end
// (ScanRecords).
std::size_t SkipMob(const Lines& lines, std::size_t header);

// The record rules of the mob editor (name two lines after the header, SkipMob).
RecordRules MobRecordRules();

// True for a header line: "#" followed by digits (blanks after them allowed).
bool IsMobHeaderLine(const std::string& line);

// Reads the mob whose header is "#" + number, found where a record can begin (ScanRecords with
// SkipMob); nullopt when it is not there. Nothing past the record or the file's end is read; a
// record cut short reads as far as it goes (missing fields stay empty).
std::optional<MobRecord> ReadMob(const Lines& lines, const std::string& number);

// Reads the mob of one record of ScanRecords(lines, SkipMob); nullopt for a span outside lines.
std::optional<MobRecord> ReadMobAt(const Lines& lines, const RecordSpan& span);

// The lines of a mob, header first. A "~" typed into a text is left out and line breaks inside a
// one-line field become spaces, so no field can end its text early or split the record. The
// flags line is written without trailing blanks. A text is closed by a line "~", or on its last
// line when that looks like a header, so that it cannot begin a mob. E-Spec lines and "E" are
// written for an E-Spec mob only.
Lines WriteMob(const MobRecord& mob);

// True when the lines of one mob (WriteMob) read back as that mob and nothing else: an E-Spec
// line "E" would end the E-Spec lines early, and header-like E-Spec lines before lines closed by
// "~" would begin another mob.
bool ReadsAsOneMob(const Lines& mobLines);

// True when a record written right after the mob of span would be read as part of it unless it
// looks like the start of a mob: a text or E-Spec lines left open end only where the next mob
// begins.
bool MobTakesInWhatFollows(const Lines& lines, const RecordSpan& span);

// The lines with every mob that takes in what follows (MobTakesInWhatFollows) written whole as it
// reads (WriteMob of ReadMobAt), every other line as it stands. For the passes that would
// otherwise let such a mob take in a record moved next to it; findings name what this changes.
Lines CloseOpenMobs(const Lines& lines);

// The eleven lines of a new mob after its header, as Add Mob writes them.
Lines NewMobBody();

// --- Conversions between the file and the window ---

// The hitroll shown for the level line's second field (20 minus it): "20" gives "0", "15" gives
// "5", "17.5" gives "2.5". nullopt when the field is not a number.
std::optional<std::string> HitrollFromField(const std::string& field);
// The level line's second field for a hitroll: "0" gives "20", "-2" gives "22", "2.5" gives
// "17.5". nullopt when the text is not a number ("-", "5a", "", blanks).
std::optional<std::string> HitrollToField(const std::string& hitroll);

// The armour class shown for the level line's third field: the field followed by "0" ("-3" gives
// "-30", "0" gives "00").
std::string ArmourClassFromField(const std::string& field);
// The field for an armour class shown: the text without its last character ("-30" and "-35" give
// "-3"). nullopt unless the text is an optional "-" and at least two digits, since anything
// shorter leaves a field the server cannot read.
std::optional<std::string> ArmourClassToField(const std::string& armourClass);

// What a position or sex list shows for a code that is not a number: "<text> (not listed)".
std::string UnlistedCodeName(const std::string& code);

// Number to name: act and affect flags through ValueToNames of MobAct.def and MobAff.def,
// positions through ValueToName of MobPos.def and sex through ValueToName of MobSex.def (which
// throw FatalError for a value the file lacks), the hitroll and armour class as the window shows
// them. Text that is not a number is shown as it stands (flags, hitroll) or as UnlistedCodeName
// (positions, sex); blanks after a number do not count. The E keyword rule is not applied here.
MobForm ToMobForm(const MobRecord& mob, const DefTable& defs);

// Name to number: flags through NamesToSum, positions and sex through NamesToSum of the one name,
// the mode as "E" or "S", the hitroll as 20 minus it (as typed when it is not a number), the armour
// class without its last character.
// A flag, position or sex field whose names are those of unchangedFrom is not looked up and its
// code is left empty: the caller keeps the code the record had (the def files are read at every
// lookup, and a commit leaves most fields as they were).
MobRecord FromMobForm(const MobForm& form, const DefTable& defs, const MobForm* unchangedFrom = nullptr);

// The E keyword rule: in mode E-Spec, keywords that neither contain " E " nor end with " E" get
// " E" appended; otherwise (and in mode Normal) they are returned unchanged.
std::string ApplyEKeywordRule(const std::string& keywords, bool espec);

// --- What the reader cannot take in ---

// What the reader cannot take in from the mob "#" + number, one finding per problem, each
// "Mob <number>, line <n>: ..." (n counts from 1): text after a "~" that is dropped, a record cut
// short, E-Spec lines without their closing "E", fields that are not plain numbers (kept as they
// stand until the builder changes them), flags lines with more fields than the grammar holds and
// numbers lines that are not in the grammar's form (kept as they stand until a field changes).
// Empty when the mob reads fully, or is not there.
std::vector<std::string> UnreadableMobLines(const Lines& lines, const std::string& number);

// One thing the reader cannot take in as the file holds it.
struct MobFinding {
    std::string text; // "Mob 3005, line 9: ..." or "Line 120: ..." (lines count from 1)
    // True when the next write of the mob (or any rewrite, for lines after the end of the file)
    // drops or changes these lines; false when they are kept as they stand.
    bool lost = true;
};

// The findings of every mob of a working copy in file order (a mob number that appears twice is
// named, the later mob is kept as it stands), lines between mobs other than trigger lines ("T 118",
// kept), and lines after the end of the file (dropped by the next rewrite). One pass.
std::vector<MobFinding> MobFindings(const Lines& lines);

// The texts of MobFindings.
std::vector<std::string> UnreadableMobs(const Lines& lines);

// True when any finding is lost: writing the file would drop or change lines.
bool AnyMobFindingLost(const std::vector<MobFinding>& findings);

// The message telling the builder about findings in file: a heading naming the file, at most
// limit findings one per line, and "... and N more" for the rest. Empty when there are none.
std::string UnreadableMobsMessage(const std::string& file, const std::vector<std::string>& findings,
                                  std::size_t limit = 10);

} // namespace quarven
