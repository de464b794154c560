#pragma once

#include "ui/AppContext.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quarven {

class EditorWindow;

// "Export Plain Text": the ticked readable documents of the open zone written into one directory
// under one base name, each with the suffix of its kind. Modal.
class frmExport : public QDialog {
    Q_OBJECT
public:
    // The open editors, given by the main window.
    using EditorsProvider = std::function<QList<EditorWindow*>()>;
    // The directory chooser, started in start when that is not empty: the chosen directory, or
    // empty text when the builder cancels.
    using DirectoryChooser = std::function<QString(QWidget* parent, const QString& start)>;

    frmExport(AppContext& context, EditorsProvider openEditors, DirectoryChooser chooseDirectory,
              QWidget* parent = nullptr);

    // "...": the directory chooser; its choice goes into fpath, ending with "/".
    void fpathcmdClick();
    // Checks the fields, then writes the ticked documents in the order mobs, objects, world, zone,
    // asking before it replaces a file; closes the dialog unless a field needs the builder.
    void OKButtonClick();

    // "Mobs", "Objects", "World", "Zone".
    std::array<QCheckBox*, 4> exportBoxes{};
    QLabel* fpath = nullptr;
    QPushButton* fpathcmd = nullptr;
    QLineEdit* fname = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* Label3 = nullptr;

private:
    AppContext& m_context;
    EditorsProvider m_openEditors;
    DirectoryChooser m_chooseDirectory;
};

} // namespace quarven
