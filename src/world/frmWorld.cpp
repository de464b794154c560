/*
 * A window for editing the rooms of the open world file. The left list mirrors m_editor.list();
 * choosing a row reads that room through m_editor.LoadRoom into m_form and the fields. Edits are
 * written back when a field loses focus, a terrain or flags are picked, or a child dialog
 * (frmExit, frmED) calls RunUpdate. RunUpdate gathers the fields into a RoomForm, commits it under
 * the stored number and lets afterPass refresh the list and reload the chosen room. The flags
 * m_loaded, m_filling, m_busy and m_closed, checked by commitAllowed, keep fills done in code and
 * nested commits from writing. A changed room number goes separately through onNumberLeft and
 * Renumber.
 */
#include "world/frmWorld.h"

#include "store/FatalError.h"
#include "ui/QtFatal.h"
#include "ui/QtFieldLabel.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "ui/frmMFlag.h"
#include "world/frmExit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quarven {

namespace {

// Typing limits for the room number and name boxes, also applied when loadRoom loads stored
// values.
constexpr int kNumberLimit = 10;
constexpr int kNameLimit = 75;

// One caption per direction, in the same index order as frmExit::directionName.
const char* const kExitCaptions[kDirectionCount] = {"N", "E", "S", "W", "U", "D"};

// Sets a flag for the life of a scope.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

QLabel* makeReadOnlyField(QWidget* parent, const QString& name) {
    auto* field = new FieldLabel(parent);
    field->setObjectName(name);
    return field;
}

} // namespace

// The editor is built from the context's zone, settings, definitions and program folder; nothing
// is read until Load.
frmWorld::frmWorld(AppContext& context, QWidget* parent)
    : EditorWindow(context, parent),
      m_editor(context.zone, context.settings, context.defs, context.programDir) {
    setObjectName(QStringLiteral("frmWorld"));
    setWindowTitle(QStringLiteral("World"));
    buildControls();
}

frmWorld::~frmWorld() {
    // Set before the filters are removed so that a commit started while the window is being torn
    // down is refused.
    m_closed = true;
    for (QObject* watched :
         {static_cast<QObject*>(RoomNum), static_cast<QObject*>(RoomName), static_cast<QObject*>(RoomDesc),
          static_cast<QObject*>(RoomFlags), static_cast<QObject*>(RoomList)}) {
        // Must cover the same five widgets as the installation in buildControls, so that no event
        // sent while the children are destroyed reaches eventFilter.
        watched->removeEventFilter(this);
    }
}

void frmWorld::buildControls() {
    // The room list.
    auto* roomsFrame = new QGroupBox(QStringLiteral("Current Rooms"), this);
    RoomList = new QListWidget(roomsFrame);
    RoomList->setObjectName(QStringLiteral("RoomList"));
    RoomList->setSelectionMode(QAbstractItemView::SingleSelection);
    RoomList->setMinimumWidth(RoomList->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    RoomRemove = new QPushButton(QStringLiteral("Remove Room"), roomsFrame);
    RoomRemove->setObjectName(QStringLiteral("RoomRemove"));
    RoomAdd = new QPushButton(QStringLiteral("Add Room"), roomsFrame);
    RoomAdd->setObjectName(QStringLiteral("RoomAdd"));
    auto* roomsLayout = new QVBoxLayout(roomsFrame);
    roomsLayout->addWidget(RoomList, 1);
    auto* roomButtons = new QHBoxLayout;
    roomButtons->addWidget(RoomRemove);
    roomButtons->addWidget(RoomAdd);
    roomsLayout->addLayout(roomButtons);

    // The room's own fields.
    RoomNum = new QLineEdit(this);
    RoomNum->setObjectName(QStringLiteral("RoomNum"));
    RoomNum->setMaxLength(kNumberLimit);
    RoomNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), RoomNum));
    RoomNum->setMaximumWidth(RoomNum->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0'))));
    RoomName = new QLineEdit(this);
    RoomName->setObjectName(QStringLiteral("RoomName"));
    RoomName->setMaxLength(kNameLimit);
    refuseTilde(RoomName);
    RoomDesc = new QPlainTextEdit(this);
    RoomDesc->setObjectName(QStringLiteral("RoomDesc"));
    RoomDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RoomDesc->setTabChangesFocus(true);
    RoomDesc->setMinimumHeight(RoomDesc->fontMetrics().lineSpacing() * 8);
    RoomFlags = makeReadOnlyField(this, QStringLiteral("RoomFlags"));
    RoomFlags->setCursor(Qt::PointingHandCursor);
    RoomFlags->setFocusPolicy(Qt::StrongFocus);
    RoomFlags->setToolTip(QStringLiteral("Click to choose the room flags"));
    WldTerrain = new QComboBox(this);
    WldTerrain->setObjectName(QStringLiteral("WldTerrain"));
    WldTerrain->setEditable(false);

    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        // The description's label stands at the top of its box, the others beside their field.
        fields->addWidget(label, row, 0,
                          Qt::AlignLeft | (field == RoomDesc ? Qt::AlignTop : Qt::AlignVCenter));
        fields->addWidget(field, row, 1);
    };
    addRow(0, QStringLiteral("Room Number:"), RoomNum);
    addRow(1, QStringLiteral("Room Name:"), RoomName);
    addRow(2, QStringLiteral("Description:"), RoomDesc);
    addRow(3, QStringLiteral("Flags:"), RoomFlags);
    addRow(4, QStringLiteral("Terrain:"), WldTerrain);
    fields->setRowStretch(2, 1);
    fields->setColumnStretch(1, 1);

    // The exits.
    auto* exitsFrame = new QGroupBox(QStringLiteral("Exits"), this);
    auto* exitsLayout = new QGridLayout(exitsFrame);
    for (int d = 0; d < kDirectionCount; ++d) {
        RoomExit[d] = new QPushButton(QString::fromLatin1(kExitCaptions[d]), exitsFrame);
        RoomExit[d]->setObjectName(QStringLiteral("RoomExit%1").arg(d));
        RoomExit[d]->setFixedWidth(RoomExit[d]->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 16);
        ExitTo[d] = makeReadOnlyField(exitsFrame, QStringLiteral("ExitTo%1").arg(d));
        ExitTo[d]->setMinimumWidth(ExitTo[d]->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('0'))));
        // Directions fill two columns of three rows: d = 4 (Up) goes to row 4 % 3 = 1, column (4 /
        // 3) * 2 = 2, with its label in column 3.
        const int row = d % 3;
        const int column = (d / 3) * 2;
        exitsLayout->addWidget(RoomExit[d], row, column);
        exitsLayout->addWidget(ExitTo[d], row, column + 1);
        // d is captured by value, so each button opens its own direction.
        connect(RoomExit[d], &QPushButton::clicked, this, [this, d] { onExitClicked(d); });
    }
    exitsLayout->setColumnStretch(1, 1);
    exitsLayout->setColumnStretch(3, 1);

    // The extra descriptions.
    auto* extrasFrame = new QGroupBox(QStringLiteral("Extra Description"), this);
    EDList = new QListWidget(extrasFrame);
    EDList->setObjectName(QStringLiteral("EDList"));
    EDList->setSelectionMode(QAbstractItemView::SingleSelection);
    EDAdd = new QPushButton(QStringLiteral("Add"), extrasFrame);
    EDAdd->setObjectName(QStringLiteral("EDAdd"));
    EDEdit = new QPushButton(QStringLiteral("Edit"), extrasFrame);
    EDEdit->setObjectName(QStringLiteral("EDEdit"));
    EDRemove = new QPushButton(QStringLiteral("Remove"), extrasFrame);
    EDRemove->setObjectName(QStringLiteral("EDRemove"));
    auto* extrasLayout = new QHBoxLayout(extrasFrame);
    extrasLayout->addWidget(EDList, 1);
    auto* extraButtons = new QVBoxLayout;
    extraButtons->addWidget(EDAdd);
    extraButtons->addWidget(EDEdit);
    extraButtons->addWidget(EDRemove);
    extraButtons->addStretch(1);
    extrasLayout->addLayout(extraButtons);
    // Caps the extras box near the exits box's height so that the room fields get the spare space.
    extrasFrame->setMaximumHeight(exitsFrame->sizeHint().height() + 20);

    auto* lower = new QHBoxLayout;
    lower->addWidget(exitsFrame, 1);
    lower->addWidget(extrasFrame, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(fields, 1);
    right->addLayout(lower);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(roomsFrame);
    layout->addLayout(right, 1);

    setTabOrder(RoomList, RoomRemove);
    setTabOrder(RoomRemove, RoomAdd);
    setTabOrder(RoomAdd, RoomNum);
    setTabOrder(RoomNum, RoomName);
    setTabOrder(RoomName, RoomDesc);
    setTabOrder(RoomDesc, RoomFlags);
    setTabOrder(RoomFlags, WldTerrain);

    // Focus-out on the number, name and description boxes commits; the flags label opens the
    // picker; Delete in the room list removes a room.
    for (QObject* watched :
         {static_cast<QObject*>(RoomNum), static_cast<QObject*>(RoomName), static_cast<QObject*>(RoomDesc),
          static_cast<QObject*>(RoomFlags), static_cast<QObject*>(RoomList)}) {
        watched->installEventFilter(this);
    }

    // Rows set in code have their signals blocked (refreshList, selectEntry), so only the
    // builder's choices arrive here.
    connect(RoomList, &QListWidget::currentRowChanged, this, [this](int row) { loadRoom(row); });
    connect(WldTerrain, &QComboBox::activated, this, [this](int) { onTerrainPicked(); });
    connect(RoomAdd, &QPushButton::clicked, this, [this] { onAddRoom(); });
    connect(RoomRemove, &QPushButton::clicked, this, [this] { onRemoveRoom(); });
    connect(EDAdd, &QPushButton::clicked, this, [this] { onAddExtra(); });
    connect(EDEdit, &QPushButton::clicked, this, [this] { onEditExtra(); });
    connect(EDList, &QListWidget::itemDoubleClicked, this, [this] { onEditExtra(); });
    connect(EDRemove, &QPushButton::clicked, this, [this] { onRemoveExtra(); });

    resize(760, 560);
}

// --- Opening and listing ---

void frmWorld::Load() {
    OpenResult opened;
    try {
        // A fatal error while opening ends the program instead of showing a half-opened file.
        opened = m_editor.Open();
    } catch (const FatalError& error) {
        endProgram(this, toQt(error.what()));
        return;
    }
    // The terrain list is filled before checking the result, with no terrain selected.
    fillTerrainList({});
    // A failed open with no message returns silently.
    if (!opened.opened()) {
        if (!opened.message.empty()) {
            Prompter::instance().error(this, toQt(opened.message));
        }
        return;
    }
    setWindowTitle(QStringLiteral("World - ") + toQt(context().zone.areaPath(AreaKind::World)));
    refreshList();
    if (!m_editor.list().empty()) {
        selectEntry(0);
    }
    // Loading the first room can end the program through a fatal error, after which no further
    // message is shown.
    if (programEnding()) {
        return;
    }
    // Told once, when the file is opened, so that the builder knows before changing a room.
    const std::string unreadable = m_editor.UnreadableMessage();
    if (!unreadable.empty()) {
        Prompter::instance().information(this, toQt(unreadable));
    }
}

const WorkingCopy& frmWorld::workingCopy() const {
    return m_editor.workingCopy();
}

QString frmWorld::saveQuestion() const {
    return QStringLiteral("Do you want to save the changes to your world file?");
}

void frmWorld::GenerateList() {
    m_editor.GenerateList();
    refreshList();
}

void frmWorld::reloadWorkingCopy() {
    // Ignored once the window is closing or when no file is open; otherwise the list is rebuilt
    // and the first room, if any, is shown.
    if (m_closed || !m_editor.isOpen()) {
        return;
    }
    GenerateList();
    selectEntry(m_editor.list().empty() ? -1 : 0);
}

// frmExit places these entries after its two fixed ones and reads the number up to the first
// space.
QStringList frmWorld::roomList() const {
    QStringList entries;
    for (const ListEntry& entry : m_editor.list()) {
        entries << toQt(entry.text);
    }
    return entries;
}

void frmWorld::refreshList() {
    // Entries are rewritten in place so that the list keeps its scroll position, and a click that
    // caused the commit still lands on the entry under the mouse.
    const QSignalBlocker blocker(RoomList);
    const auto& entries = m_editor.list();
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const QString text = toQt(entries[static_cast<std::size_t>(i)].text);
        if (i < RoomList->count()) {
            if (RoomList->item(i)->text() != text) {
                RoomList->item(i)->setText(text);
            }
        } else {
            RoomList->addItem(text);
        }
    }
    while (RoomList->count() > count) {
        // takeItem hands the item over to the caller, so it is deleted here.
        delete RoomList->takeItem(RoomList->count() - 1);
    }
}

void frmWorld::selectEntry(int index) {
    {
        const QSignalBlocker blocker(RoomList);
        if (index < 0 || index >= RoomList->count()) {
            RoomList->setCurrentRow(-1);
            RoomList->clearSelection();
        } else {
            RoomList->setCurrentRow(index);
        }
    }
    loadRoom(index);
}

void frmWorld::fillTerrainList(const std::string& roomTerrain) {
    QStringList items = toQtList(m_editor.terrainNames());
    const QString terrain = toQt(roomTerrain);
    // A terrain the list does not offer (a restricted entry while they are hidden) is shown all
    // the same, so that the room keeps it.
    if (!terrain.isEmpty() && !items.contains(terrain)) {
        items << terrain;
    }
    const QSignalBlocker blocker(WldTerrain);
    QStringList current;
    for (int i = 0; i < WldTerrain->count(); ++i) {
        current << WldTerrain->itemText(i);
    }
    // The items are replaced only when they differ, so an unchanged list keeps the combo box as it
    // is.
    if (current != items) {
        WldTerrain->clear();
        WldTerrain->addItems(items);
    }
    // An empty terrain shows no selection.
    WldTerrain->setCurrentIndex(terrain.isEmpty() ? -1 : WldTerrain->findText(terrain));
}

// --- Loading a room ---

void frmWorld::loadRoom(int index) {
    // Refuses reentry while fields are being filled, since filling them can raise signals that
    // lead back here.
    if (m_filling) {
        return;
    }
    const auto& entries = m_editor.list();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        clearShownRoom();
        return;
    }
    std::optional<RoomForm> form;
    {
        const FlagGuard filling(m_filling);
        try {
            form = m_editor.LoadRoom(entries[static_cast<std::size_t>(index)].text);
        } catch (const FatalError& error) {
            // Marking the room not loaded makes commitAllowed refuse any later commit while the
            // program ends.
            m_loaded = false;
            endProgram(this, toQt(error.what()));
            return;
        }
    }
    if (!form) {
        clearShownRoom();
        return;
    }

    const FlagGuard filling(m_filling);
    // The same room read again after a commit keeps its selected extra description, so that an
    // Edit click which left a field (and so committed) still edits the entry chosen before.
    const int extraRow = EDList->currentRow();
    // Example: extra row 2 selected on room "3001", a commit reloads "3001", so row 2 is selected
    // again; loading any other room gives -1 and no selection.
    const int keptExtra = m_loaded && form->number == m_loadedNumber && extraRow >= 0 &&
                                  extraRow < EDList->count() && EDList->item(extraRow)->isSelected()
                              ? extraRow
                              : -1;
    m_form = *form;
    m_loadedNumber = m_form.number;
    // Kept apart from the box so that readForm can reuse the stored lines when the description is
    // untouched.
    m_descLines = m_form.description;
    setTextWithLimit(RoomNum, toQt(m_form.number), kNumberLimit);
    setTextWithLimit(RoomName, toQt(m_form.name), kNameLimit);
    RoomDesc->setPlainText(linesToQt(m_form.description));
    // Cleared after the fill, so only the builder's typing marks the description for reflow.
    RoomDesc->document()->setModified(false);
    RoomFlags->setText(toQt(m_form.flagNames));
    fillTerrainList(m_form.terrainName);
    for (int d = 0; d < kDirectionCount; ++d) {
        ExitTo[d]->setText(toQt(m_form.exits[static_cast<std::size_t>(d)].destination));
    }
    EDList->clear();
    for (const ExtraDescription& extra : m_form.extras) {
        EDList->addItem(toQt(extra.keywords));
    }
    if (keptExtra >= 0 && keptExtra < EDList->count()) {
        EDList->setCurrentRow(keptExtra);
    }
    // Set last, so commitAllowed refuses commits until every field holds this room.
    m_loaded = true;
}

void frmWorld::clearShownRoom() {
    const FlagGuard filling(m_filling);
    // Commits stay refused until another room is loaded.
    m_loaded = false;
    m_form = RoomForm();
    m_loadedNumber.clear();
    m_descLines.clear();
    RoomNum->clear();
    RoomName->clear();
    RoomDesc->clear();
    RoomDesc->document()->setModified(false);
    RoomFlags->clear();
    WldTerrain->setCurrentIndex(-1);
    for (QLabel* exit : ExitTo) {
        exit->clear();
    }
    EDList->clear();
}

void frmWorld::reloadShownRoom() {
    // After a refused renumber, this finds the entry of the stored number and reloads it, putting
    // that number back in the box; if it is gone, the current row is reloaded.
    const int index = EntryIndexForNumber(m_editor.list(), m_editor.loadedNumber());
    selectEntry(index >= 0 ? index : RoomList->currentRow());
}

// --- Committing ---

bool frmWorld::commitAllowed() const {
    // All five must hold: a room shown, no fill or commit under way, the window open and the
    // program not ending.
    return m_loaded && !m_filling && !m_busy && !m_closed && !programEnding();
}

void frmWorld::reflowDescription() {
    // Passes true where frmExit passes false for its exit text.
    m_descLines = reflowLines(RoomDesc->toPlainText(), m_form.description, true);
    const QSignalBlocker blocker(RoomDesc);
    RoomDesc->setPlainText(linesToQt(m_descLines));
    // Cleared so that a later readForm without new typing reuses m_descLines instead of reflowing
    // again.
    RoomDesc->document()->setModified(false);
}

RoomForm frmWorld::readForm() {
    // A description the builder did not touch keeps its lines as they stand in the file.
    if (RoomDesc->document()->isModified()) {
        reflowDescription();
    }
    // Starting from m_form carries along the exits and extras that the dialogs changed; the number
    // is set by each caller.
    RoomForm form = m_form;
    form.name = fromQt(RoomName->text(), m_form.name);
    form.description = m_descLines;
    form.flagNames = fromQt(RoomFlags->text(), m_form.flagNames);
    form.terrainName = fromQt(WldTerrain->currentText(), m_form.terrainName);
    return form;
}

void frmWorld::RunUpdate() {
    // Counted before the check, so refused calls are counted too.
    ++m_runUpdate;
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    // The record is always written under the number it is stored as; a number typed but not yet
    // left is renumbered when the number box is left.
    const QString typedNumber = RoomNum->text();
    // Example: room "3001" is loaded and "3005" typed but not left. The commit is written under
    // 3001, the reload puts "3001" back, and the typed text is then restored, marked modified, so
    // leaving the box later renumbers.
    const bool numberPending = RoomNum->isModified() && fromQt(typedNumber) != m_loadedNumber;
    RoomForm form = readForm();
    form.number = m_loadedNumber;
    // Committing only from here and onNumberLeft keeps the write under the stored number apart
    // from renumbering.
    const RoomEditor::CommitResult result = m_editor.Commit(form);
    afterPass(result.write, result.select);
    if (numberPending && m_loaded) {
        RoomNum->setText(typedNumber);
        RoomNum->setModified(true);
    }
}

void frmWorld::afterPass(const WriteResult& write, int select) {
    // No refresh or reload follows a failed write, so the list and fields stay as they were.
    if (!write.ok) {
        // The fields keep what the builder typed; the next commit tries again.
        Prompter::instance().error(this, toQt(write.error));
        return;
    }
    refreshList();
    // The core chose the entry by the room's whole number, so that room 5 is not mistaken for 50.
    selectEntry(select);
}

void frmWorld::commitPendingEdit() {
    if (!commitAllowed()) {
        return;
    }
    // The name and description are committed under the old number first. RunUpdate restores a
    // typed number with its modified mark, so the check below still renumbers afterwards. Flags
    // and terrain are not checked, since picking them commits at once.
    if (RoomName->isModified() || RoomDesc->document()->isModified()) {
        RunUpdate();
    }
    if (RoomNum->isModified() && fromQt(RoomNum->text()) != m_loadedNumber) {
        onNumberLeft();
    }
}

void frmWorld::closeEvent(QCloseEvent* event) {
    EditorWindow::closeEvent(event);
    // Only an accepted close stops commits; a refused one leaves editing on.
    if (event->isAccepted()) {
        m_closed = true;
    }
}

bool frmWorld::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or the menu bar takes focus only for a moment; the main window's
        // actions commit the pending edit themselves.
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
            break;
        }
        if (watched == RoomName) {
            onNameLeft();
        } else if (watched == RoomDesc) {
            onDescriptionLeft();
        } else if (watched == RoomNum) {
            onNumberLeft();
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete in the room list removes the selected room and is consumed.
        if (watched == RoomList && key == Qt::Key_Delete) {
            onRemoveRoom();
            return true;
        }
        // Space, Return or Enter on the flags label opens the picker, as a left click does below.
        if (watched == RoomFlags && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            onFlagsClicked();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == RoomFlags && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onFlagsClicked();
            return true;
        }
        break;
    default:
        break;
    }
    return EditorWindow::eventFilter(watched, event);
}

// --- Events ---

void frmWorld::onNameLeft() {
    RunUpdate();
}

void frmWorld::onDescriptionLeft() {
    RunUpdate();
}

// activated comes only from the builder's choice, so fillTerrainList's index changes never commit.
void frmWorld::onTerrainPicked() {
    RunUpdate();
}

void frmWorld::onNumberLeft() {
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    RoomForm form = readForm();
    // The typed number is offered in place of the stored one; the rest of the form is the fields
    // as they stand.
    form.number = fromQt(RoomNum->text(), m_loadedNumber);
    const RoomEditor::RenumberResult result = m_editor.Renumber(form);
    switch (result.check) {
    case NumberCheck::Unchanged:
        // The same number written another way ("1" for "001") leaves the header as it stands,
        // and the field shows it so again.
        if (RoomNum->text() != toQt(m_loadedNumber)) {
            setTextWithLimit(RoomNum, toQt(m_loadedNumber), kNumberLimit);
        }
        RoomNum->setModified(false);
        return;
    case NumberCheck::Invalid:
        Prompter::instance().error(this, QStringLiteral("Room number invalid for zone!"));
        // Both refusals show a message and then reload the room, putting the stored number back in
        // the box.
        reloadShownRoom();
        return;
    case NumberCheck::Taken:
        Prompter::instance().error(this, QStringLiteral("This room number already exists!"));
        reloadShownRoom();
        return;
    case NumberCheck::Accepted:
        // The stored number changes only once the write succeeded; on failure afterPass shows the
        // error and the typed number stays.
        if (result.write.ok) {
            m_loadedNumber = form.number;
        }
        afterPass(result.write, result.select);
        return;
    }
}

void frmWorld::onFlagsClicked() {
    // Pending name, description or number edits are written before the picker opens; the check
    // after it catches a commit that ended the program or unloaded the room.
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    frmMFlag picker(context().defs, context().settings.restrictFlags, this);
    picker.setDefFile("RoomFlags.def");
    picker.setNameList(RoomFlags->text());
    picker.setTarget(QStringLiteral("frmWorld.RoomFlags.Caption"));
    if (Prompter::instance().runModal(picker) != QDialog::Accepted) {
        return;
    }
    RoomFlags->setText(picker.nameList());
    // The chosen flags are committed as soon as the picker is accepted.
    RunUpdate();
}

void frmWorld::onExitClicked(int direction) {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    m_exitDirection = direction;
    // The dialog reads and writes the exit through this window and commits with RunUpdate before
    // it closes.
    frmExit dialog(*this, direction, this);
    Prompter::instance().runModal(dialog);
}

void frmWorld::onAddRoom() {
    commitPendingEdit();
    // Needs only an open file, not a loaded room, so a room can be added to an empty list.
    if (m_busy || m_filling || m_closed || !m_editor.isOpen()) {
        return;
    }
    const FlagGuard busy(m_busy);
    const RoomEditor::AddResult result = m_editor.AddRoom();
    if (result.zoneFull) {
        Prompter::instance().error(this, QStringLiteral("Zone is at max rooms!"));
        return;
    }
    afterPass(result.write, result.select);
}

void frmWorld::CloneRoom() {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    // Adds a room seeded from the loaded room's number, so a loaded room is required, unlike
    // onAddRoom.
    const RoomEditor::AddResult result = m_editor.AddRoom(m_editor.loadedNumber());
    if (result.zoneFull) {
        Prompter::instance().error(this, QStringLiteral("Zone is at max rooms!"));
        return;
    }
    afterPass(result.write, result.select);
}

void frmWorld::onRemoveRoom() {
    if (m_busy || m_filling || m_closed || !m_editor.isOpen()) {
        return;
    }
    const int row = RoomList->currentRow();
    // The row must be selected as well as current, so a current row left unselected is not
    // deleted.
    if (row < 0 || row >= static_cast<int>(m_editor.list().size()) || !RoomList->item(row)->isSelected()) {
        return;
    }
    // The question is skipped when confirmation is turned off in the settings.
    if (context().settings.confirmDelete &&
        Prompter::instance().question(this,
                                      QStringLiteral("Are you really sure you want to delete this room?")) !=
            Prompter::Answer::Yes) {
        return;
    }
    const FlagGuard busy(m_busy);
    // The number comes from the editor's list, not from the widget text.
    const std::string number = m_editor.list()[static_cast<std::size_t>(row)].number;
    const RoomEditor::RemoveResult result = m_editor.RemoveRoom(number, row);
    if (!result.write.ok) {
        Prompter::instance().error(this, toQt(result.write.error));
        return;
    }
    refreshList();
    selectEntry(result.select);
}

// --- Exits and extra descriptions ---

const ExitSlot& frmWorld::exitSlot(int direction) const {
    // at() throws std::out_of_range for a direction outside the slots.
    return m_form.exits.at(static_cast<std::size_t>(direction));
}

void frmWorld::setExitSlot(int direction, const ExitSlot& slot) {
    // Only the in-memory room and its label change; nothing is written until RunUpdate.
    m_form.exits.at(static_cast<std::size_t>(direction)) = slot;
    ExitTo[static_cast<std::size_t>(direction)]->setText(toQt(slot.destination));
}

int frmWorld::extraDescriptionCount() const {
    return static_cast<int>(m_form.extras.size());
}

ExtraDescription frmWorld::extraDescription(int index) const {
    return m_form.extras.at(static_cast<std::size_t>(index));
}

void frmWorld::setExtraDescription(int index, const ExtraDescription& entry) {
    // An index outside the list, such as -1, appends a new entry to both the room and the list
    // widget.
    if (index < 0 || index >= extraDescriptionCount()) {
        m_form.extras.push_back(entry);
        EDList->addItem(toQt(entry.keywords));
        return;
    }
    m_form.extras[static_cast<std::size_t>(index)] = entry;
    EDList->item(index)->setText(toQt(entry.keywords));
}

void frmWorld::onAddExtra() {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    frmED dialog(*this, -1, this);
    Prompter::instance().runModal(dialog);
}

void frmWorld::onEditExtra() {
    const int row = EDList->currentRow();
    // The selection is checked before the commit. The reload that follows a commit reselects the
    // same row (see loadRoom), so the dialog edits the entry chosen here.
    if (row < 0 || row >= extraDescriptionCount() || !EDList->item(row)->isSelected()) {
        return;
    }
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    frmED dialog(*this, row, this);
    Prompter::instance().runModal(dialog);
}

void frmWorld::onRemoveExtra() {
    const int row = EDList->currentRow();
    if (!m_loaded || row < 0 || row >= extraDescriptionCount() || !EDList->item(row)->isSelected()) {
        return;
    }
    if (Prompter::instance().question(
            this, QStringLiteral("Are you sure you want to delete this extra description?")) !=
        Prompter::Answer::Yes) {
        return;
    }
    // The entry is removed from the room and from the widget at the same row, keeping both in the
    // same order, and the room is then committed.
    m_form.extras.erase(m_form.extras.begin() + row);
    delete EDList->takeItem(row);
    EDList->clearSelection(); // the removed entry's selection does not pass to its neighbour
    RunUpdate();
}

} // namespace quarven
