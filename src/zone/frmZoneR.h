#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The remove dialog: a room of this zone and an object (from the object list or typed by number)
// removed from it.
class frmZoneR : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneR(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
