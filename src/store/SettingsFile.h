#pragma once

#include "store/AppSettings.h"
#include "store/OpenZone.h"
#include "store/TextFile.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The options line as the program writes it: "True" or "False", then "|On" or "|Off" for
// confirm on delete and for the update check ("False|On|On").
std::string OptionsLine(const AppSettings& settings);

// The display line of a recent-zone entry: zone number, " - ", zone name.
std::string RecentDisplayLine(long long zoneNumber, const std::string& zoneName);

// Quarven.ini: the options line, then five-line recent-zone entries (display line and the four
// area paths), most recent first. Every change rewrites the file through Quarven.tmp beside it
// and a rename; every line written ends with CR LF.
class SettingsFile {
public:
    explicit SettingsFile(std::string programDir);

    const std::string& path() const { return m_path; }
    const std::string& scratchPath() const { return m_scratchPath; }

    enum class ReadStatus {
        Ok,         // options read, file unchanged
        Upgraded,   // a line lacking a field was rewritten on disk as OptionsLine of the values read
        Unreadable, // missing, unreadable, binary, or a first line without "|": run the first-run path
    };

    // Parses the options line into settings (fields the line does not decide are left as they are).
    // A line lacking the confirm or the update field (an older two-field line, or a malformed one
    // such as "True|") takes those options on and is rewritten as OptionsLine of what was read,
    // so that reading it again changes nothing.
    ReadStatus ReadOptions(AppSettings& settings) const;

    // First run: replaces the whole file with "False|On|On" (restricted entries allowed) or
    // "True|On|On".
    WriteResult CreateFirstRun(bool allowRestricted) const;

    // Rewrites line 1 from settings, keeping the rest of the file.
    WriteResult WriteOptions(const AppSettings& settings) const;

    // Display lines of all recent entries, in file order; empty when the file cannot be read.
    std::vector<std::string> ReadRecentList() const;

    // The four paths that follow the display line, or nullopt when it is not in the file.
    std::optional<AreaPaths> FindRecentPaths(const std::string& displayLine) const;

    // Makes (displayLine, paths) the first entry, dropping any older entry with that display line.
    WriteResult PutRecentFirst(const std::string& displayLine, const AreaPaths& paths) const;

    // Drops the entry with that display line.
    WriteResult RemoveRecent(const std::string& displayLine) const;

    // The options line as stored (for the update page address), or nullopt when unreadable.
    std::optional<std::string> firstLine() const;

private:
    std::string m_path;
    std::string m_scratchPath;
};

} // namespace quarven
