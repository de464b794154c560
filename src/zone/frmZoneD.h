#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The door dialog: a room of this zone, one of its exits and the door state to set; optionally
// the same state for the exit leading back.
class frmZoneD : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneD(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
