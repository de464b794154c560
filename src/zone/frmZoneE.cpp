/*
 * Builds the equip command dialog: the object picker's list and number field share the first row,
 * the slot list and the max-existing field take a row each, and finish() completes it.
 */
#include "zone/frmZoneE.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace quarven {

namespace {

// Passed to makeMaxExist; the load mob dialog passes 0 there instead.
constexpr int kMaxLimit = 6;

} // namespace

frmZoneE::frmZoneE(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::Equip, context, QStringLiteral("Equip"), parent) {
    setObjectName(QStringLiteral("frmZoneE"));
    const Picker object = makePicker(0, QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"));
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Equip Object:"), object.list, object.number);
    addRow(fields, QStringLiteral("to load slot:"), makeSlotList());
    addRow(fields, QStringLiteral("Max Existing:"), makeMaxExist(kMaxLimit));
    finish(fields);
}

} // namespace quarven
