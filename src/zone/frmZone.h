#pragma once

#include "ui/QtEditorWindow.h"
#include "zone/ZoneEditor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace quarven {

struct DialogRun;
enum class CommandDialogKind;

// The zone editor: the zone's header fields and the list of its reset commands. Every change to a
// field or to the list rewrites the whole zone working copy (the commit, RunUpdate). Commands are
// added and edited through the command dialogs; the list's own buttons insert spacer bars,
// remove entries and move them up and down with the entries nested below them. Changing the zone
// number renumbers the whole zone: the list, and the room, mob and object working copies.
//
// For the command dialogs: the list and its selection are entries(), selectedIndex(),
// selectEntry(), setEntry(), removeEntry() and IncertBlank(); RunUpdate() commits; the other
// editors' lists the entries name records by are referenceLists().
class frmZone : public EditorWindow {
    Q_OBJECT
public:
    explicit frmZone(AppContext& context, QWidget* parent = nullptr);
    ~frmZone() override;

    AreaKind kind() const override { return AreaKind::Zone; }
    void Load() override;
    void commitPendingEdit() override;
    const WorkingCopy& workingCopy() const override;
    QString saveQuestion() const override;

    // The change counter: each increment commits the header fields and the list, unless the
    // window is being filled.
    void RunUpdate();
    int runUpdateCount() const { return m_runUpdate; }

    // Inserts an empty entry after the selection (at the end when the last entry or nothing in an
    // empty list is selected, at the top when nothing is selected); the selection stays.
    void IncertBlank();

    std::vector<std::string> entries() const { return m_editor.entries(); }
    // -1 when nothing is selected.
    int selectedIndex() const { return m_editor.selected(); }
    void selectEntry(int index);
    // Puts text in place of the entry at index, without a commit.
    void setEntry(int index, const std::string& text);
    // Removes the entry at index (a placeholder), without a commit.
    void removeEntry(int index);
    // The room, mob and object lists, as they stood when the window opened.
    const ReferenceLists& referenceLists() const { return m_editor.references(); }

    // The other open editors, given by the main window: a zone renumbering needs all of them open,
    // commits their fields first and reloads their lists afterwards.
    using EditorsProvider = std::function<QList<EditorWindow*>()>;
    void setOpenEditors(EditorsProvider provider) { m_openEditors = std::move(provider); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showHeader();
    void refreshList();
    ZoneHeader readFields() const;
    bool ready() const;
    void afterListChange();

    void onNumberLeft();
    void onMoveUp();
    void onMoveDown();
    void onAddSpacer();
    void onRemoveEntry();

    // The command dialogs' buttons.
    // Runs a command dialog on the placeholder or the entry of run: OK puts its entry in place
    // and commits; Cancel and closing it by its frame take the placeholder out again.
    void runCommandDialog(const DialogRun& run);
    void onAddCommand(CommandDialogKind kind);
    void onAddMob();
    void onAddGive();
    void onAddEquip();
    void onAddObj();
    void onAddPut();
    void onAddDoor();
    void onAddRemove();
    void onEditEntry();

    ZoneEditor m_editor;
    EditorsProvider m_openEditors;
    bool m_filling = true; // until the window has opened: nothing commits
    bool m_busy = false;   // a commit or renumbering is running
    bool m_closed = false; // closing accepted
    int m_runUpdate = 0;

    QLineEdit* ZoneNum = nullptr;
    QLineEdit* ZoneNom = nullptr;
    QLineEdit* TTL = nullptr;
    QComboBox* ZoneMode = nullptr;
    QListWidget* ZoneText = nullptr;
    QToolButton* MoveUp = nullptr;
    QToolButton* MoveDown = nullptr;
    QPushButton* AddMob = nullptr;
    QPushButton* AddGive = nullptr;
    QPushButton* AddEquip = nullptr;
    QPushButton* AddObj = nullptr;
    QPushButton* AddPut = nullptr;
    QPushButton* AddDoor = nullptr;
    QPushButton* AddRemove = nullptr;
    QPushButton* AddSpacer = nullptr;
    QPushButton* EditEntry = nullptr;
    QPushButton* DelEntry = nullptr;
};

} // namespace quarven
