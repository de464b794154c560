#pragma once

#include "world/RoomRecord.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quarven {

class frmWorld;

// The exit editor: where one exit of the shown room leads, the door's key, the text seen looking
// that way, the door's keywords and flags. OK writes the room editor's exit slot and commits the
// room; Remove empties the slot and commits; Cancel changes nothing.
class frmExit : public QDialog {
    Q_OBJECT
public:
    frmExit(frmWorld& world, int direction, QWidget* parent = nullptr);

    // The caption of a direction: "North", "East", "South", "West", "Up", "Down".
    static QString directionName(int direction);

private:
    void fill();
    void onRoomChosen();
    void onKeyChosen();
    void onFlagsClicked();
    void onOk();
    void onRemove();
    bool eventFilter(QObject* watched, QEvent* event) override;

    frmWorld& m_world;
    int m_direction = 0;
    ExitSlot m_original;
    QString m_flagsShown; // the door flags as the dialog opened with them

    QComboBox* Roomlist = nullptr;
    QLineEdit* RoomTxt = nullptr;
    QComboBox* KeyVal = nullptr;
    QLineEdit* KeyValText = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLineEdit* Keyword = nullptr;
    QLabel* ExitFlags = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* ClearButton = nullptr;
};

} // namespace quarven
