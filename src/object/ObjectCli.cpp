#include "object/ObjectCli.h"

#include "defs/DefTable.h"
#include "object/ObjectEditor.h"
#include "store/FatalError.h"
#include "store/ProgramDir.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>

namespace quarven {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMissingSuffix = " is missing or has moved.";

// Reads the zone's object file as the object editor's working copy would hold it and runs work on
// its lines. Returns work's exit code, or 1 (message written to err) when the file cannot be read
// or a definition file ends the run, as it ends the editor.
int withObjectLines(const OpenZone& zone, const std::string& programDir, std::ostream& err,
                    const std::function<int(const Lines&, const DefTable&)>& work) {
    try {
        const DefTable defs = DefTable::ReadOnce(DefDirOf(programDir));
        // The object editor fills its lists first and ends the program without their files.
        for (const char* file : {kItemTypeDef, kObjApplyDef, kObjLiqDef}) {
            defs.OfferedNames(file, false);
        }
        OfferedSpells(defs, SpellKind::Potion, false);
        const AreaLines area =
            ReadAreaLines(zone.areaPath(AreaKind::Object), AreaKind::Object, kMissingSuffix);
        if (!area.lines) {
            err << area.message << "\n";
            return 1;
        }
        return work(*area.lines, defs);
    } catch (const FatalError& fatal) {
        err << fatal.what() << "\n";
        return 1;
    }
}

} // namespace

int RunListObject(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err) {
    return withObjectLines(zone, programDir, err, [&](const Lines& lines, const DefTable&) {
        for (const std::string& entry : ObjectListTexts(lines)) {
            out << entry << "\n";
        }
        return 0;
    });
}

int RunNormalizeObject(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                       std::ostream& out, std::ostream& err) {
    return withObjectLines(zone, programDir, err, [&](const Lines& lines, const DefTable& defs) {
        const Lines normal = CommitEveryObject(lines, defs);
        std::error_code ec;
        fs::create_directories(outDir, ec);
        const std::string target =
            (fs::path(outDir) / fs::path(zone.areaPath(AreaKind::Object)).filename()).string();
        const WriteResult written = writeLinesAtomic(target, normal);
        if (!written.ok) {
            err << written.error << "\n";
            return 1;
        }
        out << "Wrote " << target << "\n";
        return 0;
    });
}

FileFindings ObjectFileFindings(const OpenZone& zone, const std::string& /*programDir*/) {
    const std::string& path = zone.areaPath(AreaKind::Object);
    const AreaLines area = ReadAreaLines(path, AreaKind::Object, kMissingSuffix);
    if (!area.lines) {
        return {};
    }
    const std::vector<ReadFinding> findings = ObjectFindings(*area.lines);
    std::vector<std::string> texts;
    texts.reserve(findings.size());
    for (const ReadFinding& finding : findings) {
        texts.push_back(finding.text);
    }
    return {UnreadableObjectsMessage(path, texts, std::numeric_limits<std::size_t>::max()),
            AnyLost(findings)};
}

} // namespace quarven
