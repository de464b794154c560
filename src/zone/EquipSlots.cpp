/*
 * Works out which load slots the equip dialog offers for an object. SlotsOfObject reads the
 * object's record, turns its wear bits into ObjWear.def names and passes them to SlotsForWear.
 * SlotsForWear maps each wear flag in the table to its slots. When the record or its flags cannot
 * be used, every name of LoadSlotNames is offered with a note saying why.
 */
#include "zone/EquipSlots.h"

#include "object/ObjectFormat.h"

#include <utility>

namespace quarven {

namespace {

// The wear flags of ObjWear.def and the slots each offers, in the slot list's order.
const std::vector<std::pair<std::string, std::vector<std::string>>>& wearSlots() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"Wear Finger", {"Right Finger", "Left Finger"}},
        {"Wear Neck", {"Neck 1", "Neck 2"}},
        {"Wear Body", {"Body"}},
        {"Wear Head", {"Head"}},
        {"Wear Legs", {"Legs"}},
        {"Wear Feet", {"Feet"}},
        {"Wear Hands", {"Hands"}},
        {"Wear Arms", {"Arms"}},
        {"Wear Shield", {"Shield"}},
        {"Wear About", {"About"}},
        {"Wear Waist", {"Waist"}},
        {"Wear Wrist", {"Right Wrist", "Left Wrist"}},
        {"Wield", {"Wield"}},
        {"Hold", {"Hold"}},
    };
    return table;
}

OfferedSlots everySlot(std::string note) {
    return {LoadSlotNames(), std::move(note)};
}

} // namespace

const std::vector<std::string>& LoadSlotNames() {
    static const std::vector<std::string> names = {
        "Light", "Right Finger", "Left Finger", "Neck 1",     "Neck 2", "Body",
        "Head",  "Legs",         "Feet",        "Hands",      "Arms",   "Shield",
        "About", "Waist",        "Right Wrist", "Left Wrist", "Wield",  "Hold"};
    return names;
}

std::vector<std::string> SlotsForWear(const std::string& itemTypeText, const std::string& wearNames) {
    std::vector<std::string> slots;
    if (itemTypeText == "1") {
        slots.emplace_back("Light");
    }
    // Output follows the table's order, not the order in wearNames. Type "1" with names holding
    // "Hold" and "Wear Neck" gives Light, Neck 1, Neck 2, Hold.
    for (const auto& [flag, offered] : wearSlots()) {
        // This is a substring search, so a flag matches wherever it stands in the name text.
        if (wearNames.find(flag) != std::string::npos) {
            slots.insert(slots.end(), offered.begin(), offered.end());
        }
    }
    return slots;
}

OfferedSlots SlotsOfObject(const std::optional<Lines>& objectLines, const std::string& number,
                           const DefTable& defs) {
    if (!objectLines) {
        return everySlot("The object file cannot be read: every slot is offered.");
    }
    const std::optional<ObjectRecord> object = ReadObject(*objectLines, number);
    if (!object) {
        return everySlot("Object " + number + " is not in the object file: every slot is offered.");
    }
    if (object->wearText && !IsPlainNumber(*object->wearText)) {
        return everySlot("The wear flags of object " + number + " (" + *object->wearText +
                         ") are not a number: every slot is offered.");
    }
    // Uses the type line's own text when present, otherwise the parsed number as text, so
    // SlotsForWear compares against "1" either way.
    const std::string typeText = object->itemTypeText.value_or(std::to_string(object->itemType));
    return {SlotsForWear(typeText, defs.ValueToNames(kObjWearDef, object->wearBits)), {}};
}

} // namespace quarven
