#include "zone/frmZoneG.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace quarven {

namespace {

constexpr int kMaxLimit = 6;

} // namespace

frmZoneG::frmZoneG(const AppContext& context, QWidget* parent)
    : QtCommandDialog(CommandDialogKind::Give, context, QStringLiteral("Give"), parent) {
    setObjectName(QStringLiteral("frmZoneG"));
    const Picker object = makePicker(0, QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"));
    auto* fields = new QGridLayout;
    addRow(fields, QStringLiteral("Give Object:"), object.list, object.number);
    // One label whose blanks put "Max Existing:" at its right end, next to the field under the
    // number field.
    auto* label = new QLabel(
        QStringLiteral("to current mob.                                      Max Existing:"), this);
    QLineEdit* max = makeMaxExist(kMaxLimit);
    label->setBuddy(max);
    fields->addWidget(label, 1, 0, 1, 2);
    fields->addWidget(max, 1, 2);
    finish(fields);
}

} // namespace quarven
