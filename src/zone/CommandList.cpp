/*
 * Edits the zone editor's entry list in place for its buttons: blanks, spacers, single and block
 * moves, removal, and the put dialog's container. A block is one entry and the nested entries
 * directly below it. blockEnd finds where a block ends, and swapBlocks exchanges two adjacent
 * blocks with one rotation. Each function updates CommandList::selected together with the entries.
 */
#include "zone/CommandList.h"

#include "zone/ZoneEntry.h"

#include <algorithm>
#include <cstddef>

namespace quarven {

namespace {

using Entries = std::vector<std::string>;

bool nestedAt(const Entries& entries, std::size_t i) {
    return IsNestedEntry(entries[i]);
}

// One past the block that starts at start: the entry and the nested entries directly below it.
std::size_t blockEnd(const Entries& entries, std::size_t start) {
    // Scans forward from the entry after start. With entries A, n1, n2, B, where only n1 and n2
    // are nested, start 0 gives 3.
    std::size_t end = start + 1;
    while (end < entries.size() && nestedAt(entries, end)) {
        ++end;
    }
    return end;
}

// Puts [second, end) before [first, second) in place.
void swapBlocks(Entries& entries, std::size_t first, std::size_t second, std::size_t end) {
    std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(first),
                entries.begin() + static_cast<std::ptrdiff_t>(second),
                entries.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace

void IncertBlank(CommandList& list) {
    Entries& entries = list.entries;
    const int last = static_cast<int>(entries.size()) - 1;
    if (list.selected == last || (entries.empty() && list.selected < 0)) {
        entries.emplace_back();
        return;
    }
    const int at = list.selected < 0 ? 0 : list.selected + 1;
    entries.insert(entries.begin() + std::min(at, last + 1), std::string());
}

void AddSpacer(CommandList& list) {
    IncertBlank(list);
    // This is the same position IncertBlank used, so the new blank is overwritten rather than a
    // neighbouring entry.
    const int at = list.selected < 0 ? 0 : list.selected + 1;
    list.entries[static_cast<std::size_t>(at)] = SpacerEntry();
    list.selected = at;
}

bool MoveUp(CommandList& list) {
    if (!list.hasSelection() || list.selected == 0) {
        return false;
    }
    Entries& entries = list.entries;
    const auto s = static_cast<std::size_t>(list.selected);
    // A nested entry moves alone, one step. selected is left unchanged, so it now marks the entry
    // that came down.
    if (nestedAt(entries, s)) {
        std::swap(entries[s - 1], entries[s]);
        return true;
    }
    std::size_t above = s - 1;
    while (above > 0 && nestedAt(entries, above)) {
        --above;
    }
    // For example, with A, a1, B, b1 and B selected at 2: above is 0 and the block end is 4. The
    // result is B, b1, A, a1 with selected 0.
    swapBlocks(entries, above, s, blockEnd(entries, s));
    list.selected = static_cast<int>(above);
    return true;
}

bool MoveDown(CommandList& list) {
    if (!list.hasSelection()) {
        return false;
    }
    Entries& entries = list.entries;
    const auto s = static_cast<std::size_t>(list.selected);
    if (nestedAt(entries, s)) {
        if (s + 1 >= entries.size()) {
            return false;
        }
        std::swap(entries[s], entries[s + 1]);
        return true;
    }
    const std::size_t below = blockEnd(entries, s);
    if (below >= entries.size()) {
        return false;
    }
    const std::size_t end = blockEnd(entries, below);
    swapBlocks(entries, s, below, end);
    // The selected head moves down by the length of the block it passed. A, a1, B with A selected
    // gives B, A, a1 and selected 1.
    list.selected = static_cast<int>(s + (end - below));
    return true;
}

bool RemoveSelected(CommandList& list) {
    if (!list.hasSelection()) {
        return false;
    }
    // Erases only the selected entry. Nested entries under it stay and follow whatever entry now
    // precedes them.
    list.entries.erase(list.entries.begin() + list.selected);
    list.selected = list.selected > 0 ? list.selected - 1 : -1;
    return true;
}

void SelectFirstWhenNone(CommandList& list) {
    if (!list.entries.empty() && !list.hasSelection()) {
        list.selected = 0;
    }
}

std::optional<std::string> PutContainerPreset(const CommandList& list) {
    if (!list.hasSelection()) {
        return std::nullopt;
    }
    const std::string& entry = list.entries[static_cast<std::size_t>(list.selected)];
    if (entry.rfind("Load O", 0) != 0 && entry.rfind("---Gi", 0) != 0) {
        return std::nullopt;
    }
    const auto brackets = EntryBrackets(entry);
    if (!brackets || brackets->empty()) {
        return std::nullopt;
    }
    return brackets->front();
}

} // namespace quarven
