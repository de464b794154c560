#pragma once

#include "defs/DefTable.h"
#include "object/ObjectFormat.h"
#include "object/ObjectPanels.h"
#include "object/ObjectRecord.h"
#include "store/AppSettings.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// --- Pure operations on the object working copy's lines ---

// The number of an object made by the editor: the zone number followed by two digits ("3007",
// and "001" in zone 0).
std::string ObjectNumber(long long zoneNumber, const std::string& suffix);

// The two-digit suffix for a new object ("00" to "99"), or "100" when the zone is full. The numbers
// are those of the object list, in list order: the first gap of the ascending suffixes, else the
// one after the last. A list out of order never yields a suffix already in it (the smallest free
// one is taken then).
std::string ChooseObjectSuffix(const std::vector<std::string>& listNumbers);

enum class ObjectNumberCheck {
    Unchanged, // the typed number is the loaded one, as a number ("0701" for "701" too)
    Invalid,   // not digits, or not as long as the zone number plus two: "Invalid object number!"
    Taken,     // another object has it: "This object number already exists!"
    Accepted,
};
// typed and loadedNumber without "#"; blanks after the loaded number do not count. A number equal
// in value to a listed one ("0700" and "700") is taken as well.
ObjectNumberCheck CheckObjectNumber(const std::string& typed, long long zoneNumber,
                                    const std::string& loadedNumber,
                                    const std::vector<std::string>& listNumbers);

// The working copy with the record of loadedHeader removed and objectLines (the object written with
// its new number) inserted in suffix order, records compared by the last two digits of their
// numbers; the file ends "#9999", "$~". An empty loadedHeader removes nothing. An object that
// would go last is put before the last record when a text of that record is not closed (it would
// take in whatever follows it).
Lines MoveObject(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
                 const Lines& objectLines);

// The working copy with a new object "#<zone><suffix>" + body inserted after the object of the
// previous suffix (first for "00"), or before it when a text of it is not closed; nullopt when
// the previous object cannot be found.
std::optional<Lines> InsertObject(const Lines& lines, long long zoneNumber, const std::string& suffix,
                                  const Lines& body);

// The working copy without the object "#" + number and the lines between it and the next object;
// unchanged (up to its end marker) when it is not there.
Lines RemoveObjectLines(const Lines& lines, const std::string& number);

// The lines of the object "#" + number after its header, up to the next object; nullopt when it
// is not there. What the clone buffer holds. An object with a text that is not closed (it runs
// to the file's end) gives its lines as read and written whole, so that the copy ends where it
// should.
std::optional<Lines> ObjectBody(const Lines& lines, const std::string& number);

// Normalize: the lines of an object working copy after loading every object into the window (its
// panel sets the values its type does not use to 0) and committing it once, in list order, found in
// one pass over the records. An object number that stands twice is committed at its first record
// only, as the editor does; a file without objects is left as it is.
Lines CommitEveryObject(const Lines& read, const DefTable& defs);

// The object list of an object file's lines: "3010 - an iron key", in file order.
std::vector<std::string> ObjectListTexts(const Lines& lines);

// The entry to select after a pass that wrote object numberText: the last entry of exactly that
// number (blanks after it aside), else the last entry whose text begins with it; -1 for none.
int ObjectEntryIndex(const std::vector<ListEntry>& entries, const std::string& numberText);

// --- The operations behind the object editor window ---

// The object editor without its controls: the window (and the CLI) drive it like this:
//
//   ObjectEditor editor(zone, settings, defs, programDir);
//   OpenResult r = editor.Open();            // may throw FatalError (a list's def file missing)
//   if (!r.opened()) show r.message;         // zone.abort is set for a missing object file
//   if (!editor.list().empty()) form = *editor.LoadObject(editor.list()[0].text);
//   ... the builder edits the form (the panel rules of ObjectPanels.h) ...
//   auto c = editor.Commit(form);            // a field lost focus
//   if (c.select >= 0) form = *editor.LoadObject(editor.list()[c.select].text);
//
// Every operation that changes the working copy rebuilds list() and returns the index of the entry
// the window selects next (which it loads with LoadObject), or -1 for "leave the selection alone".
// The window shows the messages named by the outcomes; questions (confirm on delete, the Shadow
// Affect box) are asked by the window before it calls.
class ObjectEditor {
public:
    // The references must outlive the editor. programDir holds clone.tmp.
    ObjectEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs, std::string programDir);

    // Load: fills the lists of ItemType.def, ObjApply.def, ObjLiq.def and spells.def (throws
    // FatalError "Def file <file> is missing! Please reinstall" when one cannot be read), makes the
    // working copy and builds the list. When the result is opened() and the list is not empty, the
    // window selects entry 0 (LoadObject).
    OpenResult Open();

    // The drop-down lists, in file order, offered entries only.
    const std::vector<std::string>& typeNames() const { return m_typeNames; }
    const std::vector<std::string>& applyNames() const { return m_applyNames; }
    const std::vector<std::string>& liquidNames() const { return m_liquidNames; }
    const std::vector<std::string>& spellNames(SpellKind kind) const;

    // The object list: "3010 - an iron key", in working-copy order.
    const std::vector<ListEntry>& list() const { return m_list; }
    std::vector<std::string> listTexts() const;
    // The object working copy (compare-on-close: SameAsAreaFile, SaveAndDiscard).
    const WorkingCopy& workingCopy() const { return m_workingCopy; }
    // "#" + the number of the object last loaded, as its header stands; empty before the first load.
    const std::string& loadedHeader() const { return m_loadedHeader; }
    long long zoneNumber() const { return m_zone.zoneNumber; }
    bool isOpen() const { return m_open; }
    const DefTable& defs() const { return m_defs; }

    // Rebuilds the object list from the working copy.
    void GenerateList();

    // What the reader cannot take in from the working copy (UnreadableObjects), told as the message
    // the window shows once it has opened. Empty when every object reads fully or nothing is open.
    std::string UnreadableMessage() const;

    // Reads the object of a list entry ("3010 - ...") and shows it in its panel (ApplyPanelFill:
    // the values its type does not use are "0" in the form, not yet in the file); remembers it as
    // the loaded object. nullopt when the object is not in the working copy.
    std::optional<ObjectForm> LoadObject(const std::string& entryText);

    // The type change (ChangeItemType); choosing the loaded type's name again gives back the loaded
    // type, listed or not.
    void ChangeType(ObjectForm& form, const std::string& typeName) const;

    // Commit: writes the form's object over the loaded object and rebuilds the list. The object
    // keeps its loaded number whatever form.number holds (a changed number goes through Renumber).
    // A ticked Shadow Affect box puts back a removed "Anti-Mortal" first (antiMortalRestored: the
    // window tells the builder). Fails without writing when no object is loaded or it is gone.
    struct CommitResult {
        WriteResult write;
        int select = -1;
        bool antiMortalRestored = false;
    };
    CommitResult Commit(const ObjectForm& form);

    // Renumber to form.number (the number field left): checks it (CheckObjectNumber); when accepted,
    // writes the form's object under the new number in suffix order and selects it. Invalid and
    // Taken write nothing and select the loaded object again (the window shows the message and
    // reloads, so the field shows the stored number); Unchanged does nothing (select -1).
    struct RenumberResult {
        ObjectNumberCheck check = ObjectNumberCheck::Unchanged;
        WriteResult write;
        int select = -1;
        bool antiMortalRestored = false;
    };
    RenumberResult Renumber(const ObjectForm& form);

    // Add Object, or with cloneNumber the clone of object "#" + cloneNumber (its body goes through
    // clone.tmp, refilled even when the zone turns out full). zoneFull: "Zone is at max Objects!",
    // nothing written. select: the new object's entry.
    struct AddResult {
        bool zoneFull = false;
        WriteResult write;
        int select = -1;
        std::string number; // the new object's number
    };
    AddResult AddObject(const std::optional<std::string>& cloneNumber = std::nullopt);

    // Remove Object: removes "#" + number; selectedIndex is the list index that was selected (-1:
    // nothing selected, nothing done). The entry before it is selected next (the first when it was
    // the first). An empty list afterwards gets a new object, which is selected.
    struct RemoveResult {
        WriteResult write;
        int select = -1;
    };
    // number is taken by value: callers may pass an entry of list(), which the pass rebuilds.
    RemoveResult RemoveObject(std::string number, int selectedIndex);

private:
    // Replaces the working copy by lines and rebuilds the list from them (list and layout: those
    // of lines when the pass made them already).
    WriteResult writeAndList(Lines lines, std::optional<std::vector<ListEntry>> list = std::nullopt,
                             std::optional<RecordLayout> layout = std::nullopt);
    std::vector<std::string> listNumbers() const;
    std::string loadedNumber() const;

    OpenZone& m_zone;
    const AppSettings& m_settings;
    const DefTable& m_defs;
    std::string m_programDir;
    WorkingCopy m_workingCopy;
    std::vector<std::string> m_typeNames;
    std::vector<std::string> m_applyNames;
    std::vector<std::string> m_liquidNames;
    std::vector<std::vector<std::string>> m_spellNames; // by SpellKind
    std::vector<ListEntry> m_list;
    std::string m_loadedHeader;
    std::optional<ObjectAsRead> m_loaded;
    bool m_open = false;
};

} // namespace quarven
