/*
 * Supports saving a zone under new names. SameNamesAsWorld and ZoneNumberNames derive the mob,
 * object and zone paths from the world path. CheckSaveAsTargets rejects empty or clashing targets,
 * and WriteSaveAsTargets copies each file's current bytes to its target. AdoptSaveAsTargets then
 * switches the zone to the targets, drops the working copies and renews the recovery marker and
 * the recent list. All sources are read before any target is written, so a target that names
 * another kind's source is read before it is replaced.
 */
#include "reports/SaveAs.h"

#include "store/SettingsFile.h"
#include "store/TextFile.h"

#include <filesystem>
#include <optional>

namespace quarven {

namespace {

namespace fs = std::filesystem;

constexpr std::array<AreaKind, 4> kKinds{AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone};

// Two paths naming the same file: the same after making them absolute and plain, or the same
// existing file under two names.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent reports an error for a file that does not exist; the lexical comparison below
    // still catches two spellings of one new path.
    if (fs::equivalent(a, b, ec) && !ec) {
        return true;
    }
    const fs::path plainA = fs::absolute(a, ec).lexically_normal();
    const fs::path plainB = fs::absolute(b, ec).lexically_normal();
    return plainA == plainB;
}

} // namespace

AreaPaths SameNamesAsWorld(const AreaPaths& targets) {
    AreaPaths named = targets;
    const std::string& world = targets[index(AreaKind::World)];
    const std::string fileName = fs::path(world).filename().string();
    // The base is the world target without its last four characters when they are its extension.
    std::string base = world;
    // For example, "/a/12.wld" gives base "/a/12" and then "/a/12.mob", while "/a/zone" has no
    // extension and gives "/a/zone.mob". A file name of only ".wld" is not longer than 4, so it is
    // kept whole.
    if (fileName.size() > 4 && fileName[fileName.size() - 4] == '.') {
        base = world.substr(0, world.size() - 4);
    }
    named[index(AreaKind::Mob)] = base + ".mob";
    named[index(AreaKind::Object)] = base + ".obj";
    named[index(AreaKind::Zone)] = base + ".zon";
    return named;
}

AreaPaths ZoneNumberNames(const std::string& worldPath, long long zoneNumber) {
    AreaPaths named;
    const std::string dir = fs::path(worldPath).parent_path().string();
    // The world file becomes the zone number with ".wld" in the world file's folder; zone 30 gives
    // "30.wld", then "30.mob", "30.obj" and "30.zon".
    named[index(AreaKind::World)] = joinPath(dir, std::to_string(zoneNumber) + ".wld");
    return SameNamesAsWorld(named);
}

std::string CheckSaveAsTargets(const AreaPaths& targets) {
    for (AreaKind kind : kKinds) {
        // Empty targets are checked first. An empty returned message means the targets are
        // acceptable.
        if (targets[index(kind)].empty()) {
            return "Choose a file for each of the four files.";
        }
    }
    // Each pair is compared once, and the later path of a clashing pair is the one named.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            if (sameFile(targets[i], targets[j])) {
                return targets[j] + " is named for two files: each file needs a name of its own.";
            }
        }
    }
    return {};
}

std::vector<SaveFailure> WriteSaveAsTargets(const OpenZone& zone, const AreaPaths& targets,
                                            const std::array<bool, 4>& editorOpen) {
    std::vector<SaveFailure> failures;
    std::array<std::optional<std::string>, 4> bytes;
    for (AreaKind kind : kKinds) {
        const std::size_t i = index(kind);
        const std::string& workingPath = zone.workingPath(kind);
        // An open editor whose working copy exists gives that copy's bytes. A failed read is
        // recorded, and the area file is not used instead.
        if (editorOpen[i] && !workingPath.empty() && fileExists(workingPath)) {
            bytes[i] = readFileBytes(workingPath);
            if (!bytes[i]) {
                failures.push_back({targets[i], "Cannot read " + workingPath});
            }
            continue;
        }
        const std::string& areaPath = zone.areaPath(kind);
        // A missing area file, or one that already is its target, gives no bytes, so that target
        // is left as it is.
        if (areaPath.empty() || !fileExists(areaPath) || sameFile(areaPath, targets[i])) {
            continue;
        }
        bytes[i] = readFileBytes(areaPath);
        if (!bytes[i]) {
            failures.push_back({targets[i], "Cannot read " + areaPath});
        }
    }
    for (AreaKind kind : kKinds) {
        const std::size_t i = index(kind);
        if (!bytes[i]) {
            continue;
        }
        const WriteResult written = writeFileAtomic(targets[i], *bytes[i], true);
        if (!written.ok) {
            failures.push_back({targets[i], written.error});
        }
    }
    return failures;
}

std::vector<std::string> AdoptSaveAsTargets(OpenZone& zone, const AreaPaths& targets,
                                            const std::string& programDir) {
    std::vector<std::string> problems;
    for (AreaKind kind : kKinds) {
        // The working copies are deleted and their paths cleared, so the zone now stands for the
        // target files alone.
        removeFile(zone.workingPath(kind));
        zone.workingPaths[index(kind)].clear();
    }
    zone.areaPaths = targets;
    // The marker is removed and then rewritten with the targets. Failures here and in the recent
    // list are collected and returned, not thrown.
    RemoveRecoveryMarker(programDir);
    const WriteResult marker = WriteRecoveryMarker(programDir, targets);
    if (!marker.ok) {
        problems.push_back(marker.error);
    }
    const WriteResult recent =
        SettingsFile(programDir).PutRecentFirst(RecentDisplayLine(zone.zoneNumber, zone.zoneName), targets);
    if (!recent.ok) {
        problems.push_back(recent.error);
    }
    return problems;
}

} // namespace quarven
