#pragma once

#include "ui/QtEditorWindow.h"
#include "ui/frmED.h"
#include "world/RoomEditor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quarven {

// The room editor: lists the rooms of the world working copy, shows one room at a time and writes
// every change straight back into the working copy (each time a field is left, the room is
// rewritten and read back). Exits are edited through frmExit, extra descriptions through frmED
// and the room flags through the flag picker.
class frmWorld : public EditorWindow, public ExtraDescriptionHost {
    Q_OBJECT
public:
    explicit frmWorld(AppContext& context, QWidget* parent = nullptr);
    ~frmWorld() override;

    AreaKind kind() const override { return AreaKind::World; }
    void Load() override;
    void commitPendingEdit() override;
    const WorkingCopy& workingCopy() const override;
    QString saveQuestion() const override;

    // Rebuilds the room list from the working copy.
    void GenerateList();
    // GenerateList, then shows the first room (after a zone renumbering).
    void reloadWorkingCopy() override;
    // Adds a copy of the shown room under the next free number.
    void CloneRoom();
    // The entries of the room list ("3001 - The Temple Square"), in file order.
    QStringList roomList() const;

    // The change counter: each increment commits the shown room, unless a room is being loaded.
    void RunUpdate() override;
    int runUpdateCount() const { return m_runUpdate; }

    // The exit slots of the shown room, read and written by the exit editor.
    const ExitSlot& exitSlot(int direction) const;
    void setExitSlot(int direction, const ExitSlot& slot);
    int exitDirection() const { return m_exitDirection; }

    // The extra descriptions of the shown room, read and written by the extra-description editor.
    QString requestingWindow() const override { return QStringLiteral("frmWorld"); }
    int extraDescriptionCount() const override;
    ExtraDescription extraDescription(int index) const override;
    void setExtraDescription(int index, const ExtraDescription& entry) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void fillTerrainList(const std::string& roomTerrain);
    void refreshList();
    void selectEntry(int index);
    void loadRoom(int index);
    void reloadShownRoom();
    void clearShownRoom();
    RoomForm readForm();
    void reflowDescription();
    bool commitAllowed() const;
    void afterPass(const WriteResult& write, int select);

    void onNameLeft();
    void onDescriptionLeft();
    void onNumberLeft();
    void onTerrainPicked();
    void onFlagsClicked();
    void onExitClicked(int direction);
    void onAddRoom();
    void onRemoveRoom();
    void onAddExtra();
    void onEditExtra();
    void onRemoveExtra();

    RoomEditor m_editor;
    RoomForm m_form;                      // the shown room as loaded, with the exits and extras being edited
    std::vector<std::string> m_descLines; // the description as it will be written
    std::string m_loadedNumber;           // the number of the shown room as the form shows it
    bool m_loaded = false;                // a room is shown
    bool m_filling = false;               // a room is being loaded: nothing commits
    bool m_busy = false;                  // a commit or pass is running
    bool m_closed = false;                // closing accepted: the working copy may be gone
    int m_runUpdate = 0;
    int m_exitDirection = 0;

    QListWidget* RoomList = nullptr;
    QPushButton* RoomRemove = nullptr;
    QPushButton* RoomAdd = nullptr;
    QLineEdit* RoomNum = nullptr;
    QLineEdit* RoomName = nullptr;
    QPlainTextEdit* RoomDesc = nullptr;
    QLabel* RoomFlags = nullptr;
    QComboBox* WldTerrain = nullptr;
    std::array<QPushButton*, kDirectionCount> RoomExit{};
    std::array<QLabel*, kDirectionCount> ExitTo{};
    QListWidget* EDList = nullptr;
    QPushButton* EDAdd = nullptr;
    QPushButton* EDEdit = nullptr;
    QPushButton* EDRemove = nullptr;
};

} // namespace quarven
