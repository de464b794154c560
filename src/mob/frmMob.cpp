/*
 * Shows the mobs of the zone's mob file, the fields of the chosen mob and its E-Spec entries, and
 * writes each change back through m_editor as soon as it is made. loadMob copies a MobForm from
 * the editor into the widgets, readForm builds one back on top of the loaded form, and RunUpdate,
 * onKeywordsLeft or onNumberLeft commit it before afterPass rewrites the list and reloads the mob
 * the editor selects. Commits start from field focus-outs caught in eventFilter, from choice boxes
 * and from dialogs, and commitAllowed lets one run only while m_loaded is set and m_filling,
 * m_busy and m_closed are not.
 */
#include "mob/frmMob.h"

#include "mob/EspecEntry.h"
#include "mob/MobFormat.h"
#include "mob/frmEATT.h"
#include "mob/frmESPELL.h"
#include "store/FatalError.h"
#include "ui/QtFatal.h"
#include "ui/QtFieldLabel.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "ui/frmED.h"
#include "ui/frmMFlag.h"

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

#include <iterator>
#include <tuple>

namespace quarven {

namespace {

// Character limits of the boxes; loadMob and refuseField pass the same limits to setTextWithLimit
// when they put a value back.
constexpr int kNumberLimit = 10;
constexpr int kKeywordLimit = 80;
constexpr int kShortLimit = 80;
constexpr int kAlignLimit = 10;
constexpr int kLevelLimit = 2;
constexpr int kHitrollLimit = 5;
constexpr int kArmourLimit = 5;
constexpr int kDiceLimit = 10;
constexpr int kGoldLimit = 75;

// Shared by the short description box and the long description text.
const QString kShortToolTip = QStringLiteral("The description used when the Mob does an action.");

// Sets a flag for the life of a scope.
class FlagGuard {
public:
    // The destructor sets false, not the value found on entry, so an inner guard on a flag that is
    // already set would clear it when the inner scope ends.
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// A field of a numbers line: a blank would shift every field after it, and the characters that
// separate dice fields ("d", "+") would split it.
void refuseCharacters(QLineEdit* box, const QString& characters) {
    // Accepts any run of characters except blank, tilde and the given ones; escape keeps "+"
    // literal inside the brackets. For the first hit-point box the pattern is "[^ ~d]*", so "3d"
    // cannot be typed there.
    const QString pattern =
        QStringLiteral("[^ ~") + QRegularExpression::escape(characters) + QStringLiteral("]*");
    // The validator is parented to the box and goes with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    return box;
}

// The entry of list that is exactly text, or -1.
int rowOf(const QListWidget* list, const QString& text) {
    // Compares the exact text; when rows are duplicated, the first one wins.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text) {
            return i;
        }
    }
    return -1;
}

} // namespace

frmMob::frmMob(AppContext& context, QWidget* parent)
    : EditorWindow(context, parent),
      m_editor(context.zone, context.settings, context.defs, context.programDir) {
    setObjectName(QStringLiteral("frmMob"));
    setWindowTitle(QStringLiteral("Mob"));
    buildControls();
}

frmMob::~frmMob() {
    // m_closed makes commitAllowed refuse any commit started while the window is torn down, and
    // removing the filters keeps focus events of dying children from reaching eventFilter.
    m_closed = true;
    for (QWidget* watched : findChildren<QWidget*>()) {
        watched->removeEventFilter(this);
    }
}

// Creates the controls, lays them out, sets the Tab order, installs the filters and connects the
// signals, in that order; the filter loop must come after creation so that it finds every field.
void frmMob::buildControls() {
    // The mob list.
    auto* mobsFrame = new QGroupBox(QStringLiteral("Current Mobs"), this);
    MobList = new QListWidget(mobsFrame);
    MobList->setObjectName(QStringLiteral("MobList"));
    MobList->setSelectionMode(QAbstractItemView::SingleSelection);
    MobList->setMinimumWidth(MobList->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    MobRemove = new QPushButton(QStringLiteral("Remove Mob"), mobsFrame);
    MobRemove->setObjectName(QStringLiteral("MobRemove"));
    MobAdd = new QPushButton(QStringLiteral("Add Mob"), mobsFrame);
    MobAdd->setObjectName(QStringLiteral("MobAdd"));
    auto* mobsLayout = new QVBoxLayout(mobsFrame);
    mobsLayout->addWidget(MobList, 1);
    auto* mobButtons = new QHBoxLayout;
    mobButtons->addWidget(MobRemove);
    mobButtons->addWidget(MobAdd);
    mobsLayout->addLayout(mobButtons);

    // The texts.
    MobNum = lineEdit(this, QStringLiteral("MobNum"), kNumberLimit);
    // Digits only, so a sign or a blank cannot be typed.
    MobNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MobNum));
    MobNum->setMaximumWidth(MobNum->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0'))));
    MobKey = lineEdit(this, QStringLiteral("MobKey"), kKeywordLimit);
    refuseTilde(MobKey);
    MobShort = lineEdit(this, QStringLiteral("MobShort"), kShortLimit);
    MobShort->setToolTip(kShortToolTip);
    refuseTilde(MobShort);
    MobTitle = new QPlainTextEdit(this);
    MobTitle->setObjectName(QStringLiteral("MobTitle"));
    MobTitle->setToolTip(kShortToolTip);
    MobLong = new QPlainTextEdit(this);
    MobLong->setObjectName(QStringLiteral("MobLong"));
    // Tab moves on instead of inserting a tab, so leaving a text with Tab gives the focus-out that
    // commits it.
    for (QPlainTextEdit* text : {MobTitle, MobLong}) {
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setTabChangesFocus(true);
    }
    MobTitle->setMinimumHeight(MobTitle->fontMetrics().lineSpacing() * 3);
    MobLong->setMinimumHeight(MobLong->fontMetrics().lineSpacing() * 6);
    MobAct = new FieldLabel(this);
    MobAct->setObjectName(QStringLiteral("MobAct"));
    MobAct->setToolTip(QStringLiteral("Click to choose the act flags"));
    MobAffect = new FieldLabel(this);
    MobAffect->setObjectName(QStringLiteral("MobAffect"));
    MobAffect->setToolTip(QStringLiteral("Click to choose the affect flags"));
    // The flag labels take keyboard focus so that Tab reaches them and Space or Return opens the
    // picker through eventFilter.
    for (QLabel* flags : {MobAct, MobAffect}) {
        flags->setCursor(Qt::PointingHandCursor);
        flags->setFocusPolicy(Qt::StrongFocus);
    }

    auto* texts = new QGridLayout;
    // Puts a buddy label in the given column and the field beside it; top keeps the caption level
    // with the first line of a tall text.
    const auto addRow = [&](QGridLayout* grid, int row, int column, const QString& caption, QWidget* field,
                            bool top = false) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, column, Qt::AlignLeft | (top ? Qt::AlignTop : Qt::AlignVCenter));
        grid->addWidget(field, row, column + 1);
    };
    addRow(texts, 0, 0, QStringLiteral("Mob Number:"), MobNum);
    addRow(texts, 1, 0, QStringLiteral("Keywords:"), MobKey);
    addRow(texts, 2, 0, QStringLiteral("Short Description:"), MobShort);
    addRow(texts, 3, 0, QStringLiteral("Long Description:"), MobTitle, true);
    addRow(texts, 4, 0, QStringLiteral("Description:"), MobLong, true);
    addRow(texts, 5, 0, QStringLiteral("Act Flags:"), MobAct);
    addRow(texts, 6, 0, QStringLiteral("Affect Flags:"), MobAffect);
    texts->setRowStretch(4, 1);
    texts->setColumnStretch(1, 1);

    // The numbers.
    MobAlign = lineEdit(this, QStringLiteral("MobAlign"), kAlignLimit);
    MobMode = new QComboBox(this);
    MobMode->setObjectName(QStringLiteral("MobMode"));
    MobMode->setEditable(false);
    MobMode->addItems({QStringLiteral("Normal"), QStringLiteral("E-Spec")});
    Moblv = lineEdit(this, QStringLiteral("Moblv"), kLevelLimit);
    MobHR = lineEdit(this, QStringLiteral("MobHR"), kHitrollLimit);
    MobAC = lineEdit(this, QStringLiteral("MobAC"), kArmourLimit);
    MobGold = lineEdit(this, QStringLiteral("MobGold"), kGoldLimit);
    MobExp = lineEdit(this, QStringLiteral("MobExp"), kGoldLimit);
    // Boxes that hold a single number refuse only blank and tilde.
    for (QLineEdit* box : {MobAlign, Moblv, MobHR, MobAC, MobGold, MobExp}) {
        refuseCharacters(box, {});
    }
    // Box 0 of a dice triple refuses "d", box 1 refuses "+", and box 2 refuses only blank and
    // tilde; "2d6+10" is typed as 2, 6 and 10.
    const char* const diceSeparators[3] = {"d", "+", ""};
    for (int i = 0; i < 3; ++i) {
        MobHP[i] = lineEdit(this, QStringLiteral("MobHP%1").arg(i), kDiceLimit);
        MobDR[i] = lineEdit(this, QStringLiteral("MobDR%1").arg(i), kDiceLimit);
        refuseCharacters(MobHP[i], QString::fromLatin1(diceSeparators[i]));
        refuseCharacters(MobDR[i], QString::fromLatin1(diceSeparators[i]));
    }
    const int narrow = MobHR->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('0')));
    for (QLineEdit* box :
         {MobAlign, Moblv, MobHR, MobAC, MobHP[0], MobHP[1], MobHP[2], MobDR[0], MobDR[1], MobDR[2]}) {
        box->setMaximumWidth(narrow);
    }
    // MobPos[0] is the load position and MobPos[1] the return position; their items come from
    // fillChoices in Load and loadMob.
    for (int i = 0; i < 2; ++i) {
        MobPos[i] = new QComboBox(this);
        MobPos[i]->setObjectName(QStringLiteral("MobPos%1").arg(i));
        MobPos[i]->setEditable(false);
    }
    MobSex = new QComboBox(this);
    MobSex->setObjectName(QStringLiteral("MobSex"));
    MobSex->setEditable(false);

    auto* numbers = new QGridLayout;
    addRow(numbers, 0, 0, QStringLiteral("Alignment:"), MobAlign);
    addRow(numbers, 0, 2, QStringLiteral("Mob Type:"), MobMode);
    addRow(numbers, 0, 4, QStringLiteral("Level:"), Moblv);
    addRow(numbers, 1, 0, QStringLiteral("Hitroll:"), MobHR);
    addRow(numbers, 1, 2, QStringLiteral("AC:"), MobAC);
    // Lays a triple out as box, "d", box, "+", box, spanning columns 1 to 5 so that it is not
    // squeezed into one field column.
    const auto addDice = [&](int row, const QString& caption, const std::array<QLineEdit*, 3>& boxes) {
        auto* dice = new QHBoxLayout;
        dice->addWidget(boxes[0]);
        dice->addWidget(new QLabel(QStringLiteral("d"), this));
        dice->addWidget(boxes[1]);
        dice->addWidget(new QLabel(QStringLiteral("+"), this));
        dice->addWidget(boxes[2]);
        dice->addStretch(1);
        auto* label = new QLabel(caption, this);
        label->setBuddy(boxes[0]);
        numbers->addWidget(label, row, 0);
        numbers->addLayout(dice, row, 1, 1, 5);
    };
    addDice(2, QStringLiteral("Hit points:"), MobHP);
    addDice(3, QStringLiteral("Damroll:"), MobDR);
    addRow(numbers, 4, 0, QStringLiteral("Gold:"), MobGold);
    addRow(numbers, 4, 2, QStringLiteral("Exp:"), MobExp);
    addRow(numbers, 5, 0, QStringLiteral("Load Position:"), MobPos[0]);
    addRow(numbers, 5, 2, QStringLiteral("Return Position:"), MobPos[1]);
    addRow(numbers, 5, 4, QStringLiteral("Sex:"), MobSex);
    numbers->setColumnStretch(3, 1);

    // The E-Spec list.
    auto* especFrame = new QGroupBox(QStringLiteral("E-Spec"), this);
    EspecList = new QListWidget(especFrame);
    EspecList->setObjectName(QStringLiteral("EspecList"));
    EspecList->setSelectionMode(QAbstractItemView::SingleSelection);
    EspecList->setMinimumHeight(EspecList->fontMetrics().lineSpacing() * 5);
    EspecList->setMaximumHeight(EspecList->fontMetrics().lineSpacing() * 9);
    AddHit = new QPushButton(QStringLiteral("Add Hit"), especFrame);
    AddHit->setObjectName(QStringLiteral("AddHit"));
    AddSpell = new QPushButton(QStringLiteral("Add Spell"), especFrame);
    AddSpell->setObjectName(QStringLiteral("AddSpell"));
    EditEspec = new QPushButton(QStringLiteral("Edit"), especFrame);
    EditEspec->setObjectName(QStringLiteral("EditEspec"));
    Fame = new QPushButton(QStringLiteral("Set Fame"), especFrame);
    Fame->setObjectName(QStringLiteral("Fame"));
    RemoveEspec = new QPushButton(QStringLiteral("Remove Item"), especFrame);
    RemoveEspec->setObjectName(QStringLiteral("RemoveEspec"));
    auto* especLayout = new QHBoxLayout(especFrame);
    especLayout->addWidget(EspecList, 1);
    auto* especButtons = new QVBoxLayout;
    for (QPushButton* button : {AddHit, AddSpell, EditEspec, Fame, RemoveEspec}) {
        especButtons->addWidget(button);
    }
    especButtons->addStretch(1);
    especLayout->addLayout(especButtons);

    auto* right = new QVBoxLayout;
    right->addLayout(texts, 1);
    right->addLayout(numbers);
    right->addWidget(especFrame);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mobsFrame);
    layout->addLayout(right, 1);

    // The Tab order follows the layout: the list, then the texts, the numbers, and the E-Spec
    // frame.
    QWidget* order[] = {MobList,  MobRemove, MobAdd,    MobNum,     MobKey,   MobShort,  MobTitle,
                        MobLong,  MobAct,    MobAffect, MobAlign,   MobMode,  Moblv,     MobHR,
                        MobAC,    MobHP[0],  MobHP[1],  MobHP[2],   MobDR[0], MobDR[1],  MobDR[2],
                        MobGold,  MobExp,    MobPos[0], MobPos[1],  MobSex,   EspecList, AddHit,
                        AddSpell, EditEspec, Fame,      RemoveEspec};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    // Every line edit, dice boxes included, and both plain-text edits are watched for focus-out
    // commits; the flag labels are watched for key and click opening, and the mob list for Delete.
    for (QWidget* watched : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched) ||
            watched == MobAct || watched == MobAffect || watched == MobList) {
            watched->installEventFilter(this);
        }
    }

    // A row change by the user loads that mob; code that moves the row blocks this signal and
    // calls loadMob itself.
    connect(MobList, &QListWidget::currentRowChanged, this, [this](int row) { loadMob(row); });
    // activated fires only on a choice made by the user, so setCurrentIndex in loadMob does not
    // commit.
    connect(MobMode, &QComboBox::activated, this, [this](int) { onModeChosen(); });
    for (QComboBox* box : {MobPos[0], MobPos[1], MobSex}) {
        connect(box, &QComboBox::activated, this, [this](int) { RunUpdate(); });
    }
    connect(MobAdd, &QPushButton::clicked, this, [this] { onAddMob(); });
    connect(MobRemove, &QPushButton::clicked, this, [this] { onRemoveMob(); });
    connect(AddHit, &QPushButton::clicked, this, [this] { onAddHit(); });
    connect(AddSpell, &QPushButton::clicked, this, [this] { onAddSpell(); });
    connect(Fame, &QPushButton::clicked, this, [this] { onSetFame(); });
    connect(EditEspec, &QPushButton::clicked, this, [this] { onEditEspec(); });
    connect(EspecList, &QListWidget::itemDoubleClicked, this, [this] { onEditEspec(); });
    connect(RemoveEspec, &QPushButton::clicked, this, [this] { onRemoveEspec(); });

    resize(820, 680);
}

// --- Opening and listing ---

void frmMob::Load() {
    // Open may throw FatalError, which ends the program instead of showing a half-opened file.
    OpenResult opened;
    try {
        opened = m_editor.Open();
    } catch (const FatalError& error) {
        endProgram(this, toQt(error.what()));
        return;
    }
    // The choice boxes are filled before the opened check, so they have their items even when no
    // file opened; an empty current leaves no item chosen.
    fillChoices(MobPos[0], m_editor.positionNames(), {});
    fillChoices(MobPos[1], m_editor.positionNames(), {});
    fillChoices(MobSex, MobEditor::sexNames(), {});
    // A file that did not open and has an empty message returns silently.
    if (!opened.opened()) {
        if (!opened.message.empty()) {
            Prompter::instance().error(this, toQt(opened.message));
        }
        return;
    }
    // The title names the area file being edited.
    setWindowTitle(QStringLiteral("Mob - ") + toQt(context().zone.areaPath(AreaKind::Mob)));
    refreshList();
    // When the file has any mobs, the first one is shown at once.
    if (!m_editor.list().empty()) {
        selectEntry(0);
    }
    // Loading the first mob may already have ended the program through endProgram in loadMob.
    if (programEnding()) {
        return;
    }
    // Told once, when the file is opened, so that the builder knows before changing a mob.
    const std::string unreadable = m_editor.UnreadableMessage();
    if (!unreadable.empty()) {
        Prompter::instance().information(this, toQt(unreadable));
    }
}

const WorkingCopy& frmMob::workingCopy() const {
    return m_editor.workingCopy();
}

QString frmMob::saveQuestion() const {
    return QStringLiteral("Do you want to save the changes to your mob file?");
}

// The editor's list is rebuilt first, and the widget rows are then rewritten in place from it.
void frmMob::GenerateList() {
    m_editor.GenerateList();
    refreshList();
}

// Does nothing after close or before the file is open; otherwise it rebuilds the list and shows
// the first mob, or none when the list is empty.
void frmMob::reloadWorkingCopy() {
    if (m_closed || !m_editor.isOpen()) {
        return;
    }
    GenerateList();
    selectEntry(m_editor.list().empty() ? -1 : 0);
}

QStringList frmMob::mobList() const {
    QStringList entries;
    for (const ListEntry& entry : m_editor.list()) {
        entries << toQt(entry.text);
    }
    return entries;
}

void frmMob::refreshList() {
    // Entries are rewritten in place so that the list keeps its scroll position, and a click that
    // caused the commit still lands on the entry under the mouse.
    const QSignalBlocker blocker(MobList);
    const auto& entries = m_editor.list();
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const QString text = toQt(entries[static_cast<std::size_t>(i)].text);
        if (i < MobList->count()) {
            if (MobList->item(i)->text() != text) {
                MobList->item(i)->setText(text);
            }
        } else {
            MobList->addItem(text);
        }
    }
    // Rows past the new count are dropped from the end, and takeItem hands each one over so it is
    // deleted here. A list going from 5 entries to 4 rewrites rows 0 to 3 and deletes row 4.
    while (MobList->count() > count) {
        delete MobList->takeItem(MobList->count() - 1);
    }
}

// Rebuilds the whole list; a select outside 0 to count-1 leaves no current row.
void frmMob::refreshEspecList(int select) {
    const QSignalBlocker blocker(EspecList);
    EspecList->clear();
    for (const std::string& entry : m_especEntries) {
        EspecList->addItem(toQt(entry));
    }
    if (select >= 0 && select < EspecList->count()) {
        EspecList->setCurrentRow(select);
    }
}

void frmMob::selectEntry(int index) {
    {
        const QSignalBlocker blocker(MobList);
        // An index out of range clears the selection, and loadMob then clears the fields.
        if (index < 0 || index >= MobList->count()) {
            MobList->setCurrentRow(-1);
            MobList->clearSelection();
        } else {
            MobList->setCurrentRow(index);
        }
    }
    loadMob(index);
}

void frmMob::fillChoices(QComboBox* box, const std::vector<std::string>& offered,
                         const std::string& current) {
    QStringList items = toQtList(offered);
    const QString shown = toQt(current);
    // A value the list does not offer (a restricted position while they are hidden, a code the def
    // file does not name) is shown all the same, so that the mob keeps it.
    if (!shown.isEmpty() && !items.contains(shown)) {
        items << shown;
    }
    const QSignalBlocker blocker(box);
    QStringList present;
    for (int i = 0; i < box->count(); ++i) {
        present << box->itemText(i);
    }
    // The items are replaced only when they differ, so the same list is not rebuilt on every mob
    // load.
    if (present != items) {
        box->clear();
        box->addItems(items);
    }
    // An empty current leaves no item chosen; otherwise findText finds the value, which the step
    // above made sure is present.
    box->setCurrentIndex(shown.isEmpty() ? -1 : box->findText(shown));
}

// --- Loading a mob ---

void frmMob::loadMob(int index) {
    // Calls made while fields are being filled are ignored, such as a row signal raised by the
    // filling itself.
    if (m_filling) {
        return;
    }
    const auto& entries = m_editor.list();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        clearShownMob();
        return;
    }
    std::optional<MobForm> form;
    {
        // The guard is held during the read so that nothing the editor call sets off re-enters
        // loadMob.
        const FlagGuard filling(m_filling);
        try {
            form = m_editor.LoadMob(entries[static_cast<std::size_t>(index)].text);
        } catch (const FatalError& error) {
            // m_loaded goes false so that commitAllowed refuses every commit once the program is
            // ending.
            m_loaded = false;
            endProgram(this, toQt(error.what()));
            return;
        }
    }
    // When there is no form for the entry, the fields are cleared and nothing can be committed.
    if (!form) {
        clearShownMob();
        return;
    }

    // Held for the rest of loading so that signals and focus events from the setters below do not
    // commit a half-filled mob.
    const FlagGuard filling(m_filling);
    // The same mob read again after a commit keeps its selected E-Spec entry, so that an Edit
    // click which left a field (and so committed) still edits the entry chosen before.
    const int especRow = EspecList->currentRow();
    const bool keepEspec = m_loaded && form->number == m_loadedNumber && especRow >= 0 &&
                           especRow < EspecList->count() && EspecList->item(especRow)->isSelected();
    // m_form keeps the mob as loaded; readForm starts from it and refuseField restores values from
    // it.
    m_form = *form;
    m_loadedNumber = m_form.number;
    setTextWithLimit(MobNum, toQt(m_form.number), kNumberLimit);
    setTextWithLimit(MobKey, toQt(m_form.keywords), kKeywordLimit);
    setTextWithLimit(MobShort, toQt(m_form.shortDescription), kShortLimit);
    MobTitle->setPlainText(linesToQt(m_form.longDescription));
    // Cleared so that readForm treats the text as untouched and keeps its lines as they stand in
    // the file.
    MobTitle->document()->setModified(false);
    MobLong->setPlainText(linesToQt(m_form.description));
    MobLong->document()->setModified(false);
    MobAct->setText(toQt(m_form.actNames));
    MobAffect->setText(toQt(m_form.affectNames));
    setTextWithLimit(MobAlign, toQt(m_form.alignment), kAlignLimit);
    // Index 1 is "E-Spec" and index 0 is "Normal".
    MobMode->setCurrentIndex(m_form.espec ? 1 : 0);
    setTextWithLimit(Moblv, toQt(m_form.level), kLevelLimit);
    setTextWithLimit(MobHR, toQt(m_form.hitroll), kHitrollLimit);
    setTextWithLimit(MobAC, toQt(m_form.armourClass), kArmourLimit);
    for (std::size_t i = 0; i < 3; ++i) {
        setTextWithLimit(MobHP[i], toQt(m_form.hitPoints[i]), kDiceLimit);
        setTextWithLimit(MobDR[i], toQt(m_form.damage[i]), kDiceLimit);
    }
    setTextWithLimit(MobGold, toQt(m_form.gold), kGoldLimit);
    setTextWithLimit(MobExp, toQt(m_form.experience), kGoldLimit);
    fillChoices(MobPos[0], m_editor.positionNames(), m_form.loadPosition);
    fillChoices(MobPos[1], m_editor.positionNames(), m_form.defaultPosition);
    fillChoices(MobSex, MobEditor::sexNames(), m_form.sex);
    // The E-Spec entries are edited in m_especEntries and reach the form only through readForm.
    m_especEntries = m_form.especEntries;
    refreshEspecList(keepEspec ? especRow : -1);
    // Set last, so commitAllowed turns true only once every field shows this mob.
    m_loaded = true;
}

void frmMob::clearShownMob() {
    const FlagGuard filling(m_filling);
    // m_loaded goes false first, so no commit runs while the fields are blank.
    m_loaded = false;
    m_form = MobForm();
    m_loadedNumber.clear();
    m_especEntries.clear();
    // Every line edit child is emptied, dice boxes included.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->clear();
    }
    for (QPlainTextEdit* text : {MobTitle, MobLong}) {
        text->clear();
        text->document()->setModified(false);
    }
    MobAct->clear();
    MobAffect->clear();
    for (QComboBox* box : {MobMode, MobPos[0], MobPos[1], MobSex}) {
        // -1 shows no choice rather than the first one.
        box->setCurrentIndex(-1);
    }
    EspecList->clear();
}

// Finds the row whose number is the one the editor has loaded; with duplicates the last match
// wins, and when none matches the current row is shown again. Used after a refused renumber to
// bring back the stored mob and its number.
void frmMob::reloadShownMob() {
    const auto& entries = m_editor.list();
    int index = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].number == m_editor.loadedNumber()) {
            index = static_cast<int>(i);
        }
    }
    selectEntry(index >= 0 ? index : MobList->currentRow());
}

// --- Committing ---

bool frmMob::commitAllowed() const {
    // A commit needs a shown mob, no fill or other commit in progress, an open window and a
    // program that is not ending.
    return m_loaded && !m_filling && !m_busy && !m_closed && !programEnding();
}

bool frmMob::especMode() const {
    return MobMode->currentIndex() == 1;
}

MobForm frmMob::readForm() {
    // A text the builder did not touch keeps its lines as they stand in the file; one he typed in
    // is reflowed without indent before it is written.
    MobForm form = m_form;
    for (auto [box, lines, original] : {std::tuple{MobTitle, &form.longDescription, &m_form.longDescription},
                                        std::tuple{MobLong, &form.description, &m_form.description}}) {
        // Only a text the builder changed is reflowed; it is put back with signals blocked and
        // marked modified again, so it still counts as typed until the mob is reloaded.
        if (box->document()->isModified()) {
            *lines = reflowLines(box->toPlainText(), *original, false);
            const QSignalBlocker blocker(box);
            box->setPlainText(linesToQt(*lines));
            box->document()->setModified(true);
        }
    }
    form.keywords = fromQt(MobKey->text(), m_form.keywords);
    form.shortDescription = fromQt(MobShort->text(), m_form.shortDescription);
    form.actNames = fromQt(MobAct->text(), m_form.actNames);
    form.affectNames = fromQt(MobAffect->text(), m_form.affectNames);
    form.alignment = fromQt(MobAlign->text(), m_form.alignment);
    form.espec = especMode();
    form.level = fromQt(Moblv->text(), m_form.level);
    form.hitroll = fromQt(MobHR->text(), m_form.hitroll);
    form.armourClass = fromQt(MobAC->text(), m_form.armourClass);
    for (std::size_t i = 0; i < 3; ++i) {
        form.hitPoints[i] = fromQt(MobHP[i]->text(), m_form.hitPoints[i]);
        form.damage[i] = fromQt(MobDR[i]->text(), m_form.damage[i]);
    }
    form.gold = fromQt(MobGold->text(), m_form.gold);
    form.experience = fromQt(MobExp->text(), m_form.experience);
    form.loadPosition = fromQt(MobPos[0]->currentText(), m_form.loadPosition);
    form.defaultPosition = fromQt(MobPos[1]->currentText(), m_form.defaultPosition);
    form.sex = fromQt(MobSex->currentText(), m_form.sex);
    // E-Spec changes live in m_especEntries, not in m_form, until a commit.
    form.especEntries = m_especEntries;
    return form;
}

void frmMob::refuseField(MobFieldProblem problem) {
    // The window never writes a line the server cannot read: the stored value comes back.
    switch (problem) {
    case MobFieldProblem::ArmourClass:
        Prompter::instance().error(
            this, QStringLiteral("AC invalid! Type ten times the armour class, for example 00, 50 or -30."));
        setTextWithLimit(MobAC, toQt(m_form.armourClass), kArmourLimit);
        return;
    case MobFieldProblem::Hitroll:
        Prompter::instance().error(this,
                                   QStringLiteral("Hitroll invalid! Type a number, for example 5 or -2."));
        setTextWithLimit(MobHR, toQt(m_form.hitroll), kHitrollLimit);
        return;
    // The E-Spec entries stay as they are; no field value is put back.
    case MobFieldProblem::Especs:
        Prompter::instance().error(this, QStringLiteral("An E-Spec line cannot be written as it stands: it "
                                                        "would end the E-Spec lines or begin another mob."));
        return;
    case MobFieldProblem::None:
        return;
    }
}

void frmMob::RunUpdate() {
    // Counts every call, refused or not.
    ++m_runUpdate;
    if (!commitAllowed()) {
        return;
    }
    // m_busy stays set for the whole pass, so a focus-out raised by a message box or a reload
    // inside it cannot start a second commit.
    const FlagGuard busy(m_busy);
    // The mob is always written under the number it is stored as; a number typed but not yet left
    // is renumbered when the number box is left.
    const QString typedNumber = MobNum->text();
    // The typed number is saved now because afterPass reloads the mob and puts the stored number
    // back in the box.
    const bool numberPending = MobNum->isModified() && fromQt(typedNumber) != m_loadedNumber;
    MobForm form = readForm();
    form.number = m_loadedNumber;
    MobEditor::CommitResult result = m_editor.Commit(form);
    // After a refusal the bad field holds its stored value again, so the form is read and
    // committed once more and the other changed fields are still written.
    if (result.refused != MobFieldProblem::None) {
        refuseField(result.refused);
        form = readForm();
        form.number = m_loadedNumber;
        result = m_editor.Commit(form);
    }
    // On success this reloads the mob from the editor, which rewrites every field.
    afterPass(result.write, result.select);
    // The typed number is put back and marked modified, so the next number focus-out or
    // commitPendingEdit renumbers the mob.
    if (numberPending && m_loaded) {
        MobNum->setText(typedNumber);
        MobNum->setModified(true);
    }
}

void frmMob::afterPass(const WriteResult& write, int select) {
    if (!write.ok) {
        // The fields keep what the builder typed; the next commit tries again.
        Prompter::instance().error(this, toQt(write.error));
        return;
    }
    // The list is rewritten before the selection, so select indexes the new entries.
    refreshList();
    selectEntry(select);
}

// Writes edits that no focus-out has committed yet, before an action that reloads the mob or opens
// a dialog.
void frmMob::commitPendingEdit() {
    if (!commitAllowed()) {
        return;
    }
    // An edit is pending when either text is modified or any line edit other than the number is,
    // since the number is handled last.
    bool pending = MobTitle->document()->isModified() || MobLong->document()->isModified();
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        pending = pending || (box != MobNum && box->isModified());
    }
    // Keywords go through onKeywordsLeft, which applies the keyword rule and then commits every
    // other field too.
    if (MobKey->isModified()) {
        onKeywordsLeft();
    } else if (pending) {
        RunUpdate();
    }
    // The number is checked after the other fields are written, so a renumber carries them;
    // RunUpdate puts a typed number back as modified for this step.
    if (MobNum->isModified() && fromQt(MobNum->text()) != m_loadedNumber) {
        onNumberLeft();
    }
}

void frmMob::closeEvent(QCloseEvent* event) {
    EditorWindow::closeEvent(event);
    // m_closed is set only when the close goes ahead, so a refused close keeps the window working.
    if (event->isAccepted()) {
        m_closed = true;
    }
}

bool frmMob::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or the menu bar takes focus only for a moment; the main window's
        // actions commit the pending edit themselves.
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
            break;
        }
        // The number and the keywords have their own handlers, other line and plain-text edits
        // commit directly, and a focus-out of the list or a flag label does nothing.
        if (watched == MobNum) {
            onNumberLeft();
        } else if (watched == MobKey) {
            onKeywordsLeft();
        } else if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)) {
            RunUpdate();
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete on the mob list removes the current mob, and the key goes no further.
        if (watched == MobList && key == Qt::Key_Delete) {
            onRemoveMob();
            return true;
        }
        // Space, Return and Enter open the flag picker of a focused flag label, as a left click
        // does below.
        const bool pressed = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (pressed && (watched == MobAct || watched == MobAffect)) {
            watched == MobAct ? onFlagsClicked(MobAct, "MobAct.def", "frmMob.MobAct.Caption")
                              : onFlagsClicked(MobAffect, "MobAff.def", "frmMob.MobAffect.Caption");
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            (watched == MobAct || watched == MobAffect)) {
            watched == MobAct ? onFlagsClicked(MobAct, "MobAct.def", "frmMob.MobAct.Caption")
                              : onFlagsClicked(MobAffect, "MobAff.def", "frmMob.MobAffect.Caption");
            return true;
        }
        break;
    default:
        break;
    }
    // Every other event goes on to EditorWindow.
    return EditorWindow::eventFilter(watched, event);
}

// --- Events ---

void frmMob::onKeywordsLeft() {
    if (!commitAllowed()) {
        return;
    }
    const std::string typed = fromQt(MobKey->text(), m_form.keywords);
    // The typed keywords pass through ApplyEKeywordRule for the current mode; a changed result is
    // shown and marked modified so that this commit writes it.
    const std::string keywords = ApplyEKeywordRule(typed, especMode());
    if (keywords != typed) {
        MobKey->setText(toQt(keywords));
        MobKey->setModified(true);
    }
    RunUpdate();
}

void frmMob::onModeChosen() {
    if (!commitAllowed()) {
        return;
    }
    // Choosing Normal drops every E-Spec entry; both modes then rerun the keyword rule, which
    // takes the mode, and commit.
    if (!especMode()) {
        m_especEntries.clear();
        refreshEspecList();
    }
    onKeywordsLeft();
}

void frmMob::onNumberLeft() {
    if (!commitAllowed()) {
        return;
    }
    // Held as in RunUpdate, so a message box or reload during the renumber cannot start another
    // commit.
    const FlagGuard busy(m_busy);
    MobForm form = readForm();
    // Unlike RunUpdate, the form carries the typed number, and Renumber decides whether it can be
    // used.
    form.number = fromQt(MobNum->text(), m_loadedNumber);
    const MobEditor::RenumberResult result = m_editor.Renumber(form);
    switch (result.check) {
    case MobNumberCheck::Unchanged:
        // The same number written another way ("1" for "001") leaves the header as it stands, and
        // the field shows it so again.
        if (MobNum->text() != toQt(m_loadedNumber)) {
            setTextWithLimit(MobNum, toQt(m_loadedNumber), kNumberLimit);
        }
        MobNum->setModified(false);
        return;
    case MobNumberCheck::Invalid:
        // For an invalid or taken number, reloadShownMob reloads the stored mob, so the box shows
        // its old number again.
        Prompter::instance().error(this, QStringLiteral("Mob number invalid for zone!"));
        reloadShownMob();
        return;
    case MobNumberCheck::Taken:
        Prompter::instance().error(this, QStringLiteral("This mob number already exists!"));
        reloadShownMob();
        return;
    case MobNumberCheck::Accepted:
        // A refused field is put back and afterPass is not run; the number box keeps the typed
        // number.
        if (result.refused != MobFieldProblem::None) {
            refuseField(result.refused);
            return;
        }
        // m_loadedNumber moves only when the write succeeded, so after a failure later commits
        // keep writing under the old number.
        if (result.write.ok) {
            m_loadedNumber = form.number;
        }
        afterPass(result.write, result.select);
        return;
    }
}

void frmMob::onFlagsClicked(QLabel* field, const char* defFile, const char* target) {
    // Typed edits are written before the picker opens, and the check is repeated because that
    // commit can reload or clear the mob.
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    // The picker starts from the names shown in the label; the label changes and the mob is
    // committed only on accept.
    frmMFlag picker(context().defs, context().settings.restrictFlags, this);
    picker.setDefFile(defFile);
    picker.setNameList(field->text());
    picker.setTarget(QString::fromLatin1(target));
    if (Prompter::instance().runModal(picker) != QDialog::Accepted) {
        return;
    }
    field->setText(picker.nameList());
    RunUpdate();
}

void frmMob::onAddMob() {
    commitPendingEdit();
    // Unlike most actions this needs no loaded mob, so a mob can be added to a file whose list is
    // empty.
    if (m_busy || m_filling || m_closed || !m_editor.isOpen()) {
        return;
    }
    const FlagGuard busy(m_busy);
    const MobEditor::AddResult result = m_editor.AddMob();
    // A full zone only shows a message, and afterPass is not run.
    if (result.zoneFull) {
        Prompter::instance().error(this, QStringLiteral("Zone is at max mobs!"));
        return;
    }
    afterPass(result.write, result.select);
}

void frmMob::CloneMob() {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    // Passes the loaded mob's number to AddMob; otherwise this runs like onAddMob, but it needs a
    // loaded mob.
    const MobEditor::AddResult result = m_editor.AddMob(m_editor.loadedNumber());
    if (result.zoneFull) {
        Prompter::instance().error(this, QStringLiteral("Zone is at max mobs!"));
        return;
    }
    afterPass(result.write, result.select);
}

void frmMob::onRemoveMob() {
    // Pending edits are not committed first.
    if (m_busy || m_filling || m_closed || !m_editor.isOpen()) {
        return;
    }
    const int row = MobList->currentRow();
    // The current row must also be selected, so a row left current after clearSelection is not
    // removed.
    if (row < 0 || row >= static_cast<int>(m_editor.list().size()) || !MobList->item(row)->isSelected()) {
        return;
    }
    // Confirmation is asked only when confirmDelete is set.
    if (context().settings.confirmDelete &&
        Prompter::instance().question(this,
                                      QStringLiteral("Are you really sure you want to delete this mob?")) !=
            Prompter::Answer::Yes) {
        return;
    }
    const FlagGuard busy(m_busy);
    // The number is read before RemoveMob, while the row still names this mob.
    const std::string number = m_editor.list()[static_cast<std::size_t>(row)].number;
    const MobEditor::RemoveResult result = m_editor.RemoveMob(number, row);
    if (!result.write.ok) {
        Prompter::instance().error(this, toQt(result.write.error));
        return;
    }
    refreshList();
    // result.select is the row the editor chose to show after the removal.
    selectEntry(result.select);
}

// --- The E-Spec list ---

bool frmMob::refusedInNormalMode() {
    // In Normal mode this tells the builder and returns true, and the E-Spec action then stops.
    if (especMode()) {
        return false;
    }
    Prompter::instance().message(
        this, QStringLiteral("If you want to add E-Specs change mob mode to E-Spec first."));
    return true;
}

void frmMob::putEspecEntry(const std::string& entry, int index) {
    // An index in range replaces that entry; -1, used for new entries, inserts the entry in sorted
    // place and selects where it landed.
    if (index >= 0 && index < static_cast<int>(m_especEntries.size())) {
        m_especEntries[static_cast<std::size_t>(index)] = entry;
    } else {
        index = static_cast<int>(InsertSorted(m_especEntries, entry));
    }
    // The list shows the change first, and then the whole mob is committed.
    refreshEspecList(index);
    RunUpdate();
}

void frmMob::onAddHit() {
    commitPendingEdit();
    if (!commitAllowed() || refusedInNormalMode()) {
        return;
    }
    // A default attack form with editFlag 0.
    frmEATT dialog(AttackForm(), 0, this);
    if (Prompter::instance().runModal(dialog) == QDialog::Accepted) {
        putEspecEntry(dialog.entry(), -1);
    }
}

void frmMob::onAddSpell() {
    commitPendingEdit();
    if (!commitAllowed() || refusedInNormalMode()) {
        return;
    }
    frmESPELL dialog(SpellForm(), 0, this);
    if (Prompter::instance().runModal(dialog) == QDialog::Accepted) {
        putEspecEntry(dialog.entry(), -1);
    }
}

void frmMob::onSetFame() {
    commitPendingEdit();
    if (!commitAllowed() || refusedInNormalMode()) {
        return;
    }
    const std::optional<QString> answer =
        Prompter::instance().inputText(this, QStringLiteral("Enter fame value:"), QString());
    // nullopt means the builder cancelled.
    if (!answer) {
        return;
    }
    // The selection is remembered by its text and found again after SetFame, since its row need
    // not hold the same entry afterwards.
    const int row = EspecList->currentRow();
    const QString selected = row >= 0 && row < EspecList->count() ? EspecList->item(row)->text() : QString();
    // An unchanged fame neither refreshes nor commits.
    if (SetFame(m_especEntries, fromQt(*answer)) == FameChange::Unchanged) {
        return;
    }
    refreshEspecList(rowOf(EspecList, selected));
    RunUpdate();
}

void frmMob::onEditEspec() {
    int row = EspecList->currentRow();
    // Without a selected entry nothing happens, not even a commit.
    if (row < 0 || row >= EspecList->count() || !EspecList->item(row)->isSelected()) {
        return;
    }
    commitPendingEdit();
    // The commit may reload the mob; loadMob keeps the selected E-Spec row for the same mob, so
    // the row is read again and checked against m_especEntries.
    row = EspecList->currentRow();
    if (!commitAllowed() || row < 0 || row >= static_cast<int>(m_especEntries.size())) {
        return;
    }
    const std::string entry = m_especEntries[static_cast<std::size_t>(row)];
    switch (KindOfEntry(entry)) {
    case EspecKind::Fame:
        // A fame entry goes to onSetFame, which asks for a fresh value rather than starting from
        // this one.
        onSetFame();
        return;
    case EspecKind::Attack: {
        // The dialog opens on the parsed entry with editFlag 1, and an accepted result replaces
        // the entry at row.
        frmEATT dialog(ParseAttackEntry(entry), 1, this);
        if (Prompter::instance().runModal(dialog) == QDialog::Accepted) {
            putEspecEntry(dialog.entry(), row);
        }
        return;
    }
    case EspecKind::Spell: {
        frmESPELL dialog(ParseSpellEntry(entry), 1, this);
        if (Prompter::instance().runModal(dialog) == QDialog::Accepted) {
            putEspecEntry(dialog.entry(), row);
        }
        return;
    }
    // Entries of no known kind cannot be edited here.
    case EspecKind::Other:
        return;
    }
}

void frmMob::onRemoveEspec() {
    const int row = EspecList->currentRow();
    // Needs a shown mob and a selected row; pending edits are not committed first.
    if (!m_loaded || row < 0 || row >= static_cast<int>(m_especEntries.size()) ||
        !EspecList->item(row)->isSelected()) {
        return;
    }
    const QString question = QStringLiteral("Are you sure you want to remove \"") +
                             EspecList->item(row)->text() + QStringLiteral("\"");
    // The removal is always confirmed, whatever confirmDelete says.
    if (Prompter::instance().question(this, question) != Prompter::Answer::Yes) {
        return;
    }
    m_especEntries.erase(m_especEntries.begin() + row);
    // No entry stays selected after the removal.
    refreshEspecList();
    RunUpdate();
}

} // namespace quarven
