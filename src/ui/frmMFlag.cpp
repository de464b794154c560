/*
 * Shows one check box per flag so the builder can tick a field's flags, with FlagPicker holding
 * the entries and their checked state. The boxes sit in a grid of 13 rows per column, and more
 * columns are added when a file has more entries. setNameList has the picker load the name list,
 * then fillBoxes copies each entry's caption, tick and enabled state into a box and hides the
 * spares. Toggles go back to the picker by box index, except while filling. OK stores the picker's
 * resulting name list for nameList(), and showEvent centres the dialog once over its owner window.
 */
#include "ui/frmMFlag.h"

#include "ui/QtDialogKeys.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quarven {

namespace {

// A flag name with "&" would otherwise underline the next letter as a shortcut.
QString boxCaption(const std::string& name) {
    QString text = toQt(name);
    // For example, "Hot&Cold" becomes "Hot&&Cold", which displays as "Hot&Cold".
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

} // namespace

frmMFlag::frmMFlag(const DefTable& defs, bool restrictFlags, QWidget* parent)
    : QDialog(parent), m_picker(defs, restrictFlags) {
    setObjectName(QStringLiteral("frmMFlag"));
    setWindowTitle(QStringLiteral("Flags"));
    // Removes the title bar's context help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    makeOkDefault(*this, m_cmdOK);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch(1);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(18);
    // 39 boxes fill three columns of 13 before any file is read.
    for (int i = 0; i < InitialBoxes; ++i) {
        makeBox(i);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(m_grid);
    layout->addStretch(1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmMFlag::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* frmMFlag::makeBox(int index) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("Flag%1").arg(index));
    // Hidden until fillBoxes gives it an entry. A box without an entry stays hidden.
    box->hide();
    // Boxes run down a column, then on to the next: box 14 goes to row 1, column 1 (14 % 13, 14 /
    // 13).
    m_grid->addWidget(box, index % RowsPerColumn, index / RowsPerColumn);
    // The index is captured by value, so each box reports its own position to the picker.
    connect(box, &QCheckBox::toggled, this, [this, index](bool checked) { boxToggled(index, checked); });
    m_boxes.push_back(box);
    return box;
}

void frmMFlag::setDefFile(const std::string& file) {
    m_picker.setDefFile(file);
}

void frmMFlag::setSecondDefFile(const std::string& file) {
    m_picker.setSecondDefFile(file);
}

void frmMFlag::setDefinitionFile(const QString& file) {
    // Converted without an original, so the file name becomes UTF-8 bytes.
    m_picker.setDefFile(fromQt(file));
}

void frmMFlag::setSecondDefinitionFile(const QString& file) {
    m_picker.setSecondDefFile(fromQt(file));
}

bool frmMFlag::setUse(const QString& target) {
    // An unknown identifier returns false and leaves the files and the target as they were.
    const FlagPickerUse* use = FindFlagPickerUse(fromQt(target));
    if (use == nullptr) {
        return false;
    }
    m_picker.setDefFile(use->defFile);
    m_picker.setSecondDefFile(use->secondDefFile);
    m_target = target;
    return true;
}

void frmMFlag::setNameList(const QString& nameList) {
    setNameList(fromQt(nameList));
}

void frmMFlag::setNameList(const std::string& nameList) {
    m_picker.setNameList(nameList);
    fillBoxes();
    const bool readable = m_picker.unreadableFile().empty();
    // While a file cannot be read, OK cannot build a name list that would drop the field's flags.
    // Cancel still works.
    m_cmdOK->setEnabled(readable);
    if (!readable) {
        Prompter::instance().error(
            this, toQt("Def file " + m_picker.unreadableFile() + " is missing! Please reinstall"));
    }
}

void frmMFlag::fillBoxes() {
    // m_filling makes boxToggled ignore the toggled signals that setChecked sends below, so
    // loading never writes back into the picker.
    m_filling = true;
    const auto& entries = m_picker.boxes();
    // Files with more entries than the usual three columns get further columns.
    while (m_boxes.size() < entries.size()) {
        makeBox(static_cast<int>(m_boxes.size()));
    }
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        QCheckBox* box = m_boxes[i];
        if (i < entries.size()) {
            box->setText(boxCaption(entries[i].caption));
            box->setChecked(entries[i].checked);
            box->setEnabled(entries[i].enabled);
            box->show();
        } else {
            // Spare boxes are reset, so a box that is reused later starts unticked and enabled.
            box->setText(QString());
            box->setChecked(false);
            box->setEnabled(true);
            box->hide();
        }
    }
    m_filling = false;
    // Resizes the window to fit the boxes now shown.
    adjustSize();
}

void frmMFlag::boxToggled(int index, bool checked) {
    if (m_filling) {
        return;
    }
    m_picker.setChecked(static_cast<std::size_t>(index), checked);
}

QCheckBox* frmMFlag::Flag(int index) const {
    // Flag reaches every box made, hidden spares included. FlagVal accepts only indices below the
    // picker's count.
    if (index < 0 || static_cast<std::size_t>(index) >= m_boxes.size()) {
        return nullptr;
    }
    return m_boxes[static_cast<std::size_t>(index)];
}

QString frmMFlag::FlagVal(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    return toQt(m_picker.boxes()[static_cast<std::size_t>(index)].valueText);
}

QString frmMFlag::nameList() const {
    return toQt(m_nameList);
}

void frmMFlag::cmdOK_Click() {
    // The picker has tracked every toggle, so its list is the result. m_nameList stays empty
    // unless OK is clicked.
    m_nameList = m_picker.resultNameList();
    accept();
}

void frmMFlag::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres only on the first show and only when there is a parent. Later shows keep the
    // position the builder left.
    if (m_centred || parentWidget() == nullptr) {
        return;
    }
    m_centred = true;
    // Centres on the parent's top-level window, not on the parent widget itself.
    const QWidget* owner = parentWidget()->window();
    // The frame geometry includes the title bar, so the whole window is centred.
    QRect frame = frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    move(frame.topLeft());
}

} // namespace quarven
