#pragma once

#include "mob/MobEditor.h"
#include "ui/QtEditorWindow.h"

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

// The mob editor: lists the mobs of the mob working copy, shows one mob at a time and writes every
// change straight back into the working copy (each time a field is left, the mob is rewritten and
// read back). Flags are edited through the flag picker, the E-Spec list through frmEATT, frmESPELL
// and the fame prompt.
class frmMob : public EditorWindow {
    Q_OBJECT
public:
    explicit frmMob(AppContext& context, QWidget* parent = nullptr);
    ~frmMob() override;

    AreaKind kind() const override { return AreaKind::Mob; }
    void Load() override;
    void commitPendingEdit() override;
    const WorkingCopy& workingCopy() const override;
    QString saveQuestion() const override;

    // Rebuilds the mob list from the working copy.
    void GenerateList();
    // GenerateList, then shows the first mob (after a zone renumbering).
    void reloadWorkingCopy() override;
    // Adds a copy of the shown mob under the next free number.
    void CloneMob();
    // The entries of the mob list ("3005 - the city guard"), in file order.
    QStringList mobList() const;

    // The change counter: each increment commits the shown mob, unless a mob is being loaded.
    void RunUpdate();
    int runUpdateCount() const { return m_runUpdate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void fillChoices(QComboBox* box, const std::vector<std::string>& offered, const std::string& current);
    void refreshList();
    void refreshEspecList(int select = -1);
    void selectEntry(int index);
    void loadMob(int index);
    void reloadShownMob();
    void clearShownMob();
    MobForm readForm();
    bool commitAllowed() const;
    bool especMode() const;
    void afterPass(const WriteResult& write, int select);
    void refuseField(MobFieldProblem problem);

    void onKeywordsLeft();
    void onNumberLeft();
    void onModeChosen();
    void onFlagsClicked(QLabel* field, const char* defFile, const char* target);
    void onAddMob();
    void onRemoveMob();
    bool refusedInNormalMode();
    void onAddHit();
    void onAddSpell();
    void onSetFame();
    void onEditEspec();
    void onRemoveEspec();
    // Puts entry in the E-Spec list (in place of the entry at index, or in order when index is -1)
    // and commits.
    void putEspecEntry(const std::string& entry, int index);

    MobEditor m_editor;
    MobForm m_form;                          // the shown mob as loaded
    std::vector<std::string> m_especEntries; // the E-Spec list as it will be written
    std::string m_loadedNumber;              // the number of the shown mob as the form shows it
    bool m_loaded = false;                   // a mob is shown
    bool m_filling = false;                  // a mob is being loaded: nothing commits
    bool m_busy = false;                     // a commit or pass is running
    bool m_closed = false;                   // closing accepted: the working copy may be gone
    int m_runUpdate = 0;

    QListWidget* MobList = nullptr;
    QPushButton* MobRemove = nullptr;
    QPushButton* MobAdd = nullptr;
    QLineEdit* MobNum = nullptr;
    QLineEdit* MobKey = nullptr;
    QLineEdit* MobShort = nullptr;
    QPlainTextEdit* MobTitle = nullptr;
    QPlainTextEdit* MobLong = nullptr;
    QLabel* MobAct = nullptr;
    QLabel* MobAffect = nullptr;
    QLineEdit* MobAlign = nullptr;
    QComboBox* MobMode = nullptr;
    QLineEdit* Moblv = nullptr;
    QLineEdit* MobHR = nullptr;
    QLineEdit* MobAC = nullptr;
    std::array<QLineEdit*, 3> MobHP{};
    std::array<QLineEdit*, 3> MobDR{};
    QLineEdit* MobGold = nullptr;
    QLineEdit* MobExp = nullptr;
    std::array<QComboBox*, 2> MobPos{};
    QComboBox* MobSex = nullptr;
    QListWidget* EspecList = nullptr;
    QPushButton* AddHit = nullptr;
    QPushButton* AddSpell = nullptr;
    QPushButton* EditEspec = nullptr;
    QPushButton* Fame = nullptr;
    QPushButton* RemoveEspec = nullptr;
};

} // namespace quarven
