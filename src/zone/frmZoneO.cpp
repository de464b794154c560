/*
 * Builds the load object dialog: an object picker's list and number field on one row, a room list
 * with no number field on the next, then the max-existing field; finish() completes it.
 */
#include "zone/frmZoneO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace quarven {

namespace {

// Passed to makeMaxExist, the same value the equip and put dialogs pass.
constexpr int kMaxLimit = 6;

} // namespace

frmZoneO::frmZoneO(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::LoadObject, context, QStringLiteral("Load Object"), parent) {
    setObjectName(QStringLiteral("frmZoneO"));
    const Picker object = makePicker(0, QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"));
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Load Object:"), object.list, object.number);
    addRow(fields, QStringLiteral("In room:"), makeRoomList(QStringLiteral("RoomZ")));
    addRow(fields, QStringLiteral("Max Existing:"), makeMaxExist(kMaxLimit));
    finish(fields);
}

} // namespace quarven
