/*
 * Fills the flag picker's check boxes from one or two definition files read through DefTable,
 * ticks them from a field's name list, and turns the ticked boxes back into a name list.
 * setNameList rebuilds every box on each call, so the file names must be set before it.
 * Second-file entries carry a "+" before their value text, which is how firstSum and secondSum
 * tell the two files apart. resultNameList converts each sum back into names through ValueToNames.
 */
#include "defs/FlagPicker.h"

#include <algorithm>
#include <charconv>

namespace quarven {

namespace {

// Reads a box's value text as a number, dropping the "+" of a second-file entry; text that does
// not begin with a number counts as 0, so such a box adds nothing to a sum.
long long slotNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

bool isSecondFileSlot(const FlagSlot& slot) {
    return !slot.valueText.empty() && slot.valueText.front() == '+';
}

} // namespace

// Built once on first call; FindFlagPickerUse returns pointers into this static table, so they
// stay valid for the whole run.
const std::vector<FlagPickerUse>& FlagPickerUses() {
    static const std::vector<FlagPickerUse> uses = {
        {"frmWorld.RoomFlags.Caption", "RoomFlags.def", "", true},
        {"frmExit.ExitFlags.Caption", "ExitFlag.def", "", true},
        {"frmMob.MobAct.Caption", "MobAct.def", "", true},
        {"frmMob.MobAffect.Caption", "MobAff.def", "", true},
        {"frmObject.ObjAff.Caption", "ObjAff.def", "ObjMisc.def", true},
        {"frmObject.ObjWear.Caption", "ObjWear.def", "", true},
        {"frmObject.ConFlags.Caption", "ObjContain.def", "", false},
        {"frmObject.WeaponMagic.Caption", "MagicWeapon.def", "", true},
        {"frmObject.ObjSetBit.Caption", "ObjChAff.def", "", true},
    };
    return uses;
}

const FlagPickerUse* FindFlagPickerUse(std::string_view target) {
    for (const auto& use : FlagPickerUses()) {
        if (use.target == target) {
            return &use;
        }
    }
    return nullptr;
}

FlagPicker::FlagPicker(const DefTable& defs, bool restrictFlags)
    : m_defs(defs), m_restrictFlags(restrictFlags) {}

void FlagPicker::setNameList(const std::string& nameList) {
    m_boxes.clear();
    m_unreadableFile.clear();

    // IsOffered rejects "-3", so always-set entries reach the else branch and become disabled
    // boxes that start ticked; every other marker is skipped.
    if (const auto records = m_defs.Records(m_defFile)) {
        for (const auto& record : *records) {
            if (IsOffered(record.marker, m_restrictFlags)) {
                m_boxes.push_back(FlagSlot{record.name, record.value, true, false});
            } else if (record.marker == "-3") {
                m_boxes.push_back(FlagSlot{record.name, record.value, false, true});
            }
        }
    } else {
        m_unreadableFile = m_defFile;
    }

    // Only offered entries of the second file get boxes, with no always-set case. An unreadable
    // second file is recorded only when the first was read, so unreadableFile names the first
    // failure.
    if (!m_secondDefFile.empty()) {
        if (const auto records = m_defs.Records(m_secondDefFile)) {
            for (const auto& record : *records) {
                if (IsOffered(record.marker, m_restrictFlags)) {
                    m_boxes.push_back(FlagSlot{record.name, "+" + record.value, true, false});
                }
            }
        } else if (m_unreadableFile.empty()) {
            m_unreadableFile = m_secondDefFile;
        }
    }

    // Ticks by exact caption and never clears a tick, so always-set boxes stay ticked; a name
    // present in both files ticks both boxes.
    const std::vector<std::string> names = SplitNameList(nameList);
    for (auto& slot : m_boxes) {
        if (std::find(names.begin(), names.end(), slot.caption) != names.end()) {
            slot.checked = true;
        }
    }
}

void FlagPicker::setChecked(std::size_t index, bool checked) {
    // Out-of-range indexes and disabled boxes are ignored, which keeps always-set boxes ticked.
    if (index >= m_boxes.size() || !m_boxes[index].enabled) {
        return;
    }
    m_boxes[index].checked = checked;
}

// Example: ticked boxes "2", "8" and "+4" give firstSum 10 and secondSum 4.
long long FlagPicker::firstSum() const {
    long long sum = 0;
    for (const auto& slot : m_boxes) {
        if (slot.checked && !isSecondFileSlot(slot)) {
            sum += slotNumber(slot.valueText);
        }
    }
    return sum;
}

long long FlagPicker::secondSum() const {
    long long sum = 0;
    for (const auto& slot : m_boxes) {
        if (slot.checked && isSecondFileSlot(slot)) {
            sum += slotNumber(slot.valueText);
        }
    }
    return sum;
}

std::string FlagPicker::resultNameList() const {
    // The names come back in the order ValueToNames yields the sum's bits, not in box order.
    std::string names = m_defs.ValueToNames(m_defFile, firstSum());
    const long long second = secondSum();
    if (!m_secondDefFile.empty() && second != 0) {
        const std::string more = m_defs.ValueToNames(m_secondDefFile, second);
        if (!names.empty() && !more.empty()) {
            names += ", ";
        }
        names += more;
    }
    return names;
}

} // namespace quarven
