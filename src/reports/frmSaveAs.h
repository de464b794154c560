#pragma once

#include "store/OpenZone.h"
#include "ui/AppContext.h"

#include <QDialog>
#include <QList>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace quarven {

class EditorWindow;

// "Save As...": the zone's four files written under new names, which become the zone's files.
// Not modal: the editors stay usable while it is open, and OK takes their work as it stands then.
class frmSaveAs : public QDialog {
    Q_OBJECT
public:
    // What OK needs of the main window.
    struct Host {
        std::function<QList<EditorWindow*>()> openEditors;
        // Closes every open editor.
        std::function<void()> closeEditors;
        // Opens the four editors in the order room, mob, object, zone.
        std::function<void()> openEditorsAgain;
        std::function<void()> cascade;
    };

    frmSaveAs(AppContext& context, Host host, QWidget* parent = nullptr);

    // The four target fields (world, mob, object, zone).
    AreaPaths targets() const;
    void setTarget(AreaKind kind, const std::string& path);

    // "..." of target i: the save-file dialog of that kind; cancelling keeps the field.
    void OpenFilecmdClick(int i);
    // "Make all file names the same as the .wld file with correct extentions."
    void Command1Click();
    // "Make all file names match the zone number and old directory"
    void Command2Click();
    // Writes the targets, makes them the zone's files and opens the editors on them again.
    void OKButtonClick();

    std::array<QLineEdit*, 4> Openfile{};
    std::array<QPushButton*, 4> OpenFilecmd{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    AppContext& m_context;
    Host m_host;
};

} // namespace quarven
