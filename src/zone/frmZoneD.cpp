/*
 * Builds the door command dialog: room, exit and state lists on a row each, a set-return control
 * under them, and finish() to complete it.
 */
#include "zone/frmZoneD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace quarven {

frmZoneD::frmZoneD(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::Door, context, QStringLiteral("Door State"), parent) {
    setObjectName(QStringLiteral("frmZoneD"));
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Room:"), makeRoomList(QStringLiteral("Room")));
    addRow(fields, QStringLiteral("Exit:"), makeExitList());
    addRow(fields, QStringLiteral("State:"), makeStateList());
    // rowCount() gives the first free row; the control spans all three columns there.
    fields->addWidget(makeSetReturn(), fields->rowCount(), 0, 1, 3);
    finish(fields);
}

} // namespace quarven
