#pragma once

#include "zone/CommandDialog.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quarven {

struct AppContext;

// What the seven command dialogs of the zone editor share: the controls bound to the dialog's
// core (CommandDialog), OK and Cancel. A dialog lays out its own controls, top to bottom, made by
// the make* functions, and calls finish() with them. The zone editor runs it modally, then takes
// result(): OK gives the entry (the dialog stays open while a field the entry needs is empty);
// Cancel and closing by the frame give nothing.
class QtCommandDialog : public QDialog {
    Q_OBJECT
public:
    // Edit mode: the fields from the entry's brackets. Tells "This Exit has no door!" as choosing
    // the exit would.
    void fill(const std::string& entry);
    // The put dialog's container (see CommandDialog::presetContainer).
    void presetContainer(const std::string& bracket);

    // The entry OK built; nullopt until OK has accepted the dialog.
    const std::optional<CommandDialog::Result>& result() const { return m_result; }
    const CommandDialog& model() const { return m_model; }

protected:
    QtCommandDialog(CommandDialogKind kind, const AppContext& context, const QString& caption,
                    QWidget* parent);

    // A reference picker's list and number field (picker which of the core), named as given.
    struct Picker {
        QComboBox* list = nullptr;
        QLineEdit* number = nullptr;
    };
    Picker makePicker(std::size_t which, const QString& listName, const QString& numberName);
    // The room list of the load object, remove and door dialogs.
    QComboBox* makeRoomList(const QString& name);
    QComboBox* makeSlotList();  // LoadSlot
    QComboBox* makeExitList();  // ExitDir
    QComboBox* makeStateList(); // DoorState
    // MaxExist; limit 0 takes any length.
    QLineEdit* makeMaxExist(int limit);
    QCheckBox* makeSetReturn();

    // A label and its controls as one row of the grid.
    void addRow(QGridLayout* grid, const QString& label, QWidget* first, QWidget* second = nullptr);
    // Adds the note (why a list is empty), OK and Cancel under fields and shows the core's state.
    void finish(QGridLayout* fields);

private:
    QComboBox* makeList(const QString& name);
    // The lists, the pickers' number fields, the return box and the note as the core holds them.
    void showModel();
    // MaxExist as the core holds it (when the dialog opens and is filled; typing keeps it).
    void showMax();
    void onPickerChosen(std::size_t which, int index);
    void onExitChosen(int index);
    void tellNoDoor();
    void onOk();

    CommandDialog m_model;
    std::optional<CommandDialog::Result> m_result;

    std::vector<Picker> m_pickers;
    QComboBox* m_rooms = nullptr;
    QComboBox* m_slots = nullptr;
    QComboBox* m_exits = nullptr;
    QComboBox* m_states = nullptr;
    QLineEdit* m_max = nullptr;
    QCheckBox* m_setReturn = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// A fresh dialog of the kind (frmZoneM, frmZoneO, frmZoneG, frmZoneE, frmZoneP, frmZoneD,
// frmZoneR) over the lists of the open zone's editors, owned by the caller.
std::unique_ptr<QtCommandDialog> makeCommandDialog(CommandDialogKind kind, const AppContext& context,
                                                   QWidget* parent);

} // namespace quarven
