#pragma once

#include "defs/DefTable.h"
#include "store/AppSettings.h"
#include "store/OpenZone.h"
#include "store/WorkingCopy.h"
#include "zone/CommandList.h"
#include "zone/ZoneEntry.h"
#include "zone/ZoneFormat.h"

#include <string>
#include <vector>

namespace quarven {

// The lists of the room, mob and object editors as the zone editor names records by them: each
// read from the editor's working copy (its area file when there is no working copy) with that
// editor's record rules. A file that cannot be read gives an empty list.
ReferenceLists ReadReferenceLists(const OpenZone& zone);

// The zone editor without its controls. frmZone and the CLI drive it like this:
//
//   ZoneEditor editor(zone, defs);
//   ZoneEditor::OpenReport r = editor.Open(ReadReferenceLists(zone));
//   show r's messages in order (see OpenReport); when !r.opened() the window stays without a list
//   header fields <- editor.header(); list <- editor.list()
//   ... a list button:  if (editor.MoveUp()) commit
//   ... commit:         editor.Commit(fields)            (the window's RunUpdate)
//   ... zone number:    editor.ChangeZoneNumber(text, fields)
//
// The list and its selection live here; the window shows them. The operations of the buttons
// change the list only; the window then commits, which rewrites the whole zone working copy from
// the header fields and the list. For the command dialogs: IncertBlank, select, setEntry and
// removeEntry change the list; Commit writes it.
class ZoneEditor {
public:
    // The references must outlive the editor.
    ZoneEditor(OpenZone& zone, const DefTable& defs);

    // What Open found, to be told to the builder in this order.
    struct OpenReport {
        OpenResult open; // Missing or Unusable: open.message, the zone's abort flag is set
        // "Zone number dose not mach file!" (the zone's number is now the file's)
        bool numberMismatch = false;
        // "Zone file is Invalid!": the zone name line is not the zone's name; the program ends
        bool nameInvalid = false;
        // A definition file that ends the program (a load slot LoadSlot.def lacks); empty if none
        std::string fatal;
        // "Zone number does not match file name. ..."
        bool namingRuleBroken = false;
        // The lines the next commit changes ("Line 5: ..."), told in one information box
        // (ZoneFindingsMessage); empty if none
        std::vector<std::string> findings;

        bool opened() const { return open.opened() && !nameInvalid && fatal.empty(); }
    };

    // Load: makes the zone working copy (the zone skeleton for a new zone without a zone file),
    // reads its header and lists its commands with the names of lists, selects the first entry.
    // A recovered working copy that cannot be listed is made anew from the zone file; a zone file
    // that cannot be listed is refused (Unusable, saying why), and never replaced by a skeleton.
    // A name line that differs from the zone's name is taken as the zone's name when the working
    // copy is the builder's own (recovered) or the zone editor had this zone file open before in
    // this run (a rename it committed, then Reload); otherwise it is nameInvalid.
    OpenReport Open(const ReferenceLists& lists);

    bool isOpen() const { return m_open; }
    const WorkingCopy& workingCopy() const { return m_workingCopy; }
    // The header fields as last read or committed.
    const ZoneHeader& header() const { return m_header; }
    const CommandList& list() const { return m_list; }
    const std::vector<std::string>& entries() const { return m_list.entries; }
    int selected() const { return m_list.selected; }
    // The names of the other editors' lists, as read when the editor opened.
    const ReferenceLists& references() const { return m_references; }

    // --- The list (no commit) ---

    // -1 (or any index outside the list) selects nothing.
    void select(int index);
    void IncertBlank();
    void AddSpacer();
    bool MoveUp();
    bool MoveDown();
    bool RemoveSelected();
    // Puts text in place of the entry at index (a dialog's OK); false when there is no such entry.
    bool setEntry(int index, const std::string& text);
    // Removes the entry at index, leaving the selection where it is when it is still in the list
    // (a dialog's Cancel removes its placeholder); false when there is no such entry.
    bool removeEntry(int index);

    // --- Writing ---

    struct CommitResult {
        WriteResult write;
        std::vector<std::string> leftOut; // entries that could not be converted and were not written
    };
    // The commit: selects the first entry when the list has entries and none is selected, then
    // rewrites the zone working copy from fields and the list. The zone number written is always
    // the zone's (a typed number goes through ChangeZoneNumber); the zone's name follows the
    // name field.
    CommitResult Commit(const ZoneHeader& fields);

    enum class NumberChange {
        Unchanged, // the field holds the zone's number: nothing is done
        Invalid,   // not a zone number (empty, not digits, too long): nothing is done
        Refused,   // RenumberZone could not renumber; message says why; nothing is changed
        Renumbered,
    };
    struct NumberChangeResult {
        NumberChange change = NumberChange::Unchanged;
        std::string message; // Refused: why
        CommitResult commit; // Renumbered: the commit of the renumbered list
    };
    // The zone-number field was left: renumbers the world, mob and object working copies
    // (RenumberZone), then every reference of the list, commits and selects the first entry.
    NumberChangeResult ChangeZoneNumber(const std::string& fieldText, const ZoneHeader& fields);

private:
    OpenZone& m_zone;
    const DefTable& m_defs;
    WorkingCopy m_workingCopy;
    ReferenceLists m_references;
    ZoneHeader m_header;
    CommandList m_list;
    EntryLineCache m_entryLines;
    bool m_open = false;
};

} // namespace quarven
