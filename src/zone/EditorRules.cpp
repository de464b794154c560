/*
 * Picks an area kind's record rules from the room, mob or object format; the zone kind gets
 * default rules marked Zone.
 */
#include "zone/EditorRules.h"

#include "mob/MobFormat.h"
#include "object/ObjectFormat.h"
#include "world/WorldFormat.h"

namespace quarven {

RecordRules EditorRecordRules(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return RoomRecordRules();
    case AreaKind::Mob:
        return MobRecordRules();
    case AreaKind::Object:
        return ObjectRecordRules();
    case AreaKind::Zone:
        break;
    }
    RecordRules rules;
    rules.kind = AreaKind::Zone;
    return rules;
}

} // namespace quarven
