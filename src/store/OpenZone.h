#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace quarven {

// The four area files of a zone, always in this order.
enum class AreaKind { World = 0, Mob = 1, Object = 2, Zone = 3 };

constexpr std::size_t index(AreaKind kind) {
    return static_cast<std::size_t>(kind);
}

using AreaPaths = std::array<std::string, 4>;

// The zone being edited. One exists per process (owned by the application); the core receives it
// by reference.
struct OpenZone {
    AreaPaths areaPaths;    // world, mob, object, zone area files
    AreaPaths workingPaths; // derived by each editor when it opens; empty until then
    long long zoneNumber = 0;
    std::string zoneName; // without the trailing "~"

    bool newZone = false;  // set by Create: a missing area file starts from its skeleton
    bool recovery = false; // set by accepted crash recovery: editors reuse existing working copies
    bool abort = false;    // set by an editor whose area file is missing: closing skips the question
    bool cancel = false;   // set when the builder cancels an editor's closing

    const std::string& areaPath(AreaKind kind) const { return areaPaths[index(kind)]; }
    const std::string& workingPath(AreaKind kind) const { return workingPaths[index(kind)]; }
};

} // namespace quarven
