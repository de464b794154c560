/*
 * Builds the load mob dialog: a mob picker and a room picker, each with its list and number field
 * on one row, then the max-existing field; finish() completes it.
 */
#include "zone/frmZoneM.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace quarven {

frmZoneM::frmZoneM(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::LoadMob, context, QStringLiteral("Mob"), parent) {
    setObjectName(QStringLiteral("frmZoneM"));
    // Indexes 0 and 1 and the distinct names keep the two pickers apart.
    const Picker mob = makePicker(0, QStringLiteral("MobZ"), QStringLiteral("MobNZ"));
    const Picker room = makePicker(1, QStringLiteral("RoomZ"), QStringLiteral("RoomNZ"));
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Load Mob:"), mob.list, mob.number);
    addRow(fields, QStringLiteral("In room:"), room.list, room.number);
    addRow(fields, QStringLiteral("Max Existing:"), makeMaxExist(0));
    finish(fields);
}

} // namespace quarven
