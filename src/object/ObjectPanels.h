#pragma once

#include "defs/DefTable.h"
#include "object/ObjectRecord.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The item-type panels: the four values of an object mean different things by item type, and
// each type 0 to 25 has a panel of controls that show and store them. Values a type does not use
// are set to 0 when the object is shown. An item type outside 0 to 25 (or not a number) shows
// its four values as they stand in a plain panel, and nothing is set to 0.

// The panel of item types outside 0 to 25.
inline constexpr int kPlainValuesPanel = -1;
inline constexpr int kLastPanel = 25;
inline constexpr long long kWeaponType = 5;
inline constexpr long long kContainerType = 15;
inline constexpr long long kShadowAffectType = 25;

enum class SpellKind { Potion, Scroll, Wand, Staff };

enum class PanelControlKind {
    Text,         // a text box holding the value as typed
    Spell,        // a drop-down list of the spells of its kind; the value is the spell number
    WeaponType,   // the weapon type list; the value is the type's code
    Flags,        // a flag field edited through the flag picker; the value is the bit sum
    Liquid,       // the drinks of ObjLiq.def; the value is the liquid's code
    Poison,       // a check box; the value is 1 or 0
    KeyToggle,    // the container's "Lockable" box
    KeyList,      // the container's key object list
    KeyText,      // the container's key number box
    ActionText,   // a text box holding the action description (no value)
    ShadowAffect, // the "Show this object in affects list." box (no value)
};

// One control of a panel, as the window builds it.
struct PanelControl {
    const char* name; // the control's name: "LightHours", "ScrollSpell1", "WeaponDD2", ...
    int panel;        // the item type whose panel holds it, or kPlainValuesPanel
    int value;        // the value (0 to 3) it shows and stores; -1 for none
    PanelControlKind kind;
    const char* label;   // its label or caption; empty for the second box of a pair ("d")
    int limit;           // the character limit of a text box; 0 for none
    const char* toolTip; // empty for none
    SpellKind spells = SpellKind::Potion;
    const char* defFile = ""; // Flags: the flag file; Liquid: ObjLiq.def
};

// Every control of every panel, panel by panel in item-type order, each panel's in the order its
// controls stand.
const std::vector<PanelControl>& PanelControls();

// The controls of one panel, in order (none for the empty panels).
std::vector<const PanelControl*> ControlsOfPanel(int panel);

// The control called name, or nullptr.
const PanelControl* FindPanelControl(const std::string& name);

// The panel that shows an item type's values: the type itself for 0 to 25, else kPlainValuesPanel.
int PanelFor(std::optional<long long> itemType);

// The values a panel sets to 0 when it is shown: those none of its controls uses.
std::array<bool, 4> ZeroedValues(int panel);

// What showing the object in its panel does to the form, without committing: the values the
// panel does not use become "0", a poison value becomes "1" or "0", a flag value the sum of the
// names it shows (bits the file lacks drop out; a value that is not a number stays), and the
// Shadow Affect box is ticked exactly when the object is of type 25, its action text is not empty
// and its item-affect names contain "Anti-Mortal".
void ApplyPanelFill(ObjectForm& form, const DefTable& defs);

// --- What the controls show ---

// The eight entries of the weapon type list, in order: "Slash \"whip/whips\"", ...
const std::vector<std::string>& WeaponTypeEntries();
// The entry of a weapon type code, or -1 when the value is no code of the table.
int WeaponTypeIndex(const std::string& value);
// The code of an entry, by the words it contains: "whip/" and "Slash" 2, "Slash" 3, "Whip" 4,
// "Sting" 5, "Bludgeon" and "crush" 6, "pound" 7, "Claw" 8, anything else 11.
long long WeaponTypeCode(const std::string& entry);

// The spells offered by the lists of one kind, in file order. Throws FatalError("Def file
// spells.def is missing! Please reinstall") when the file cannot be read.
std::vector<std::string> OfferedSpells(const DefTable& defs, SpellKind kind, bool restrictFlags);
// The name a spell list shows for a value: the last spell with that number; empty when no spell
// has it (or the value is not a number), and the list shows no choice.
std::string SpellName(const DefTable& defs, const std::string& value);

// The name list a flag value shows; a value that is not a number is shown as it stands.
std::string FlagValueNames(const DefTable& defs, const std::string& file, const std::string& value);

// A poison box is ticked when the value, as the server reads it, is not 0.
bool PoisonTicked(const std::string& value);

// What a text box, list or box shows for a control of the object's panel: the value for a text
// box, the spell, weapon type or liquid name for a list (empty for no choice), the names of a
// flag field, "1" or "0" for a poison or Shadow Affect box, the action text joined into one line.
// The container key controls are shown by ShowContainerKey.
std::string ShownText(const PanelControl& control, const ObjectForm& form, const DefTable& defs);

// --- What the controls store ---

// Stores what a control of the shown panel now shows into the form: a text box its text, a list
// the code of its choice, a flag field the sum of its names, a poison box "1" or "0" (shown "1"
// for ticked), an action text box the action description. Returns true when the form changed,
// which commits. A choice that names nothing (an empty or unknown spell or liquid) stores nothing.
bool StoreControl(ObjectForm& form, const PanelControl& control, const std::string& shown,
                  const DefTable& defs);

// --- The container key ---

inline constexpr const char* kKeyNone = "None";
inline constexpr const char* kKeyNotInList = "Not in list";

// What the three key controls show.
struct ContainerKeyView {
    bool lockable = false;                      // "Lockable"
    bool listEnabled = false;                   // ConKey
    std::vector<std::string> choices{kKeyNone}; // ConKey's entries
    int chosen = 0;
    std::string text; // ConKeyTxt
    bool textEnabled = false;
    bool operator==(const ContainerKeyView&) const = default;
};

// Showing value 2: -1 (or a value that is not a number) is no key: "Lockable" clear, only "None",
// chosen and disabled, the number box empty and disabled. Any other value ticks "Lockable", offers
// "None", "Not in list" and the object list, and chooses the object of that number (its entry's
// text before the first space) or "Not in list"; the number box shows the value, open to typing
// when "Not in list" is chosen.
ContainerKeyView ShowContainerKey(const std::string& value, const std::vector<std::string>& objectList);

// Ticking "Lockable" offers the list with "None" chosen and leaves the value; clearing it makes
// the value -1 and shows no key.
ContainerKeyView ToggleContainerKey(ObjectForm& form, bool ticked,
                                    const std::vector<std::string>& objectList);

// Choosing in ConKey: "Not in list" opens the number box and stores nothing; "None" stores -1;
// an object stores its number and shows it in the box. view is updated; returns true when the
// form changed.
bool ChooseContainerKey(ObjectForm& form, ContainerKeyView& view, int choice);

// --- Shadow Affect and Anti-Mortal ---

// The names contain "Anti-Mortal" when it occurs anywhere in the text.
bool ContainsAntiMortal(const std::string& names);
// The item-affect names with "Anti-Mortal" added or removed: the ObjAff.def part is rebuilt from
// its sum plus or minus the flag's value, the ObjMisc.def names stay after it. Unchanged when
// ObjAff.def has no "Anti-Mortal".
std::string WithAntiMortal(const DefTable& defs, const std::string& names);
std::string WithoutAntiMortal(const DefTable& defs, const std::string& names);

// The texts the window shows.
inline constexpr const char* kShadowPlaceholder = "Place Affect Description here";
inline constexpr const char* kShadowTickedMessage =
    "This will set the object as Anti-Mortal\nThis MUST not be removed";
inline constexpr const char* kShadowClearQuestion = "Would you like Anti-Mortal removed?";
inline constexpr const char* kAntiMortalRestoredMessage =
    "You removed Anti-Mortal!\nIt will now be added back so Shadow Affect will work";

// Ticking the box: the affects-list text becomes the placeholder and "Anti-Mortal" is added.
void TickShadowAffect(ObjectForm& form, const DefTable& defs);
// Clearing it: the text is emptied, and "Anti-Mortal" removed when the builder said so.
void ClearShadowAffect(ObjectForm& form, bool removeAntiMortal, const DefTable& defs);
// Before a write: a type 25 object whose box is ticked gets "Anti-Mortal" back when its names lack
// it. Returns true when it was added (the window tells the builder).
bool RestoreAntiMortal(ObjectForm& form, const DefTable& defs);

// The type change: the new type's name and value; leaving the weapon and Shadow Affect types
// behind empties the action text. The values stay (the panel of the new type shows them).
void ChangeItemType(ObjectForm& form, const std::string& typeName, const DefTable& defs);

// The decay switch: ticked makes the object decay; cleared sets the timer to "0".
void SwitchDecay(ObjectForm& form, bool decays);

} // namespace quarven
