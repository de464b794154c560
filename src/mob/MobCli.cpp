#include "mob/MobCli.h"

#include "defs/DefTable.h"
#include "mob/MobEditor.h"
#include "mob/MobFormat.h"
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

// Reads the zone's mob file as the mob editor's working copy would hold it and runs work on its
// lines. Nothing is written beside the file, so the working copy of a zone open in the editor (or
// waiting for crash recovery) is never touched. Returns work's exit code, or 1 (message written to
// err) when the file cannot be read or a definition file ends the run, as it ends the editor.
int withMobLines(const OpenZone& zone, const std::string& programDir, std::ostream& err,
                 const std::function<int(const Lines&, const DefTable&)>& work) {
    try {
        const DefTable defs(DefDirOf(programDir));
        // The mob editor fills its position lists first and ends the program without the file.
        defs.OfferedNames("MobPos.def", false);
        const std::string& path = zone.areaPath(AreaKind::Mob);
        const std::optional<std::string> bytes = readFileBytes(path);
        if (!bytes) {
            err << path << kMissingSuffix << "\n";
            return 1;
        }
        if (looksBinary(*bytes)) {
            err << path << " is not a text area file and cannot be opened.\n";
            return 1;
        }
        return work(WorkingCopyLinesFrom(splitLines(*bytes), AreaKind::Mob), defs);
    } catch (const FatalError& fatal) {
        err << fatal.what() << "\n";
        return 1;
    }
}

} // namespace

int RunListMob(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err) {
    return withMobLines(zone, programDir, err, [&](const Lines& lines, const DefTable&) {
        for (const ListEntry& entry : GenerateList(lines, MobRecordRules())) {
            out << entry.text << "\n";
        }
        return 0;
    });
}

int RunNormalizeMob(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                    std::ostream& out, std::ostream& err) {
    return withMobLines(zone, programDir, err, [&](const Lines& lines, const DefTable& defs) {
        const Lines normal = CommitEveryMob(lines, defs);
        std::error_code ec;
        fs::create_directories(outDir, ec);
        const std::string target =
            (fs::path(outDir) / fs::path(zone.areaPath(AreaKind::Mob)).filename()).string();
        const WriteResult written = writeLinesAtomic(target, normal);
        if (!written.ok) {
            err << written.error << "\n";
            return 1;
        }
        out << "Wrote " << target << "\n";
        return 0;
    });
}

FileFindings MobFileFindings(const OpenZone& zone, const std::string& /*programDir*/) {
    const std::string& path = zone.areaPath(AreaKind::Mob);
    const AreaLines area = ReadAreaLines(path, AreaKind::Mob, kMissingSuffix);
    if (!area.lines) {
        return {};
    }
    const std::vector<MobFinding> findings = MobFindings(*area.lines);
    std::vector<std::string> texts;
    texts.reserve(findings.size());
    for (const MobFinding& finding : findings) {
        texts.push_back(finding.text);
    }
    return {UnreadableMobsMessage(path, texts, std::numeric_limits<std::size_t>::max()),
            AnyMobFindingLost(findings)};
}

} // namespace quarven
