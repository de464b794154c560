#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// A mob as the file holds it. Every field is the text that stands in the file, so that a field the
// builder leaves alone is written back as it was read: flags as sums or letters, the hitroll field
// (20 minus the hitroll), the armour class field (a tenth of what the window shows), dice,
// positions and sex as codes.
struct MobRecord {
    std::string number;                       // digits of the header line after "#"
    std::string keywords;                     // without "~"
    std::string shortDescription;             // without "~"
    std::vector<std::string> longDescription; // zero or more lines
    std::vector<std::string> description;     // zero or more lines
    // An empty text is written as one empty line, unless it was read as a "~" straight after the
    // line before it (servers read that as an empty text too): then it is written so again.
    bool longDescriptionBare = false;
    bool descriptionBare = false;

    // The flags line, cut at its first three spaces.
    std::string actFlags;    // bit sum of MobAct.def
    std::string affectFlags; // bit sum of MobAff.def
    std::string alignment;
    std::string modeText; // the rest of the line without trailing blanks: "S", "E", or more fields
    bool espec = false;   // the flags line ends with "E": an E-Spec mob

    // The level line.
    std::string level;
    std::string hitrollField;             // 20 minus the hitroll
    std::string armourField;              // the armour class shown, without its last digit
    std::array<std::string, 3> hitPoints; // dice count, sides, bonus
    std::array<std::string, 3> damage;    // dice count, sides, bonus (the rest of the line)

    std::string gold;
    std::string experience; // the rest of the gold line

    std::string loadPosition;    // code of MobPos.def
    std::string defaultPosition; // code of MobPos.def
    std::string sex;             // code of MobSex.def (the rest of the line)

    // The E-Spec lines in file order (only written for an E-Spec mob, followed by "E").
    std::vector<std::string> especEntries;

    // A numbers line whose fields do not join back into it (a separator missing) is written as it
    // was read, as long as none of its fields changes. nullopt: the fields are joined.
    std::optional<std::string> flagsLine;
    std::optional<std::string> levelLine;
    std::optional<std::string> goldLine;
    std::optional<std::string> positionLine;
};

// A mob as the window shows it: coded fields as names, the hitroll and the armour class as the
// builder reads them. The window fills its controls from this form and reads them back into it
// for a commit; the CLI uses it without controls.
struct MobForm {
    std::string number;
    std::string keywords;
    std::string shortDescription;
    std::vector<std::string> longDescription;
    std::vector<std::string> description;
    std::string actNames;    // name list of MobAct.def
    std::string affectNames; // name list of MobAff.def
    std::string alignment;
    bool espec = false; // "E-Spec" (true) or "Normal"
    std::string level;
    std::string hitroll;     // the hitroll itself
    std::string armourClass; // ten times the file's value: the file's text followed by "0"
    std::array<std::string, 3> hitPoints;
    std::array<std::string, 3> damage;
    std::string gold;
    std::string experience;
    std::string loadPosition;    // name in MobPos.def
    std::string defaultPosition; // name in MobPos.def
    std::string sex;             // name in MobSex.def
    std::vector<std::string> especEntries;
};

} // namespace quarven
