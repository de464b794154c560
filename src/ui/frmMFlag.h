#pragma once

#include "defs/DefTable.h"
#include "defs/FlagPicker.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QShowEvent;

namespace quarven {

// The flag picker: one check box per flag of a flag file (and of a second one for the item
// affects), ticked for the flags a field holds. The caller sets the file(s), then the field's name
// list (which fills the boxes), then the target, and runs the dialog through the Prompter (or
// shows it without blocking for the container flags). After Accepted, nameList() is the field's
// new text; committing it is the caller's business.
class frmMFlag : public QDialog {
    Q_OBJECT
public:
    static constexpr int RowsPerColumn = 13;
    static constexpr int InitialBoxes = 39;

    frmMFlag(const DefTable& defs, bool restrictFlags, QWidget* parent = nullptr);

    void setDefFile(const std::string& file);
    void setSecondDefFile(const std::string& file);
    void setDefinitionFile(const QString& file);
    void setSecondDefinitionFile(const QString& file);
    // Sets the files and the target of one of the nine flag fields by its target identifier;
    // false for an unknown identifier.
    bool setUse(const QString& target);

    // Fills the boxes from the file(s) and ticks the listed names. Tells the builder when a file
    // cannot be read; OK is then disabled so the field cannot lose its flags.
    void setNameList(const QString& nameList);
    void setNameList(const std::string& nameList);

    void setTarget(const QString& target) { m_target = target; }
    const QString& target() const { return m_target; }

    // The name list OK built (empty before OK).
    QString nameList() const;
    const std::string& nameListBytes() const { return m_nameList; }

    // The boxes in use, and box i (Flag(i)) with its value text (FlagVal(i)).
    int count() const { return static_cast<int>(m_picker.count()); }
    QCheckBox* Flag(int index) const;
    QString FlagVal(int index) const;

    const FlagPicker& picker() const { return m_picker; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    void boxToggled(int index, bool checked);
    QCheckBox* makeBox(int index);
    void fillBoxes();

    FlagPicker m_picker;
    QString m_target;
    std::string m_nameList;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<QCheckBox*> m_boxes;
    bool m_filling = false;
    bool m_centred = false;
};

} // namespace quarven
