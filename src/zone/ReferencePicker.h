#pragma once

#include <string>
#include <vector>

namespace quarven {

// The first entry of a reference picker's list: the record is typed by its number instead.
inline constexpr const char* kNotFromThisZone = "Not from this zone.";

// A drop-down list without typing, as the command dialogs fill it: its items and the one chosen.
struct ChoiceList {
    std::vector<std::string> items;
    int chosen = -1; // -1: nothing chosen

    // The chosen item; empty text when nothing is chosen.
    std::string text() const;
    bool empty() const { return items.empty(); }
    // Chooses the item at index; false (nothing changes) for an index outside the list.
    bool choose(int index);
    // Empties the list (nothing chosen).
    void clear();
    // Sets the list to a text, as edit mode does: chooses the first item equal to text. A text the
    // list does not hold (a room of another zone, a slot the object's wear flags do not offer, an
    // exit the room has lost) is added after the items and chosen, so that the dialog shows the
    // value as it is and OK keeps it until the builder picks another. Returns the chosen index.
    int setText(const std::string& text);
};

// A mob, object or room that may come from another zone: the list of "Not from this zone." and
// the other editor's entries ("3001 - the keep guard"), and beside it the number field that the
// entry is built from.
class ReferencePicker {
public:
    // A picker over entries; without entries it offers only "Not from this zone.".
    explicit ReferencePicker(const std::vector<std::string>& entries = {});

    const ChoiceList& list() const { return m_list; }
    // The text the entry takes: a whole list entry, or the number the builder typed.
    const std::string& number() const { return m_number; }
    // The number field takes typing only while "Not from this zone." is chosen.
    bool numberEnabled() const { return m_numberEnabled; }
    // True when a record of this zone is chosen (not "Not from this zone.").
    bool fromThisZone() const { return m_list.chosen > 0; }

    // The builder's choice (Click): "Not from this zone." empties the number field and lets it
    // take typing; any other entry puts its whole text into the field, which no longer takes
    // typing. False for an index outside the list.
    bool choose(int index);
    // The builder types into the number field; ignored while it takes no typing.
    void type(const std::string& text);
    // Fills the picker from a bracket of an entry (edit mode, the put dialog's container): a
    // bracket holding " - " chooses that list entry (added to the list when the list has no such
    // entry, so that a record renamed since keeps its text); any other text chooses "Not from this
    // zone." and goes into the number field.
    void fill(const std::string& bracket);

private:
    ChoiceList m_list;
    std::string m_number;
    bool m_numberEnabled = false;
};

} // namespace quarven
