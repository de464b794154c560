#pragma once

#include "store/OpenZone.h"

#include <string>
#include <vector>

namespace quarven {

struct ZoneCheckResult {
    enum class Status {
        Passed,
        Mismatch,   // the files are readable but belong to different zones or the name line is bad
        Unreadable, // a file cannot be read, is binary, or a first line yields no number
    };
    Status status = Status::Unreadable;
    long long zoneNumber = 0;
    std::string zoneName;
    bool passed() const { return status == Status::Passed; }
};

// The one-zone check shared by Open Existing, crash recovery and "quarven-cli check": the world
// file's first header names the zone (header without "#" and its last two digits), the mob and
// object headers must name the same zone, the zone file's first line must be "#" and the zone
// number, and its second line the zone name followed by "~". Every line is read whole. A world
// header of fewer than three digits ("#0") is zone 0; a number too long to hold is Unreadable.
ZoneCheckResult CheckOneZone(const AreaPaths& paths);

// Completes a zone given by one of its files: when exactly one path is given, the other three are
// the same base name with the other extensions (in the case of the given one). Four paths are
// sorted into world, mob, object, zone order by extension. Returns false when the arguments do
// not name a zone. Relative paths are made absolute against the current directory.
bool ResolveZoneArguments(const std::vector<std::string>& args, AreaPaths& paths, std::string& error);

} // namespace quarven
