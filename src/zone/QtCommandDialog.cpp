/*
 * Builds the Qt side of the zone editor's command dialogs around a CommandDialog core. Subclasses
 * create controls through the make* helpers, each of which wires user actions to the core, and
 * finish lays them out. After changes, showModel copies every list, number field, check box and
 * note back from the core. OK first pushes the typed fields into the core, then accepts only when
 * the core's ok() yields a result. makeCommandDialog picks the subclass for a kind.
 */
#include "zone/QtCommandDialog.h"

#include "ui/AppContext.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "zone/frmZoneD.h"
#include "zone/frmZoneE.h"
#include "zone/frmZoneG.h"
#include "zone/frmZoneM.h"
#include "zone/frmZoneO.h"
#include "zone/frmZoneP.h"
#include "zone/frmZoneR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quarven {

namespace {

constexpr int kListWidth = 32; // characters

// Shows a core list in a drop-down list: its items and its choice (none: an empty box).
void showList(QComboBox* box, const ChoiceList& list) {
    if (box == nullptr) {
        return;
    }
    // Blocks the box's signals so that refilling and reselecting here do not read as the user's
    // choice.
    const QSignalBlocker blocker(box);
    const QStringList items = toQtList(list.items);
    // Items are compared one by one, and the box is cleared only on a difference, so a repeated
    // call leaves an identical list as it is.
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) {
        same = box->itemText(i) == items[i];
    }
    if (!same) {
        box->clear();
        box->addItems(items);
    }
    // A chosen value of -1 leaves the box showing no item.
    box->setCurrentIndex(list.chosen);
}

} // namespace

QtCommandDialog::QtCommandDialog(CommandDialogKind kind, const AppContext& context, const QString& caption,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_model(kind, ReadReferenceLists(context.zone), context.zone, context.defs) {
    setWindowTitle(caption);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, [this] { onOk(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* QtCommandDialog::makeList(const QString& name) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(false);
    // Makes the box wide enough for kListWidth 'x' characters in its font, whatever its items.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(kListWidth, QLatin1Char('x'))));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QtCommandDialog::Picker QtCommandDialog::makePicker(std::size_t which, const QString& listName,
                                                    const QString& numberName) {
    Picker picker;
    picker.list = makeList(listName);
    picker.number = new QLineEdit(this);
    picker.number->setObjectName(numberName);
    // A record of another zone is typed by its number.
    picker.number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), picker.number));
    picker.number->setToolTip(QStringLiteral("Choose \"Not from this zone.\" to type a number"));
    picker.number->setMaximumWidth(
        picker.number->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))));
    // Grows m_pickers so pickers may be made in any order of which. The lambdas capture which, not
    // the Picker.
    if (m_pickers.size() <= which) {
        m_pickers.resize(which + 1);
    }
    m_pickers[which] = picker;
    connect(picker.list, &QComboBox::activated, this,
            [this, which](int index) { onPickerChosen(which, index); });
    connect(picker.number, &QLineEdit::textEdited, this,
            [this, which](const QString& text) { m_model.typeNumber(which, fromQt(text)); });
    return picker;
}

QComboBox* QtCommandDialog::makeRoomList(const QString& name) {
    m_rooms = makeList(name);
    connect(m_rooms, &QComboBox::activated, this, [this](int index) {
        // Unlike the slot and state lists, a room choice is followed by a full showModel, so any
        // list the core changed with it is shown.
        m_model.chooseRoom(index);
        showModel();
    });
    return m_rooms;
}

QComboBox* QtCommandDialog::makeSlotList() {
    m_slots = makeList(QStringLiteral("LoadSlot"));
    connect(m_slots, &QComboBox::activated, this, [this](int index) { m_model.chooseSlot(index); });
    return m_slots;
}

QComboBox* QtCommandDialog::makeExitList() {
    m_exits = makeList(QStringLiteral("ExitDir"));
    connect(m_exits, &QComboBox::activated, this, [this](int index) { onExitChosen(index); });
    return m_exits;
}

QComboBox* QtCommandDialog::makeStateList() {
    m_states = makeList(QStringLiteral("DoorState"));
    connect(m_states, &QComboBox::activated, this, [this](int index) { m_model.chooseState(index); });
    return m_states;
}

QLineEdit* QtCommandDialog::makeMaxExist(int limit) {
    m_max = new QLineEdit(this);
    m_max->setObjectName(QStringLiteral("MaxExist"));
    if (limit > 0) {
        m_max->setMaxLength(limit);
    }
    // A blank would split the command line, a bracket the entry.
    m_max->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ \\t\\[\\]]*")), m_max));
    m_max->setMaximumWidth(m_max->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))));
    connect(m_max, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setMax(fromQt(text)); });
    return m_max;
}

QCheckBox* QtCommandDialog::makeSetReturn() {
    m_setReturn = new QCheckBox(
        QStringLiteral("Would you like to automatically set the same door state for the exit returning?"),
        this);
    m_setReturn->setObjectName(QStringLiteral("SetReturn"));
    m_setReturn->setToolTip(
        QStringLiteral("Only use if the rooms where if you go south then north you are where you started."));
    // toggled also fires for programmatic setChecked, which is why showModel blocks signals while
    // it sets the box.
    connect(m_setReturn, &QCheckBox::toggled, this, [this](bool on) { m_model.setSetReturn(on); });
    return m_setReturn;
}

void QtCommandDialog::addRow(QGridLayout* grid, const QString& label, QWidget* first, QWidget* second) {
    // Each call appends a row below the grid's current rows: the label in column 0 and the
    // controls in columns 1 and 2.
    const int row = grid->rowCount();
    auto* caption = new QLabel(label, this);
    caption->setBuddy(first);
    grid->addWidget(caption, row, 0);
    if (second == nullptr) {
        // A lone control spans columns 1 and 2, kept at its own width on the left.
        grid->addWidget(first, row, 1, 1, 2, Qt::AlignLeft);
        return;
    }
    grid->addWidget(first, row, 1);
    grid->addWidget(second, row, 2);
}

void QtCommandDialog::finish(QGridLayout* fields) {
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    // The note stays hidden until showModel finds a note in the core.
    m_note->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    // Fixes the dialog to its layout's size hint, so the dialog follows the note appearing or
    // disappearing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    makeOkDefault(*this, OKButton);
    showModel();
    // showMax runs here and on fill only, so the core's value never overwrites text the user is
    // typing.
    showMax();
}

void QtCommandDialog::showModel() {
    for (std::size_t which = 0; which < m_pickers.size(); ++which) {
        const Picker& picker = m_pickers[which];
        const ReferencePicker& shown = m_model.picker(which);
        showList(picker.list, shown.list());
        const QString number = toQt(shown.number());
        // The text is set only on a change, so an unchanged field keeps its cursor.
        if (picker.number->text() != number) {
            picker.number->setText(number);
        }
        picker.number->setEnabled(shown.numberEnabled());
    }
    showList(m_rooms, m_model.rooms());
    showList(m_slots, m_model.slotChoices());
    showList(m_exits, m_model.exits());
    showList(m_states, m_model.states());
    if (m_setReturn != nullptr) {
        const QSignalBlocker blocker(m_setReturn);
        m_setReturn->setChecked(m_model.setReturn());
    }
    if (m_note != nullptr) {
        m_note->setText(toQt(m_model.note()));
        m_note->setVisible(!m_model.note().empty());
    }
}

void QtCommandDialog::onPickerChosen(std::size_t which, int index) {
    m_model.choosePicker(which, index);
    showModel();
    // Choosing "Not from this zone." enables the number field, and focus moves there so a number
    // can be typed at once.
    if (m_model.picker(which).numberEnabled()) {
        m_pickers[which].number->setFocus();
    }
}

void QtCommandDialog::onExitChosen(int index) {
    // chooseExit returns true when the chosen exit has no door. The message comes after the dialog
    // shows the new state.
    const bool noDoor = m_model.chooseExit(index);
    showModel();
    if (noDoor) {
        tellNoDoor();
    }
}

void QtCommandDialog::tellNoDoor() {
    // A plain message, without an icon.
    Prompter::instance().message(isVisible() ? this : parentWidget(),
                                 QStringLiteral("This Exit has no door!"));
}

void QtCommandDialog::showMax() {
    if (m_max != nullptr) {
        m_max->setText(toQt(m_model.max()));
    }
}

void QtCommandDialog::fill(const std::string& entry) {
    const bool noDoor = m_model.fill(entry);
    showModel();
    showMax();
    if (noDoor) {
        tellNoDoor();
    }
}

void QtCommandDialog::presetContainer(const std::string& bracket) {
    m_model.presetContainer(bracket);
    showModel();
}

void QtCommandDialog::onOk() {
    // The fields as they stand, however their text came there.
    for (std::size_t which = 0; which < m_pickers.size(); ++which) {
        m_model.typeNumber(which, fromQt(m_pickers[which].number->text()));
    }
    if (m_max != nullptr) {
        m_model.setMax(fromQt(m_max->text()));
    }
    // On nullopt the dialog stays open and m_result keeps its earlier value.
    std::optional<CommandDialog::Result> result = m_model.ok();
    if (!result) {
        return;
    }
    m_result = std::move(result);
    // m_result is set before accept, so result() holds it once the modal run returns.
    accept();
}

std::unique_ptr<QtCommandDialog> makeCommandDialog(CommandDialogKind kind, const AppContext& context,
                                                   QWidget* parent) {
    // Remove, and any value outside the listed cases, falls through to frmZoneR.
    switch (kind) {
    case CommandDialogKind::LoadMob:
        return std::make_unique<frmZoneM>(context, parent);
    case CommandDialogKind::LoadObject:
        return std::make_unique<frmZoneO>(context, parent);
    case CommandDialogKind::Give:
        return std::make_unique<frmZoneG>(context, parent);
    case CommandDialogKind::Equip:
        return std::make_unique<frmZoneE>(context, parent);
    case CommandDialogKind::Put:
        return std::make_unique<frmZoneP>(context, parent);
    case CommandDialogKind::Door:
        return std::make_unique<frmZoneD>(context, parent);
    case CommandDialogKind::Remove:
        break;
    }
    return std::make_unique<frmZoneR>(context, parent);
}

} // namespace quarven
