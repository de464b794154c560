#pragma once

#include "defs/DefTable.h"
#include "object/ObjectRecord.h"
#include "store/ReadFinding.h"
#include "store/WorkingCopy.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// Object records in the object file. A record is its header "#<number>"; four texts, each ending
// at the first line holding "~" (keywords, short, long and action description; the server reads
// them so, and files from elsewhere carry long and action texts over several lines); the type
// line, the values line and the weight line; the load-rate line unless the next line begins a
// block; then blocks: "T" (exactly) and the decay timer, "E" with its keywords line and a text,
// "B" and the set-char bits, "A" and an apply. Any other line there is kept as read. The record
// ends at the next line of that level that begins with "#", or at the end of the file.

// The definition files of the object's coded fields.
inline constexpr const char* kItemTypeDef = "ItemType.def";
inline constexpr const char* kObjAffDef = "ObjAff.def";
inline constexpr const char* kObjMiscDef = "ObjMisc.def";
inline constexpr const char* kObjWearDef = "ObjWear.def";
inline constexpr const char* kObjApplyDef = "ObjApply.def";
inline constexpr const char* kObjChAffDef = "ObjChAff.def";
inline constexpr const char* kObjLiqDef = "ObjLiq.def";
inline constexpr const char* kObjContainDef = "ObjContain.def";
inline constexpr const char* kMagicWeaponDef = "MagicWeapon.def";

// Index of the first line after the object whose header is at lines[header], following the record
// grammar above (so a text line beginning with "#" does not end the record, and a record without
// its load-rate line is not cut); never beyond lines.size() nor past the end of the file. The
// skip rule of every object pass, and of other editors' passes over the object file.
std::size_t SkipObject(const Lines& lines, std::size_t header);

// The record rules of the object editor (name on the second line after the header, SkipObject).
RecordRules ObjectRecordRules();

// Reads the object whose header is "#" + number; nullopt when the header is not there. A record
// cut short reads as far as it goes (missing lines keep the defaults). A record with more than one
// "T" or "B" block keeps the last; every "A" block and every extra description is kept.
std::optional<ObjectRecord> ReadObject(const Lines& lines, const std::string& number);

// Reads the object of a record the store's walk found (ScanRecords with SkipObject).
ObjectRecord ReadObjectAt(const Lines& lines, const RecordSpan& span);

// The lines of an object, header first. A "~" typed into a field is left out and line breaks in a
// one-line field become blanks, so no field can end its text early or split the record.
Lines WriteObject(const ObjectRecord& object);

// The eight lines after the header of a new object, as Add Object writes it.
Lines NewObjectBody();

// What a list shows for a code the definition file lacks, or for text that is not a number:
// "26 (not listed)".
std::string UnlistedName(const std::string& text);

// The name of a code for a drop-down list: the name of the first record of file whose value
// equals text taken as a number; UnlistedName(text) when the file has none or text is not a
// number. Throws FatalError("Def File: <file> is missing") when the file cannot be read.
std::string CodeName(const DefTable& defs, const std::string& file, const std::string& text);

// The item-affect names of the object editor: ObjAff.def names of affectBits, then ", " and the
// ObjMisc.def names of miscBits when they are above 0 (no leading ", " when the first part is empty).
std::string ItemAffectNames(const DefTable& defs, long long affectBits, long long miscBits);

// Number to name for every coded field (the four values stay as read; the panels show them).
// Field text that is not a plain number cannot be named and is shown as it stands (the item type
// and apply locations as UnlistedName). The Shadow Affect box is left clear (see
// ApplyPanelFill).
ObjectForm ToObjectForm(const ObjectRecord& object, const DefTable& defs);

// What the window and the file held when an object was loaded: coded fields whose names the
// builder left alone are written back as read.
struct ObjectAsRead {
    ObjectRecord record;
    ObjectForm form;
};

// Name to number. Without asRead every coded field is taken from its names. With it, a field whose
// names equal the loaded ones keeps the stored text and number (letter flags, bits the definition
// file lacks, the further words of a type line, every apply when both slots are as loaded, a "B"
// block of 0), and the other lines the reader kept come back. An apply slot of "None" and empty
// set-char names write no block. Throws FatalError when the item type name is not in
// ItemType.def (the list offers only its names).
ObjectRecord FromObjectForm(const ObjectForm& form, const DefTable& defs,
                            const ObjectAsRead* asRead = nullptr);

// What the reader cannot take in from every object of a working copy, in file order, in one pass:
// texts over several lines of a one-line field or without their closing "~", objects cut short,
// a second decay timer or set-char block (dropped at the next change of the object), fields that
// are not plain numbers and further words of a type line (kept as they stand until the builder
// changes them), more than two applies, a text line that looks like the header of the next object,
// an object number that appears again (only the first is shown), lines before the first object,
// and lines after the end of the file (dropped by the next rewrite).
std::vector<ReadFinding> ObjectFindings(const Lines& lines);

// The texts of ObjectFindings.
std::vector<std::string> UnreadableObjects(const Lines& lines);

// The message telling the builder about findings in file: a heading naming the file, at most
// limit findings one per line, and "... and N more" for the rest. Empty when there are none.
std::string UnreadableObjectsMessage(const std::string& file, const std::vector<std::string>& findings,
                                     std::size_t limit = 10);

// True when text holds a whole decimal number (an optional "-" and digits, blanks after them).
bool IsPlainNumber(const std::string& text);

// The number at the front of a text, as the server reads it: blanks, an optional sign, digits;
// 0 when there are none.
long long LeadingNumber(const std::string& text);

} // namespace quarven
