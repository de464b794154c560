/*
 * Holds the object editor's item-type panels as one table of controls and converts between the
 * four value slots of an ObjectForm and what each control shows. PanelFor picks the panel from the
 * item type; ZeroedValues and ApplyPanelFill bring a form into line with that panel; ShownText
 * fills each control, and StoreControl writes an edit back and reports whether the form changed.
 * The container key, the Shadow Affect box, the item type and the decay switch are further steps
 * on the same form. They keep the shadow box tied to a non-empty action description and the
 * Anti-Mortal affect name.
 */
#include "object/ObjectPanels.h"

#include "object/ObjectFormat.h"
#include "store/FatalError.h"

#include <algorithm>

namespace quarven {

namespace {

using K = PanelControlKind;

// Label of the first box of each dice pair; the second box of a pair has an empty label.
constexpr const char* kDice = "Damage Dice:             d";
// Looked up by name in ObjAff.def and found in affect names by substring.
constexpr const char* kAntiMortal = "Anti-Mortal";

} // namespace

const std::vector<PanelControl>& PanelControls() {
    // Each row gives its name, the panel (the item-type number it shows under), the value slot 0–3
    // it edits (-1 for a control with no slot), its kind, label, a width, help text, and, where
    // used, the spell kind and definition file. Several rows may share a slot, as the three
    // container-key rows share slot 2.
    static const std::vector<PanelControl> controls = {
        {"LightHours", 1, 2, K::Text, "Hours of light:", 6, "Hours of light remaining. (-1 for unlimited)"},

        {"ScrollLevel", 2, 0, K::Text, "Level of spell:", 2, ""},
        {"ScrollSpell1", 2, 1, K::Spell, "Scroll spell 1:", 0, "", SpellKind::Scroll},
        {"ScrollSpell2", 2, 2, K::Spell, "Scroll spell 2:", 0, "", SpellKind::Scroll},
        {"ScrollSpell3", 2, 3, K::Spell, "Scroll spell 3:", 0, "", SpellKind::Scroll},

        {"WandLevel", 3, 0, K::Text, "Level of spell:", 2, ""},
        {"WandSpell", 3, 3, K::Spell, "Spell:", 0, "", SpellKind::Wand},
        {"WandMax", 3, 1, K::Text, "Max charges:", 6, ""},
        {"WandCharge", 3, 2, K::Text, "Current Charges:", 6, ""},

        {"StaffLevel", 4, 0, K::Text, "Level of spell:", 2, ""},
        {"StaffSpell", 4, 3, K::Spell, "Spell:", 0, "", SpellKind::Staff},
        {"StaffMax", 4, 1, K::Text, "Max charges:", 10, ""},
        {"StaffCharge", 4, 2, K::Text, "Current Charges:", 10, ""},

        {"WeaponAction", 5, -1, K::ActionText, "Action Description:", 75,
         "Message when you attack with this weapon."},
        {"WeaponDD1", 5, 1, K::Text, kDice, 6, ""},
        {"WeaponDD2", 5, 2, K::Text, "", 6, ""},
        {"WeaponType", 5, 3, K::WeaponType, "Weapon Type:", 0, ""},
        {"WeaponMagic", 5, 0, K::Flags, "Weapon Options:", 0, "Spells cast and if weapon is a lance.",
         SpellKind::Potion, kMagicWeaponDef},

        {"FireWeaponNum", 6, 0, K::Text, "Fire weapon number:", 6, ""},
        {"FireWeaponRounds", 6, 1, K::Text, "Number of shots left:", 6, ""},
        {"FireWeaponDD1", 6, 2, K::Text, kDice, 6, ""},
        {"FireWeaponDD2", 6, 3, K::Text, "", 6, ""},

        {"MissileDD1", 7, 1, K::Text, kDice, 6, ""},
        {"MissileDD2", 7, 2, K::Text, "", 6, ""},

        {"ArmorAC", 9, 0, K::Text, "AC:", 6, ">0 for better <0 for worse"},

        {"PotionLV", 10, 0, K::Text, "Level of spell:", 2, ""},
        {"PotionSpell1", 10, 1, K::Spell, "Spell 1:", 0, "", SpellKind::Potion},
        {"PotionSpell2", 10, 2, K::Spell, "Spell 2:", 0, "", SpellKind::Potion},
        {"PotionSpell3", 10, 3, K::Spell, "Spell 3:", 0, "", SpellKind::Potion},

        {"ConWeight", 15, 0, K::Text, "Max weight:", 10, ""},
        {"ConFlags", 15, 1, K::Flags, "Container Flags:", 0, "", SpellKind::Potion, kObjContainDef},
        {"ConKeyToggle", 15, 2, K::KeyToggle, "Lockable", 0, ""},
        {"ConKey", 15, 2, K::KeyList, "Key Object", 0, ""},
        {"ConKeyTxt", 15, 2, K::KeyText, "", 0, ""},

        {"DrinkConMax", 17, 0, K::Text, "Max drink Units:", 6, ""},
        {"DrinkConUnits", 17, 1, K::Text, "Current Units in container:", 6, ""},
        {"Liquid", 17, 2, K::Liquid, "Drink type:", 0, "", SpellKind::Potion, kObjLiqDef},
        {"DrinkPoison", 17, 3, K::Poison, "Drink is Poisoned", 0, ""},

        {"KeyType", 18, 0, K::Text, "Key type:", 10, ""},

        {"FoodHours", 19, 0, K::Text, "Hours food will fill your stomach:", 6, ""},
        {"FoodPoison", 19, 3, K::Poison, "Food is Poisoned", 0, ""},

        {"Money", 20, 0, K::Text, "Number of coins:", 10, ""},

        {"AmoFor", 23, 2, K::Text, "Amo is for weapon number:", 6, ""},
        {"AmoRounds", 23, 3, K::Text, "Number of bullets:", 6, ""},

        {"ShadowAff", 25, -1, K::ShadowAffect, "Show this object in affects list.", 0, ""},
        {"ShadowAffDesc", 25, -1, K::ActionText, "Text to show in affects list:", 0, ""},

        // Item types without a panel of their own: the four values as they stand.
        {"Value0", kPlainValuesPanel, 0, K::Text, "Value 0:", 0, ""},
        {"Value1", kPlainValuesPanel, 1, K::Text, "Value 1:", 0, ""},
        {"Value2", kPlainValuesPanel, 2, K::Text, "Value 2:", 0, ""},
        {"Value3", kPlainValuesPanel, 3, K::Text, "Value 3:", 0, ""},
    };
    return controls;
}

// Rows come in table order. The pointers point into the static table, so they stay valid for the
// life of the program.
std::vector<const PanelControl*> ControlsOfPanel(int panel) {
    std::vector<const PanelControl*> out;
    for (const PanelControl& control : PanelControls()) {
        if (control.panel == panel) {
            out.push_back(&control);
        }
    }
    return out;
}

// The first row with that name; nullptr when no row has it.
const PanelControl* FindPanelControl(const std::string& name) {
    for (const PanelControl& control : PanelControls()) {
        if (name == control.name) {
            return &control;
        }
    }
    return nullptr;
}

// A missing type, or one outside 0..kLastPanel, gets the plain four-value panel. Any in-range type
// uses its own number, even one with no rows in the table; such a panel shows no controls.
int PanelFor(std::optional<long long> itemType) {
    if (!itemType || *itemType < 0 || *itemType > kLastPanel) {
        return kPlainValuesPanel;
    }
    return static_cast<int>(*itemType);
}

// True marks a slot that no control of the panel edits. For panel 1 (light), only slot 2 has a
// control, giving {true, true, false, true}. For panel 25 every control uses -1, so all four slots
// are marked.
std::array<bool, 4> ZeroedValues(int panel) {
    if (panel == kPlainValuesPanel) {
        return {false, false, false, false};
    }
    std::array<bool, 4> zeroed{true, true, true, true};
    for (const PanelControl* control : ControlsOfPanel(panel)) {
        if (control->value >= 0) {
            zeroed[static_cast<std::size_t>(control->value)] = false;
        }
    }
    return zeroed;
}

namespace {

// True when at least one line is non-empty, so {""} counts as no text.
bool hasText(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
}

// Requires control.value >= 0; every caller checks this or only passes rows that have a slot.
std::string& valueOf(ObjectForm& form, const PanelControl& control) {
    return form.values[static_cast<std::size_t>(control.value)];
}

} // namespace

// Always clears the shadow box first, so it is set only by the test at the end. Slots the panel
// hides become "0", so stale values from another item type are not written back.
void ApplyPanelFill(ObjectForm& form, const DefTable& defs) {
    const int panel = PanelFor(form.itemType);
    form.shadowAffect = false;
    if (panel == kPlainValuesPanel) {
        return;
    }
    const std::array<bool, 4> zeroed = ZeroedValues(panel);
    for (std::size_t v = 0; v < 4; ++v) {
        if (zeroed[v]) {
            form.values[v] = "0";
        }
    }
    for (const PanelControl* control : ControlsOfPanel(panel)) {
        if (control->kind == K::Poison) {
            // Any non-zero leading number counts as ticked, so "-1" and "5" both become "1", and
            // text with no number becomes "0".
            valueOf(form, *control) = PoisonTicked(valueOf(form, *control)) ? "1" : "0";
        } else if (control->kind == K::Flags && IsPlainNumber(valueOf(form, *control))) {
            // Converts the number to names and back, so the stored number becomes the sum those
            // names give. Text that is not a number is left for the builder to see as it stands.
            const std::string names = FlagValueNames(defs, control->defFile, valueOf(form, *control));
            valueOf(form, *control) = std::to_string(defs.NamesToSum(control->defFile, names));
        }
    }
    if (panel == kShadowAffectType) {
        // The box counts as ticked only when the description has a non-empty line and the affect
        // names hold Anti-Mortal, the same pair that TickShadowAffect sets.
        form.shadowAffect = hasText(form.actionDescription) && ContainsAntiMortal(form.affectNames);
    }
}

// The list position matters: WeaponTypeIndex returns it, and ShownText indexes by it.
const std::vector<std::string>& WeaponTypeEntries() {
    static const std::vector<std::string> entries = {
        "Slash \"whip/whips\"",   "Slash \"slash/slashes\"",    "Whip \"whip/whips\"",
        "Sting \"sting/stings\"", "Bludgeon \"crush/crushes\"", "Bludgeon \"pound/pounds\"",
        "Claw \"claw/claws\"",    "Pierce \"pierce/pierces\""};
    return entries;
}

// "6" gives index 4 (Bludgeon crush). Any code outside 2–8 and 11, or text that is not a number,
// gives -1, and the drop-down shows nothing.
int WeaponTypeIndex(const std::string& value) {
    if (!IsPlainNumber(value)) {
        return -1;
    }
    const long long code = LeadingNumber(value);
    const auto& entries = WeaponTypeEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (WeaponTypeCode(entries[i]) == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The tests run in this order: "Slash \"whip/whips\"" must be caught before the plain Slash test,
// and "Whip \"whip/whips\"" fails the first test because it lacks "Slash". Any entry that passes
// no test, Pierce included, gives 11.
long long WeaponTypeCode(const std::string& entry) {
    const auto has = [&](const char* word) { return entry.find(word) != std::string::npos; };
    if (has("whip/") && has("Slash")) {
        return 2;
    }
    if (has("Slash")) {
        return 3;
    }
    if (has("Whip")) {
        return 4;
    }
    if (has("Sting")) {
        return 5;
    }
    if (has("Bludgeon") && has("crush")) {
        return 6;
    }
    if (has("pound")) {
        return 7;
    }
    if (has("Claw")) {
        return 8;
    }
    return 11;
}

// Spells come in definition-file order. Which ones are kept depends on IsOffered applied to the
// spell's column for the given kind.
std::vector<std::string> OfferedSpells(const DefTable& defs, SpellKind kind, bool restrictFlags) {
    const auto spells = defs.Spells();
    if (!spells) {
        throw FatalError("Def file spells.def is missing! Please reinstall");
    }
    std::vector<std::string> names;
    for (const SpellRecord& spell : *spells) {
        // Starts on the potion column so the pointer is set even if the switch matches no case.
        const std::string* marker = &spell.potion;
        switch (kind) {
        case SpellKind::Potion:
            marker = &spell.potion;
            break;
        case SpellKind::Scroll:
            marker = &spell.scroll;
            break;
        case SpellKind::Wand:
            marker = &spell.wand;
            break;
        case SpellKind::Staff:
            marker = &spell.staff;
            break;
        }
        if (IsOffered(*marker, restrictFlags)) {
            names.push_back(spell.name);
        }
    }
    return names;
}

// Text that is not a plain number shows as an empty spell choice.
std::string SpellName(const DefTable& defs, const std::string& value) {
    if (!IsPlainNumber(value)) {
        return {};
    }
    return defs.SpellNumberToName(LeadingNumber(value));
}

// Text that is not a plain number is returned as it is, so the builder sees what the file holds.
std::string FlagValueNames(const DefTable& defs, const std::string& file, const std::string& value) {
    if (!IsPlainNumber(value)) {
        return value;
    }
    return defs.ValueToNames(file, LeadingNumber(value));
}

bool PoisonTicked(const std::string& value) {
    return LeadingNumber(value) != 0;
}

// A control with no slot (value -1) works on an empty string. Container-key rows return empty
// because ShowContainerKey fills them.
std::string ShownText(const PanelControl& control, const ObjectForm& form, const DefTable& defs) {
    const std::string value = control.value >= 0 ? form.values[static_cast<std::size_t>(control.value)] : "";
    switch (control.kind) {
    case K::Text:
    case K::KeyText:
        return value;
    case K::Spell:
        return SpellName(defs, value);
    case K::WeaponType: {
        const int index = WeaponTypeIndex(value);
        return index < 0 ? std::string() : WeaponTypeEntries()[static_cast<std::size_t>(index)];
    }
    case K::Flags:
        return FlagValueNames(defs, control.defFile, value);
    case K::Liquid:
        return CodeName(defs, control.defFile, value);
    case K::Poison:
        return PoisonTicked(value) ? "1" : "0";
    case K::ActionText: {
        std::string joined;
        for (std::size_t i = 0; i < form.actionDescription.size(); ++i) {
            // Lines of a multi-line description are joined with single blanks, so "a","b" shows as
            // "a b" and, if stored back, becomes the single line "a b".
            joined += (i > 0 ? " " : "") + form.actionDescription[i];
        }
        return joined;
    }
    case K::ShadowAffect:
        return form.shadowAffect ? "1" : "0";
    case K::KeyToggle:
    case K::KeyList:
        return {};
    }
    return {};
}

// Returns true only when the form actually changed. Names that cannot be resolved leave the slot
// as it was.
bool StoreControl(ObjectForm& form, const PanelControl& control, const std::string& shown,
                  const DefTable& defs) {
    std::optional<std::string> stored;
    switch (control.kind) {
    case K::Text:
    case K::KeyText:
        stored = shown;
        break;
    case K::Spell:
        // An unknown spell name, or an empty one, keeps the current number.
        if (const auto number = defs.SpellNameToNumber(shown); number && !shown.empty()) {
            stored = std::to_string(*number);
        }
        break;
    case K::WeaponType:
        // Any non-empty text is stored: text that is not one of the entries gets code 11 from
        // WeaponTypeCode.
        if (!shown.empty()) {
            stored = std::to_string(WeaponTypeCode(shown));
        }
        break;
    case K::Flags:
        // Always stores the sum, so flag names replace the slot even when they had been kept as
        // text.
        stored = std::to_string(defs.NamesToSum(control.defFile, shown));
        break;
    case K::Liquid:
        if (const auto code = defs.NameToValue(control.defFile, shown)) {
            stored = std::to_string(*code);
        }
        break;
    case K::Poison:
        stored = shown == "1" ? "1" : "0";
        break;
    // Empty text clears the description to no lines rather than one blank line.
    case K::ActionText: {
        const std::vector<std::string> action =
            shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{shown};
        if (action == form.actionDescription) {
            return false;
        }
        form.actionDescription = action;
        return true;
    }
    case K::ShadowAffect:
    case K::KeyToggle:
    case K::KeyList:
        return false;
    }
    // Also stops rows without a slot, and skips writing when the text is unchanged, so the return
    // value stays false.
    if (!stored || control.value < 0 || valueOf(form, control) == *stored) {
        return false;
    }
    valueOf(form, control) = *stored;
    return true;
}

// --- The container key ---

namespace {

// The text before the first blank: "3001 brass key" gives "3001"; an entry with no blank is
// returned whole.
std::string entryNumber(const std::string& entry) {
    return entry.substr(0, entry.find(' '));
}

// Index 0 is the no-key choice and index 1 is not-in-list; object entries start at index 2.
// ShowContainerKey and ChooseContainerKey rely on these positions.
std::vector<std::string> keyChoices(const std::vector<std::string>& objectList) {
    std::vector<std::string> choices{kKeyNone, kKeyNotInList};
    choices.insert(choices.end(), objectList.begin(), objectList.end());
    return choices;
}

// Text that is not a number counts as no key, the same as -1.
bool isNoKey(const std::string& value) {
    return !IsPlainNumber(value) || LeadingNumber(value) == -1;
}

} // namespace

// A slot of -1, or text that is not a number, shows the box unticked with default view fields.
// Otherwise the slot is matched against the object list, falling back to the not-in-list choice.
ContainerKeyView ShowContainerKey(const std::string& value, const std::vector<std::string>& objectList) {
    ContainerKeyView view;
    if (isNoKey(value)) {
        return view;
    }
    view.lockable = true;
    view.listEnabled = true;
    view.choices = keyChoices(objectList);
    view.chosen = 1;
    // Trailing blanks, which IsPlainNumber allows, are cut so that "3001 " matches entry "3001 …".
    const std::string number = value.substr(0, value.find_last_not_of(' ') + 1);
    for (std::size_t i = 2; i < view.choices.size(); ++i) {
        if (entryNumber(view.choices[i]) == number) {
            view.chosen = static_cast<int>(i);
            break;
        }
    }
    view.text = value;
    // The free-text box is usable only when no list entry matched; it keeps the slot text
    // untrimmed.
    view.textEnabled = view.chosen == 1;
    return view;
}

// Ticking the box only offers the choices; slot 2 keeps its value until a choice is made.
// Unticking stores -1 at once.
ContainerKeyView ToggleContainerKey(ObjectForm& form, bool ticked,
                                    const std::vector<std::string>& objectList) {
    ContainerKeyView view;
    if (ticked) {
        view.lockable = true;
        view.listEnabled = true;
        view.choices = keyChoices(objectList);
        return view;
    }
    form.values[2] = "-1";
    return view;
}

// Returns whether slot 2 changed. A choice out of range changes neither the view nor the form.
bool ChooseContainerKey(ObjectForm& form, ContainerKeyView& view, int choice) {
    if (choice < 0 || choice >= static_cast<int>(view.choices.size())) {
        return false;
    }
    view.chosen = choice;
    const std::string& entry = view.choices[static_cast<std::size_t>(choice)];
    // Not-in-list only opens the text box; the number typed there reaches slot 2 through the
    // KeyText row and StoreControl.
    if (entry == kKeyNotInList && choice == 1) {
        view.textEnabled = true;
        return false;
    }
    view.textEnabled = false;
    // Choice 0 stores -1 and clears the text. An object entry stores its number, which also shows
    // in the text box.
    const std::string stored = choice == 0 ? "-1" : entryNumber(entry);
    view.text = choice == 0 ? std::string() : stored;
    if (form.values[2] == stored) {
        return false;
    }
    form.values[2] = stored;
    return true;
}

// --- Shadow Affect and Anti-Mortal ---

bool ContainsAntiMortal(const std::string& names) {
    // A substring test, so any name list containing these words counts.
    return names.find(kAntiMortal) != std::string::npos;
}

namespace {

// Returns the names unchanged when ObjAff.def has no Anti-Mortal entry. Otherwise it rebuilds them
// from the two sums with that bit set or cleared.
std::string rebuiltAffects(const DefTable& defs, const std::string& names, bool add) {
    const std::optional<long long> flag = defs.NameToValue(kObjAffDef, kAntiMortal);
    if (!flag) {
        return names;
    }
    // The first number is the ObjAff sum and the second, after a blank, the ObjMisc sum; with no
    // blank the misc sum is 0.
    const std::string sums = defs.NamesToSums(kObjAffDef, kObjMiscDef, names);
    const std::size_t space = sums.find(' ');
    long long affects = LeadingNumber(sums.substr(0, space));
    const long long misc = space == std::string::npos ? 0 : LeadingNumber(sums.substr(space + 1));
    // Only the flag bit changes. With sums "5 2" and a flag value of 8, adding gives 13 with misc
    // 2, and removing from 13 gives 5.
    affects = add ? (affects | *flag) : (affects & ~*flag);
    return ItemAffectNames(defs, affects, misc);
}

} // namespace

std::string WithAntiMortal(const DefTable& defs, const std::string& names) {
    return rebuiltAffects(defs, names, true);
}

std::string WithoutAntiMortal(const DefTable& defs, const std::string& names) {
    return rebuiltAffects(defs, names, false);
}

// Sets the same pair that ApplyPanelFill tests, so a reloaded form shows the box ticked again. Any
// earlier description is replaced by the placeholder.
void TickShadowAffect(ObjectForm& form, const DefTable& defs) {
    form.shadowAffect = true;
    form.actionDescription = {kShadowPlaceholder};
    if (!ContainsAntiMortal(form.affectNames)) {
        form.affectNames = WithAntiMortal(defs, form.affectNames);
    }
}

// The description is always cleared, but Anti-Mortal is removed only when removeAntiMortal is set;
// otherwise the affect names are left alone.
void ClearShadowAffect(ObjectForm& form, bool removeAntiMortal, const DefTable& defs) {
    form.shadowAffect = false;
    form.actionDescription.clear();
    if (removeAntiMortal && ContainsAntiMortal(form.affectNames)) {
        form.affectNames = WithoutAntiMortal(defs, form.affectNames);
    }
}

// Returns true only when it added the name. A form of another type, with the box unticked, or that
// already holds the name is left unchanged.
bool RestoreAntiMortal(ObjectForm& form, const DefTable& defs) {
    if (form.itemType != kShadowAffectType || !form.shadowAffect || ContainsAntiMortal(form.affectNames)) {
        return false;
    }
    const std::string names = WithAntiMortal(defs, form.affectNames);
    if (!ContainsAntiMortal(names)) {
        return false; // ObjAff.def has no such flag: nothing to add
    }
    form.affectNames = names;
    return true;
}

// A name not found in ItemType.def leaves itemType empty, and PanelFor then gives the plain panel.
void ChangeItemType(ObjectForm& form, const std::string& typeName, const DefTable& defs) {
    form.typeName = typeName;
    form.itemType = defs.NameToValue(kItemTypeDef, typeName);
    // Only weapon and shadow-affect types keep an action description, so text from one of them is
    // not carried into another type.
    if (form.itemType != kWeaponType && form.itemType != kShadowAffectType) {
        form.actionDescription.clear();
    }
}

// Turning decay off resets the timer to "0"; turning it back on keeps whatever timer is there.
void SwitchDecay(ObjectForm& form, bool decays) {
    form.decays = decays;
    if (!decays) {
        form.decayTimer = "0";
    }
}

} // namespace quarven
