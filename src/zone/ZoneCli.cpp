#include "zone/ZoneCli.h"

#include "defs/DefTable.h"
#include "store/ProgramDir.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "zone/EditorRules.h"
#include "zone/ZoneEditor.h"

#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <system_error>

namespace quarven {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMissingSuffix = " is missing or has moved.";
constexpr std::array<AreaKind, 4> kKinds{AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone};

// Copies of the zone's area files in a private directory, which goes away with everything in it.
class ScratchZone {
public:
    explicit ScratchZone(const OpenZone& zone) : m_zone(zone) {}
    ~ScratchZone() {
        if (!m_dir.empty()) {
            std::error_code ec;
            fs::remove_all(m_dir, ec);
        }
    }
    ScratchZone(const ScratchZone&) = delete;
    ScratchZone& operator=(const ScratchZone&) = delete;

    // Copies the area files that exist; false with a message when the zone file, or with all
    // true any file, cannot be read, or the copies cannot be made.
    bool prepare(bool all, std::string& error) {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            error = "No temporary directory is available: " + ec.message();
            return false;
        }
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_dir.empty(); ++attempt) {
            const fs::path candidate = base / ("quarven-cli-" + std::to_string(random()));
            if (fs::create_directory(candidate, ec)) {
                m_dir = candidate.string();
            }
        }
        if (m_dir.empty()) {
            error = "Cannot create a temporary directory in " + base.string() + ".";
            return false;
        }
        m_scratch = m_zone;
        m_scratch.workingPaths = {};
        m_scratch.newZone = false;
        m_scratch.recovery = false;
        m_scratch.abort = false;
        for (AreaKind kind : kKinds) {
            const std::string& path = m_zone.areaPath(kind);
            const std::string copy = (fs::path(m_dir) / fs::path(path).filename()).string();
            m_scratch.areaPaths[index(kind)] = copy;
            const std::optional<std::string> bytes = readFileBytes(path);
            if (!bytes) {
                if (all || kind == AreaKind::Zone) {
                    error = path + kMissingSuffix;
                    return false;
                }
                continue;
            }
            const WriteResult written = writeFileAtomic(copy, *bytes);
            if (!written.ok) {
                error = written.error;
                return false;
            }
        }
        return true;
    }

    OpenZone& zone() { return m_scratch; }

    // A message about the copies, told about the builder's own files.
    std::string ownPaths(std::string message) const {
        for (AreaKind kind : kKinds) {
            const std::string& copy = m_scratch.areaPath(kind);
            const std::string& own = m_zone.areaPath(kind);
            for (std::size_t at = message.find(copy); !copy.empty() && at != std::string::npos;
                 at = message.find(copy, at + own.size())) {
                message.replace(at, copy.size(), own);
            }
        }
        return message;
    }

private:
    const OpenZone& m_zone;
    OpenZone m_scratch;
    std::string m_dir;
};

// Tells err what the zone editor would tell the builder when the file opens, the lines its commit
// changes only with tellFindings (list and normalize leave them to ZoneFileFindings); false
// (message written) when the editor cannot open it.
bool reportOpen(const ZoneEditor::OpenReport& report, const ScratchZone& scratch, const std::string& zonePath,
                bool tellFindings, std::ostream& err) {
    if (!report.open.opened()) {
        err << scratch.ownPaths(report.open.message) << "\n";
        return false;
    }
    if (report.numberMismatch) {
        err << "Zone number dose not mach file!\nThere may be critical errors with the zone!\n";
    }
    if (report.nameInvalid) {
        err << "Zone file is Invalid!\n";
        return false;
    }
    if (!report.fatal.empty()) {
        err << report.fatal << "\n";
        return false;
    }
    if (report.namingRuleBroken) {
        err << "Zone number does not match file name.  You must rename the files using Save As before they "
               "can be loaded into the mud!\n";
    }
    if (tellFindings && !report.findings.empty()) {
        err << ZoneFindingsMessage(zonePath, report.findings, report.findings.size()) << "\n";
    }
    return true;
}

// Opens the zone editor on copies of the zone's files and runs work on it (beforeOpen first, on
// the copies). Returns work's exit code, or 1 (message written to err) when it cannot be opened.
int withZoneEditor(const OpenZone& zone, const std::string& programDir, bool allFiles, bool tellFindings,
                   std::ostream& err, const std::function<bool(OpenZone&, std::string&)>& beforeOpen,
                   const std::function<int(ZoneEditor&, ScratchZone&)>& work) {
    ScratchZone scratch(zone);
    std::string error;
    if (!scratch.prepare(allFiles, error) || (beforeOpen && !beforeOpen(scratch.zone(), error))) {
        err << scratch.ownPaths(error) << "\n";
        return 1;
    }
    const DefTable defs(DefDirOf(programDir));
    ZoneEditor editor(scratch.zone(), defs);
    const ZoneEditor::OpenReport report = editor.Open(ReadReferenceLists(scratch.zone()));
    if (!reportOpen(report, scratch, zone.areaPath(AreaKind::Zone), tellFindings, err)) {
        return 1;
    }
    return work(editor, scratch);
}

bool writeInto(const std::string& outDir, const std::string& areaPath, const std::string& workingPath,
               std::ostream& out, std::ostream& err) {
    const std::optional<Lines> lines = readLines(workingPath);
    if (!lines) {
        err << "The working copy of " << areaPath << " cannot be read.\n";
        return false;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    const std::string target = (fs::path(outDir) / fs::path(areaPath).filename()).string();
    const WriteResult written = writeLinesAtomic(target, *lines);
    if (!written.ok) {
        err << written.error << "\n";
        return false;
    }
    out << "Wrote " << target << "\n";
    return true;
}

} // namespace

int RunListZone(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err) {
    return withZoneEditor(zone, programDir, false, false, err, {}, [&](ZoneEditor& editor, ScratchZone&) {
        for (const std::string& entry : editor.entries()) {
            out << entry << "\n";
        }
        return 0;
    });
}

int RunNormalizeZone(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                     std::ostream& out, std::ostream& err) {
    return withZoneEditor(
        zone, programDir, false, false, err, {}, [&](ZoneEditor& editor, ScratchZone& scratch) {
            const ZoneEditor::CommitResult committed = editor.Commit(editor.header());
            if (!committed.write.ok) {
                err << scratch.ownPaths(committed.write.error) << "\n";
                return 1;
            }
            return writeInto(outDir, zone.areaPath(AreaKind::Zone), editor.workingCopy().path(), out, err)
                       ? 0
                       : 1;
        });
}

FileFindings ZoneFileFindings(const OpenZone& zone, const std::string& programDir) {
    ScratchZone scratch(zone);
    std::string error;
    if (!scratch.prepare(false, error)) {
        return {};
    }
    const DefTable defs(DefDirOf(programDir));
    ZoneEditor editor(scratch.zone(), defs);
    const ZoneEditor::OpenReport report = editor.Open(ReadReferenceLists(scratch.zone()));
    if (!report.open.opened() || report.nameInvalid || !report.fatal.empty() || report.findings.empty()) {
        return {};
    }
    return {ZoneFindingsMessage(zone.areaPath(AreaKind::Zone), report.findings, report.findings.size()),
            true};
}

int RunRenumberZone(const OpenZone& zone, const std::string& programDir, const std::string& newNumber,
                    const std::string& outDir, std::ostream& out, std::ostream& err) {
    // The room, mob and object working copies, as their editors make them when the zone opens.
    auto openOthers = [](OpenZone& scratch, std::string& error) {
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
            WorkingCopy copy(EditorRecordRules(kind));
            const OpenResult opened = copy.Open(scratch, kMissingSuffix);
            if (!opened.opened()) {
                error = opened.message;
                return false;
            }
        }
        return true;
    };
    return withZoneEditor(
        zone, programDir, true, true, err, openOthers, [&](ZoneEditor& editor, ScratchZone& scratch) {
            const ZoneEditor::NumberChangeResult result = editor.ChangeZoneNumber(newNumber, editor.header());
            switch (result.change) {
            case ZoneEditor::NumberChange::Invalid:
                err << "renumber needs a zone number (at most 8 digits), not \"" << newNumber << "\".\n";
                return 2;
            case ZoneEditor::NumberChange::Refused:
                err << scratch.ownPaths(result.message) << "\n";
                return 1;
            case ZoneEditor::NumberChange::Unchanged:
                err << "The zone is numbered " << newNumber
                    << " already; the files are written as they are.\n";
                break;
            case ZoneEditor::NumberChange::Renumbered:
                if (!result.commit.write.ok) {
                    err << scratch.ownPaths(result.commit.write.error) << "\n";
                    return 1;
                }
                break;
            }
            for (AreaKind kind : kKinds) {
                if (!writeInto(outDir, zone.areaPath(kind), scratch.zone().workingPath(kind), out, err)) {
                    return 1;
                }
            }
            return 0;
        });
}

} // namespace quarven
