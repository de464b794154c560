#pragma once

#include "object/ObjectEditor.h"
#include "ui/QtEditorWindow.h"
#include "ui/frmED.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace quarven {

class frmMFlag;

// The object editor: lists the objects of the object working copy, shows one object at a time and
// writes every change straight back into the working copy (each time a field is left, the object
// is rewritten and read back). The four values are shown by the panel of the object's item type;
// extra descriptions are edited through frmED and the flag fields through the flag picker.
class frmObject : public EditorWindow, public ExtraDescriptionHost {
    Q_OBJECT
public:
    explicit frmObject(AppContext& context, QWidget* parent = nullptr);
    ~frmObject() override;

    AreaKind kind() const override { return AreaKind::Object; }
    void Load() override;
    void commitPendingEdit() override;
    const WorkingCopy& workingCopy() const override;
    QString saveQuestion() const override;

    // Rebuilds the object list from the working copy.
    void GenerateList();
    // GenerateList, then shows the first object (after a zone renumbering).
    void reloadWorkingCopy() override;
    // Adds a copy of the shown object under the next free number.
    void CloneObj();
    // The entries of the object list ("3010 - an iron key"), in file order.
    std::vector<std::string> objectList() const;

    // The change counter: each increment commits the shown object, unless an object is being loaded.
    void RunUpdate() override;
    int runUpdateCount() const { return m_runUpdate; }

    // The panel that shows the four values of the shown object (a child named "Panel<type>", or
    // "PanelValues" for item types without a panel of their own).
    QWidget* shownPanel() const;

    // The extra descriptions of the shown object, read and written by the extra-description editor.
    QString requestingWindow() const override { return QStringLiteral("frmObject"); }
    int extraDescriptionCount() const override;
    ExtraDescription extraDescription(int index) const override;
    void setExtraDescription(int index, const ExtraDescription& entry) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A control of a type panel, as built from its row of PanelControls().
    struct PanelWidget {
        const PanelControl* control = nullptr;
        QWidget* widget = nullptr;
    };

    void buildControls();
    QWidget* buildPanel(int panel);
    void fillLists();
    void refreshList();
    void selectEntry(int index);
    void loadObject(int index);
    void reloadShownObject();
    void clearShownObject();
    void showForm();
    void showPanel();
    void showContainerKey(const ContainerKeyView& view);
    void setComboChoice(QComboBox* box, const std::vector<std::string>& offered, const std::string& shown,
                        bool keepUnlisted);
    ObjectForm readForm();
    void storePendingPanelText();
    bool commitAllowed() const;
    void afterPass(const WriteResult& write, int select);
    void tellAntiMortalRestored(bool restored);

    void onNumberLeft();
    void onTypeChosen();
    void onFlagsClicked(QLabel* field);
    void onPanelFlagsClicked(const PanelWidget& panel);
    void onDecayClicked();
    void onPanelTextLeft(const PanelWidget& panel);
    void onPanelChoice(const PanelWidget& panel);
    void onPoisonClicked(const PanelWidget& panel);
    void onKeyToggled();
    void onKeyChosen();
    void onShadowAffectClicked();
    void onAddObject();
    void onRemoveObject();
    void onAddExtra();
    void onEditExtra();
    void onRemoveExtra();

    ObjectEditor m_editor;
    ObjectForm m_form;                    // the shown object, with the edits not yet committed
    std::vector<std::string> m_longLines; // the long description as it will be written
    int m_longLimit = 80;                 // the long description's limit for typing
    std::string m_loadedNumber;           // the number of the shown object as the form shows it
    ContainerKeyView m_keyView;
    bool m_loaded = false;     // an object is shown
    bool m_filling = false;    // an object is being loaded: nothing commits
    bool m_keyFilling = false; // the key list is being refilled: choices are not acted on
    bool m_busy = false;       // a commit or pass is running
    bool m_closed = false;     // closing accepted: the working copy may be gone
    int m_runUpdate = 0;
    QPointer<frmMFlag> m_containerPicker; // the container-flags picker, open beside the window

    QListWidget* ObjList = nullptr;
    QPushButton* ObjRemove = nullptr;
    QPushButton* ObjAdd = nullptr;
    QLineEdit* ObjNum = nullptr;
    QLineEdit* ObjKey = nullptr;
    QLineEdit* ObjShort = nullptr;
    QPlainTextEdit* ObjLong = nullptr;
    QComboBox* ObjType = nullptr;
    QLabel* ObjAff = nullptr;
    QLabel* ObjWear = nullptr;
    QLineEdit* ObjWeight = nullptr;
    QLineEdit* ObjVal = nullptr;
    QLineEdit* ObjRent = nullptr;
    QLineEdit* ObjLoad = nullptr;
    std::array<QComboBox*, 2> ObjAffN{};  // ObjAff1, ObjAff2
    std::array<QLineEdit*, 2> ObjAffBy{}; // ObjAffBy1, ObjAffBy2
    QCheckBox* ObjDecay = nullptr;
    QLineEdit* ObjDecayTime = nullptr;
    QStackedWidget* m_panels = nullptr;
    std::map<int, QWidget*> m_panelFrames;             // by item type, kPlainValuesPanel included
    std::map<std::string, PanelWidget> m_panelWidgets; // by control name
    QListWidget* EDList = nullptr;
    QPushButton* EDAdd = nullptr;
    QPushButton* EDEdit = nullptr;
    QPushButton* EDRemove = nullptr;
    QLabel* ObjSetBit = nullptr;
};

} // namespace quarven
