#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The zone editor's list of entries (see ZoneEntry.h) and its selection, and the operations of
// the window's buttons on them. Nothing here writes a file: the caller commits afterwards.
struct CommandList {
    std::vector<std::string> entries;
    int selected = -1; // -1: nothing selected

    bool hasSelection() const { return selected >= 0 && selected < static_cast<int>(entries.size()); }
};

// Inserts an empty entry after the selection (at the top when nothing is selected; at the end
// when the last entry is selected or the list is empty). The selection does not change.
void IncertBlank(CommandList& list);

// Add a spacer bar: IncertBlank, the new entry becomes a spacer bar and is selected.
void AddSpacer(CommandList& list);

// Move Up. A nested entry (one beginning with "---") changes places with the entry above it and
// the selection stays at its position. Any other entry moves with the nested entries below it as a
// block above the block before it (that entry and the nested entries directly above the selection),
// and the moved entry stays selected. Returns false, changing nothing, when nothing or the first
// entry is selected.
bool MoveUp(CommandList& list);

// Move Down: as Move Up, below the block after it. Returns false, changing nothing, when nothing is
// selected or nothing follows the selected block (no entry is ever lost or blanked).
bool MoveDown(CommandList& list);

// Remove Selected Entry: removes the selected entry and selects the one above it (nothing when it
// was the first). Returns false when nothing is selected.
bool RemoveSelected(CommandList& list);

// The first step of every commit: a list with entries and no selection selects its first entry.
void SelectFirstWhenNone(CommandList& list);

// The container that "Put an Object in another Object" presets: the first bracket of the selected
// entry when it is a load object entry (beginning "Load O") or a give entry (beginning "---Gi");
// nullopt otherwise, and then the button does nothing.
std::optional<std::string> PutContainerPreset(const CommandList& list);

} // namespace quarven
