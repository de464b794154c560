#include "world/WorldCli.h"

#include "defs/DefTable.h"
#include "store/FatalError.h"
#include "store/ProgramDir.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "world/RoomEditor.h"
#include "world/WorldFormat.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <string_view>
#include <system_error>

namespace quarven {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMissingSuffix = " is missing or has been moved.";
constexpr const char* kTerrainDef = "WorldTerrain.def";

// Reads the zone's world file and runs work on its bytes. Returns work's exit code, or 1 (message
// written to err) when the file cannot be read or a definition file ends the run, as it ends the
// editor.
int withWorldBytes(const OpenZone& zone, const std::string& programDir, std::ostream& err,
                   const std::function<int(std::string_view, const DefTable&)>& work) {
    try {
        const DefTable defs = DefTable::ReadOnce(DefDirOf(programDir));
        // The room editor fills its terrain list first and ends the program without the file.
        defs.OfferedNames(kTerrainDef, false);
        const AreaBytes area = ReadAreaBytes(zone.areaPath(AreaKind::World), kMissingSuffix);
        if (!area.bytes) {
            err << area.message << "\n";
            return 1;
        }
        return work(*area.bytes, defs);
    } catch (const FatalError& fatal) {
        err << fatal.what() << "\n";
        return 1;
    }
}

// withWorldBytes on the lines the room editor's working copy would hold.
int withWorldLines(const OpenZone& zone, const std::string& programDir, std::ostream& err,
                   const std::function<int(const Lines&, const DefTable&)>& work) {
    return withWorldBytes(zone, programDir, err, [&](std::string_view bytes, const DefTable& defs) {
        return work(WorkingCopyLinesFrom(splitLines(bytes), AreaKind::World), defs);
    });
}

} // namespace

int RunListWorld(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err) {
    return withWorldLines(zone, programDir, err, [&](const Lines& lines, const DefTable&) {
        for (const ListEntry& entry : GenerateList(lines, RoomRecordRules())) {
            out << entry.text << "\n";
        }
        return 0;
    });
}

int RunNormalizeWorld(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                      std::ostream& out, std::ostream& err) {
    return withWorldBytes(zone, programDir, err, [&](std::string_view bytes, const DefTable& defs) {
        const std::string normal = NormalizeWorldBytes(bytes, zone.zoneNumber, defs);
        std::error_code ec;
        fs::create_directories(outDir, ec);
        const std::string target =
            (fs::path(outDir) / fs::path(zone.areaPath(AreaKind::World)).filename()).string();
        const WriteResult written = writeFileAtomic(target, normal);
        if (!written.ok) {
            err << written.error << "\n";
            return 1;
        }
        out << "Wrote " << target << "\n";
        return 0;
    });
}

FileFindings WorldFileFindings(const OpenZone& zone, const std::string& /*programDir*/) {
    const std::string& path = zone.areaPath(AreaKind::World);
    const AreaLines area = ReadAreaLines(path, AreaKind::World, kMissingSuffix);
    if (!area.lines) {
        return {};
    }
    const std::vector<ReadFinding> findings = WorldFindings(*area.lines);
    std::vector<std::string> texts;
    texts.reserve(findings.size());
    for (const ReadFinding& finding : findings) {
        texts.push_back(finding.text);
    }
    return {UnreadableLinesMessage(path, texts, std::numeric_limits<std::size_t>::max()), AnyLost(findings)};
}

} // namespace quarven
