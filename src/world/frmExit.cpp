/*
 * A dialog that edits one exit of the room shown in frmWorld. fill() copies the exit from
 * m_world.exitSlot into m_original and loads the room and object lists into the two combo boxes,
 * after two fixed entries, None and Not Listed. Choosing an entry copies its text into the
 * disabled box under it, while Not Listed clears that box and enables it for typing. OK builds a
 * new ExitSlot from the number at the front of each box's text, checks it, hands it back through
 * setExitSlot and commits the room with RunUpdate. Remove writes an empty slot the same way.
 * m_original and m_flagsShown let an untouched description and untouched flags keep their stored
 * form.
 */
#include "world/frmExit.h"

#include "ui/QtDialogKeys.h"
#include "ui/QtFieldLabel.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "ui/frmED.h"
#include "ui/frmMFlag.h"
#include "world/WorldFormat.h"
#include "world/frmWorld.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quarven {

namespace {

// Used both as the keyword box's typing limit and as the limit when fill() loads the stored
// keywords.
constexpr int kKeywordLimit = 80;
// Row indices of the two fixed entries that fill() adds first to both combo boxes, so listed rooms
// and objects start at index 2.
constexpr int kNone = 0;
constexpr int kNotListed = 1;

const QString kExitFlagFile = QStringLiteral("ExitFlag.def");

// The number of a list entry or a typed text: the text before its first space.
QString numberOf(const QString& text) {
    // Example: "12 Temple" gives "12". A text with no space comes back whole, so the None entry's
    // "None" stays "None", which onOk relies on.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.left(space);
}

// Chooses the entry whose number equals number; false when there is none.
bool chooseByNumber(QComboBox* list, const QString& number) {
    // The search starts past the two fixed entries, and numbers are compared as exact text, so "5"
    // does not match "50 Hall" and "005" does not match "5 Hall".
    for (int i = kNotListed + 1; i < list->count(); ++i) {
        if (numberOf(list->itemText(i)) == number) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Reads a leading base-10 number; text after the digits is ignored ("12abc" gives 12), and an
// out-of-range value or text with no digits gives 0.
long long toNumber(const std::string& text) {
    // errno is cleared first because strtoll only sets it on failure, so a stale value would make
    // a good read look failed.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str()) {
        return 0;
    }
    return value;
}

} // namespace

QString frmExit::directionName(int direction) {
    // The names follow the direction indices 0 to 5. Any other index gives an empty string, which
    // fill() would show as an empty window title.
    static const char* const names[kDirectionCount] = {"North", "East", "South", "West", "Up", "Down"};
    if (direction < 0 || direction >= kDirectionCount) {
        return {};
    }
    return QString::fromLatin1(names[direction]);
}

frmExit::frmExit(frmWorld& world, int direction, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_world(world), m_direction(direction) {
    setObjectName(QStringLiteral("frmExit"));

    // The pattern accepts the empty text, digits and one leading minus, so a key such as "-1" can
    // be typed but a word such as "None" cannot.
    const auto numberValidator = [](QLineEdit* box) {
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), box));
    };

    Roomlist = new QComboBox(this);
    Roomlist->setObjectName(QStringLiteral("Roomlist"));
    Roomlist->setEditable(false);
    RoomTxt = new QLineEdit(this);
    RoomTxt->setObjectName(QStringLiteral("RoomTxt"));
    numberValidator(RoomTxt);
    KeyVal = new QComboBox(this);
    KeyVal->setObjectName(QStringLiteral("KeyVal"));
    KeyVal->setEditable(false);
    KeyValText = new QLineEdit(this);
    KeyValText->setObjectName(QStringLiteral("KeyValText"));
    numberValidator(KeyValText);
    Desc = new QPlainTextEdit(this);
    Desc->setObjectName(QStringLiteral("Desc"));
    Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Desc->setTabChangesFocus(true);
    // Minimum width is 80% of the width of 72 'M' characters; minimum height is six lines.
    Desc->setMinimumSize(Desc->fontMetrics().horizontalAdvance(QString(72, QLatin1Char('M'))) * 8 / 10,
                         Desc->fontMetrics().lineSpacing() * 6);
    Keyword = new QLineEdit(this);
    Keyword->setObjectName(QStringLiteral("Keyword"));
    Keyword->setMaxLength(kKeywordLimit);
    refuseTilde(Keyword);
    ExitFlags = new FieldLabel(this);
    ExitFlags->setObjectName(QStringLiteral("ExitFlags"));
    ExitFlags->setCursor(Qt::PointingHandCursor);
    ExitFlags->setFocusPolicy(Qt::StrongFocus);
    ExitFlags->setToolTip(QStringLiteral("Click to choose the door flags"));
    // The filter lets a click or a key on this label open the flag picker (see eventFilter).
    ExitFlags->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    ClearButton = new QPushButton(QStringLiteral("Remove"), this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    makeOkDefault(*this, OKButton);

    auto* lists = new QGridLayout;
    auto* roomLabel = new QLabel(QStringLiteral("Exit to:"), this);
    roomLabel->setBuddy(Roomlist);
    auto* keyLabel = new QLabel(QStringLiteral("Lock:"), this);
    keyLabel->setBuddy(KeyVal);
    lists->addWidget(roomLabel, 0, 0);
    lists->addWidget(Roomlist, 0, 1);
    lists->addWidget(keyLabel, 0, 2);
    lists->addWidget(KeyVal, 0, 3);
    lists->addWidget(RoomTxt, 1, 1);
    lists->addWidget(KeyValText, 1, 3);
    lists->setColumnStretch(1, 1);
    lists->setColumnStretch(3, 1);
    Roomlist->setMinimumWidth(Roomlist->fontMetrics().horizontalAdvance(QString(28, QLatin1Char('x'))));
    // Both combo boxes get the width of 28 'x' characters.
    KeyVal->setMinimumWidth(Roomlist->minimumWidth());

    auto* descLabel = new QLabel(QStringLiteral("Description"), this);
    descLabel->setBuddy(Desc);

    auto* fields = new QGridLayout;
    auto* keywordLabel = new QLabel(QStringLiteral("Key Word List:"), this);
    keywordLabel->setBuddy(Keyword);
    auto* flagsLabel = new QLabel(QStringLiteral("Exit Flags:"), this);
    flagsLabel->setBuddy(ExitFlags);
    fields->addWidget(keywordLabel, 0, 0);
    fields->addWidget(Keyword, 0, 1);
    fields->addWidget(flagsLabel, 1, 0);
    fields->addWidget(ExitFlags, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(ClearButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(descLabel);
    layout->addWidget(Desc, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // fill() runs before the connections and calls the choice handlers itself, because setting an
    // index in code does not emit activated.
    fill();

    // activated fires only on a user choice, so fill()'s own index changes never clear the text it
    // places afterwards.
    connect(Roomlist, &QComboBox::activated, this, [this](int) { onRoomChosen(); });
    connect(KeyVal, &QComboBox::activated, this, [this](int) { onKeyChosen(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { onOk(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { onRemove(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmExit::fill() {
    setWindowTitle(directionName(m_direction));
    // The stored slot is kept for the dialog's life; onOk falls back on its description, keywords
    // and flags.
    m_original = m_world.exitSlot(m_direction);

    Roomlist->addItem(QStringLiteral("None"));
    Roomlist->addItem(QStringLiteral("Not Listed"));
    Roomlist->addItems(m_world.roomList());
    KeyVal->addItem(QStringLiteral("None"));
    KeyVal->addItem(QStringLiteral("Not Listed"));
    const AppContext& context = m_world.context();
    // When no object list is provided, the lock list holds only None and Not Listed.
    KeyVal->addItems(toQtList(context.objectList ? context.objectList() : std::vector<std::string>()));

    Desc->setPlainText(linesToQt(m_original.description));
    // Cleared after the fill so that onOk treats the description as edited only if the builder
    // typed in it.
    Desc->document()->setModified(false);
    setTextWithLimit(Keyword, toQt(m_original.keywords), kKeywordLimit);

    // An empty stored value leaves the label empty. A stored value that is not a number is looked
    // up as 0.
    if (!m_original.doorFlags.empty()) {
        ExitFlags->setText(toQt(m_world.context().defs.ValueToNames(kExitFlagFile.toStdString(),
                                                                    toNumber(m_original.doorFlags))));
    }

    const QString key = toQt(m_original.key);
    // An empty key, "-1" and "0" all show as None; onOk writes None as "-1", so a stored "0" is
    // written back as "-1".
    if (key.isEmpty() || key == QStringLiteral("-1") || key == QStringLiteral("0")) {
        KeyVal->setCurrentIndex(kNone);
        onKeyChosen();
    } else if (chooseByNumber(KeyVal, key)) {
        onKeyChosen();
    } else {
        // onKeyChosen clears the box for Not Listed, so the stored key must be set after it;
        // reversing these lines would lose the key.
        KeyVal->setCurrentIndex(kNotListed);
        onKeyChosen();
        KeyValText->setText(key);
    }

    const QString destination = toQt(m_original.destination);
    if (destination.isEmpty()) {
        // An empty destination shows None, so OK on an untouched exit with no destination removes
        // the exit.
        Roomlist->setCurrentIndex(kNone);
        onRoomChosen();
    } else if (chooseByNumber(Roomlist, destination)) {
        onRoomChosen();
    } else {
        // As with the key, the unlisted room number is set only after onRoomChosen has cleared the
        // box.
        Roomlist->setCurrentIndex(kNotListed);
        onRoomChosen();
        RoomTxt->setText(destination);
    }
    // Taken after the fill so that onOk can tell whether the builder picked flags.
    m_flagsShown = ExitFlags->text();
}

void frmExit::onRoomChosen() {
    // Every entry but Not Listed, None included, copies its text into the disabled box; for None
    // that text is "None", which onOk treats as removal.
    if (Roomlist->currentIndex() == kNotListed) {
        RoomTxt->setEnabled(true);
        RoomTxt->clear();
    } else {
        RoomTxt->setEnabled(false);
        RoomTxt->setText(Roomlist->currentText());
    }
}

void frmExit::onKeyChosen() {
    if (KeyVal->currentIndex() == kNotListed) {
        KeyValText->setEnabled(true);
        KeyValText->clear();
    } else {
        KeyValText->setEnabled(false);
        KeyValText->setText(KeyVal->currentText());
    }
}

bool frmExit::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release, Space, Return or Enter on the flags label opens the picker; returning
    // true keeps the event from reaching the dialog as well.
    if (watched == ExitFlags) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onFlagsClicked();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                onFlagsClicked();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmExit::onFlagsClicked() {
    // The picker only fills the field; the exit is written on OK.
    frmMFlag picker(m_world.context().defs, m_world.context().settings.restrictFlags, this);
    picker.setDefFile(kExitFlagFile.toStdString());
    // The picker starts from the label's current names, so an earlier pick in this dialog carries
    // over.
    picker.setNameList(ExitFlags->text());
    picker.setTarget(QStringLiteral("frmExit.ExitFlags.Caption"));
    if (Prompter::instance().runModal(picker) == QDialog::Accepted) {
        ExitFlags->setText(picker.nameList());
    }
}

void frmExit::onOk() {
    // Only the None entry can put "None" here, since the validator refuses letters; OK with None
    // deletes the whole exit, key and description included.
    if (RoomTxt->text() == QStringLiteral("None")) {
        onRemove();
        return;
    }

    ExitSlot slot;
    // A listed room "12 Temple" gives "12". Not Listed with an empty box gives an empty
    // destination, which the check below lets through.
    slot.destination = fromQt(numberOf(RoomTxt->text()));
    if (KeyVal->currentIndex() == kNone) {
        slot.key = "-1";
    } else {
        slot.key = fromQt(numberOf(KeyValText->text()));
        // An empty key would leave the exit's numbers line one field short.
        if (slot.key.empty()) {
            slot.key = "-1";
        }
    }
    // The fields take only numbers as typed; text a file held ("~" above all) is refused the same
    // way, since the exit would be written as a line the next read drops or misreads.
    if (!slot.destination.empty() && !IsExitNumber(slot.destination)) {
        Prompter::instance().error(this, QStringLiteral("Exit destination must be a room number!"));
        return;
    }
    if (!IsExitNumber(slot.key)) {
        Prompter::instance().error(this, QStringLiteral("Lock must be an object number!"));
        return;
    }

    // A description the builder did not touch keeps its lines as they stand in the file.
    std::vector<std::string> lines = m_original.description;
    // Reflowed lines are put back in the box so that it shows what will be written.
    if (Desc->document()->isModified()) {
        lines = reflowLines(Desc->toPlainText(), m_original.description, false);
        Desc->setPlainText(linesToQt(lines));
    }
    slot.description = lines;
    slot.keywords = fromQt(Keyword->text(), m_original.keywords);
    // Flags left as they were keep their stored value, bits the definition file lacks included.
    if (ExitFlags->text() == m_flagsShown && !m_original.doorFlags.empty()) {
        slot.doorFlags = m_original.doorFlags;
    } else {
        slot.doorFlags = std::to_string(
            m_world.context().defs.NamesToSum(kExitFlagFile.toStdString(), fromQt(ExitFlags->text())));
    }

    // setExitSlot must come first because RunUpdate builds the commit from the room editor's copy
    // of the room.
    m_world.setExitSlot(m_direction, slot);
    m_world.RunUpdate();
    accept();
}

void frmExit::onRemove() {
    // The default ExitSlot replaces every field of the exit, and the room is committed before the
    // dialog closes.
    m_world.setExitSlot(m_direction, ExitSlot());
    m_world.RunUpdate();
    accept();
}

} // namespace quarven
