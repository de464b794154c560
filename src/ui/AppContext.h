#pragma once

#include "defs/DefTable.h"
#include "store/AppSettings.h"
#include "store/OpenZone.h"
#include "store/ProgramDir.h"

#include <functional>
#include <string>
#include <vector>

namespace quarven {

// What one running program shares between its windows: the program directory chosen at start-up,
// the open zone, the options and the definition files. Created once by main (or by a test) and
// handed to the windows by reference.
struct AppContext {
    explicit AppContext(std::string dir) : programDir(std::move(dir)), defs(DefDirOf(programDir)) {}

    std::string programDir;
    OpenZone zone;
    AppSettings settings;
    DefTable defs;
    // The object list ("3010 - an iron key") the exit editor offers as keys; the main window hands
    // in the object editor's. Unset, no object is offered (a key number can still be typed).
    std::function<std::vector<std::string>()> objectList;
};

} // namespace quarven
