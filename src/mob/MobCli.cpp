#include "mob/MobCli.h"

#include "defs/DefTable.h"
#include "mob/MobEditor.h"
#include "store/AppSettings.h"
#include "store/FatalError.h"
#include "store/ProgramDir.h"
#include "store/TextFile.h"

#include <filesystem>
#include <functional>
#include <random>
#include <system_error>

namespace quarven {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMissingSuffix = " is missing or has moved.";

// The CLI works on a copy of the mob file in a private directory, so that its working copy can
// neither clobber nor delete the working copy of a zone that is open in the editor (or waiting
// for crash recovery) at the same time. The directory goes away with everything in it.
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

    // Copies the mob file; false with a message when it cannot be read or copied.
    bool prepare(std::string& error) {
        const std::string& mobPath = m_zone.areaPath(AreaKind::Mob);
        const std::optional<std::string> bytes = readFileBytes(mobPath);
        if (!bytes) {
            error = mobPath + kMissingSuffix;
            return false;
        }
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
        m_copyPath = (fs::path(m_dir) / fs::path(mobPath).filename()).string();
        const WriteResult written = writeFileAtomic(m_copyPath, *bytes);
        if (!written.ok) {
            error = written.error;
            return false;
        }
        m_scratch = m_zone;
        m_scratch.areaPaths[index(AreaKind::Mob)] = m_copyPath;
        m_scratch.workingPaths = {};
        m_scratch.newZone = false;
        m_scratch.recovery = false;
        m_scratch.abort = false;
        return true;
    }

    OpenZone& zone() { return m_scratch; }

    // A message about the copy, told about the builder's own file.
    std::string ownPaths(std::string message) const {
        const std::string& mobPath = m_zone.areaPath(AreaKind::Mob);
        for (std::size_t at = message.find(m_copyPath); !m_copyPath.empty() && at != std::string::npos;
             at = message.find(m_copyPath, at + mobPath.size())) {
            message.replace(at, m_copyPath.size(), mobPath);
        }
        return message;
    }

private:
    const OpenZone& m_zone;
    OpenZone m_scratch;
    std::string m_dir;
    std::string m_copyPath;
};

// Opens the mob editor on a scratch copy of the zone's mob file and runs work on it. Returns
// work's exit code, or 1 (message written to err) when the editor cannot be opened or a definition
// file ends the run.
int withMobEditor(const OpenZone& zone, const std::string& programDir, std::ostream& err,
                  const std::function<int(MobEditor&, const ScratchZone&)>& work) {
    ScratchZone scratch(zone);
    std::string error;
    if (!scratch.prepare(error)) {
        err << error << "\n";
        return 1;
    }
    try {
        const DefTable defs(DefDirOf(programDir));
        const AppSettings settings;
        MobEditor editor(scratch.zone(), settings, defs, programDir);
        const OpenResult opened = editor.Open();
        if (!opened.opened()) {
            err << scratch.ownPaths(opened.message) << "\n";
            return 1;
        }
        return work(editor, scratch);
    } catch (const FatalError& fatal) {
        err << fatal.what() << "\n";
        return 1;
    }
}

} // namespace

int RunListMob(const OpenZone& zone, const std::string& programDir, std::ostream& out, std::ostream& err) {
    return withMobEditor(zone, programDir, err, [&](MobEditor& editor, const ScratchZone&) {
        for (const ListEntry& entry : editor.list()) {
            out << entry.text << "\n";
        }
        return 0;
    });
}

int RunNormalizeMob(const OpenZone& zone, const std::string& programDir, const std::string& outDir,
                    std::ostream& out, std::ostream& err) {
    return withMobEditor(zone, programDir, err, [&](MobEditor& editor, const ScratchZone& scratch) {
        // Commits never move a record, so the list taken now stays in step with the file.
        const std::vector<ListEntry> entries = editor.list();
        for (const ListEntry& entry : entries) {
            const std::optional<MobForm> form = editor.LoadMob(entry.text);
            if (!form) {
                err << "Mob " << entry.number << " cannot be read.\n";
                return 1;
            }
            const MobEditor::CommitResult committed = editor.Commit(*form);
            if (!committed.write.ok) {
                err << scratch.ownPaths(committed.write.error) << "\n";
                return 1;
            }
        }
        const std::optional<Lines> lines = editor.workingCopy().read();
        if (!lines) {
            err << "The working copy of " << zone.areaPath(AreaKind::Mob) << " cannot be read.\n";
            return 1;
        }
        std::error_code ec;
        fs::create_directories(outDir, ec);
        const std::string target =
            (fs::path(outDir) / fs::path(zone.areaPath(AreaKind::Mob)).filename()).string();
        const WriteResult written = writeLinesAtomic(target, *lines);
        if (!written.ok) {
            err << written.error << "\n";
            return 1;
        }
        out << "Wrote " << target << "\n";
        return 0;
    });
}

} // namespace quarven
