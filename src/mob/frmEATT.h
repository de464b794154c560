#pragma once

#include "mob/EspecEntry.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quarven {

// The attack dialog: one special attack of an E-Spec mob. OK builds the entry and accepts (the mob
// editor then adds it to its E-Spec list, or puts it in place of the entry being edited, and
// commits); values the entry cannot carry are refused with a message and the dialog stays open.
class frmEATT : public QDialog {
    Q_OBJECT
public:
    // With editFlag 1 the dialog shows form, the entry being edited; with 0 a new entry's defaults.
    frmEATT(const AttackForm& form, int editFlag, QWidget* parent = nullptr);

    int editFlag() const { return m_editFlag; }
    // The entry OK built (empty before OK).
    const std::string& entry() const { return m_entry; }

private:
    void fill(const AttackForm& form);
    AttackForm readForm() const;
    void onTargetChosen();
    void onModStringClicked();
    void onOk();

    int m_editFlag = 0;
    std::string m_entry;

    QLineEdit* PCall = nullptr;
    std::array<QLineEdit*, 2> DD{};
    QLineEdit* HR = nullptr;
    QLineEdit* DR = nullptr;
    QComboBox* Attack = nullptr;
    QComboBox* Target = nullptr;
    std::array<QCheckBox*, 3> Targetflag{};
    QCheckBox* ModString = nullptr;
    std::array<QLineEdit*, 2> CString{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace quarven
