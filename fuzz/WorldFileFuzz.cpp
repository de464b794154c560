// Seeds: *.wld
//
// A world file from anywhere through the room editor: open, list, load and commit every room,
// type awkward text into one of its fields and commit, add, clone, renumber and remove. Whatever
// the file holds, no pass may lose a room: a commit keeps the list as it was, a renumbering
// changes one number at most, Add Room and Clone Room add one room and Remove Room takes one.

#include "FuzzSupport.h"

#include "store/AppSettings.h"
#include "store/FatalError.h"
#include "store/TextFile.h"
#include "world/RoomEditor.h"
#include "world/WorldFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quarven;
using fuzz::check;

// Text builders have typed into fields, and text the file format gives meaning to.
constexpr std::array<const char*, 14> kTyped = {"$",  "$~", "~", "#3001", "#9999", "S",   "S  ",
                                                "D0", "E",  "",  "a\rb",  "x\ny",  "~~$", "#"};

// The editor's list is the list of its working copy, and holds the rooms expected.
void expectRooms(const RoomEditor& editor, const std::vector<std::string>& expected, const char* after) {
    fuzz::expectListed(editor.list(), editor.workingCopy(), expected, after);
}

void run(const std::string& bytes) {
    fuzz::Choices choose(bytes);
    const std::size_t pick = choose.next(256);
    const std::size_t field = choose.next(256);
    const std::size_t typedIndex = choose.next(kTyped.size());
    const std::size_t renumberTo = choose.next(100);

    OpenZone zone;
    zone.areaPaths = {fuzz::writeFile("30.wld", bytes), "", "", ""};
    zone.zoneNumber = 30;
    const AppSettings settings;
    RoomEditor editor(zone, settings, fuzz::defs(), fuzz::programDir());
    if (!editor.Open().opened()) {
        return;
    }
    editor.UnreadableMessage();
    const std::vector<std::string> rooms = fuzz::numbersOf(editor.list());
    for (std::size_t i = 0; i < rooms.size() && i < 8; ++i) {
        const std::optional<RoomForm> form = editor.LoadRoom(editor.list()[i].text);
        check(form.has_value(), "a listed room cannot be loaded");
        check(editor.Commit(*form).write.ok, "committing a loaded room failed");
        expectRooms(editor, rooms, "a commit");
    }

    if (!rooms.empty()) {
        const std::string typed = kTyped[typedIndex];
        std::optional<RoomForm> form = editor.LoadRoom(editor.list()[pick % rooms.size()].text);
        check(form.has_value(), "a listed room cannot be loaded");
        switch (field % 6) {
        case 0:
            form->name = typed;
            break;
        case 1:
            form->description.push_back(typed);
            break;
        case 2:
            form->exits[field % kDirectionCount] = {"3001", {typed}, typed, "0", "-1"};
            break;
        case 3:
            form->extras.push_back({typed, {typed}});
            break;
        case 4:
            form->flagNames = typed;
            break;
        default:
            form->terrainName = typed;
            break;
        }
        // A text the file cannot hold is refused; anything else is written. Either way no room goes.
        editor.Commit(*form);
        expectRooms(editor, rooms, "typing into a field");

        const std::size_t index = pick % rooms.size();
        form = editor.LoadRoom(editor.list()[index].text);
        check(form.has_value(), "a listed room cannot be loaded after a commit");
        const std::string from = editor.list()[index].number;
        form->number = std::to_string(3000 + renumberTo);
        const RoomEditor::RenumberResult moved = editor.Renumber(*form);
        std::vector<std::string> expected = fuzz::numbersOf(editor.list());
        if (moved.check == NumberCheck::Accepted && moved.write.ok) {
            // The moved room is the only change: put its old number back to compare.
            const auto at = std::find(expected.begin(), expected.end(), form->number);
            if (at == expected.end()) {
                std::string listed;
                for (const std::string& number : expected) {
                    listed += " " + number;
                }
                fuzz::fail("room " + from + " renumbered " + form->number + " is not listed:" + listed);
            }
            *at = from;
            std::sort(expected.begin(), expected.end());
            std::vector<std::string> old = rooms;
            std::sort(old.begin(), old.end());
            check(expected == old, "a renumbering lost or gained rooms");
        } else {
            expectRooms(editor, rooms, "a refused renumbering");
        }
    }

    std::vector<std::string> before = fuzz::numbersOf(editor.list());
    const RoomEditor::AddResult added = editor.AddRoom();
    if (!added.zoneFull && added.write.ok) {
        before.push_back(added.number);
        expectRooms(editor, before, "Add Room");
    }
    if (!editor.list().empty()) {
        before = fuzz::numbersOf(editor.list());
        const std::size_t index = pick % before.size();
        const RoomEditor::AddResult cloned = editor.AddRoom(editor.list()[index].number);
        if (!cloned.zoneFull && cloned.write.ok) {
            before.push_back(cloned.number);
            expectRooms(editor, before, "Clone Room");
        }
    }
    if (!editor.list().empty()) {
        before = fuzz::numbersOf(editor.list());
        const std::size_t index = pick % before.size();
        // The window hands over the list entry's own number, which the pass lists anew.
        const RoomEditor::RemoveResult removed =
            editor.RemoveRoom(editor.list()[index].number, static_cast<int>(index));
        if (removed.write.ok && before.size() > 1) {
            before.erase(before.begin() + static_cast<std::ptrdiff_t>(index));
            expectRooms(editor, before, "Remove Room");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        run(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const FatalError&) {
        // A terrain value WorldTerrain.def lacks ends the program with its message: expected.
    }
    return 0;
}
