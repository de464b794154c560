/*
 * Builds the put dialog from two object pickers, one for the object put and one for the container,
 * each with its list and number field on a row, then the max-existing field; finish() completes
 * it.
 */
#include "zone/frmZoneP.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace quarven {

namespace {

constexpr int kMaxLimit = 6;

} // namespace

frmZoneP::frmZoneP(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::Put, context, QStringLiteral("Put Object"), parent) {
    setObjectName(QStringLiteral("frmZoneP"));
    // Both pickers choose objects, so their indexes differ and their names end in 0 and 1 to keep
    // them apart.
    const Picker object = makePicker(0, QStringLiteral("ObjZ0"), QStringLiteral("ObjNZ0"));
    const Picker container = makePicker(1, QStringLiteral("ObjZ1"), QStringLiteral("ObjNZ1"));
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Put:"), object.list, object.number);
    addRow(fields, QStringLiteral("In:"), container.list, container.number);
    addRow(fields, QStringLiteral("Max Existing:"), makeMaxExist(kMaxLimit));
    finish(fields);
}

} // namespace quarven
