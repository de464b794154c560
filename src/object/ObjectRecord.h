#pragma once

#include "store/ExtraDescription.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// One "A" block of an object: where the object changes its wearer, and by how much.
struct ObjectApply {
    std::string location; // a value of ObjApply.def, as the file holds it
    std::string modifier; // as typed or read
};

// An object as the file holds it: coded fields as numbers, the rest as text.
struct ObjectRecord {
    std::string number; // the header line after "#", as it stands (blanks after it included)
    std::string keywords;
    std::string shortDescription;
    std::vector<std::string> longDescription;   // normally one line
    std::vector<std::string> actionDescription; // a weapon's attack message, a Shadow Affect's text

    // The type line: item type, item-affect bits, wear bits and "+" misc bits.
    long long itemType = 0;
    long long affectBits = 0; // ObjAff.def
    long long wearBits = 0;   // ObjWear.def
    long long miscBits = 0;   // ObjMisc.def
    // The type line's fields as read, so that text the numbers cannot carry (letter flags, the
    // further words of other servers' type lines, blanks) is written back as it stands. When set,
    // the writer writes the text and ignores the number. typeLineTail is everything after the
    // third space ("+4", or "0 0 0 0 0 ..."); nullopt where the line lacks the field and for
    // objects built in the program.
    std::optional<std::string> itemTypeText;
    std::optional<std::string> affectText;
    std::optional<std::string> wearText;
    std::optional<std::string> typeLineTail;

    std::array<std::string, 4> values{"0", "0", "0", "0"}; // meaning by item type
    std::string weight = "0";
    std::string value = "0";
    std::string rent = "0"; // the rest of the weight line
    std::string loadRate = "100";

    std::optional<std::string> decayTimer; // present when the object decays
    std::vector<ExtraDescription> extras;  // in file order, as many as the object has
    // Set-char bits of ObjChAff.def: the "B" block's line as read (" 8 "), or the sum to write.
    std::optional<std::string> setCharText;
    std::optional<long long> setCharBits;
    std::vector<ObjectApply> applies; // every "A" block, in file order
    // Lines after the record's fixed part that begin no block the editor knows (trigger lines
    // "T 100" of other servers, stray lines): written back as read, after the known blocks.
    std::vector<std::string> otherLines;
};

// An apply slot of the window: "None" for an empty slot.
struct ApplySlot {
    std::string location = "None"; // name in ObjApply.def
    std::string modifier = "0";
    bool operator==(const ApplySlot&) const = default;
};

// An object as the window shows it: coded fields as names. The window fills its controls from
// this form and reads them back into it for a commit; the CLI uses it without controls.
struct ObjectForm {
    std::string number; // the header without "#" and without blanks after it
    std::string keywords;
    std::string shortDescription;
    std::vector<std::string> longDescription;
    std::string typeName;              // ItemType.def name, or "<text> (not listed)"
    std::optional<long long> itemType; // the value whose panel shows; nullopt when not a number
    std::string affectNames;           // ObjAff.def names, then ObjMisc.def names
    std::string wearNames;             // ObjWear.def names
    std::string weight;
    std::string value;
    std::string rent;
    std::string loadRate;
    std::array<ApplySlot, 2> applies;
    bool decays = false;
    std::string decayTimer = "0";
    std::array<std::string, 4> values{"0", "0", "0", "0"};
    // The weapon's action text and the affects-list text of a Shadow Affect object: one text,
    // line 5 of the record.
    std::vector<std::string> actionDescription;
    bool shadowAffect = false; // the box "Show this object in affects list."
    std::vector<ExtraDescription> extras;
    std::string setCharNames; // ObjChAff.def names
};

} // namespace quarven
