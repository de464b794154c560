// Seeds: *.zon
//
// A zone file from anywhere through the zone editor, beside the example zone's rooms, mobs and
// objects: open, list, commit, move entries up and down, commit again, and renumber the zone.
// No command may be lost: every command listed is written and listed again in its order, moving
// entries only reorders them, renumbering keeps every entry, and normalizing a normalized zone
// file changes nothing.

#include "FuzzSupport.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "zone/ZoneEditor.h"
#include "zone/ZoneEntry.h"
#include "zone/ZoneFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quarven;
using fuzz::check;

// The command entries of a list (no spacer bars or placeholders, which a file holds as runs of
// comment lines and nothing), without those a commit left out.
std::vector<std::string> commands(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& leftOut) {
    std::vector<std::string> out;
    for (const std::string& entry : entries) {
        const ZoneEntryKind kind = KindOfZoneEntry(entry);
        if (kind != ZoneEntryKind::Spacer && kind != ZoneEntryKind::Placeholder &&
            std::find(leftOut.begin(), leftOut.end(), entry) == leftOut.end()) {
            out.push_back(entry);
        }
    }
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The command lines entries write, in their order.
std::vector<std::string> commandLines(const std::vector<std::string>& entries, LoadSlots& slots) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const std::string& entry : entries) {
        out.push_back(EntryToCommand(entry, slots).line);
    }
    return out;
}

// How the editor's list is held against the file read back.
enum class Compare {
    Entries, // the entries as shown, names included
    // The command lines they write. A renumbered zone may take a number that a command already
    // named in another zone (zone 30 to 31 with a command for mob 3102): the command stays as it
    // was, and the record renumbered onto that number now names it when the file is read again,
    // though the list still shows the bare number. Only the names differ, so the lines are held.
    Lines,
};

// After a commit: the working copy lists the editor's commands in their order, and normalizing
// what it holds (list and write) twice changes nothing the second time.
void expectWritten(const ZoneEditor& editor, const OpenZone& zone, const ZoneEditor::CommitResult& commit,
                   const char* after, Compare compare = Compare::Entries) {
    check(commit.write.ok, std::string("the zone working copy was not written after ") + after);
    const Lines lines = editor.workingCopy().read().value_or(Lines{});
    // The other editors' lists as they stand now (a renumbering rewrote them).
    const References references(ReadReferenceLists(zone));
    LoadSlots slots(fuzz::defs());
    const ZoneListing listing = ListZone(lines, zone.zoneNumber, zone.zoneName, references, slots);
    check(listing.status == ZoneListing::Status::Listed,
          std::string("a written zone file cannot be listed after ") + after);
    const std::vector<std::string> listed = commands(listing.entries, {});
    std::vector<std::string> read = listed;
    std::vector<std::string> shown = commands(editor.entries(), commit.leftOut);
    if (compare == Compare::Lines) {
        read = commandLines(read, slots);
        shown = commandLines(shown, slots);
    }
    if (read != shown) {
        std::string both;
        for (std::size_t i = 0; i < std::max(read.size(), shown.size()); ++i) {
            both += "\n  listed: " + (i < shown.size() ? shown[i] : "-") +
                    "\n  read:   " + (i < read.size() ? read[i] : "-");
        }
        fuzz::fail(std::string("the zone file lost or gained commands after ") + after + both);
    }
    // Reading and writing it again may still join runs of spacer bars a move brought together;
    // once more changes nothing.
    const Lines rewritten = WriteZoneFile(listing.header, listing.entries, slots).lines;
    const ZoneListing relisted = ListZone(rewritten, zone.zoneNumber, zone.zoneName, references, slots);
    check(commands(relisted.entries, {}) == listed,
          std::string("rewriting a zone file lost commands after ") + after);
    check(WriteZoneFile(relisted.header, relisted.entries, slots).lines == rewritten,
          std::string("writing a normalized zone file changed it after ") + after);
}

void run(const std::string& bytes) {
    // The example zone's rooms, mobs and objects: the references of the commands and what the
    // renumbering rewrites. Their working copies are made anew for every run.
    static const bool examples = [] {
        fuzz::writeFile("30.wld", fuzz::exampleFile("30.wld"));
        fuzz::writeFile("30.mob", fuzz::exampleFile("30.mob"));
        fuzz::writeFile("30.obj", fuzz::exampleFile("30.obj"));
        return true;
    }();
    (void)examples;
    fuzz::Choices choose(bytes);

    OpenZone zone;
    const std::string& dir = fuzz::programDir();
    zone.areaPaths = {joinPath(dir, "30.wld"), joinPath(dir, "30.mob"), joinPath(dir, "30.obj"),
                      fuzz::writeFile("30.zon", bytes)};
    zone.zoneNumber = 30;
    zone.zoneName = ZoneNameOfFile(zone.areaPath(AreaKind::Zone)).value_or("Fuzz");
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
        WorkingCopy copy(RecordRules{kind, 1, {}});
        check(copy.Open(zone, " is missing or has moved.").opened(), "the example zone cannot be opened");
    }
    ZoneEditor editor(zone, fuzz::defs());
    const ZoneEditor::OpenReport report = editor.Open(ReadReferenceLists(zone));
    if (!report.opened()) {
        return;
    }
    expectWritten(editor, zone, editor.Commit(editor.header()), "a commit");

    // Moving entries only reorders them.
    const std::vector<std::string> listed = sorted(editor.entries());
    for (std::size_t step = 0; step < 8 && !editor.entries().empty(); ++step) {
        editor.select(static_cast<int>(choose.next(editor.entries().size())));
        if (choose.next(2) == 0) {
            editor.MoveUp();
        } else {
            editor.MoveDown();
        }
        check(sorted(editor.entries()) == listed, "moving an entry lost or changed entries");
    }
    expectWritten(editor, zone, editor.Commit(editor.header()), "moving entries");

    const std::size_t count = editor.entries().size();
    const ZoneEditor::NumberChangeResult renumbered = editor.ChangeZoneNumber("31", editor.header());
    if (renumbered.change == ZoneEditor::NumberChange::Renumbered) {
        check(editor.entries().size() == count, "renumbering the zone lost or gained entries");
        expectWritten(editor, zone, renumbered.commit, "renumbering the zone", Compare::Lines);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        run(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const FatalError&) {
        // A load slot LoadSlot.def lacks ends the program with its message, as it should.
    }
    return 0;
}
