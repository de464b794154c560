/*
 * Backs a reference picker: a ChoiceList whose item 0 is kNotFromThisZone and whose other items
 * are the given entries. Choosing item 0 clears and unlocks a typed number. Choosing a record
 * copies its text into the number and locks it. fill restores either state from an entry's
 * bracket.
 */
#include "zone/ReferencePicker.h"

#include <algorithm>
#include <cstddef>

namespace quarven {

std::string ChoiceList::text() const {
    if (chosen < 0 || chosen >= static_cast<int>(items.size())) {
        return {};
    }
    return items[static_cast<std::size_t>(chosen)];
}

bool ChoiceList::choose(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return false;
    }
    chosen = index;
    return true;
}

void ChoiceList::clear() {
    items.clear();
    chosen = -1;
}

// Appends unknown text, so "X" on items A, B gives A, B, X and returns 2.
int ChoiceList::setText(const std::string& text) {
    const auto found = std::find(items.begin(), items.end(), text);
    if (found != items.end()) {
        chosen = static_cast<int>(found - items.begin());
    } else {
        items.push_back(text);
        chosen = static_cast<int>(items.size()) - 1;
    }
    return chosen;
}

ReferencePicker::ReferencePicker(const std::vector<std::string>& entries) {
    m_list.items.reserve(entries.size() + 1);
    m_list.items.emplace_back(kNotFromThisZone);
    m_list.items.insert(m_list.items.end(), entries.begin(), entries.end());
}

bool ReferencePicker::choose(int index) {
    if (!m_list.choose(index)) {
        return false;
    }
    if (index == 0) {
        m_number.clear();
        m_numberEnabled = true;
    } else {
        m_number = m_list.text();
        m_numberEnabled = false;
    }
    return true;
}

void ReferencePicker::type(const std::string& text) {
    if (m_numberEnabled) {
        m_number = text;
    }
}

void ReferencePicker::fill(const std::string& bracket) {
    // A bracket holding " - " is taken as a list item, and any other bracket as a typed number.
    // For example, "3001" picks item 0 with number 3001.
    if (bracket.find(" - ") != std::string::npos) {
        // Past the first item, so that a record named "Not from this zone." is still a record.
        const auto found = std::find(m_list.items.begin() + 1, m_list.items.end(), bracket);
        if (found != m_list.items.end()) {
            choose(static_cast<int>(found - m_list.items.begin()));
        } else {
            m_list.items.push_back(bracket);
            choose(static_cast<int>(m_list.items.size()) - 1);
        }
        return;
    }
    choose(0);
    m_number = bracket;
}

} // namespace quarven
