#pragma once

#include "store/OpenZone.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quarven {

// What the print dialog prints, in the core's terms.

// The order documents are printed in: world, mobs, objects, zone.
inline constexpr std::array<AreaKind, 4> kPrintOrder{AreaKind::World, AreaKind::Mob, AreaKind::Object,
                                                     AreaKind::Zone};

// The documents wanted, in kPrintOrder: every one for "Print All", else the ticked ones
// (ticked[index(kind)]).
std::vector<AreaKind> WantedDocuments(bool printAll, const std::array<bool, 4>& ticked);

// The file "Raw Code" prints for a document: the working copy while its editor is open (the
// zone's current work), else the area file (a closed editor's working copy holds what the builder
// saved or turned down when it closed).
std::string RawCodeFile(const OpenZone& zone, AreaKind kind, bool editorOpen);

// The print buffer of a file's bytes: its lines (ended by CR LF, CR or LF) joined by a single LF.
std::string PrintBufferText(std::string_view bytes);

} // namespace quarven
