#pragma once

#include "defs/DefTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// One of the flag fields the picker edits: the identifier of the field OK writes to, the flag
// file(s) it shows, and whether it blocks its window while open.
struct FlagPickerUse {
    std::string target;
    std::string defFile;
    std::string secondDefFile;
    bool modal = true;
};

// The nine flag fields of the editors.
const std::vector<FlagPickerUse>& FlagPickerUses();
// The use with that target identifier, or nullptr.
const FlagPickerUse* FindFlagPickerUse(std::string_view target);

// One check box of the flag picker.
struct FlagSlot {
    std::string caption;   // the entry's name
    std::string valueText; // the entry's value; "+" and the value for an entry of the second file
    bool enabled = true;   // false for an always-set ("-3") entry
    bool checked = false;
};

// What the flag picker does, without the window: the boxes filled from one flag file (or two),
// ticked by a field's name list, and the name list that OK writes back.
class FlagPicker {
public:
    FlagPicker(const DefTable& defs, bool restrictFlags);

    // The flag file whose entries are shown, and an optional second file whose entries follow.
    // Set them before the name list.
    void setDefFile(const std::string& file) { m_defFile = file; }
    void setSecondDefFile(const std::string& file) { m_secondDefFile = file; }
    const std::string& defFile() const { return m_defFile; }
    const std::string& secondDefFile() const { return m_secondDefFile; }

    // Fills the boxes from the file(s) and ticks those whose captions equal a listed name.
    void setNameList(const std::string& nameList);

    const std::vector<FlagSlot>& boxes() const { return m_boxes; }
    std::size_t count() const { return m_boxes.size(); }

    // Ticks or clears a box; always-set boxes stay ticked.
    void setChecked(std::size_t index, bool checked);

    // The file that could not be read while filling (empty when both were read). The boxes of an
    // unreadable file are missing, so OK must not overwrite the field then.
    const std::string& unreadableFile() const { return m_unreadableFile; }

    // The sum of the ticked entries of the first file (always-set ones included), and of the
    // second file's.
    long long firstSum() const;
    long long secondSum() const;

    // The name list of the ticked flags: the first file's names of the first sum, then, when the
    // second sum is not 0, the second file's names of it, joined by ", " only when both are there.
    std::string resultNameList() const;

private:
    const DefTable& m_defs;
    bool m_restrictFlags;
    std::string m_defFile;
    std::string m_secondDefFile;
    std::string m_unreadableFile;
    std::vector<FlagSlot> m_boxes;
};

} // namespace quarven
