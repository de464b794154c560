#pragma once

class QDialog;
class QPushButton;
class QWidget;

namespace quarven {

// Keyboard rules every dialog of the program follows:
//
//   makeOkDefault(*this, OKButton);   // at the end of a dialog's constructor
//
// OK becomes the dialog's default button: Enter in a one-line field, a drop-down list or any other
// control that does not use Enter itself presses OK. Every other push button of the dialog takes
// Enter while it has the focus (Cancel stays Cancel); multi-line text boxes keep Enter for new
// lines. Call it once the dialog's buttons exist.
void makeOkDefault(QDialog& dialog, QPushButton* ok);

// The same for a group of controls in a window that is not a dialog (the start window's groups):
// Enter in a one-line field or a list inside group presses button. Call it once the group's
// controls exist.
void pressOnEnter(QWidget* group, QPushButton* button);

} // namespace quarven
