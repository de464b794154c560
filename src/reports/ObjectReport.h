#pragma once

#include "defs/DefTable.h"
#include "object/ObjectRecord.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"

#include <optional>
#include <string>
#include <vector>

namespace quarven {

// The objects document: for every object of the object editor's list, in list order, the object
// as the object editor shows it, its four values as its item-type panel shows them.

// The lines of the item-type panel, chosen by the item type's name ("Light", "Scroll", "Wand",
// "Staff", "Weapon", "Fireweapon", "Missile", "Armor", "Potion", "Container", "Drink Container",
// "Key", "Food", "Money", "Buller"; any other type has none). objectList is the object editor's
// list, which names a container's key.
void AppendPanelLines(ReportText& out, const ObjectForm& object, const DefTable& defs,
                      const std::vector<std::string>& objectList);

// The block of one object: a rule of 80 "*" between empty lines, the object's fields, the decay
// timer, the affects in use and the panel lines. object is as shown (ApplyPanelFill done).
void AppendObjectBlock(ReportText& out, const ObjectForm& object, const DefTable& defs,
                       const std::vector<std::string>& objectList);

// The whole document; nullopt when the list is empty. Throws FatalError where the object editor
// would end the program showing an object.
std::optional<std::string> RenderObjectReport(const RecordSource& objects, const DefTable& defs);

// Renders and writes the document (see WriteWorldReport).
ReportResult WriteObjectReport(const std::string& path, const RecordSource& objects, const DefTable& defs);

} // namespace quarven
