// Seeds: *.mob
//
// The E-Spec entries of a mob: every line of the input read as an attack, spell and fame entry,
// the dialogs' forms built from text typed into every field, and Set Fame and the sorted insert on
// the entry list. What the attack and spell dialogs build reads back into a form that builds the
// same entry, Set Fame never adds a second fame entry, and no entry is lost.

#include "FuzzSupport.h"

#include "mob/EspecEntry.h"
#include "store/TextFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quarven;
using fuzz::check;

std::size_t fameEntries(const std::vector<std::string>& entries) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [](const std::string& entry) { return entry.rfind("FAME:", 0) == 0; }));
}

// An entry the dialog built reads back into a form that builds it again.
void roundTrip(const AttackForm& form) {
    const AttackBuild built = BuildAttackEntry(form);
    if (!built.ok()) {
        return;
    }
    check(KindOfEntry(built.entry) == EspecKind::Attack, "a built attack is not an attack entry");
    const AttackBuild again = BuildAttackEntry(ParseAttackEntry(built.entry));
    check(again.ok() && again.entry == built.entry, "an attack entry does not read back: " + built.entry);
}

void roundTrip(const SpellForm& form) {
    const SpellBuild built = BuildSpellEntry(form);
    if (!built.ok()) {
        return;
    }
    check(KindOfEntry(built.entry) == EspecKind::Spell, "a built spell is not a spell entry");
    const SpellBuild again = BuildSpellEntry(ParseSpellEntry(built.entry));
    check(again.ok() && again.entry == built.entry, "a spell entry does not read back: " + built.entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = splitLines(bytes);
    if (lines.size() > 256) {
        lines.resize(256);
    }
    fuzz::Choices choose(bytes);

    // Every line as an entry of each kind, edited in its dialog and built again.
    for (const std::string& line : lines) {
        KindOfEntry(line);
        AttackForm attack = ParseAttackEntry(line);
        roundTrip(attack);
        attack.npcs = choose.next(2) == 1;
        attack.cantSee = choose.next(2) == 1;
        attack.switchTarget = choose.next(2) == 1;
        attack.hitStrings = choose.next(2) == 1;
        attack.target = Targets()[choose.next(Targets().size())].name;
        attack.attackType = AttackTypes()[choose.next(AttackTypes().size())].name;
        ApplyTargetRule(attack);
        roundTrip(attack);
        roundTrip(ParseSpellEntry(line));
    }

    // The lines typed into the fields of the dialogs, one field each in turn.
    AttackForm attack;
    SpellForm spell;
    std::string* const fields[] = {&attack.percent,        &attack.diceCount, &attack.diceSides,
                                   &attack.toHit,          &attack.toDamage,  &attack.hitName,
                                   &attack.hitDescription, &spell.chance,     &spell.unlistedNumber};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        *fields[i % std::size(fields)] = lines[i];
    }
    attack.hitStrings = true;
    roundTrip(attack);
    spell.spell = EspecSpells()[choose.next(EspecSpells().size())].name;
    roundTrip(spell);

    // Set Fame and the sorted insert on the lines as an entry list.
    std::vector<std::string> entries = lines;
    const std::size_t fame = fameEntries(entries);
    const std::string answer = lines.empty() ? std::string() : lines[choose.next(lines.size())];
    const FameChange change = SetFame(entries, answer);
    check(fameEntries(entries) <= std::max<std::size_t>(fame, 1), "Set Fame added a second fame entry");
    const std::size_t expected =
        lines.size() + (change == FameChange::Added ? 1 : 0) - (change == FameChange::Removed ? 1 : 0);
    check(entries.size() == expected, "Set Fame lost or gained entries");
    if (!lines.empty()) {
        const std::string& entry = lines[choose.next(lines.size())];
        const std::size_t at = InsertSorted(entries, entry);
        check(at < entries.size() && entries[at] == entry && entries.size() == expected + 1,
              "the sorted insert lost its entry");
    }
    return 0;
}
