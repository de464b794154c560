#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The load mob dialog: a mob, the room it is loaded into (each from this zone's lists or typed by
// number) and its max existing.
class frmZoneM : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneM(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
