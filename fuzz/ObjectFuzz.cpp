// Seeds: *.obj
//
// An object file from anywhere through the object editor: open, list, load every object into its
// panel (what every control shows and stores), commit every object, type into a field and commit,
// renumber, add, clone and remove; and normalizing twice, which changes nothing the second time.
// No pass may lose an object.

#include "FuzzSupport.h"

#include "object/ObjectEditor.h"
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

// The texts the edit pass types into one chosen field: the format's marker characters alone and
// together, numbers with a leading "#", single letters, an empty text, a negative number, and
// texts with a carriage return or a newline inside them.
constexpr std::array<const char*, 12> kTyped = {"$", "$~", "~",    "#3001", "#9999", "S",
                                                "",  "-1", "a\rb", "x\ny",  "E",     "A"};

// Hands the editor's list, its working copy and the expected object numbers to fuzz::expectListed;
// `after` names the step in the failure message.
void expectObjects(const ObjectEditor& editor, const std::vector<std::string>& expected, const char* after) {
    fuzz::expectListed(editor.list(), editor.workingCopy(), expected, after);
}

// What the window does with one loaded object: every control of its panel shows its value, and
// storing what it shows changes nothing but the codes a list cannot name.
void showInPanel(ObjectForm form, const DefTable& defs) {
    // The form arrives by value, so StoreControl and the container key choice change only this
    // copy; the caller then commits the object exactly as it was loaded.
    for (const PanelControl* control : ControlsOfPanel(PanelFor(form.itemType))) {
        const std::string shown = ShownText(*control, form, defs);
        // StoreControl returning true counts as a change. Flags and ActionText controls are not
        // checked at all, and a change is tolerated only from Spell, Liquid and WeaponType
        // controls.
        if (control->kind != PanelControlKind::Flags && control->kind != PanelControlKind::ActionText) {
            check(!StoreControl(form, *control, shown, defs) || control->kind == PanelControlKind::Spell ||
                      control->kind == PanelControlKind::Liquid ||
                      control->kind == PanelControlKind::WeaponType,
                  "storing what a control shows changed the object");
        }
    }
    // On a container panel the key view is built with one offered key, and the last entry of
    // view.choices is chosen.
    if (PanelFor(form.itemType) == static_cast<int>(kContainerType)) {
        ContainerKeyView view = ShowContainerKey(form.values[2], {"3000 - a key"});
        ChooseContainerKey(form, view, static_cast<int>(view.choices.size()) - 1);
    }
}

// A FatalError from any step here reaches LLVMFuzzerTestOneInput. ObjectFindings runs only for its
// own effects, and its result is dropped. The three checks require the same object numbers after
// one commit pass, lines that survive a join and split unchanged, and no change from a second
// pass.
void normalize(const std::string& bytes) {
    const Lines lines = WorkingCopyLinesFrom(splitLines(bytes), AreaKind::Object);
    ObjectFindings(lines);
    const Lines once = CommitEveryObject(lines, fuzz::defs());
    check(fuzz::numbersOf(GenerateList(once, ObjectRecordRules())) ==
              fuzz::numbersOf(GenerateList(lines, ObjectRecordRules())),
          "normalizing changed the objects of the list");
    check(splitLines(joinLines(once)) == once, "the normalized lines do not read back as written");
    check(CommitEveryObject(once, fuzz::defs()) == once, "normalizing a normalized object file changed it");
}

// Choices draws every later decision from the same bytes that form the object file. The file is
// set as the third area path, the object slot, of zone 30. A failed Open ends the pass.
void edit(const std::string& bytes) {
    fuzz::Choices choose(bytes);
    OpenZone zone;
    zone.areaPaths = {"", "", fuzz::writeFile("30.obj", bytes), ""};
    zone.zoneNumber = 30;
    const AppSettings settings;
    ObjectEditor editor(zone, settings, fuzz::defs(), fuzz::programDir());
    if (!editor.Open().opened()) {
        return;
    }
    // Called only for its effects; the message is not used.
    editor.UnreadableMessage();
    const std::vector<std::string> objects = fuzz::numbersOf(editor.list());
    // Up to the first 8 listed objects are loaded, shown and committed, and each commit must
    // succeed and leave the list equal to `objects`.
    for (std::size_t i = 0; i < objects.size() && i < 8; ++i) {
        const std::optional<ObjectForm> form = editor.LoadObject(editor.list()[i].text);
        check(form.has_value(), "a listed object cannot be loaded");
        showInPanel(*form, fuzz::defs());
        check(editor.Commit(*form).write.ok, "committing a loaded object failed");
        expectObjects(editor, objects, "a commit");
    }
    // Every later step indexes the list, so a file without objects stops here.
    if (objects.empty()) {
        return;
    }

    // The same index is reused after the commit to reload the object and to read its old number.
    const std::size_t index = choose.next(objects.size());
    std::optional<ObjectForm> form = editor.LoadObject(editor.list()[index].text);
    check(form.has_value(), "a listed object cannot be loaded");
    const std::string typed = kTyped[choose.next(kTyped.size())];
    // Branches 0 to 4 set a text field and every other draw changes the item type. The commit
    // result is not checked, because a refused text is allowed; only the list must stay as it was.
    switch (choose.next(6)) {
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
        form->extras.push_back({typed, {typed}});
        break;
    case 4:
        form->actionDescription.push_back(typed);
        break;
    default:
        editor.ChangeType(*form, editor.typeNames()[choose.next(editor.typeNames().size())]);
        break;
    }
    editor.Commit(*form);
    expectObjects(editor, objects, "typing into a field");

    form = editor.LoadObject(editor.list()[index].text);
    check(form.has_value(), "a listed object cannot be loaded after a commit");
    const std::string from = editor.list()[index].number;
    // The new number is 3000 plus a drawn offset. When Renumber refuses or the write fails, the
    // list must be unchanged.
    form->number = std::to_string(3000 + choose.next(100));
    const ObjectEditor::RenumberResult moved = editor.Renumber(*form);
    if (moved.check == ObjectNumberCheck::Accepted && moved.write.ok) {
        std::vector<std::string> expected = objects;
        *std::find(expected.begin(), expected.end(), from) = form->number;
        expectObjects(editor, expected, "a renumbering");
    } else {
        expectObjects(editor, objects, "a refused renumbering");
    }

    // An added object is expected at the end of the list. A full zone or a failed write skips the
    // check.
    std::vector<std::string> before = fuzz::numbersOf(editor.list());
    const ObjectEditor::AddResult added = editor.AddObject();
    if (!added.zoneFull && added.write.ok) {
        before.push_back(added.number);
        expectObjects(editor, before, "Add Object");
    }
    before = fuzz::numbersOf(editor.list());
    // Cloning names an existing object's number and is held to the same expectation as Add.
    const ObjectEditor::AddResult cloned = editor.AddObject(editor.list()[choose.next(before.size())].number);
    if (!cloned.zoneFull && cloned.write.ok) {
        before.push_back(cloned.number);
        expectObjects(editor, before, "Clone Object");
    }
    before = fuzz::numbersOf(editor.list());
    // Remove receives both the number and its list position. The result is checked only when more
    // than one object was listed before.
    const std::size_t removeIndex = choose.next(before.size());
    const ObjectEditor::RemoveResult removed =
        editor.RemoveObject(editor.list()[removeIndex].number, static_cast<int>(removeIndex));
    if (removed.write.ok && before.size() > 1) {
        before.erase(before.begin() + static_cast<std::ptrdiff_t>(removeIndex));
        expectObjects(editor, before, "Remove Object");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Each pass has its own try, so a fatal end while normalizing still lets the edit pass run on
    // the same bytes.
    try {
        normalize(bytes);
    } catch (const FatalError&) {
        // A code the definition files lack ends the program with its message, as it should.
    }
    try {
        edit(bytes);
    } catch (const FatalError&) {
    }
    return 0;
}
