/*
 * Lets the user pick a directory from a folder tree, with a drive list of mounted volumes kept in
 * step with it. A tree selection and setDirectory both update m_current and the path label, then
 * call showDriveOf so the drive list shows the current volume. Picking a drive goes through
 * selectDrive into setDirectory. OK writes chosenDirectory into the caller's field, if that field
 * still exists, before closing.
 */
#include "app/frmDirSel.h"

#include "ui/QtDialogKeys.h"
#include "ui/QtPrompter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace quarven {

frmDirSel::frmDirSel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDirSel"));
    setWindowTitle(QStringLiteral("Directory Select"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // Invalid volumes are skipped, and each item's data is the root path that showDriveOf and
    // selectDrive look up.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) {
            continue;
        }
        const QString root = volume.rootPath();
        QString label = root;
        // E.g. a volume at "/media/usb" named "STICK" shows as "/media/usb  [STICK]", and a name
        // equal to the root is not repeated.
        if (!volume.displayName().isEmpty() && volume.displayName() != root) {
            label += QStringLiteral("  [") + volume.displayName() + QStringLiteral("]");
        }
        Drive1->addItem(label, root);
    }

    m_model = new QFileSystemModel(this);
    // Only directories, without "." and "..", so the tree lists nothing but folders.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QStringLiteral("/"));

    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_model);
    // Only the name column stays visible, because the model's other columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column) {
        Dir1->hideColumn(column);
    }
    Dir1->header()->hide();
    Dir1->setMinimumSize(320, 280);

    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("CurrentPath"));
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pathLabel->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    makeOkDefault(*this, OKButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Drive1);
    layout->addWidget(Dir1, 1);
    layout->addWidget(m_pathLabel);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &frmDirSel::accept);
    connect(CancelButton, &QPushButton::clicked, this, &frmDirSel::reject);
    connect(Drive1, &QComboBox::activated, this, &frmDirSel::selectDrive);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Moving through the tree makes the highlighted folder current at once, without
                // waiting for OK.
                if (current.isValid()) {
                    m_current = m_model->filePath(current);
                    m_pathLabel->setText(QDir::toNativeSeparators(m_current));
                    showDriveOf(m_current);
                }
            });

    // The chooser opens at the home directory until a caller moves it.
    setDirectory(QDir::homePath());
}

void frmDirSel::setCaller(const QString& tag, QLineEdit* target) {
    m_callerTag = tag;
    m_target = target;
}

void frmDirSel::setDirectory(const QString& dir) {
    QString path = QDir::cleanPath(dir);
    // A directory that has gone away: start from its nearest existing parent.
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path) {
            break;
        }
        path = parent;
    }
    // When nothing on the way up exists, or the text was empty, the chooser falls back to the home
    // directory.
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        path = QDir::homePath();
    }
    m_current = path;
    m_pathLabel->setText(QDir::toNativeSeparators(path));
    const QModelIndex index = m_model->index(path);
    // Without a model index the tree stays where it was, while the label and the drive list still
    // move.
    if (index.isValid()) {
        Dir1->setCurrentIndex(index);
        Dir1->expand(index);
        Dir1->scrollTo(index);
    }
    showDriveOf(path);
}

QString frmDirSel::directory() const {
    return m_current;
}

QString frmDirSel::chosenDirectory() const {
    QString dir = m_current;
    // E.g. "/home/a" becomes "/home/a/", and the root "/" stays as it is.
    if (!dir.endsWith(QLatin1Char('/'))) {
        dir += QLatin1Char('/');
    }
    return dir;
}

void frmDirSel::showDriveOf(const QString& dir) {
    const QString root = QStorageInfo(dir).rootPath();
    const int found = Drive1->findData(root);
    // Signals are blocked during this programmatic change; a root missing from the list leaves the
    // drive list unchanged.
    const QSignalBlocker blocker(Drive1);
    if (found >= 0) {
        Drive1->setCurrentIndex(found);
    }
}

void frmDirSel::selectDrive(int index) {
    const QString root = Drive1->itemData(index).toString();
    const QStorageInfo volume(root);
    const QFileInfo info(root);
    // An empty root, a volume that is not ready, or a root that is not a readable directory all
    // count as no disk.
    if (root.isEmpty() || !volume.isReady() || !info.isDir() || !info.isReadable()) {
        Prompter::instance().error(this, QStringLiteral("No disk in drive!"));
        // Puts the drive list back on the volume of the directory that is still current.
        showDriveOf(m_current);
        return;
    }
    setDirectory(root);
}

void frmDirSel::accept() {
    // A caller's field deleted in the meantime leaves the QPointer null, and nothing is written.
    if (m_target) {
        m_target->setText(chosenDirectory());
    }
    QDialog::accept();
}

} // namespace quarven
