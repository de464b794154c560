/*
 * The zone editor's window: header fields for the zone number, name, reset time and mode, the
 * entry list with move buttons, and one button per command. Each change goes through the
 * ZoneEditor m_editor and is committed at once: list changes through afterListChange, name and
 * reset time on losing focus, the mode when picked, and a new number through onNumberLeft, which
 * also renumbers the other editors. ready() blocks commits while m_filling, m_busy or m_closed is
 * set. refreshList brings the list widget in line with the editor's entries and selection.
 */
#include "zone/frmZone.h"

#include "ui/QtFatal.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "ui/frmED.h"
#include "zone/CommandDialog.h"
#include "zone/QtCommandDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace quarven {

namespace {

// The most characters each header field takes; the name and reset time are also shown cut to
// these.
constexpr int kNumberLimit = 8;
constexpr int kNameLimit = 45;
constexpr int kResetTimeLimit = 20;

// Sets a flag for the life of a scope.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_was; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmZone::frmZone(AppContext& context, QWidget* parent)
    : EditorWindow(context, parent), m_editor(context.zone, context.defs) {
    setObjectName(QStringLiteral("frmZone"));
    setWindowTitle(QStringLiteral("Zone"));
    buildControls();
}

frmZone::~frmZone() {
    // Makes ready() false for any commit reached while the window is torn down. The filters are
    // removed so that the four widgets no longer pass their events here.
    m_closed = true;
    for (QObject* watched : {static_cast<QObject*>(ZoneNum), static_cast<QObject*>(ZoneNom),
                             static_cast<QObject*>(TTL), static_cast<QObject*>(ZoneText)}) {
        watched->removeEventFilter(this);
    }
}

void frmZone::buildControls() {
    ZoneNum = new QLineEdit(this);
    ZoneNum->setObjectName(QStringLiteral("ZoneNum"));
    ZoneNum->setMaxLength(kNumberLimit);
    // Digits only, at most 8 of them; the field is made about 12 digits wide.
    ZoneNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ZoneNum));
    ZoneNum->setMaximumWidth(ZoneNum->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('0'))));
    ZoneNom = new QLineEdit(this);
    ZoneNom->setObjectName(QStringLiteral("ZoneNom"));
    ZoneNom->setMaxLength(kNameLimit);
    refuseTilde(ZoneNom);
    // Shows 10 until showHeader puts in the file's reset time.
    TTL = new QLineEdit(QStringLiteral("10"), this);
    TTL->setObjectName(QStringLiteral("TTL"));
    TTL->setMaxLength(kResetTimeLimit);
    // A blank would split the reset time into two fields of the header line.
    TTL->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ \\t~]*")), TTL));
    TTL->setMaximumWidth(TTL->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))));
    ZoneMode = new QComboBox(this);
    ZoneMode->setObjectName(QStringLiteral("ZoneMode"));
    ZoneMode->setEditable(false);
    // The rows are the reset modes in file order, so showHeader can find the header's mode by its
    // name.
    ZoneMode->addItems(toQtList(ResetModeNames()));

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Zone Number:"), this), 0, 0);
    header->addWidget(ZoneNum, 0, 1, Qt::AlignLeft);
    auto* resetTime = new QHBoxLayout;
    resetTime->addWidget(new QLabel(QStringLiteral("Reset in"), this));
    resetTime->addWidget(TTL);
    resetTime->addWidget(new QLabel(QStringLiteral("ticks"), this));
    resetTime->addStretch(1);
    header->addLayout(resetTime, 0, 2, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Zone Name:"), this), 1, 0);
    header->addWidget(ZoneNom, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Reset Mode:"), this), 1, 2);
    header->addWidget(ZoneMode, 1, 3);
    header->setColumnStretch(1, 1);

    ZoneText = new QListWidget(this);
    ZoneText->setObjectName(QStringLiteral("ZoneText"));
    ZoneText->setSelectionMode(QAbstractItemView::SingleSelection);
    ZoneText->setMinimumWidth(ZoneText->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('x'))));
    MoveUp = new QToolButton(this);
    MoveUp->setObjectName(QStringLiteral("MoveUp"));
    MoveUp->setArrowType(Qt::UpArrow);
    MoveUp->setToolTip(QStringLiteral("Move the selected entry up"));
    MoveDown = new QToolButton(this);
    MoveDown->setObjectName(QStringLiteral("MoveDown"));
    MoveDown->setArrowType(Qt::DownArrow);
    MoveDown->setToolTip(QStringLiteral("Move the selected entry down"));
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(MoveUp);
    moves->addWidget(MoveDown);
    moves->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ZoneText, 1);
    listRow->addLayout(moves);

    AddMob = makeButton(this, QStringLiteral("Add Mob"), QStringLiteral("AddMob"));
    AddGive = makeButton(this, QStringLiteral("Give Object to Mob"), QStringLiteral("AddGive"));
    AddEquip = makeButton(this, QStringLiteral("Equip Mob with Object"), QStringLiteral("AddEquip"));
    AddObj = makeButton(this, QStringLiteral("Load Object in a Room"), QStringLiteral("AddObj"));
    AddPut = makeButton(this, QStringLiteral("Put an Object in another Object"), QStringLiteral("AddPut"));
    AddDoor = makeButton(this, QStringLiteral("Set Door State"), QStringLiteral("AddDoor"));
    AddRemove = makeButton(this, QStringLiteral("Remove item(s) from a Room"), QStringLiteral("AddRemove"));
    AddSpacer = makeButton(this, QStringLiteral("Add a Spacer bar"), QStringLiteral("AddSpacer"));
    EditEntry = makeButton(this, QStringLiteral("Edit Selected Entry"), QStringLiteral("EditEntry"));
    DelEntry = makeButton(this, QStringLiteral("Remove Selected Entry"), QStringLiteral("DelEntry"));

    auto* buttons = new QGridLayout;
    buttons->addWidget(AddMob, 0, 0);
    buttons->addWidget(AddGive, 1, 0);
    buttons->addWidget(AddEquip, 2, 0);
    buttons->addWidget(AddObj, 0, 1);
    buttons->addWidget(AddPut, 1, 1);
    buttons->addWidget(AddDoor, 0, 2);
    buttons->addWidget(AddRemove, 1, 2);
    buttons->addWidget(AddSpacer, 2, 2);
    buttons->addWidget(EditEntry, 0, 3);
    buttons->addWidget(DelEntry, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(listRow, 1);
    layout->addLayout(buttons);

    // Leaving the three fields commits them, and Delete in the list removes the selected entry
    // (eventFilter).
    for (QObject* watched : {static_cast<QObject*>(ZoneNum), static_cast<QObject*>(ZoneNom),
                             static_cast<QObject*>(TTL), static_cast<QObject*>(ZoneText)}) {
        watched->installEventFilter(this);
    }

    // activated fires only on the builder's choice and not on setCurrentIndex, so showHeader
    // setting the file's mode commits nothing.
    connect(ZoneMode, &QComboBox::activated, this, [this](int) { RunUpdate(); });
    // Keeps the editor's selection in step with the list; refreshList blocks this signal while it
    // sets the row itself.
    connect(ZoneText, &QListWidget::currentRowChanged, this, [this](int row) { m_editor.select(row); });
    connect(ZoneText, &QListWidget::itemDoubleClicked, this, [this] { onEditEntry(); });
    connect(MoveUp, &QToolButton::clicked, this, [this] { onMoveUp(); });
    connect(MoveDown, &QToolButton::clicked, this, [this] { onMoveDown(); });
    connect(AddMob, &QPushButton::clicked, this, [this] { onAddMob(); });
    connect(AddGive, &QPushButton::clicked, this, [this] { onAddGive(); });
    connect(AddEquip, &QPushButton::clicked, this, [this] { onAddEquip(); });
    connect(AddObj, &QPushButton::clicked, this, [this] { onAddObj(); });
    connect(AddPut, &QPushButton::clicked, this, [this] { onAddPut(); });
    connect(AddDoor, &QPushButton::clicked, this, [this] { onAddDoor(); });
    connect(AddRemove, &QPushButton::clicked, this, [this] { onAddRemove(); });
    connect(AddSpacer, &QPushButton::clicked, this, [this] { onAddSpacer(); });
    connect(EditEntry, &QPushButton::clicked, this, [this] { onEditEntry(); });
    connect(DelEntry, &QPushButton::clicked, this, [this] { onRemoveEntry(); });

    resize(760, 520);
}

// --- Opening ---

void frmZone::Load() {
    // Set before opening, so that message boxes and focus changes during filling commit nothing.
    // Every early return below leaves it set.
    m_filling = true;
    const ZoneEditor::OpenReport report = m_editor.Open(ReadReferenceLists(context().zone));
    if (!report.open.opened()) {
        // The window stays without a list and, filling, never writes.
        if (!report.open.message.empty()) {
            Prompter::instance().error(this, toQt(report.open.message));
        }
        return;
    }
    if (report.numberMismatch) {
        Prompter::instance().error(
            this,
            QStringLiteral("Zone number dose not mach file!\nThere may be critical errors with the zone!"));
    }
    // A wrong number is only reported and the window goes on, but an invalid name or a fatal
    // report ends the program.
    if (report.nameInvalid) {
        endProgram(this, QStringLiteral("Zone file is Invalid!"));
        return;
    }
    if (!report.fatal.empty()) {
        endProgram(this, toQt(report.fatal));
        return;
    }
    setWindowTitle(QStringLiteral("Zone - ") + toQt(context().zone.areaPath(AreaKind::Zone)));
    showHeader();
    refreshList();
    if (report.namingRuleBroken) {
        Prompter::instance().error(
            this, QStringLiteral("Zone number does not match file name.  You must rename the files "
                                 "using Save As before they can be loaded into the mud!"));
    }
    // Cleared only once the header and list show the file, so commits from here on write what the
    // builder sees.
    m_filling = false;
    // Told once, when the file is opened, so that the builder knows before changing anything.
    if (!report.findings.empty()) {
        Prompter::instance().information(
            this, toQt(ZoneFindingsMessage(context().zone.areaPath(AreaKind::Zone), report.findings)));
    }
}

const WorkingCopy& frmZone::workingCopy() const {
    return m_editor.workingCopy();
}

QString frmZone::saveQuestion() const {
    return QStringLiteral("Do you want to save the changes to your zone file?");
}

void frmZone::showHeader() {
    // Shows the open zone's number rather than header.number. Signals are blocked and the modified
    // flags cleared, so showing the file counts as no edit for commitPendingEdit.
    const ZoneHeader& header = m_editor.header();
    const QSignalBlocker numberBlocker(ZoneNum);
    ZoneNum->setText(QString::number(context().zone.zoneNumber));
    ZoneNum->setModified(false);
    setTextWithLimit(ZoneNom, toQt(header.name), kNameLimit);
    ZoneNom->setModified(false);
    setTextWithLimit(TTL, toQt(header.resetTime), kResetTimeLimit);
    TTL->setModified(false);
    const QSignalBlocker modeBlocker(ZoneMode);
    ZoneMode->setCurrentIndex(ZoneMode->findText(toQt(header.resetMode)));
}

void frmZone::refreshList() {
    const QSignalBlocker blocker(ZoneText);
    const std::vector<std::string>& entries = m_editor.entries();
    const int count = static_cast<int>(entries.size());
    // Entries are rewritten in place, so that the list keeps its scroll position.
    for (int i = 0; i < count; ++i) {
        const QString text = toQt(entries[static_cast<std::size_t>(i)]);
        if (i < ZoneText->count()) {
            if (ZoneText->item(i)->text() != text) {
                ZoneText->item(i)->setText(text);
            }
        } else {
            ZoneText->addItem(text);
        }
    }
    // Rows past the editor's count are taken off the end and deleted, since takeItem hands the
    // item to the caller.
    while (ZoneText->count() > count) {
        delete ZoneText->takeItem(ZoneText->count() - 1);
    }
    // Signals are still blocked, so setting the row does not call m_editor.select again; a
    // selection of -1 also clears the highlight.
    const int selected = m_editor.selected();
    ZoneText->setCurrentRow(selected);
    if (selected < 0) {
        ZoneText->clearSelection();
    }
}

ZoneHeader frmZone::readFields() const {
    const ZoneHeader& shown = m_editor.header();
    ZoneHeader fields;
    fields.number = fromQt(ZoneNum->text());
    fields.name = fromQt(ZoneNom->text(), shown.name);
    fields.resetTime = fromQt(TTL->text(), shown.resetTime);
    fields.resetMode = fromQt(ZoneMode->currentText(), shown.resetMode);
    return fields;
}

// --- The list for the command dialogs ---

void frmZone::IncertBlank() {
    // Unlike the button handlers, this and the three functions below only redraw the list and
    // commit nothing.
    if (!m_editor.isOpen()) {
        return;
    }
    m_editor.IncertBlank();
    refreshList();
}

void frmZone::selectEntry(int index) {
    m_editor.select(index);
    refreshList();
}

void frmZone::setEntry(int index, const std::string& text) {
    // The list is redrawn only when the editor reports a change.
    if (m_editor.setEntry(index, text)) {
        refreshList();
    }
}

void frmZone::removeEntry(int index) {
    if (m_editor.removeEntry(index)) {
        refreshList();
    }
}

// --- Committing ---

bool frmZone::ready() const {
    return m_editor.isOpen() && !m_filling && !m_busy && !m_closed && !programEnding();
}

void frmZone::RunUpdate() {
    ++m_runUpdate;
    if (!ready()) {
        // A list with entries has a selection, also while the window is being filled.
        if (m_editor.isOpen() && m_editor.selected() < 0 && !m_editor.entries().empty()) {
            selectEntry(0);
        }
        return;
    }
    // m_busy keeps ready() false for the whole commit, so a FocusOut caused by the error boxes
    // below starts no second commit through eventFilter.
    const FlagGuard busy(m_busy);
    const ZoneEditor::CommitResult result = m_editor.Commit(readFields());
    refreshList();
    if (!result.write.ok) {
        // The fields and the list keep what the builder did; the next commit tries again.
        Prompter::instance().error(this, toQt(result.write.error));
        return;
    }
    // Cleared only after a successful write, so after a failure the fields stay marked modified
    // and commitPendingEdit retries them.
    ZoneNom->setModified(false);
    TTL->setModified(false);
    // Each entry left out of the file is reported in a box of its own.
    for (const std::string& entry : result.leftOut) {
        Prompter::instance().error(
            this,
            QStringLiteral("This entry cannot be written to the zone file and is left out:\n") + toQt(entry));
    }
}

void frmZone::afterListChange() {
    // The list is redrawn before the commit, so it shows the change even when the commit is
    // refused or fails.
    refreshList();
    RunUpdate();
}

void frmZone::commitPendingEdit() {
    if (!ready()) {
        return;
    }
    // Only fields marked modified are committed; a changed number goes through onNumberLeft, which
    // renumbers, not RunUpdate.
    if (ZoneNom->isModified() || TTL->isModified()) {
        RunUpdate();
    }
    if (ZoneNum->isModified()) {
        onNumberLeft();
    }
}

void frmZone::closeEvent(QCloseEvent* event) {
    EditorWindow::closeEvent(event);
    // A refused close leaves the window working; only an accepted one stops further commits.
    if (event->isAccepted()) {
        m_closed = true;
    }
}

bool frmZone::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or the menu bar takes focus only for a moment; the main window's
        // actions commit the pending edit themselves.
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
            break;
        }
        if (watched == ZoneNom || watched == TTL) {
            RunUpdate();
        } else if (watched == ZoneNum) {
            onNumberLeft();
        }
        break;
    }
    case QEvent::KeyPress:
        // Consumed here, so the list widget does not also handle the key.
        if (watched == ZoneText && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            onRemoveEntry();
            return true;
        }
        break;
    default:
        break;
    }
    return EditorWindow::eventFilter(watched, event);
}

// --- The zone number ---

void frmZone::onNumberLeft() {
    if (!ready()) {
        return;
    }
    const FlagGuard busy(m_busy);
    OpenZone& zone = context().zone;
    const QString typed = ZoneNum->text();
    auto showZoneNumber = [&] {
        ZoneNum->setText(QString::number(zone.zoneNumber));
        ZoneNum->setModified(false);
    };
    // Empty text or the same value, such as "030" for zone 30, just shows the current number
    // again.
    if (typed.isEmpty() || typed.toLongLong() == zone.zoneNumber) {
        showZoneNumber();
        return;
    }
    QList<EditorWindow*> others;
    // Without m_openEditors the check is skipped, and no other window is committed or reloaded.
    if (m_openEditors) {
        others = m_openEditors();
        others.removeAll(this);
        // The area files of a closed editor would keep the old numbers when the zone is saved.
        for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object}) {
            const bool open = std::any_of(others.begin(), others.end(),
                                          [kind](EditorWindow* e) { return e->kind() == kind; });
            if (!open) {
                Prompter::instance().error(
                    this,
                    QStringLiteral("Changing the zone number renumbers the rooms, mobs and objects too. "
                                   "Open the room, mob and object editors again (File > Reload) first."));
                showZoneNumber();
                return;
            }
        }
        // Commits what the other editors hold in their fields before their records are renumbered.
        for (EditorWindow* other : others) {
            other->commitPendingEdit();
        }
    }
    // Gets the typed text and the current header fields; only a Renumbered result goes on.
    const ZoneEditor::NumberChangeResult result = m_editor.ChangeZoneNumber(fromQt(typed), readFields());
    switch (result.change) {
    case ZoneEditor::NumberChange::Unchanged:
    case ZoneEditor::NumberChange::Invalid:
        showZoneNumber();
        return;
    case ZoneEditor::NumberChange::Refused:
        Prompter::instance().error(this, toQt(result.message));
        showZoneNumber();
        return;
    case ZoneEditor::NumberChange::Renumbered:
        break;
    }
    // Renumbered stands even when the commit's write failed. So the new number and list are shown,
    // and the other editors reload their working copies, before the write error is reported.
    showZoneNumber();
    refreshList();
    for (EditorWindow* other : others) {
        other->reloadWorkingCopy();
    }
    if (!result.commit.write.ok) {
        Prompter::instance().error(this, toQt(result.commit.write.error));
    }
}

// --- The list's buttons ---

void frmZone::onMoveUp() {
    // MoveUp and MoveDown return false when nothing moved, and then nothing is committed.
    if (ready() && m_editor.MoveUp()) {
        afterListChange();
    }
}

void frmZone::onMoveDown() {
    if (ready() && m_editor.MoveDown()) {
        afterListChange();
    }
}

void frmZone::onAddSpacer() {
    if (!ready()) {
        return;
    }
    m_editor.AddSpacer();
    afterListChange();
}

void frmZone::onRemoveEntry() {
    // Read before ready() is checked; with no selection there is nothing to delete.
    const int row = m_editor.selected();
    if (!ready() || row < 0) {
        return;
    }
    // With confirmDelete set, any answer but Yes keeps the entry; the question quotes the entry's
    // text.
    if (context().settings.confirmDelete &&
        Prompter::instance().question(this, QStringLiteral("Do you want to delete ") +
                                                toQt(m_editor.entries()[static_cast<std::size_t>(row)])) !=
            Prompter::Answer::Yes) {
        return;
    }
    if (m_editor.RemoveSelected()) {
        afterListChange();
    }
}

// --- The command dialogs ---

void frmZone::runCommandDialog(const DialogRun& run) {
    // Redrawn first so the list shows what the Begin call did to the editor before the modal
    // dialog opens.
    refreshList();
    const std::unique_ptr<QtCommandDialog> dialog = makeCommandDialog(run.kind, context(), this);
    if (run.editMode) {
        dialog->fill(run.entry);
    }
    if (run.container) {
        dialog->presetContainer(*run.container);
    }
    // Only an accepted dialog that also has a result finishes and commits. A cancel, or no result,
    // goes to FinishCancel and only redraws the list.
    if (Prompter::instance().runModal(*dialog) == QDialog::Accepted && dialog->result()) {
        FinishOk(m_editor, run, *dialog->result());
        afterListChange();
        return;
    }
    FinishCancel(m_editor, run);
    refreshList();
}

// Every add button but Put goes through here; nothing happens while ready() is false.
void frmZone::onAddCommand(CommandDialogKind kind) {
    if (ready()) {
        runCommandDialog(BeginAdd(m_editor, kind));
    }
}

void frmZone::onAddMob() {
    onAddCommand(CommandDialogKind::LoadMob);
}

void frmZone::onAddGive() {
    onAddCommand(CommandDialogKind::Give);
}

void frmZone::onAddEquip() {
    onAddCommand(CommandDialogKind::Equip);
}

void frmZone::onAddObj() {
    onAddCommand(CommandDialogKind::LoadObject);
}

// Only with a load object or give entry selected, whose object becomes the container.
void frmZone::onAddPut() {
    if (!ready()) {
        return;
    }
    // When BeginPut gives nullopt, no dialog opens.
    if (const std::optional<DialogRun> run = BeginPut(m_editor)) {
        runCommandDialog(*run);
    }
}

void frmZone::onAddDoor() {
    onAddCommand(CommandDialogKind::Door);
}

void frmZone::onAddRemove() {
    onAddCommand(CommandDialogKind::Remove);
}

void frmZone::onEditEntry() {
    if (!ready()) {
        return;
    }
    // Reached from the button and from a double-click on a row; when BeginEdit gives nullopt, no
    // dialog opens.
    if (const std::optional<DialogRun> run = BeginEdit(m_editor)) {
        runCommandDialog(*run);
    }
}

} // namespace quarven
