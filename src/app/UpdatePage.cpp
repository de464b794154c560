/*
 * Decides, from the settings file's first line, whether the update page comes from the server or
 * from a local file, and supplies the version text the server address carries.
 */
#include "app/UpdatePage.h"

#include <filesystem>

namespace quarven {

std::string VersionText() {
    return QUARVEN_VERSION;
}

std::string DefaultUpdateServer() {
    return "https://www.zarnomud.net";
}

UpdatePage UpdatePageFor(const std::optional<std::string>& settingsFirstLine,
                         const std::string& serverAddress, const std::string& programDir) {
    std::string line = settingsFirstLine.value_or(std::string());
    // Line endings are dropped so that a line read as "...|On\r\n" still counts as on.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    // An unreadable file (nullopt) asks the server, while a readable empty line shows the local
    // page.
    const bool askServer =
        !settingsFirstLine || (line.size() >= 3 && line.compare(line.size() - 3, 3, "|On") == 0);
    UpdatePage page;
    if (askServer) {
        std::string server = serverAddress.empty() ? DefaultUpdateServer() : serverAddress;
        // E.g. "host//" becomes "host", so the path is joined with a single slash.
        while (!server.empty() && server.back() == '/') {
            server.pop_back();
        }
        page.address = server + "/cgi-bin/quarven.cgi?version=" + VersionText();
        return page;
    }
    page.local = true;
    page.address = (std::filesystem::path(programDir) / "def" / "noupdate.htm").string();
    return page;
}

} // namespace quarven
