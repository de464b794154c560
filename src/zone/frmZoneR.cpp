/*
 * Builds the remove dialog: the room list comes first, then the object picker's list and number
 * field, with no max-existing field; finish() completes it.
 */
#include "zone/frmZoneR.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace quarven {

frmZoneR::frmZoneR(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::Remove, context, QStringLiteral("Remove"), parent) {
    setObjectName(QStringLiteral("frmZoneR"));
    const Picker object = makePicker(0, QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"));
    auto* fields = new QGridLayout;
    // The room row is added before the object row, so it shows on top even though the picker was
    // made first.
    addRow(fields, QStringLiteral("Remove from Room:"), makeRoomList(QStringLiteral("RoomZ")));
    addRow(fields, QStringLiteral("Remove Object:"), object.list, object.number);
    finish(fields);
}

} // namespace quarven
