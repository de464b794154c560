/*
 * Converts between a mob's attack, spell and fame E-Spec lines and the dialog forms that edit
 * them. Build functions check a form and write an entry; Parse functions cut an entry back into a
 * form, looking codes up in the fixed AttackTypes, Targets and EspecSpells tables, where the last
 * match wins. A target code packs three option bits (1024, 512, 256) above a base of 0 to 6, and
 * ApplyTargetRule clears options the target does not allow. SetFame and InsertSorted edit the
 * entry list, placing new lines in case-insensitive order.
 */
#include "mob/EspecEntry.h"

#include "mob/MobNumbers.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace quarven {

namespace {

// Option bits added above the target base; since every base is below 256, ParseAttackEntry
// recovers them by subtracting from the largest down.
constexpr int kNpcs = 1024;
constexpr int kCantSee = 512;
constexpr int kSwitch = 256;

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The text after a prefix such as "ATT: ": also taken when the space after the colon is missing.
std::string afterPrefix(const std::string& entry, std::string_view withSpace) {
    if (startsWith(entry, withSpace)) {
        return entry.substr(withSpace.size());
    }
    // Drops the trailing space, so "ATT:50 ..." still yields "50 ..."; with neither prefix the
    // result is empty and every parsed field stays empty.
    const std::string_view bare = withSpace.substr(0, withSpace.size() - 1);
    return startsWith(entry, bare) ? entry.substr(bare.size()) : std::string();
}

// Cuts text up to separator off the front of rest; the whole of rest when it is missing.
std::string takeUpTo(std::string& rest, char separator) {
    // Example: rest "2d6 5" with 'd' gives "2" and leaves "6 5"; without the separator the whole
    // rest is taken and later cuts yield empty text.
    const std::size_t at = rest.find(separator);
    std::string part = rest.substr(0, at);
    rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
    return part;
}

// The number at the front of a text as the server's reader takes it: an optional sign and digits.
long long leadingNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    // Stops at the first non-digit ("1026x" gives 1026, "x" gives 0) and once the value reaches
    // 10^12, which keeps the multiplication from overflowing.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1'000'000'000'000LL; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Exact, case-sensitive match; nullptr for an unknown name, which ApplyTargetRule treats as
// allowing no options.
const EspecTarget* targetNamed(const std::string& name) {
    for (const EspecTarget& target : Targets()) {
        if (name == target.name) {
            return &target;
        }
    }
    return nullptr;
}

// One hit string after "# ": quoted strings run to the next quotation mark, others to the next
// space; the space after the string is passed over.
std::string takeHitString(std::string& rest) {
    // Example: "\"acid spit\" \"spits acid on\"" yields "acid spit" and leaves "\"spits acid
    // on\""; an unclosed quotation mark takes all the rest.
    if (!rest.empty() && rest[0] == '"') {
        const std::size_t close = rest.find('"', 1);
        std::string text = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        rest = close == std::string::npos ? std::string() : rest.substr(close + 1);
        if (!rest.empty() && rest[0] == ' ') {
            rest.erase(0, 1);
        }
        return text;
    }
    return takeUpTo(rest, ' ');
}

std::string hitStringText(const std::string& text) {
    // Quoted only when the text holds a space; BuildAttackEntry refuses quotation marks, so a
    // quoted string cannot end early when parsed back.
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    // Characters are cast to unsigned char before tolower, because passing a negative char to
    // tolower is undefined behavior.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

EspecKind KindOfEntry(const std::string& entry) {
    // "SPEL" also matches "SPELL:", and "FAME" needs no colon, while attacks need "ATT:" with its
    // colon.
    if (startsWith(entry, "FAME")) {
        return EspecKind::Fame;
    }
    if (startsWith(entry, "ATT:")) {
        return EspecKind::Attack;
    }
    if (startsWith(entry, "SPEL")) {
        return EspecKind::Spell;
    }
    return EspecKind::Other;
}

const std::vector<EspecCode>& AttackTypes() {
    static const std::vector<EspecCode> types = {
        {"Weapon", -1}, {"Hit", 0},  {"Bludgeon", 1}, {"Pierce", 2}, {"Slash", 3},
        {"Whip", 4},    {"Claw", 5}, {"Bite", 6},     {"Sting", 7},  {"Crush", 8},
    };
    return types;
}

const std::vector<EspecTarget>& Targets() {
    static const std::vector<EspecTarget> targets = {
        {"Default", 0, false, false}, {"Fight", 1, false, true},     {"All Fight", 2, true, false},
        {"Group", 3, false, true},    {"All Group", 4, true, false}, {"Room", 5, false, true},
        {"All Room", 6, true, false},
    };
    return targets;
}

const std::vector<EspecCode>& EspecSpells() {
    static const std::vector<EspecCode> spells = {
        {"Fireball", 26}, {"Heal", 28},         {"Death Spray", 80},
        {"Miracle", 85},  {"Thunderball", 109}, {"Meteor Swarm", 150},
    };
    return spells;
}

void ApplyTargetRule(AttackForm& form) {
    const EspecTarget* target = targetNamed(form.target);
    // The NPCs permission governs both the NPCs and the Can't See ticks; an unknown target clears
    // all three.
    const bool npcs = target != nullptr && target->allowsNpcs;
    const bool switchTarget = target != nullptr && target->allowsSwitch;
    form.npcs = form.npcs && npcs;
    form.cantSee = form.cantSee && npcs;
    form.switchTarget = form.switchTarget && switchTarget;
}

AttackBuild BuildAttackEntry(const AttackForm& form) {
    const std::optional<Decimal> percent = ParseDecimal(form.percent);
    const std::optional<Decimal> diceCount = ParseDecimal(form.diceCount);
    const std::optional<Decimal> diceSides = ParseDecimal(form.diceSides);
    const std::optional<Decimal> toHit = ParseDecimal(form.toHit);
    const std::optional<Decimal> toDamage = ParseDecimal(form.toDamage);
    if (!percent || !diceCount || !diceSides || !toHit || !toDamage) {
        return {{}, AttackRefusal::Values};
    }
    // Above 0 and at most 101, compared exactly in the number's own places.
    long long scale = 1;
    for (int i = 0; i < percent->places; ++i) {
        scale *= 10;
    }
    if (percent->scaled <= 0 || percent->scaled > 101 * scale) {
        return {{}, AttackRefusal::Values};
    }
    // Quotation marks matter only when hit strings are written.
    if (form.hitStrings &&
        (form.hitName.find('"') != std::string::npos || form.hitDescription.find('"') != std::string::npos)) {
        return {{}, AttackRefusal::Quote};
    }

    // Starts at -1, Weapon's code, so an unlisted type name writes the same code as "Weapon".
    int attackCode = -1;
    for (const EspecCode& type : AttackTypes()) {
        if (form.attackType == type.name) {
            attackCode = type.code;
        }
    }
    const EspecTarget* target = targetNamed(form.target);
    // No target rule is applied here, so the ticks are added as the form holds them. Example: "All
    // Fight" (2) with NPCs ticked gives 1026.
    int targetCode = target != nullptr ? target->base : 0;
    targetCode += (form.npcs ? kNpcs : 0) + (form.cantSee ? kCantSee : 0) + (form.switchTarget ? kSwitch : 0);

    // The percent is written exactly as typed, while the other numbers go through FloorOf.
    std::string entry = "ATT: " + form.percent + " " + std::to_string(FloorOf(*diceCount)) + "d" +
                        std::to_string(FloorOf(*diceSides)) + " " + std::to_string(FloorOf(*toHit)) + " " +
                        std::to_string(FloorOf(*toDamage)) + " " + std::to_string(attackCode) + " " +
                        std::to_string(targetCode);
    if (form.hitStrings) {
        entry += " # " + hitStringText(form.hitName) + " " + hitStringText(form.hitDescription);
    }
    return {entry, AttackRefusal::None};
}

AttackForm ParseAttackEntry(const std::string& entry) {
    AttackForm form;
    // Example: "ATT: 50 2d6 5 3 -1 1026" gives percent "50", dice "2" and "6", to-hit "5",
    // to-damage "3", attack "-1" and target 1026.
    std::string rest = afterPrefix(entry, "ATT: ");
    form.percent = takeUpTo(rest, ' ');
    form.diceCount = takeUpTo(rest, 'd');
    form.diceSides = takeUpTo(rest, ' ');
    form.toHit = takeUpTo(rest, ' ');
    form.toDamage = takeUpTo(rest, ' ');
    const std::string attack = takeUpTo(rest, ' ');
    for (const EspecCode& type : AttackTypes()) {
        // Codes are compared as text, so "+1" or "01" match no type and leave "Weapon".
        if (attack == std::to_string(type.code)) {
            form.attackType = type.name;
        }
    }

    // Example: 1026 sets NPCs and leaves 2, "All Fight"; 300 sets only Switch and leaves 44, which
    // matches no base and keeps "Default".
    long long target = leadingNumber(takeUpTo(rest, ' '));
    if (target >= kNpcs) {
        form.npcs = true;
        target -= kNpcs;
    }
    if (target >= kCantSee) {
        form.cantSee = true;
        target -= kCantSee;
    }
    if (target >= kSwitch) {
        form.switchTarget = true;
        target -= kSwitch;
    }
    for (const EspecTarget& candidate : Targets()) {
        if (target == candidate.base) {
            form.target = candidate.name;
        }
    }
    // Options the target forbids are dropped, so 1025 (Fight with NPCs) comes back as Fight
    // without NPCs.
    ApplyTargetRule(form);

    if (startsWith(rest, "# ")) {
        rest.erase(0, 2);
        form.hitStrings = true;
        form.hitName = takeHitString(rest);
        form.hitDescription = takeHitString(rest);
    }
    return form;
}

SpellBuild BuildSpellEntry(const SpellForm& form) {
    const std::optional<Decimal> chance = ParseDecimal(form.chance);
    // The range check uses the floored value, but the chance is written as typed: "0.5" is
    // refused, "1000.9" is accepted.
    if (!chance || FloorOf(*chance) < 1 || FloorOf(*chance) > 1000) {
        return {{}, SpellRefusal::Chance};
    }
    std::string number = form.unlistedNumber;
    // A listed spell's number replaces unlistedNumber; with neither, number stays empty and
    // NoSpell follows.
    for (const EspecCode& spell : EspecSpells()) {
        if (form.spell == spell.name) {
            number = std::to_string(spell.code);
        }
    }
    if (number.empty()) {
        return {{}, SpellRefusal::NoSpell};
    }
    return {"SPELL: " + number + " " + form.chance, SpellRefusal::None};
}

SpellForm ParseSpellEntry(const std::string& entry) {
    SpellForm form;
    std::string rest = afterPrefix(entry, "SPELL: ");
    const std::string number = takeUpTo(rest, ' ');
    for (const EspecCode& spell : EspecSpells()) {
        // Matched as text, so "028" matches no spell and is kept as unlistedNumber.
        if (number == std::to_string(spell.code)) {
            form.spell = spell.name;
        }
    }
    if (form.spell.empty()) {
        form.unlistedNumber = number;
    }
    // Everything after the first space becomes the chance, any further words included.
    form.chance = rest;
    return form;
}

FameChange SetFame(std::vector<std::string>& entries, const std::string& answer) {
    std::string digits;
    // Every non-digit is dropped and leading zeros stay: "-25" gives "25", "007" gives "FAME:
    // 007".
    for (char c : answer) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    if (digits.empty()) {
        return FameChange::Unchanged;
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Only the first "FAME:" entry is touched; the check needs the colon, unlike KindOfEntry's
    // "FAME".
    const auto fame = std::find_if(entries.begin(), entries.end(),
                                   [](const std::string& entry) { return startsWith(entry, "FAME:"); });
    if (fame != entries.end()) {
        if (zero) {
            entries.erase(fame);
            return FameChange::Removed;
        }
        *fame = "FAME: " + digits;
        return FameChange::Replaced;
    }
    if (zero) {
        return FameChange::Unchanged;
    }
    InsertSorted(entries, "FAME: " + digits);
    return FameChange::Added;
}

std::size_t InsertSorted(std::vector<std::string>& entries, const std::string& entry) {
    // Finds the first entry the new one sorts strictly before, so an entry equal to existing ones
    // goes after them. Example: inserting "FAME: 25" into "ATT: ...", "SPELL: ..." stops at
    // "SPELL" and returns 1.
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const std::string& existing) {
        return lessIgnoringCase(entry, existing);
    });
    const std::size_t index = static_cast<std::size_t>(at - entries.begin());
    entries.insert(at, entry);
    return index;
}

} // namespace quarven
