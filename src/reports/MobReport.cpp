#include "reports/MobReport.h"

#include "mob/EspecEntry.h"
#include "mob/MobFormat.h"
#include "store/FatalError.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace quarven {

namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Cuts the text up to the next blank off the front of rest; the whole of rest when there is none.
std::string takeField(std::string& rest) {
    const std::size_t blank = rest.find(' ');
    std::string field = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    return field;
}

// The text after a prefix such as "ATT:", without the one blank that follows it.
std::string afterPrefix(const std::string& entry, std::string_view prefix) {
    std::string rest = entry.substr(prefix.size());
    if (!rest.empty() && rest[0] == ' ') {
        rest.erase(0, 1);
    }
    return rest;
}

// The number at the front of a field: an optional sign and digits; 0 when there are none.
long long numberOf(const std::string& field) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(field.c_str(), &end, 10);
    return errno != 0 || end == field.c_str() ? 0 : value;
}

// A field that is a whole number and nothing else.
std::optional<long long> wholeNumber(const std::string& field) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(field.c_str(), &end, 10);
    if (errno != 0 || field.empty() || end != field.c_str() + field.size()) {
        return std::nullopt;
    }
    return value;
}

constexpr const char* kAttackTypeLines[] = {
    "Attack type: Weapon", "Attack type: Hit",  "Attack type: Bludgeon", "Attack type: Pierce",
    "Attack type: Slash",  "Attack type: Whip", "Attack type: Claw",     "Attack type: Bite",
    "Attack type: Sting",  "Attack type: Crush"};
constexpr const char* kTargetLines[] = {"Target: Default", "Target: Fight",     "Target: All Fight",
                                        "Target: Group",   "Target: All Group", "Target: Room",
                                        "Target: All Room"};

constexpr long long kNpc = 1024;
constexpr long long kCantSee = 512;
constexpr long long kSwitch = 256;

// The lines of one attack entry; returns true when its target holds options that cannot be named.
bool appendAttack(ReportText& out, const std::string& entry) {
    std::string rest = afterPrefix(entry, "ATT:");
    const std::string chance = takeField(rest);
    const std::string dice = takeField(rest);
    const std::string toHit = takeField(rest);
    const std::string toDamage = takeField(rest);
    const std::string attack = takeField(rest);
    const std::string target = takeField(rest);

    out.line("Chance: " + chance + "/100");
    out.line("Damage: " + dice + " +" + toDamage + "     Hitroll:" + toHit);
    if (const std::optional<long long> code = wholeNumber(attack); code && *code >= -1 && *code <= 8) {
        out.line(kAttackTypeLines[*code + 1]);
    }

    // The target's base code is what is left below 256; the multiples of 256 are its options.
    const long long value = numberOf(target);
    long long base = value;
    while (base >= 256) {
        base -= 256;
    }
    if (base >= 0 && base <= 6) {
        out.line(kTargetLines[base]);
    }
    long long options = value - base;
    bool unnamed = false;
    if (options != 0) {
        std::string text;
        if (options >= kNpc) {
            text += "NPC, ";
            options -= kNpc;
        }
        if (options >= kCantSee) {
            text += "Can't See, ";
            options -= kCantSee;
        }
        if (options == kSwitch) {
            text += "Switch  ";
            options -= kSwitch;
        }
        text.erase(text.size() >= 2 ? text.size() - 2 : 0);
        out.line("Target Options: " + text);
        unnamed = options != 0;
    }

    const AttackForm form = ParseAttackEntry(entry);
    if (form.hitStrings) {
        out.line("Custom Strings: " + form.hitName + "/" + form.hitDescription);
    }
    return unnamed;
}

// The name of a spell entry's number: the six spells of the spell dialog, "ERROR" for 0 (or no
// number at all), no name for any other number.
std::string spellName(const std::string& number) {
    for (const EspecCode& spell : EspecSpells()) {
        if (wholeNumber(number) == spell.code) {
            return spell.name;
        }
    }
    return numberOf(number) == 0 ? "ERROR" : std::string();
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

} // namespace

int AppendEspecLines(ReportText& out, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        if (startsWith(entry, "FAME:")) {
            out.line(entry);
        }
    }
    int unnamed = 0;
    bool first = true;
    for (const std::string& entry : entries) {
        if (!startsWith(entry, "ATT:")) {
            continue;
        }
        if (first) {
            out.line("E-SPEC ATTACK");
            out.rule('-', 43);
            first = false;
        }
        if (appendAttack(out, entry)) {
            ++unnamed;
        }
    }
    for (const std::string& entry : entries) {
        if (!startsWith(entry, "SPELL:")) {
            continue;
        }
        std::string rest = afterPrefix(entry, "SPELL:");
        const std::string number = takeField(rest);
        out.line("Cast: " + spellName(number) + "  Chance of casting: " + rest + "/1000");
    }
    return unnamed;
}

int AppendMobBlock(ReportText& out, const MobForm& mob) {
    out.line("");
    out.rule('*', 80);
    out.line("");
    out.line("Mob Number: " + mob.number);
    out.line("Key words: " + mob.keywords);
    out.line("Short Description: " + mob.shortDescription);
    out.line("Long Description:" + WindowText(mob.longDescription));
    out.line("Description:");
    out.line(WindowText(mob.description));
    out.line("Act Flags: " + CleanText(mob.actNames));
    out.line("Affect Flags: " + CleanText(mob.affectNames));
    out.line(PadTo("Alignment :" + mob.alignment, 20) + "Level: " + mob.level);
    out.line(PadTo("Hitroll: " + mob.hitroll, 15) + "AC: " + mob.armourClass);
    out.line("Hit Points: " + mob.hitPoints[0] + "d" + mob.hitPoints[1] + "+" + mob.hitPoints[2]);
    out.line("Damroll: " + mob.damage[0] + "d" + mob.damage[1] + "+" + mob.damage[2]);
    out.line("Gold: " + mob.gold);
    out.line("Exp: " + mob.experience);
    out.line(PadTo("Starting Position: " + mob.loadPosition, 35) +
             "Default Position: " + mob.defaultPosition);
    out.line("Sex: " + mob.sex);
    if (mob.espec && !mob.especEntries.empty()) {
        return AppendEspecLines(out, mob.especEntries);
    }
    return 0;
}

std::optional<std::string> RenderMobReport(const RecordSource& mobs, const DefTable& defs,
                                           int* especTargetErrors) {
    if (mobs.list.empty()) {
        return std::nullopt;
    }
    // The records are found once for the whole document (as ReadMob finds each: the first record
    // with the entry's header), not by a walk over the file per record.
    const RecordLayout layout = ScanRecords(mobs.lines, SkipMob);
    ReportText out;
    int unnamed = 0;
    for (const ListEntry& entry : mobs.list) {
        const RecordSpan* span = layout.find(mobs.lines, entry.number);
        const std::optional<MobRecord> record =
            span != nullptr ? ReadMobAt(mobs.lines, *span) : std::optional<MobRecord>();
        if (!record) {
            continue;
        }
        // As the mob editor loads a mob: its names, the keywords by the E keyword rule, and the
        // number without blanks after it.
        MobForm mob = ToMobForm(*record, defs);
        mob.keywords = ApplyEKeywordRule(mob.keywords, mob.espec);
        mob.number = withoutTrailingBlanks(entry.number);
        unnamed += AppendMobBlock(out, mob);
    }
    if (especTargetErrors != nullptr) {
        *especTargetErrors = unnamed;
    }
    return out.take();
}

ReportResult WriteMobReport(const std::string& path, const RecordSource& mobs, const DefTable& defs) {
    int unnamed = 0;
    try {
        ReportResult result = WriteReportFile(path, RenderMobReport(mobs, defs.Snapshot(), &unnamed));
        result.especTargetErrors = unnamed;
        return result;
    } catch (const FatalError& error) {
        return FailedReport(path, error.what());
    }
}

} // namespace quarven
