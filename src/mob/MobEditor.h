#pragma once

#include "defs/DefTable.h"
#include "mob/MobRecord.h"
#include "store/AppSettings.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// --- Pure operations on the mob working copy's lines ---

// The two-digit suffix for a new mob ("00" to "99"), or "100" when the zone is full. The numbers
// are those of the mob list, in list order: the first gap of the ascending suffixes, else the one
// after the last. A list out of order never yields a suffix already in it (the smallest free one
// is taken then).
std::string ChooseNewMobSuffix(const std::vector<std::string>& listNumbers);

enum class MobNumberCheck {
    Unchanged, // the typed number is the loaded mob's, as a number ("03001", "3001" and "#3001 " agree)
    Invalid,   // empty, not plain digits, too large to hold, or above the zone's last number:
               // "Mob number invalid for zone!"
    Taken,     // another mob has that number: "This mob number already exists!"
    Accepted,
};
// Judges a typed mob number (the number field left). Numbers are compared as numbers, so leading
// zeros and blanks after a stored header change nothing; the zone's last number is the zone number
// followed by "99", worked out without overflow for any zone number.
MobNumberCheck CheckNewMobNumber(const std::string& typed, long long zoneNumber,
                                 const std::string& loadedHeader,
                                 const std::vector<std::string>& listNumbers);

// The number of a new mob: the zone number followed by the two-digit suffix ("3002"; zone 0 gives
// "002", the form of its skeleton mob "000"). nullopt when the zone's numbers up to its mob 99 are
// too large to hold (or the zone number is negative): such a zone takes no new mob.
std::optional<std::string> NewMobNumber(long long zoneNumber, const std::string& suffix);

// The working copy with the mob of loadedHeader taken out and mobLines (the mob written with its
// new number) put in suffix order: before the first record whose last two digits exceed the new
// suffix, else last. The lines that followed the mob go with it; every other mob is copied
// unchanged. The file ends "#9999", "$~". An empty loadedHeader takes nothing out.
Lines MoveMob(const Lines& lines, const std::string& loadedHeader, const std::string& newNumber,
              const Lines& mobLines);

// The working copy with a new mob "#" + NewMobNumber + body put after the mob of the previous
// suffix and the lines between it and the next mob (first for "00"); nullopt when the previous mob
// cannot be found.
std::optional<Lines> InsertMob(const Lines& lines, long long zoneNumber, const std::string& suffix,
                               const Lines& body);

// The working copy without the mob "#" + number and the lines between it and the next mob.
//
// MoveMob, InsertMob and RemoveMobLines never let a mob whose text is left open take in the
// record that comes to follow it: when it would, that mob is written whole (CloseOpenMobs).
Lines RemoveMobLines(const Lines& lines, const std::string& number);

// The body Clone Mob copies: the lines of the mob "#" + number after its header up to the next
// mob (CloneBody), or, for a mob that takes in what follows (MobTakesInWhatFollows), the mob as
// read written whole, so that the copy ends where it should. nullopt when it is not there.
std::optional<Lines> MobBody(const Lines& lines, const std::string& number);

// The working copy as the mob editor leaves it after loading and committing every mob once, in
// list order, worked out in one pass: each mob is written back as read, with the E keyword rule
// applied and the flags line's trailing blanks dropped; a number that appears again is left as it
// stands (the editor loads and commits only the first); lines past the file's end marker go, and a
// file without one gets "#9999" and "$~" (WithFileEnd). Lines without a mob come back as they are. Throws
// FatalError where loading a mob would (a position or sex code the def files lack).
Lines CommitEveryMob(const Lines& lines, const DefTable& defs);

// A field the window refuses because the file could not hold it.
enum class MobFieldProblem {
    None,
    ArmourClass, // not an optional "-" and two or more digits: the field would be empty or no number
    Hitroll,     // not a number: 20 minus it cannot be written
    Especs,      // an E-Spec line would end the E-Spec lines or begin another mob (ReadsAsOneMob)
};

// The first refused field among those the builder changed (form against loaded); fields left as
// loaded are never refused, whatever they hold.
MobFieldProblem CheckMobFields(const MobForm& form, const MobForm& loaded);

// --- The operations behind the mob editor window ---

// The mob editor without its controls; the window (and the CLI) drive it like the room editor:
//
//   MobEditor editor(zone, settings, defs, programDir);
//   OpenResult r = editor.Open();             // may throw FatalError (MobPos.def missing)
//   if (!r.opened()) show r.message;          // zone.abort is set for a missing mob file
//   if (!editor.list().empty()) form = *editor.LoadMob(editor.list()[0].text);
//   ... the builder edits the form ...
//   auto c = editor.Commit(form);             // a field lost focus
//   if (c.select >= 0) form = *editor.LoadMob(editor.list()[c.select].text);
//
// Every operation that changes the working copy rebuilds list() and returns the index of the entry
// the window selects next (which it loads with LoadMob), or -1 for "leave the selection alone".
// The window shows the messages the outcomes name and asks the questions; reflowing typed
// descriptions is the window's part.
class MobEditor {
public:
    // The references must outlive the editor. programDir holds clone.tmp.
    MobEditor(OpenZone& zone, const AppSettings& settings, const DefTable& defs, std::string programDir);

    // Load: fills the position names (throws FatalError "Def file MobPos.def is missing! Please
    // reinstall" when unreadable), makes the working copy and builds the list.
    OpenResult Open();

    // Position names offered by both position lists, in file order.
    const std::vector<std::string>& positionNames() const { return m_positionNames; }
    // The fixed entries of the sex list: "Neutral", "Male", "Female".
    static const std::vector<std::string>& sexNames();
    // The mob list: "3005 - the city guard", in working-copy order.
    const std::vector<ListEntry>& list() const { return m_list; }
    // The mob working copy (compare-on-close: SameAsAreaFile, SaveAndDiscard).
    const WorkingCopy& workingCopy() const { return m_workingCopy; }
    // The header line of the mob last loaded, as the file holds it ("#3001", or "#3001 " with its
    // blanks); empty before the first LoadMob.
    const std::string& loadedHeader() const { return m_loadedHeader; }
    std::string loadedNumber() const;
    long long zoneNumber() const { return m_zone.zoneNumber; }
    bool isOpen() const { return m_open; }

    // Rebuilds the mob list from the working copy.
    void GenerateList();

    // What the reader cannot take in from the working copy, told as the message the window shows
    // once it has opened (naming the mob file). Empty when every mob reads fully.
    std::string UnreadableMessage() const;

    // Reads the mob of a list entry (an entry of list() is found by its text, so a header with
    // blanks after the number is read too, else the number is the text before the first space;
    // the form's number is without those blanks), applies the E keyword rule for an E-Spec mob, and remembers
    // it as the loaded mob. nullopt when the mob is not in the working copy. May throw FatalError (a position
    // or sex code the def file lacks).
    std::optional<MobForm> LoadMob(const std::string& entryText);

    // Commit: writes the form's mob over the loaded mob and rebuilds the list. The mob keeps its
    // loaded number whatever form.number holds (a changed number goes through Renumber). Fields
    // and lines the builder left as loaded are written as they were read. A changed armour class
    // or hitroll the file cannot hold, and E-Spec lines that would not read back as this mob's
    // (ReadsAsOneMob), are refused (refused names it; nothing is written).
    struct CommitResult {
        WriteResult write;
        MobFieldProblem refused = MobFieldProblem::None;
        int select = -1;
    };
    CommitResult Commit(const MobForm& form);

    // Renumber to form.number: checks it (CheckNewMobNumber); when accepted, writes the form's mob
    // under the new number in suffix order and selects it. Invalid and Taken write nothing and
    // select the loaded mob again; Unchanged does nothing (select -1).
    struct RenumberResult {
        MobNumberCheck check = MobNumberCheck::Unchanged;
        MobFieldProblem refused = MobFieldProblem::None;
        WriteResult write;
        int select = -1;
    };
    RenumberResult Renumber(const MobForm& form);

    // Add Mob, or with cloneNumber the clone of mob "#" + cloneNumber (its body goes through
    // clone.tmp, refilled even when the zone turns out full). zoneFull: "Zone is at max mobs!",
    // nothing written. select: the new mob's entry.
    struct AddResult {
        bool zoneFull = false;
        WriteResult write;
        int select = -1;
        std::string number; // the new mob's number
    };
    AddResult AddMob(const std::optional<std::string>& cloneNumber = std::nullopt);

    // Remove Mob: removes "#" + number; selectedIndex is the list index that was selected (-1:
    // nothing done). The entry before it is selected next (the first when it was the first). An
    // empty list afterwards gets a new mob, which is selected.
    struct RemoveResult {
        WriteResult write;
        int select = -1;
    };
    RemoveResult RemoveMob(const std::string& numberText, int selectedIndex);

private:
    std::vector<std::string> listNumbers() const;
    MobRecord recordOf(const MobForm& form) const;
    // Writes lines as the working copy and lists them; false (write says why) when not written.
    // list and layout: those of lines when the pass made them already.
    bool writeAndList(Lines lines, WriteResult& write,
                      std::optional<std::vector<ListEntry>> list = std::nullopt,
                      std::optional<RecordLayout> layout = std::nullopt);

    OpenZone& m_zone;
    const AppSettings& m_settings;
    const DefTable& m_defs;
    std::string m_programDir;
    WorkingCopy m_workingCopy;
    std::vector<std::string> m_positionNames;
    std::vector<ListEntry> m_list;
    std::string m_loadedHeader;
    // The loaded mob as stored and as shown: fields the builder leaves alone keep their stored text.
    MobRecord m_loadedRecord;
    MobForm m_loadedForm;
    bool m_open = false;
};

} // namespace quarven
