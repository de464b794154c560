#pragma once

#include "mob/EspecEntry.h"

#include <QDialog>
#include <QString>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quarven {

// The spell dialog: a spell an E-Spec mob casts and its chance in 1000. OK builds the entry and
// accepts (the mob editor then adds it, or puts it in place of the entry being edited, and
// commits); a chance out of range, or no spell chosen, is refused with a message.
class frmESPELL : public QDialog {
    Q_OBJECT
public:
    // With editFlag 1 the dialog shows form, the entry being edited; with 0 a new entry's defaults.
    frmESPELL(const SpellForm& form, int editFlag, QWidget* parent = nullptr);

    int editFlag() const { return m_editFlag; }
    // The entry OK built (empty before OK).
    const std::string& entry() const { return m_entry; }

private:
    void onOk();

    int m_editFlag = 0;
    std::string m_unlistedNumber; // the spell number of an entry the list does not name
    std::string m_entry;

    QLineEdit* ChancetoCall = nullptr;
    QComboBox* Spell = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace quarven
