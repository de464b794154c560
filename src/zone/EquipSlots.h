#pragma once

#include "defs/DefTable.h"
#include "store/WorkingCopy.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The load slots the equip dialog offers, in its order: "Light", "Right Finger", "Left Finger",
// "Neck 1", "Neck 2", "Body", "Head", "Legs", "Feet", "Hands", "Arms", "Shield", "About", "Waist",
// "Right Wrist", "Left Wrist", "Wield", "Hold". Each must be a name of LoadSlot.def.
const std::vector<std::string>& LoadSlotNames();

// The slots an object of this zone can be equipped at: "Light" when its item type (the type
// line's first field) is "1", then each slot whose wear flag of ObjWear.def stands in wearNames
// (a name list, searched as text): "Wear Finger" both fingers, "Wear Neck" both necks, "Wear Wrist" both
// wrists, "Wear Body" the body and so on, "Wield" and "Hold" themselves.
std::vector<std::string> SlotsForWear(const std::string& itemTypeText, const std::string& wearNames);

// What the slot list offers for a chosen object, and why it offers every slot when it does.
struct OfferedSlots {
    std::vector<std::string> names;
    // Empty when the object's own flags decided; otherwise why every slot is offered.
    std::string note;
};

// The slots of the object numbered number, read from the object working copy's lines (nullopt:
// the file cannot be read). An object whose record is missing, or whose wear flags are not a
// number, cannot say where it is worn: every slot is offered, and note says why.
OfferedSlots SlotsOfObject(const std::optional<Lines>& objectLines, const std::string& number,
                           const DefTable& defs);

} // namespace quarven
