#pragma once

#include <optional>
#include <string>

namespace quarven {

// The program version, major.minor.revision.
std::string VersionText();

// Where the start window's web view goes.
struct UpdatePage {
    bool local = false;  // true: address is a file path (the local page), false: a web address
    std::string address; // "<server>/cgi-bin/quarven.cgi?version=1.1.1" or "<programDir>/def/noupdate.htm"
};

// settingsFirstLine is the settings file's first line, or nullopt when the file cannot be read.
// A line ending in "|On" (update check on), or an unreadable file, asks the update server; any
// other line shows the local page beside the definition files. Trailing "/" of the server address
// are dropped so that the path is joined with one.
UpdatePage UpdatePageFor(const std::optional<std::string>& settingsFirstLine,
                         const std::string& serverAddress, const std::string& programDir);

// The update server used when the builder has not configured another.
std::string DefaultUpdateServer();

} // namespace quarven
