#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace quarven {

// "Directory Select": a drive list (the mounted volumes) and a directory list. The caller names
// itself with a tag ("frmStartup", "frmExport") and the field that OK fills with the chosen
// directory, which always ends with "/".
class frmDirSel : public QDialog {
    Q_OBJECT
public:
    explicit frmDirSel(QWidget* parent = nullptr);

    // The tag of the window that opened the chooser and the field its OK writes to.
    void setCaller(const QString& tag, QLineEdit* target);
    const QString& callerTag() const { return m_callerTag; }

    // Starts (or moves) the directory list at dir; the drive list follows.
    void setDirectory(const QString& dir);
    // The directory list's current directory.
    QString directory() const;
    // The directory with "/" appended unless it already ends with one.
    QString chosenDirectory() const;

    // Moves to the volume of the drive list at index; a volume that cannot be read gives
    // "No disk in drive!" and the drive list goes back to the current directory's volume.
    void selectDrive(int index);

    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void accept() override;

private:
    void showDriveOf(const QString& dir);

    QFileSystemModel* m_model = nullptr;
    QLabel* m_pathLabel = nullptr;
    QString m_callerTag;
    QPointer<QLineEdit> m_target;
    QString m_current;
};

} // namespace quarven
