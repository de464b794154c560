#include "zone/ZoneCli.h"

#include "defs/DefTable.h"
#include "store/PrivateDir.h"
#include "store/ProgramDir.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "zone/EditorRules.h"
#include "zone/ZoneEditor.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

namespace quarven {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrivatePrefix = "quarven-cli";
constexpr const char* kMissingSuffix = " is missing or has moved.";
constexpr std::array<AreaKind, 4> kKinds{AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone};

// Copies of the zone's area files in a private directory, which goes away with everything in it
// (also when the run is interrupted; a later run clears what a killed one left).
class ScratchZone {
public:
    explicit ScratchZone(const OpenZone& zone) : m_zone(zone) {}
    ScratchZone(const ScratchZone&) = delete;
    ScratchZone& operator=(const ScratchZone&) = delete;

    // Copies the area files that exist; false with a message when the zone file, or with all
    // true any file, cannot be read, or the copies cannot be made.
    bool prepare(bool all, std::string& error) {
        PrivateDir::ClearStale(kPrivatePrefix);
        m_dir = std::make_unique<PrivateDir>(kPrivatePrefix);
        if (!m_dir->ok()) {
            error = m_dir->error();
            return false;
        }
        m_scratch = m_zone;
        m_scratch.workingPaths = {};
        m_scratch.newZone = false;
        m_scratch.recovery = false;
        m_scratch.abort = false;
        for (AreaKind kind : kKinds) {
            const std::string& path = m_zone.areaPath(kind);
            const std::string copy = (fs::path(m_dir->path()) / fs::path(path).filename()).string();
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

    // A message about the copies, told about the builder's own files: a copy, its working copy
    // and their scratch files are named by the area file they stand for.
    std::string ownPaths(std::string message) const {
        if (!m_dir || !m_dir->ok()) {
            return message;
        }
        const std::string dir = m_dir->path() + "/";
        for (std::size_t at = message.find(dir); at != std::string::npos; at = message.find(dir, at)) {
            std::size_t length = 0;
            const std::string own = ownPath(message, at, length);
            message.replace(at, length, own);
            at += own.size();
        }
        return message;
    }

private:
    // The builder's file that the path at message[at] in the private directory stands for, and
    // the length of that path: the area file whose copy, working copy or one of their scratch
    // files it names; else the same name beside the zone file.
    std::string ownPath(const std::string& message, std::size_t at, std::size_t& length) const {
        // A scratch file's suffix (".quarven-new", ".1a2b3c4d") runs to a blank, quote or colon.
        const auto suffixEnd = [&](std::size_t from) {
            if (from >= message.size() || message[from] != '.') {
                return from;
            }
            const std::size_t end = message.find_first_of(" \t\n\":", from);
            return end == std::string::npos ? message.size() : end;
        };
        for (AreaKind kind : kKinds) {
            const std::string& copy = m_scratch.areaPath(kind);
            const std::optional<std::string> working = WorkingCopyPath(copy, kind);
            for (const std::string& stem :
                 {copy, working.value_or(copy), working ? ScratchPath(*working) : copy}) {
                if (!stem.empty() && message.compare(at, stem.size(), stem) == 0) {
                    length = suffixEnd(at + stem.size()) - at;
                    return m_zone.areaPath(kind);
                }
            }
        }
        const std::size_t end = message.find_first_of(" \t\n\":", at);
        length = (end == std::string::npos ? message.size() : end) - at;
        const std::string zoneDir = fs::path(m_zone.areaPath(AreaKind::Zone)).parent_path().string();
        return (fs::path(zoneDir) / fs::path(message.substr(at, length)).filename()).string();
    }

    const OpenZone& m_zone;
    OpenZone m_scratch;
    std::unique_ptr<PrivateDir> m_dir;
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
        err << scratch.ownPaths(report.fatal) << "\n";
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
