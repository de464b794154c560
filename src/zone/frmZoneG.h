#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The give dialog: an object (from the object list or typed by number) given to the mob loaded
// above, and its max existing.
class frmZoneG : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneG(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
