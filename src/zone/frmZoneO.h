#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The load object dialog: an object (from the object list or typed by number), the room of this
// zone it is loaded into and its max existing.
class frmZoneO : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneO(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
