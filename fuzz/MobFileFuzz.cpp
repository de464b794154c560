// Seeds: *.mob
//
// A mob file from anywhere through the mob editor: open, list, load and commit every mob, type
// awkward text into a field or switch a mob between Normal and E-Spec and commit, renumber, add,
// clone and remove; and normalizing twice, which changes nothing the second time. No pass may
// lose a mob.

#include "FuzzSupport.h"

#include "mob/EspecEntry.h"
#include "mob/MobEditor.h"
#include "mob/MobFormat.h"
#include "store/AppSettings.h"
#include "store/FatalError.h"
#include "store/TextFile.h"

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
constexpr std::array<const char*, 15> kTyped = {"$", "$~", "~",    "#3001", "#9999", "E", "S",      "ATT: 1",
                                                "",  "-5", "a\rb", "x\ny",  "~~$",   "#", "FAME: 3"};

void expectMobs(const MobEditor& editor, const std::vector<std::string>& expected, const char* after) {
    fuzz::expectListed(editor.list(), editor.workingCopy(), expected, after);
}

// Normalizing: the mobs of the file stay, in their order, and a second pass changes nothing.
void normalize(const std::string& bytes) {
    const Lines lines = WorkingCopyLinesFrom(splitLines(bytes), AreaKind::Mob);
    MobFindings(lines);
    const Lines once = CommitEveryMob(lines, fuzz::defs());
    check(fuzz::numbersOf(GenerateList(once, MobRecordRules())) ==
              fuzz::numbersOf(GenerateList(lines, MobRecordRules())),
          "normalizing changed the mobs of the list");
    check(splitLines(joinLines(once)) == once, "the normalized lines do not read back as written");
    check(CommitEveryMob(once, fuzz::defs()) == once, "normalizing a normalized mob file changed it");
}

void edit(const std::string& bytes) {
    fuzz::Choices choose(bytes);
    const std::size_t pick = choose.next(256);
    const std::size_t field = choose.next(256);
    const std::size_t typedIndex = choose.next(kTyped.size());
    const std::size_t renumberTo = choose.next(100);

    OpenZone zone;
    zone.areaPaths = {"", fuzz::writeFile("30.mob", bytes), "", ""};
    zone.zoneNumber = 30;
    const AppSettings settings;
    MobEditor editor(zone, settings, fuzz::defs(), fuzz::programDir());
    if (!editor.Open().opened()) {
        return;
    }
    editor.UnreadableMessage();
    const std::vector<std::string> mobs = fuzz::numbersOf(editor.list());
    for (std::size_t i = 0; i < mobs.size() && i < 8; ++i) {
        const std::optional<MobForm> form = editor.LoadMob(editor.list()[i].text);
        check(form.has_value(), "a listed mob cannot be loaded");
        const MobEditor::CommitResult committed = editor.Commit(*form);
        check(committed.write.ok && committed.refused == MobFieldProblem::None,
              "committing a loaded mob failed");
        expectMobs(editor, mobs, "a commit");
    }
    if (mobs.empty()) {
        return;
    }

    const std::size_t index = pick % mobs.size();
    std::optional<MobForm> form = editor.LoadMob(editor.list()[index].text);
    check(form.has_value(), "a listed mob cannot be loaded");
    const std::string typed = kTyped[typedIndex];
    switch (field % 8) {
    case 0:
        form->keywords = typed;
        break;
    case 1:
        form->shortDescription = typed;
        break;
    case 2:
        form->longDescription.push_back(typed);
        break;
    case 3:
        form->description.push_back(typed);
        break;
    case 4:
        form->espec = !form->espec;
        break;
    case 5:
        InsertSorted(form->especEntries, typed);
        break;
    case 6:
        SetFame(form->especEntries, typed);
        break;
    default:
        form->hitroll = typed;
        break;
    }
    // A value the file cannot hold is refused; anything else is written. Either way no mob goes.
    editor.Commit(*form);
    expectMobs(editor, mobs, "typing into a field");

    form = editor.LoadMob(editor.list()[index].text);
    check(form.has_value(), "a listed mob cannot be loaded after a commit");
    const std::string from = editor.list()[index].number;
    form->number = std::to_string(3000 + renumberTo);
    const MobEditor::RenumberResult moved = editor.Renumber(*form);
    if (moved.check == MobNumberCheck::Accepted && moved.write.ok) {
        std::vector<std::string> expected = mobs;
        *std::find(expected.begin(), expected.end(), from) = form->number;
        expectMobs(editor, expected, "a renumbering");
    } else {
        expectMobs(editor, mobs, "a refused renumbering");
    }

    std::vector<std::string> before = fuzz::numbersOf(editor.list());
    const MobEditor::AddResult added = editor.AddMob();
    if (!added.zoneFull && added.write.ok) {
        before.push_back(added.number);
        expectMobs(editor, before, "Add Mob");
    }
    before = fuzz::numbersOf(editor.list());
    const std::size_t cloneIndex = pick % before.size();
    const MobEditor::AddResult cloned = editor.AddMob(editor.list()[cloneIndex].number);
    if (!cloned.zoneFull && cloned.write.ok) {
        before.push_back(cloned.number);
        expectMobs(editor, before, "Clone Mob");
    }
    before = fuzz::numbersOf(editor.list());
    const std::size_t removeIndex = pick % before.size();
    const MobEditor::RemoveResult removed =
        editor.RemoveMob(editor.list()[removeIndex].number, static_cast<int>(removeIndex));
    if (removed.write.ok && before.size() > 1) {
        before.erase(before.begin() + static_cast<std::ptrdiff_t>(removeIndex));
        expectMobs(editor, before, "Remove Mob");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        normalize(bytes);
    } catch (const FatalError&) {
        // A position or sex code the definition files lack ends the program with its message.
    }
    try {
        edit(bytes);
    } catch (const FatalError&) {
    }
    return 0;
}
