#pragma once

#include <QString>

class QWidget;

namespace quarven {

// Ends the program after telling the builder why (error icon): every event loop is left, the
// shut-down clean-up is skipped, and working copies and Temp.dat stay for recovery.
void endProgram(QWidget* parent, const QString& message);

// True once endProgram has been called.
bool programEnding();

// Test support: forget that endProgram was called.
void resetProgramEnding();

} // namespace quarven
