#pragma once

#include "zone/QtCommandDialog.h"

namespace quarven {

// The put dialog: an object put into a container object (each from the object list or typed by
// number), and its max existing.
class frmZoneP : public QtCommandDialog {
    Q_OBJECT
public:
    frmZoneP(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace quarven
