#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quarven {

// The E-Spec lines of a mob: special attacks ("ATT: 50 2d6 5 3 -1 1026", optionally followed by
// " #" and two hit strings), spells ("SPELL: 28 100") and a fame value ("FAME: 25"). Lines of any
// other kind (other servers write "BareHandAttack: 12") are kept as their text.

enum class EspecKind { Attack, Spell, Fame, Other };

// The kind of an entry by its beginning: "ATT:", "SPEL", "FAME"; anything else is Other.
EspecKind KindOfEntry(const std::string& entry);

// A name of a dialog list and its code in the file.
struct EspecCode {
    const char* name;
    int code;
};

// The attack types in the order the attack dialog lists them: "Weapon" -1, "Hit" 0 ... "Crush" 8.
const std::vector<EspecCode>& AttackTypes();

// The targets in the order the attack dialog lists them, with the options each allows.
struct EspecTarget {
    const char* name;
    int base;          // 0 "Default" to 6 "All Room"
    bool allowsNpcs;   // "NPCs" (+1024) and "Can't See" (+512)
    bool allowsSwitch; // "Switch" (+256)
};
const std::vector<EspecTarget>& Targets();

// The spells of the spell dialog, in its order: "Fireball" 26 ... "Meteor Swarm" 150.
const std::vector<EspecCode>& EspecSpells();

// What the attack dialog shows, as texts and ticks. The defaults are a new entry's.
struct AttackForm {
    std::string percent = "1";
    std::string diceCount = "1";
    std::string diceSides = "1";
    std::string toHit = "0";
    std::string toDamage = "0";
    std::string attackType = "Weapon";
    std::string target = "Default";
    bool npcs = false;
    bool cantSee = false;
    bool switchTarget = false;
    bool hitStrings = false;
    std::string hitName;        // hit type name, "acid spit"
    std::string hitDescription; // hit type description, "spits acid on"
};

// The target rule: clears the options the form's target does not allow ("Default" none; "Fight",
// "Group", "Room" only "Switch"; "All Fight", "All Group", "All Room" "NPCs" and "Can't See").
void ApplyTargetRule(AttackForm& form);

enum class AttackRefusal {
    None,
    Values, // "One or more values won't work."
    Quote,  // a hit string holds a double quotation mark, which the entry cannot carry
};

struct AttackBuild {
    std::string entry; // empty when refused
    AttackRefusal refusal = AttackRefusal::None;
    bool ok() const { return refusal == AttackRefusal::None; }
};

// Builds the entry: "ATT: " and the percent as typed (a number above 0 and at most 101), the
// whole-number parts, rounded down, of the dice, to-hit and to-damage, the attack code, the
// target's base code plus 1024, 512, 256 for the ticked options, and with hit strings " #" and
// each string after a space, in double quotation marks when it holds a space. Refused when a
// number field does not hold a number or the percent is out of range (Values), or a hit string
// holds a double quotation mark (Quote).
AttackBuild BuildAttackEntry(const AttackForm& form);

// The form an attack entry fills the dialog with. Fields cut short stay empty; an attack code the
// table lacks leaves "Weapon"; the target code's options are taken off (1024, 512, 256) and the
// remainder chooses the target ("Default" for any other), after which the target rule applies.
// Hit strings follow "# ": each runs to the next space, or, when it begins with a double
// quotation mark, to the next one.
AttackForm ParseAttackEntry(const std::string& entry);

// What the spell dialog shows.
struct SpellForm {
    std::string spell;          // a name of EspecSpells(), or empty for none chosen
    std::string unlistedNumber; // the number of a spell the list lacks, kept when editing its entry
    std::string chance = "10";  // out of 1000
};

enum class SpellRefusal {
    None,
    Chance,  // "Call is out of range!"
    NoSpell, // no spell chosen: the entry would carry no spell number
};

struct SpellBuild {
    std::string entry; // empty when refused
    SpellRefusal refusal = SpellRefusal::None;
    bool ok() const { return refusal == SpellRefusal::None; }
};

// "SPELL: ", the spell's number, a space and the chance as typed. Refused when the chance's
// whole-number part (rounded down) is below 1 or above 1000 or it is not a number (Chance), or
// when no spell is chosen (NoSpell).
SpellBuild BuildSpellEntry(const SpellForm& form);

// The form a spell entry fills the dialog with: the text after "SPELL: " cut at its first space,
// the number choosing the spell (unlistedNumber when the list lacks it), the rest the chance.
SpellForm ParseSpellEntry(const std::string& entry);

enum class FameChange { Unchanged, Added, Replaced, Removed };

// Set Fame with the builder's answer: only its digits count ("-25" gives 25, "1,000" gives 1000).
// No digit: Unchanged. Otherwise the first "FAME:" entry is replaced by "FAME: " and the digits,
// or removed when they are 0; without one, "FAME: " and the digits are inserted in order unless
// they are 0. A mob therefore holds at most one fame entry.
FameChange SetFame(std::vector<std::string>& entries, const std::string& answer);

// Inserts entry before the first entry that sorts after it, ignoring case (so attacks come before
// fame and spells); returns its index. Entries read from a file keep their order.
std::size_t InsertSorted(std::vector<std::string>& entries, const std::string& entry);

} // namespace quarven
