#pragma once

namespace quarven {

// The three program options of the settings file's first line. They hold these values until the
// settings file has been read at start-up.
struct AppSettings {
    bool restrictFlags = false; // hide definition entries marked "-1"
    bool confirmDelete = false; // ask before deleting a record
    bool updateCheck = false;   // load the update page from the server rather than the local page
};

} // namespace quarven
