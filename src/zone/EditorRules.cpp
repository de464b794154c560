#include "zone/EditorRules.h"

#include "world/WorldFormat.h"

#include <cstddef>

namespace quarven {

namespace {

// Until the mob and object editors bring their own rules: a record runs to the next header.
std::size_t skipToNextHeader(const Lines& lines, std::size_t header) {
    std::size_t i = header + 1;
    while (i < lines.size() && (lines[i].empty() || lines[i][0] != '#')) {
        ++i;
    }
    return i;
}

} // namespace

RecordRules EditorRecordRules(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return RoomRecordRules();
    case AreaKind::Mob:
    case AreaKind::Object: {
        RecordRules rules;
        rules.kind = kind;
        rules.nameOffset = 2;
        rules.skip = skipToNextHeader;
        return rules;
    }
    case AreaKind::Zone:
        break;
    }
    RecordRules rules;
    rules.kind = AreaKind::Zone;
    return rules;
}

} // namespace quarven
