#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The equip dialog: an object (from the object list or typed by number), the load slot the mob
// loaded above wears it at (the slots its wear flags allow) and its max existing.
class frmZoneE : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneE(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
