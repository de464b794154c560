/*
 * Edits the objects of a zone's object file in a Qt window, through an ObjectEditor held in
 * m_editor. Load opens the file and fills the fixed lists. Choosing an entry in ObjList makes
 * loadObject read an ObjectForm into m_form, and showForm then fills the fields and the type panel
 * of the object's item type. Each edit is stored into m_form or read back by readForm, and
 * RunUpdate commits it through m_editor.Commit; afterPass then refreshes the list and reloads the
 * committed object. The flags m_filling, m_busy, m_closed and m_loaded, checked together in
 * commitAllowed, keep filling, nested commits and teardown from committing.
 */
#include "object/frmObject.h"

#include "store/FatalError.h"
#include "ui/QtFatal.h"
#include "ui/QtFieldLabel.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "ui/frmMFlag.h"

#include <QCheckBox>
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
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace quarven {

namespace {

// Character limits of the object's own text boxes. ObjLoad takes at most three digits of load
// rate.
constexpr int kNumberLimit = 10;
constexpr int kTextLimit = 80;
constexpr int kWeightLimit = 75;
constexpr int kLoadLimit = 3;

// Sets a flag for the life of a scope.
class FlagGuard {
public:
    // The flag is set to false on destruction, whatever it held before. Two guards on the same
    // flag must therefore never nest, or the inner one would clear it while the outer scope still
    // runs.
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// A flag field: read-only, clicked to open the flag picker. One line high, it is a field label
// that cuts a long list short (the whole list in its tool tip); higher, it wraps its names within
// a fixed height, so that the controls below it never move.
QLabel* makeFlagField(QWidget* parent, const QString& name, int lines, const QString& toolTip) {
    // A one-line field is a FieldLabel, used for the set-char bits. Taller fields are used for the
    // item affects (3 lines), the wear bits (2) and every panel flag field (2).
    if (lines == 1) {
        auto* field = new FieldLabel(parent);
        field->setObjectName(name);
        field->setCursor(Qt::PointingHandCursor);
        field->setFocusPolicy(Qt::StrongFocus);
        field->setToolTip(toolTip);
        return field;
    }
    auto* field = new QLabel(parent);
    field->setObjectName(name);
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setWordWrap(true);
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height is fixed, so a long name list wraps inside the field instead of growing it. For
    // example, 3 lines at a line spacing of 16 px give 56 px.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 8);
    field->setAutoFillBackground(true);
    // With auto-fill on, this palette paints the label as a white box with black text.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    field->setPalette(palette);
    field->setCursor(Qt::PointingHandCursor);
    // Strong focus lets the keyboard reach the field; eventFilter treats Space, Return and Enter
    // on it as a click.
    field->setFocusPolicy(Qt::StrongFocus);
    field->setToolTip(toolTip);
    return field;
}

// The validator is parented to the box, so it is deleted with it.
void allowOnly(QLineEdit* box, const QString& pattern) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

// Numbers as the object file holds them; a text that begins a line of the record can never begin
// with "#" (which would start another record).
const QString kNumberPattern = QStringLiteral("-?[0-9]*");
// The value pattern accepts an empty text, or one word with no blank and no "~" that does not
// begin with "#". For example, "abc" and "12" pass, while "#1", "a b" and "a~" are refused.
const QString kValuePattern = QStringLiteral("([^#~\\s][^~\\s]*)?");

// "Damage Dice:             d" and "Load rate:            %": the words before the box, and the
// word after it.
std::pair<QString, QString> splitCaption(const QString& caption) {
    // The split happens at the first double blank. "Damage Dice:             d" gives {"Damage
    // Dice:", "d"}. A caption with no double blank is returned whole, with an empty second word.
    const qsizetype gap = caption.indexOf(QStringLiteral("  "));
    if (gap < 0) {
        return {caption, {}};
    }
    return {caption.left(gap), caption.mid(gap).trimmed()};
}

// These are exactly the kinds that buildPanel makes as a QLineEdit. They store and commit when
// they lose focus, and storePendingPanelText and commitPendingEdit pick them out by this test.
bool isTextBox(PanelControlKind kind) {
    return kind == PanelControlKind::Text || kind == PanelControlKind::KeyText ||
           kind == PanelControlKind::ActionText;
}

} // namespace

// The editor is built from the zone, settings, defs and program directory of the context. The file
// itself is opened only by Load.
frmObject::frmObject(AppContext& context, QWidget* parent)
    : EditorWindow(context, parent),
      m_editor(context.zone, context.settings, context.defs, context.programDir) {
    setObjectName(QStringLiteral("frmObject"));
    setWindowTitle(QStringLiteral("Objects"));
    buildControls();
}

frmObject::~frmObject() {
    // m_closed is set first, so that commitAllowed refuses any commit raised while the window is
    // torn down.
    m_closed = true;
    // The container flag picker is a separate window beside this one, opened in
    // onPanelFlagsClicked, and must not outlive the window it reports to.
    if (m_containerPicker) {
        m_containerPicker->close();
    }
    // Removing the filter from every child keeps the focus events raised while the children are
    // destroyed from reaching eventFilter.
    for (QObject* child : findChildren<QWidget*>()) {
        child->removeEventFilter(this);
    }
}

// --- Building the window ---

void frmObject::buildControls() {
    // The object list.
    auto* listFrame = new QGroupBox(QStringLiteral("Current Rooms"), this);
    ObjList = new QListWidget(listFrame);
    ObjList->setObjectName(QStringLiteral("ObjList"));
    ObjList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is kept at least 30 characters wide.
    ObjList->setMinimumWidth(ObjList->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    ObjRemove = new QPushButton(QStringLiteral("Remove Object"), listFrame);
    ObjRemove->setObjectName(QStringLiteral("ObjRemove"));
    ObjAdd = new QPushButton(QStringLiteral("Add Object"), listFrame);
    ObjAdd->setObjectName(QStringLiteral("ObjAdd"));
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(ObjList, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(ObjRemove);
    listButtons->addWidget(ObjAdd);
    listLayout->addLayout(listButtons);

    // Makes a named line edit with a character limit, parented to the window.
    auto lineEdit = [this](const char* name, int limit) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(limit);
        return box;
    };

    // The object's own fields, one row each.
    ObjNum = lineEdit("ObjNum", kNumberLimit);
    // The object number takes digits only, with no sign, unlike kNumberPattern.
    allowOnly(ObjNum, QStringLiteral("[0-9]*"));
    // The box is 14 digits wide, although at most kNumberLimit (10) can be typed.
    ObjNum->setMaximumWidth(ObjNum->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0'))));
    ObjKey = lineEdit("ObjKey", kTextLimit);
    refuseTilde(ObjKey);
    ObjShort = lineEdit("ObjShort", kTextLimit);
    refuseTilde(ObjShort);
    ObjShort->setToolTip(QStringLiteral("The description used when the item is in inventory or equiped."));
    ObjLong = new QPlainTextEdit(this);
    ObjLong->setObjectName(QStringLiteral("ObjLong"));
    ObjLong->setTabChangesFocus(true);
    ObjLong->setToolTip(QStringLiteral("The description used when the object is on thr ground."));
    // The long description box is two lines high, plus 12 px of margin.
    ObjLong->setFixedHeight(ObjLong->fontMetrics().lineSpacing() * 2 + 12);
    ObjType = new QComboBox(this);
    ObjType->setObjectName(QStringLiteral("ObjType"));
    ObjType->setEditable(false);
    ObjAff =
        makeFlagField(this, QStringLiteral("ObjAff"), 3, QStringLiteral("Click to choose the item affects"));
    ObjWear =
        makeFlagField(this, QStringLiteral("ObjWear"), 2, QStringLiteral("Click to choose where it is worn"));

    auto* fields = new QGridLayout;
    int row = 0;
    // Adds a caption and its field as the next row of the grid and moves row on.
    const auto addRow = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        // The labels of the boxes more than a line high stand at their top.
        const bool tall = field == ObjLong || field == ObjAff || field == ObjWear;
        fields->addWidget(label, row, 0, Qt::AlignLeft | (tall ? Qt::AlignTop : Qt::AlignVCenter));
        fields->addWidget(field, row, 1);
        ++row;
    };
    addRow(QStringLiteral("Object Number:"), ObjNum);
    addRow(QStringLiteral("Keywords:"), ObjKey);
    addRow(QStringLiteral("Short Description:"), ObjShort);
    addRow(QStringLiteral("Long Description:"), ObjLong);
    addRow(QStringLiteral("Item Type:"), ObjType);
    addRow(QStringLiteral("Item Affect:"), ObjAff);
    addRow(QStringLiteral("Take/Wear:"), ObjWear);
    fields->setColumnStretch(1, 1);

    // Weight, value, rent and load rate; the affects; the decay timer.
    ObjWeight = lineEdit("ObjWeight", kWeightLimit);
    allowOnly(ObjWeight, kNumberPattern);
    ObjVal = lineEdit("ObjVal", kWeightLimit);
    allowOnly(ObjVal, kNumberPattern);
    ObjRent = lineEdit("ObjRent", kWeightLimit);
    // Rent is the rest of the weight line. It is empty, or one whole number followed by blank-led
    // numbers, such as "10 -5 3". A blank-led group may lack its digits, so "10 " can be typed on
    // the way to "10 4".
    allowOnly(ObjRent, QStringLiteral("(-?[0-9]+( -?[0-9]*)*)?"));
    ObjLoad = lineEdit("ObjLoad", kLoadLimit);
    allowOnly(ObjLoad, QStringLiteral("[0-9]*"));
    auto* amounts = new QGridLayout;
    // The load rate row puts "Load rate:" before the box and "%" in a third column after it.
    const auto [loadCaption, loadSuffix] = splitCaption(QStringLiteral("Load rate:            %"));
    const std::array<std::pair<QString, QLineEdit*>, 4> amountRows{{{QStringLiteral("Weight:"), ObjWeight},
                                                                    {QStringLiteral("Value:"), ObjVal},
                                                                    {QStringLiteral("Rent:"), ObjRent},
                                                                    {loadCaption, ObjLoad}}};
    // Each label is the buddy of its box, so the label's mnemonic focuses the box.
    for (int r = 0; r < 4; ++r) {
        auto* label = new QLabel(amountRows[static_cast<std::size_t>(r)].first, this);
        label->setBuddy(amountRows[static_cast<std::size_t>(r)].second);
        amounts->addWidget(label, r, 0);
        amounts->addWidget(amountRows[static_cast<std::size_t>(r)].second, r, 1);
    }
    amounts->addWidget(new QLabel(loadSuffix, this), 3, 2);
    // The load box is kept about five digits wide.
    ObjLoad->setMaximumWidth(ObjLoad->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);

    auto* affectsFrame = new QGroupBox(QStringLiteral("Affects"), this);
    auto* affectsLayout = new QGridLayout(affectsFrame);
    // There are two apply slots, matching the two ApplySlot entries of ObjectForm. Each pairs a
    // location list with a modifier box.
    for (int i = 0; i < 2; ++i) {
        ObjAffN[static_cast<std::size_t>(i)] = new QComboBox(affectsFrame);
        ObjAffN[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("ObjAff%1").arg(i + 1));
        ObjAffN[static_cast<std::size_t>(i)]->setEditable(false);
        ObjAffBy[static_cast<std::size_t>(i)] = new QLineEdit(affectsFrame);
        ObjAffBy[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("ObjAffBy%1").arg(i + 1));
        allowOnly(ObjAffBy[static_cast<std::size_t>(i)], kNumberPattern);
        // Both modifier boxes are sized by the first box's font. At i == 0 that is the box itself.
        ObjAffBy[static_cast<std::size_t>(i)]->setMaximumWidth(
            ObjAffBy[0]->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        affectsLayout->addWidget(ObjAffN[static_cast<std::size_t>(i)], i, 0);
        affectsLayout->addWidget(ObjAffBy[static_cast<std::size_t>(i)], i, 1);
    }

    ObjDecay = new QCheckBox(QStringLiteral("Object Decays"), this);
    ObjDecay->setObjectName(QStringLiteral("ObjDecay"));
    // 32767 is QLineEdit's own default limit. The timer box opens only for an object that decays,
    // and it starts at "0", the form's default.
    ObjDecayTime = lineEdit("ObjDecayTime", 32767);
    allowOnly(ObjDecayTime, kNumberPattern);
    ObjDecayTime->setText(QStringLiteral("0"));
    ObjDecayTime->setEnabled(false);
    auto* decay = new QGridLayout;
    decay->addWidget(ObjDecay, 0, 0, 1, 2);
    auto* decayLabel = new QLabel(QStringLiteral("Decay Timer:"), this);
    decayLabel->setBuddy(ObjDecayTime);
    decay->addWidget(decayLabel, 1, 0);
    decay->addWidget(ObjDecayTime, 1, 1);
    decay->setRowStretch(2, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(amounts);
    middle->addWidget(affectsFrame);
    middle->addLayout(decay);

    // The type panels, all at the same place; only the shown object's is visible.
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("TypePanels"));
    for (int panel = 0; panel <= kLastPanel; ++panel) {
        m_panels->addWidget(buildPanel(panel));
    }
    m_panels->addWidget(buildPanel(kPlainValuesPanel));

    // The extra descriptions.
    auto* extrasFrame = new QGroupBox(QStringLiteral("Extra Description"), this);
    EDList = new QListWidget(extrasFrame);
    EDList->setObjectName(QStringLiteral("EDList"));
    EDList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The extra description list is kept to about five lines.
    EDList->setMaximumHeight(EDList->fontMetrics().lineSpacing() * 5 + 8);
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

    // The set-char field is one line high, so it cuts a long list short and shows the whole list
    // in its tool tip.
    ObjSetBit = makeFlagField(this, QStringLiteral("ObjSetBit"), 1,
                              QStringLiteral("Click to choose the set-char bits"));
    auto* setBits = new QHBoxLayout;
    auto* setBitLabel = new QLabel(QStringLiteral("Set char bits"), this);
    setBitLabel->setBuddy(ObjSetBit);
    setBits->addWidget(setBitLabel);
    setBits->addWidget(ObjSetBit, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(middle);
    right->addWidget(m_panels);
    right->addWidget(extrasFrame);
    right->addLayout(setBits);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listFrame);
    layout->addLayout(right, 1);

    // These widgets commit on losing focus. ObjList also takes the Delete key, and the three flag
    // fields take clicks and keys to open the picker. Panel text boxes and panel flag fields get
    // the filter in buildPanel.
    for (QWidget* watched : std::initializer_list<QWidget*>{
             ObjList, ObjNum, ObjKey, ObjShort, ObjLong, ObjAff, ObjWear, ObjWeight, ObjVal, ObjRent, ObjLoad,
             ObjAffBy[0], ObjAffBy[1], ObjDecayTime, ObjSetBit}) {
        watched->installEventFilter(this);
    }

    // selectEntry blocks this signal and calls loadObject itself. Only a row change made by the
    // builder comes through here.
    connect(ObjList, &QListWidget::currentRowChanged, this, [this](int row) { loadObject(row); });
    // Qt emits activated only for a choice the user makes, so setting the type while filling the
    // form never reaches onTypeChosen.
    connect(ObjType, &QComboBox::activated, this, [this](int) { onTypeChosen(); });
    for (QComboBox* apply : ObjAffN) {
        // A new apply location is committed at once. Its modifier box commits when it is left.
        connect(apply, &QComboBox::activated, this, [this](int) { RunUpdate(); });
    }
    // clicked comes from the user only. The setChecked in showForm and clearShownObject does not
    // emit it.
    connect(ObjDecay, &QCheckBox::clicked, this, [this] { onDecayClicked(); });
    connect(ObjLong, &QPlainTextEdit::textChanged, this, [this] {
        // The limit holds for typing; a longer text read from a file is shown whole.
        const QString text = ObjLong->toPlainText();
        // m_longLimit is the larger of 80 and the length of the text as read. A 120-character
        // description from the file can therefore be kept, and only a 121st typed character is
        // cut.
        if (!m_filling && text.size() > m_longLimit) {
            // The blocker keeps setPlainText from calling this handler again.
            const QSignalBlocker blocker(ObjLong);
            ObjLong->setPlainText(text.left(m_longLimit));
            ObjLong->moveCursor(QTextCursor::End);
            // The box stays marked as modified, so readForm takes the cut text as the builder's
            // edit.
            ObjLong->document()->setModified(true);
        }
    });
    connect(ObjAdd, &QPushButton::clicked, this, [this] { onAddObject(); });
    connect(ObjRemove, &QPushButton::clicked, this, [this] { onRemoveObject(); });
    connect(EDAdd, &QPushButton::clicked, this, [this] { onAddExtra(); });
    connect(EDEdit, &QPushButton::clicked, this, [this] { onEditExtra(); });
    connect(EDList, &QListWidget::itemDoubleClicked, this, [this] { onEditExtra(); });
    connect(EDRemove, &QPushButton::clicked, this, [this] { onRemoveExtra(); });

    // The window's starting size.
    resize(820, 760);
}

QWidget* frmObject::buildPanel(int panel) {
    auto* frame = new QFrame(this);
    // Panel frames are named "Panel0" to "Panel25", and "PanelValues" for the plain panel.
    frame->setObjectName(panel == kPlainValuesPanel ? QStringLiteral("PanelValues")
                                                    : QStringLiteral("Panel%1").arg(panel));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // showPanel uses this map to put a panel's frame in front.
    m_panelFrames[panel] = frame;
    auto* grid = new QGridLayout(frame);
    // Each control with a caption opens a new row, so the row is raised before use and the first
    // row is 0.
    int row = -1;
    QHBoxLayout* cell = nullptr; // the controls of the current row, after its label
    QString suffix;              // the word that stands between a pair of boxes ("d")
    // The panels that have no controls are left as an empty frame.
    for (const PanelControl* control : ControlsOfPanel(panel)) {
        const QString name = QLatin1String(control->name);
        // The second box of a pair has an empty label. The word after a caption's gap, such as
        // "d", stands before that second box.
        const auto [caption, after] = splitCaption(QString::fromUtf8(control->label));
        QWidget* widget = nullptr;
        bool wide = false; // takes the rest of the row
        switch (control->kind) {
        case PanelControlKind::Text:
        case PanelControlKind::KeyText:
        case PanelControlKind::ActionText: {
            auto* box = new QLineEdit(frame);
            // A limit of 0 leaves the box at QLineEdit's default.
            if (control->limit > 0) {
                box->setMaxLength(control->limit);
            }
            // Action text is free text that takes the rest of the row. Value boxes hold numbers,
            // except in the plain panel, where a value of any type may be a word and kValuePattern
            // applies.
            if (control->kind == PanelControlKind::ActionText) {
                refuseTilde(box);
                wide = true;
            } else {
                allowOnly(box, panel == kPlainValuesPanel ? kValuePattern : kNumberPattern);
                // Value boxes are about ten digits wide.
                box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))) + 12);
            }
            // Leaving a panel text box commits through onPanelTextLeft.
            box->installEventFilter(this);
            widget = box;
            break;
        }
        case PanelControlKind::Spell:
        case PanelControlKind::WeaponType:
        case PanelControlKind::Liquid:
        case PanelControlKind::KeyList: {
            auto* list = new QComboBox(frame);
            list->setEditable(false);
            list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('x'))));
            widget = list;
            break;
        }
        case PanelControlKind::Flags: {
            // Panel flag fields are two lines high and carry no tool tip unless their control has
            // one.
            QLabel* field = makeFlagField(frame, name, 2, QString());
            field->installEventFilter(this);
            widget = field;
            wide = true;
            break;
        }
        case PanelControlKind::Poison:
        case PanelControlKind::KeyToggle:
        case PanelControlKind::ShadowAffect:
            // A check box carries its own caption and gets no separate label.
            widget = new QCheckBox(caption, frame);
            break;
        }
        widget->setObjectName(name);
        // An empty tool tip string means the control has none.
        if (control->toolTip[0] != '\0') {
            widget->setToolTip(QString::fromUtf8(control->toolTip));
        }
        // Entries are found again by control name, for example with at("ConKey"), "ConKeyToggle",
        // "ConKeyTxt", "ConFlags", "ShadowAff" and "ShadowAffDesc".
        m_panelWidgets[control->name] = PanelWidget{control, widget};

        // The second box of a pair joins the row of the first. For "Damage Dice:             d"
        // followed by a control with an empty label, the row holds box 1, "d", box 2, then the
        // stretch.
        if (caption.isEmpty() && cell) {
            // The second box of a pair stands on the row of the first, after its word.
            if (!suffix.isEmpty()) {
                // Each insertion goes before the last item of the row, so the stretch added when
                // the row began stays at the end.
                cell->insertWidget(cell->count() - 1, new QLabel(suffix, frame));
            }
            cell->insertWidget(cell->count() - 1, widget, wide ? 1 : 0);
        } else {
            ++row;
            cell = new QHBoxLayout;
            // A check box spans both columns, and its row's cell holds only the stretch.
            if (qobject_cast<QCheckBox*>(widget)) {
                grid->addWidget(widget, row, 0, 1, 2);
            } else {
                auto* label = new QLabel(caption, frame);
                label->setBuddy(widget);
                grid->addWidget(label, row, 0,
                                Qt::AlignLeft |
                                    (qobject_cast<QLabel*>(widget) ? Qt::AlignTop : Qt::AlignVCenter));
                cell->addWidget(widget, wide ? 1 : 0);
            }
            // A wide control takes the free room itself, so its row gets no stretch.
            cell->addStretch(wide ? 0 : 1);
            grid->addLayout(cell, row, 1);
        }
        // The word after this control's caption is kept for the box that may follow it on the same
        // row.
        suffix = after;

        // The lambdas copy this entry, so they still hold the control and widget after the
        // reference goes.
        const PanelWidget& entry = m_panelWidgets[control->name];
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            if (control->kind == PanelControlKind::KeyList) {
                // The key list is handled apart, because a choice there changes the key view as
                // well as value 2.
                connect(list, &QComboBox::activated, this, [this](int) { onKeyChosen(); });
            } else {
                connect(list, &QComboBox::activated, this, [this, entry](int) { onPanelChoice(entry); });
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            if (control->kind == PanelControlKind::Poison) {
                connect(box, &QCheckBox::clicked, this, [this, entry] { onPoisonClicked(entry); });
            } else if (control->kind == PanelControlKind::KeyToggle) {
                connect(box, &QCheckBox::clicked, this, [this] { onKeyToggled(); });
            } else {
                // The only other check box kind is the Shadow Affect box.
                connect(box, &QCheckBox::clicked, this, [this] { onShadowAffectClicked(); });
            }
        }
    }
    grid->setColumnStretch(1, 1);
    // The stretch below the last row keeps the rows at the top of the frame. A panel with no
    // controls gets its stretch at row 0.
    grid->setRowStretch(row + 1, 1);
    return frame;
}

// --- Opening and listing ---

void frmObject::Load() {
    OpenResult opened;
    // A FatalError while opening ends the program, and nothing more is done.
    try {
        opened = m_editor.Open();
    } catch (const FatalError& error) {
        endProgram(this, toQt(error.what()));
        return;
    }
    // The lists are filled before the opened check, so they are in place even when no file opened.
    fillLists();
    if (!opened.opened()) {
        if (!opened.message.empty()) {
            // A failed open shows the editor's message, if it has one. The window then stays
            // without a list.
            Prompter::instance().error(this, toQt(opened.message));
        }
        return;
    }
    setWindowTitle(QStringLiteral("Object - ") + toQt(context().zone.areaPath(AreaKind::Object)));
    refreshList();
    // The first object is shown at once. An empty file shows none.
    if (!m_editor.list().empty()) {
        selectEntry(0);
    }
    // Loading that first object can end the program through a FatalError in loadObject.
    if (programEnding()) {
        return;
    }
    // Told once, when the file is opened, so that the builder knows before changing an object.
    const std::string unreadable = m_editor.UnreadableMessage();
    if (!unreadable.empty()) {
        Prompter::instance().information(this, toQt(unreadable));
    }
}

void frmObject::fillLists() {
    // The blockers keep the clearing and refilling from emitting choice signals.
    const QSignalBlocker typeBlocker(ObjType);
    ObjType->clear();
    ObjType->addItems(toQtList(m_editor.typeNames()));
    for (QComboBox* apply : ObjAffN) {
        const QSignalBlocker blocker(apply);
        apply->clear();
        apply->addItems(toQtList(m_editor.applyNames()));
    }
    for (auto& [name, entry] : m_panelWidgets) {
        auto* list = qobject_cast<QComboBox*>(entry.widget);
        if (!list) {
            continue;
        }
        const QSignalBlocker blocker(list);
        list->clear();
        switch (entry.control->kind) {
        case PanelControlKind::Spell:
            list->addItems(toQtList(m_editor.spellNames(entry.control->spells)));
            break;
        case PanelControlKind::WeaponType:
            list->addItems(toQtList(WeaponTypeEntries()));
            break;
        case PanelControlKind::Liquid:
            list->addItems(toQtList(m_editor.liquidNames()));
            break;
        // The key list starts with only "None" and disabled. showContainerKey rebuilds it for each
        // container shown.
        case PanelControlKind::KeyList:
            list->addItem(QString::fromLatin1(kKeyNone));
            list->setEnabled(false);
            break;
        default:
            break;
        }
    }
}

const WorkingCopy& frmObject::workingCopy() const {
    return m_editor.workingCopy();
}

QString frmObject::saveQuestion() const {
    return QStringLiteral("Do you want to save the changes to your object file?");
}

// The editor's list is rebuilt first, then the widget is matched to it.
void frmObject::GenerateList() {
    m_editor.GenerateList();
    refreshList();
}

// Nothing is done after the window has closed or before a file is open. Otherwise the list is
// rebuilt and its first object shown, or none for an empty list.
void frmObject::reloadWorkingCopy() {
    if (m_closed || !m_editor.isOpen()) {
        return;
    }
    GenerateList();
    selectEntry(m_editor.list().empty() ? -1 : 0);
}

std::vector<std::string> frmObject::objectList() const {
    return m_editor.listTexts();
}

QWidget* frmObject::shownPanel() const {
    return m_panels->currentWidget();
}

void frmObject::refreshList() {
    // Entries are rewritten in place so that the list keeps its scroll position, and a click that
    // caused the commit still lands on the entry under the mouse.
    const QSignalBlocker blocker(ObjList);
    const auto& entries = m_editor.list();
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        const QString text = toQt(entries[static_cast<std::size_t>(i)].text);
        // Only texts that differ are written, and missing rows are appended.
        if (i < ObjList->count()) {
            if (ObjList->item(i)->text() != text) {
                ObjList->item(i)->setText(text);
            }
        } else {
            ObjList->addItem(text);
        }
    }
    // Surplus rows are dropped from the end.
    while (ObjList->count() > count) {
        delete ObjList->takeItem(ObjList->count() - 1);
    }
}

void frmObject::selectEntry(int index) {
    {
        // The blocker keeps currentRowChanged from calling loadObject a second time. An index out
        // of range leaves no row current and none selected.
        const QSignalBlocker blocker(ObjList);
        if (index < 0 || index >= ObjList->count()) {
            ObjList->setCurrentRow(-1);
            ObjList->clearSelection();
        } else {
            ObjList->setCurrentRow(index);
        }
    }
    // Called with -1, loadObject clears the shown object.
    loadObject(index);
}

// setComboChoice rebuilds the list only when its entries differ from the offered ones. It then
// chooses shown, or nothing when shown is empty. Without keepUnlisted, a name the list lacks also
// gives no choice, because findText returns -1.
void frmObject::setComboChoice(QComboBox* box, const std::vector<std::string>& offered,
                               const std::string& shown, bool keepUnlisted) {
    QStringList items = toQtList(offered);
    const QString choice = toQt(shown);
    // A name the list does not offer (a restricted entry, a code the file lacks) is shown all the
    // same, so that the object keeps it.
    if (keepUnlisted && !choice.isEmpty() && !items.contains(choice)) {
        items << choice;
    }
    const QSignalBlocker blocker(box);
    QStringList current;
    for (int i = 0; i < box->count(); ++i) {
        current << box->itemText(i);
    }
    if (current != items) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(choice.isEmpty() ? -1 : box->findText(choice));
}

// --- Loading an object ---

void frmObject::loadObject(int index) {
    // A row change raised while a form is being filled is ignored.
    if (m_filling) {
        return;
    }
    const auto& entries = m_editor.list();
    // An index out of range clears the shown object.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        clearShownObject();
        return;
    }
    std::optional<ObjectForm> form;
    {
        // m_filling is held during the editor's read, so any handler that runs meanwhile is
        // refused by commitAllowed.
        const FlagGuard filling(m_filling);
        try {
            form = m_editor.LoadObject(entries[static_cast<std::size_t>(index)].text);
        } catch (const FatalError& error) {
            // m_loaded is cleared, so no commit runs while the program ends.
            m_loaded = false;
            endProgram(this, toQt(error.what()));
            return;
        }
    }
    // The editor returned no form for this entry, so the window shows no object.
    if (!form) {
        clearShownObject();
        return;
    }
    // A second guard covers showForm, so setting the controls commits nothing. The two guards are
    // in sequence, never nested.
    const FlagGuard filling(m_filling);
    // The same object read again after a commit keeps its selected extra description, so that an
    // Edit click which left a field (and so committed) still edits the entry chosen before.
    const int extraRow = EDList->currentRow();
    // The selected extra description is kept only when an object was already shown under the same
    // number, and its row is still valid and selected.
    const int keptExtra = m_loaded && form->number == m_loadedNumber && extraRow >= 0 &&
                                  extraRow < EDList->count() && EDList->item(extraRow)->isSelected()
                              ? extraRow
                              : -1;
    m_form = *form;
    // This number is the one RunUpdate writes under, and the one reloadShownObject looks up.
    m_loadedNumber = m_form.number;
    showForm();
    if (keptExtra >= 0 && keptExtra < EDList->count()) {
        EDList->setCurrentRow(keptExtra);
    }
    m_loaded = true;
}

void frmObject::showForm() {
    // The lines as read are kept, so readForm returns them unchanged unless the builder edits the
    // box.
    m_longLines = m_form.longDescription;
    // The long description limit never falls below 80. A longer text read from the file raises the
    // limit to that text's length.
    m_longLimit = std::max(kTextLimit, static_cast<int>(linesToQt(m_form.longDescription).size()));
    setTextWithLimit(ObjNum, toQt(m_form.number), kNumberLimit);
    setTextWithLimit(ObjKey, toQt(m_form.keywords), kTextLimit);
    setTextWithLimit(ObjShort, toQt(m_form.shortDescription), kTextLimit);
    {
        const QSignalBlocker blocker(ObjLong);
        ObjLong->setPlainText(linesToQt(m_form.longDescription));
        ObjLong->document()->setModified(false);
    }
    // The type list keeps a name it does not offer, such as "<text> (not listed)", so the object
    // keeps its type.
    setComboChoice(ObjType, m_editor.typeNames(), m_form.typeName, true);
    ObjAff->setText(toQt(m_form.affectNames));
    ObjWear->setText(toQt(m_form.wearNames));
    setTextWithLimit(ObjWeight, toQt(m_form.weight), kWeightLimit);
    setTextWithLimit(ObjVal, toQt(m_form.value), kWeightLimit);
    setTextWithLimit(ObjRent, toQt(m_form.rent), kWeightLimit);
    setTextWithLimit(ObjLoad, toQt(m_form.loadRate), kLoadLimit);
    for (std::size_t i = 0; i < 2; ++i) {
        setComboChoice(ObjAffN[i], m_editor.applyNames(), m_form.applies[i].location, true);
        ObjAffBy[i]->setText(toQt(m_form.applies[i].modifier));
        // The apply modifiers are marked unmodified, so commitPendingEdit does not take the filled
        // text as an edit.
        ObjAffBy[i]->setModified(false);
    }
    ObjDecay->setChecked(m_form.decays);
    ObjDecayTime->setText(toQt(m_form.decayTimer));
    ObjDecayTime->setModified(false);
    // The timer can be typed into only while the object decays.
    ObjDecayTime->setEnabled(m_form.decays);
    showPanel();
    EDList->clear();
    for (const ExtraDescription& extra : m_form.extras) {
        EDList->addItem(toQt(extra.keywords));
    }
    ObjSetBit->setText(toQt(m_form.setCharNames));
}

// Only the controls of the object's panel are filled. Other panels keep stale contents, but every
// store and commit path looks only at the panel PanelFor gives.
void frmObject::showPanel() {
    const int panel = PanelFor(m_form.itemType);
    m_panels->setCurrentWidget(m_panelFrames.at(panel));
    for (auto& [name, entry] : m_panelWidgets) {
        if (entry.control->panel != panel) {
            continue;
        }
        const std::string shown = ShownText(*entry.control, m_form, m_editor.defs());
        switch (entry.control->kind) {
        case PanelControlKind::Text:
        case PanelControlKind::ActionText: {
            auto* box = static_cast<QLineEdit*>(entry.widget);
            // A control with no limit gets QLineEdit's default limit of 32767.
            setTextWithLimit(box, toQt(shown), entry.control->limit > 0 ? entry.control->limit : 32767);
            box->setModified(false);
            break;
        }
        case PanelControlKind::Spell:
            // Spell and weapon lists show no choice for a value they do not offer. A liquid name
            // not offered is kept, like the type.
            setComboChoice(static_cast<QComboBox*>(entry.widget), m_editor.spellNames(entry.control->spells),
                           shown, false);
            break;
        case PanelControlKind::WeaponType:
            setComboChoice(static_cast<QComboBox*>(entry.widget), WeaponTypeEntries(), shown, false);
            break;
        case PanelControlKind::Liquid:
            setComboChoice(static_cast<QComboBox*>(entry.widget), m_editor.liquidNames(), shown, true);
            break;
        case PanelControlKind::Flags:
            static_cast<QLabel*>(entry.widget)->setText(toQt(shown));
            break;
        case PanelControlKind::Poison:
        case PanelControlKind::ShadowAffect:
            // ShownText gives "1" for a ticked poison or Shadow Affect box.
            static_cast<QCheckBox*>(entry.widget)->setChecked(shown == "1");
            break;
        case PanelControlKind::KeyToggle:
        case PanelControlKind::KeyList:
        case PanelControlKind::KeyText:
            // The three key controls are filled together from value 2 just below.
            break;
        }
    }
    // The container panel builds its key view from value 2 and the current object list texts.
    if (panel == static_cast<int>(kContainerType)) {
        showContainerKey(ShowContainerKey(m_form.values[2], m_editor.listTexts()));
    }
}

void frmObject::showContainerKey(const ContainerKeyView& view) {
    // m_keyFilling makes onKeyChosen ignore anything raised while the key controls are set.
    const FlagGuard refilling(m_keyFilling);
    // The view is kept, because ChooseContainerKey later updates it in place.
    m_keyView = view;
    auto* toggle = static_cast<QCheckBox*>(m_panelWidgets.at("ConKeyToggle").widget);
    auto* list = static_cast<QComboBox*>(m_panelWidgets.at("ConKey").widget);
    auto* text = static_cast<QLineEdit*>(m_panelWidgets.at("ConKeyTxt").widget);
    // setChecked emits no clicked, so onKeyToggled does not run here.
    toggle->setChecked(view.lockable);
    {
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(toQtList(view.choices));
        list->setCurrentIndex(view.chosen);
    }
    list->setEnabled(view.listEnabled);
    text->setText(toQt(view.text));
    text->setModified(false);
    text->setEnabled(view.textEnabled);
}

void frmObject::clearShownObject() {
    // With m_loaded cleared, no commit runs until another object loads. The panel stack keeps
    // whichever panel it showed last.
    const FlagGuard filling(m_filling);
    m_loaded = false;
    m_form = ObjectForm();
    m_loadedNumber.clear();
    m_longLines.clear();
    for (QLineEdit* box :
         {ObjNum, ObjKey, ObjShort, ObjWeight, ObjVal, ObjRent, ObjLoad, ObjAffBy[0], ObjAffBy[1]}) {
        box->clear();
    }
    ObjLong->clear();
    ObjLong->document()->setModified(false);
    ObjType->setCurrentIndex(-1);
    ObjAff->clear();
    ObjWear->clear();
    ObjAffN[0]->setCurrentIndex(-1);
    ObjAffN[1]->setCurrentIndex(-1);
    ObjDecay->setChecked(false);
    // The decay timer goes back to the form default of "0" and is disabled.
    ObjDecayTime->setText(QStringLiteral("0"));
    ObjDecayTime->setEnabled(false);
    EDList->clear();
    ObjSetBit->clear();
}

void frmObject::reloadShownObject() {
    // Finds the stored object by the number it is loaded under. When that number is gone, the
    // current row is reloaded instead. After a refused renumbering, this shows the stored number
    // again.
    const int index = ObjectEntryIndex(m_editor.list(), m_loadedNumber);
    selectEntry(index >= 0 ? index : ObjList->currentRow());
}

// --- Committing ---

bool frmObject::commitAllowed() const {
    // Commits are refused unless an object is shown. They are also refused while the form is being
    // filled, while another pass runs, after the window has closed, or while the program is
    // ending.
    return m_loaded && !m_filling && !m_busy && !m_closed && !programEnding();
}

void frmObject::storePendingPanelText() {
    // Only the modified text boxes of the shown panel are stored. A box is marked unmodified once
    // it is stored, so it is never stored twice.
    const int panel = PanelFor(m_form.itemType);
    for (auto& [name, entry] : m_panelWidgets) {
        if (entry.control->panel != panel || !isTextBox(entry.control->kind)) {
            continue;
        }
        auto* box = static_cast<QLineEdit*>(entry.widget);
        if (!box->isModified()) {
            continue;
        }
        const std::string original = ShownText(*entry.control, m_form, m_editor.defs());
        // StoreControl's result is not needed here, because the caller commits anyway.
        StoreControl(m_form, *entry.control, fromQt(box->text(), original), m_editor.defs());
        box->setModified(false);
    }
}

ObjectForm frmObject::readForm() {
    // Panel text goes into m_form first, so the copy taken below includes it.
    storePendingPanelText();
    // A long description the builder did not touch keeps its lines as they stand in the file.
    if (ObjLong->document()->isModified()) {
        m_longLines = linesFromQt(ObjLong->toPlainText(), m_form.longDescription);
    }
    // Type, flag names, values, extras and set-char names come from m_form, which their own
    // handlers keep up to date. The number is left for the caller to set.
    ObjectForm form = m_form;
    form.keywords = fromQt(ObjKey->text(), m_form.keywords);
    form.shortDescription = fromQt(ObjShort->text(), m_form.shortDescription);
    form.longDescription = m_longLines;
    form.weight = fromQt(ObjWeight->text(), m_form.weight);
    form.value = fromQt(ObjVal->text(), m_form.value);
    form.rent = fromQt(ObjRent->text(), m_form.rent);
    form.loadRate = fromQt(ObjLoad->text(), m_form.loadRate);
    for (std::size_t i = 0; i < 2; ++i) {
        form.applies[i].location = fromQt(ObjAffN[i]->currentText(), m_form.applies[i].location);
        form.applies[i].modifier = fromQt(ObjAffBy[i]->text(), m_form.applies[i].modifier);
    }
    form.decayTimer = fromQt(ObjDecayTime->text(), m_form.decayTimer);
    return form;
}

void frmObject::RunUpdate() {
    // m_runUpdate counts every call, including calls that are refused.
    ++m_runUpdate;
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    // The record is always written under the number it is stored as; a number typed but not yet
    // left is renumbered when the number box is left.
    const QString typedNumber = ObjNum->text();
    // For example, if "701" is loaded and "705" has been typed without leaving the box, the record
    // is written as 701. The box then shows 705 again, still modified, so leaving it renumbers.
    const bool numberPending = ObjNum->isModified() && fromQt(typedNumber) != m_loadedNumber;
    ObjectForm form = readForm();
    form.number = m_loadedNumber;
    const ObjectEditor::CommitResult result = m_editor.Commit(form);
    tellAntiMortalRestored(result.antiMortalRestored);
    // A successful write reloads the object, which resets ObjNum to the stored number. That is why
    // the typed number is put back after this call.
    afterPass(result.write, result.select);
    // The typed number is not restored when the reload left no object shown.
    if (numberPending && m_loaded) {
        ObjNum->setText(typedNumber);
        ObjNum->setModified(true);
    }
}

void frmObject::tellAntiMortalRestored(bool restored) {
    if (restored) {
        Prompter::instance().error(this, QString::fromLatin1(kAntiMortalRestoredMessage));
    }
}

void frmObject::afterPass(const WriteResult& write, int select) {
    if (!write.ok) {
        // The fields keep what the builder typed; the next commit tries again.
        Prompter::instance().error(this, toQt(write.error));
        return;
    }
    // The list texts may have changed with the commit. The entry the editor chose is then loaded
    // again from the written data.
    refreshList();
    selectEntry(select);
}

void frmObject::commitPendingEdit() {
    if (!commitAllowed()) {
        return;
    }
    // Each edit that only commits when its box is left is gathered here, so an action can commit
    // it first. ObjNum is left out, because a number change goes through Renumber.
    bool pending = ObjLong->document()->isModified();
    for (QLineEdit* box :
         {ObjKey, ObjShort, ObjWeight, ObjVal, ObjRent, ObjLoad, ObjAffBy[0], ObjAffBy[1], ObjDecayTime}) {
        pending = pending || box->isModified();
    }
    for (const auto& [name, entry] : m_panelWidgets) {
        if (entry.control->panel == PanelFor(m_form.itemType) && isTextBox(entry.control->kind)) {
            pending = pending || static_cast<QLineEdit*>(entry.widget)->isModified();
        }
    }
    // Any pending edits are committed under the old number first. Only then is a changed number
    // renumbered, since RunUpdate puts the typed number back.
    if (pending) {
        RunUpdate();
    }
    if (ObjNum->isModified() && fromQt(ObjNum->text()) != m_loadedNumber) {
        onNumberLeft();
    }
}

void frmObject::closeEvent(QCloseEvent* event) {
    EditorWindow::closeEvent(event);
    // The base class may refuse the close, for example when a save question is cancelled. The
    // window is marked closed only when the close is accepted.
    if (event->isAccepted()) {
        m_closed = true;
        if (m_containerPicker) {
            m_containerPicker->close();
        }
    }
}

bool frmObject::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or the menu bar takes focus only for a moment; the main window's
        // actions commit the pending edit themselves.
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
            break;
        }
        // Leaving the number box renumbers. Leaving the object's own fields commits, whether or
        // not they changed. Leaving a panel text box stores that box and commits.
        if (watched == ObjNum) {
            onNumberLeft();
        } else if (watched == ObjKey || watched == ObjShort || watched == ObjLong || watched == ObjWeight ||
                   watched == ObjVal || watched == ObjRent || watched == ObjLoad || watched == ObjAffBy[0] ||
                   watched == ObjAffBy[1] || watched == ObjDecayTime) {
            RunUpdate();
        } else {
            for (const auto& [name, entry] : m_panelWidgets) {
                if (entry.widget == watched && isTextBox(entry.control->kind)) {
                    onPanelTextLeft(entry);
                    break;
                }
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete on the object list removes the selected object, and the key is consumed.
        if (watched == ObjList && key == Qt::Key_Delete) {
            onRemoveObject();
            return true;
        }
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The only QLabels with this filter are flag fields, so these keys open their picker
            // as a click would.
            if (auto* field = qobject_cast<QLabel*>(watched)) {
                onFlagsClicked(field);
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // A left click on a flag field opens its picker. The release is consumed, so the base
        // class never sees it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (auto* field = qobject_cast<QLabel*>(watched)) {
                onFlagsClicked(field);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return EditorWindow::eventFilter(watched, event);
}

// --- Events of the object's own fields ---

void frmObject::onNumberLeft() {
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    ObjectForm form = readForm();
    // An empty or unreadable number falls back to the loaded number, which the editor reports as
    // Unchanged.
    form.number = fromQt(ObjNum->text(), m_loadedNumber);
    const ObjectEditor::RenumberResult result = m_editor.Renumber(form);
    switch (result.check) {
    case ObjectNumberCheck::Unchanged:
        // The same number written another way ("0701" for "701") leaves the header as it stands.
        if (ObjNum->text() != toQt(m_loadedNumber)) {
            // The canonical stored number is put back in the box.
            setTextWithLimit(ObjNum, toQt(m_loadedNumber), kNumberLimit);
        }
        ObjNum->setModified(false);
        return;
    case ObjectNumberCheck::Invalid:
        Prompter::instance().error(this, QStringLiteral("Invalid object number!"));
        // The stored object is shown again, which puts the stored number back in the box.
        reloadShownObject();
        return;
    case ObjectNumberCheck::Taken:
        Prompter::instance().error(this, QStringLiteral("This object number already exists!"));
        reloadShownObject();
        return;
    case ObjectNumberCheck::Accepted:
        tellAntiMortalRestored(result.antiMortalRestored);
        if (result.write.ok) {
            // m_loadedNumber follows the new number only when it was written. Otherwise the next
            // commit still writes under the old number.
            m_loadedNumber = form.number;
        }
        afterPass(result.write, result.select);
        return;
    }
}

void frmObject::onTypeChosen() {
    if (!commitAllowed()) {
        return;
    }
    // What was typed into the old panel belongs to the old values; the new panel shows them after
    // the commit.
    storePendingPanelText();
    m_editor.ChangeType(m_form, fromQt(ObjType->currentText(), m_form.typeName));
    // RunUpdate writes the new type. afterPass then reloads the object, and showPanel shows the
    // new type's panel.
    RunUpdate();
}

void frmObject::onFlagsClicked(QLabel* field) {
    // A flag field of a type panel has its own handler.
    for (const auto& [name, entry] : m_panelWidgets) {
        if (entry.widget == field) {
            onPanelFlagsClicked(entry);
            return;
        }
    }
    if (field != ObjAff && field != ObjWear && field != ObjSetBit) {
        return;
    }
    // Pending edits are committed before the picker opens. That commit can leave no object shown,
    // so commitAllowed is checked again.
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    frmMFlag picker(context().defs, context().settings.restrictFlags, this);
    const QString target = field == ObjAff    ? QStringLiteral("frmObject.ObjAff.Caption")
                           : field == ObjWear ? QStringLiteral("frmObject.ObjWear.Caption")
                                              : QStringLiteral("frmObject.ObjSetBit.Caption");
    picker.setUse(target);
    picker.setNameList(field->text());
    if (Prompter::instance().runModal(picker) != QDialog::Accepted) {
        return;
    }
    // names refers into m_form, so assigning to it below changes the form itself.
    std::string& names = field == ObjAff    ? m_form.affectNames
                         : field == ObjWear ? m_form.wearNames
                                            : m_form.setCharNames;
    const std::string chosen = picker.nameListBytes();
    field->setText(toQt(chosen));
    // The set-char field commits on a change; the other two on every OK.
    if (field == ObjSetBit && chosen == names) {
        return;
    }
    names = chosen;
    RunUpdate();
}

void frmObject::onPanelFlagsClicked(const PanelWidget& panel) {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    auto* field = static_cast<QLabel*>(panel.widget);
    // ConFlags is the only panel flag field with a picker beside the window. Every other panel
    // flag field uses a modal picker with the WeaponMagic caption.
    const bool container =
        panel.control->kind == PanelControlKind::Flags && std::string(panel.control->name) == "ConFlags";
    if (!container) {
        frmMFlag picker(context().defs, context().settings.restrictFlags, this);
        picker.setUse(QStringLiteral("frmObject.WeaponMagic.Caption"));
        picker.setNameList(field->text());
        if (Prompter::instance().runModal(picker) != QDialog::Accepted) {
            return;
        }
        field->setText(picker.nameList());
        // The form is committed only when StoreControl reports a change.
        if (StoreControl(m_form, *panel.control, picker.nameListBytes(), m_editor.defs())) {
            RunUpdate();
        }
        return;
    }
    // The container flags are chosen beside the window: the builder may go on working meanwhile.
    if (m_containerPicker) {
        m_containerPicker->raise();
        m_containerPicker->activateWindow();
        return;
    }
    auto* picker = new frmMFlag(context().defs, context().settings.restrictFlags, this);
    // The picker deletes itself when it is closed.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setUse(QStringLiteral("frmObject.ConFlags.Caption"));
    picker->setNameList(field->text());
    m_containerPicker = picker;
    connect(picker, &QDialog::accepted, this, [this, picker] {
        // Its OK goes to the container shown at that moment; an object of another type has no
        // container flags to take them.
        if (!commitAllowed() || PanelFor(m_form.itemType) != static_cast<int>(kContainerType)) {
            return;
        }
        const PanelWidget& flags = m_panelWidgets.at("ConFlags");
        static_cast<QLabel*>(flags.widget)->setText(picker->nameList());
        if (StoreControl(m_form, *flags.control, picker->nameListBytes(), m_editor.defs())) {
            RunUpdate();
        }
    });
    picker->show();
}

void frmObject::onDecayClicked() {
    if (!commitAllowed()) {
        return;
    }
    // SwitchDecay sets "0" on clearing. The timer box is refilled from the form and marked
    // unmodified, so it is not counted as a pending edit.
    SwitchDecay(m_form, ObjDecay->isChecked());
    ObjDecayTime->setEnabled(m_form.decays);
    ObjDecayTime->setText(toQt(m_form.decayTimer));
    ObjDecayTime->setModified(false);
    RunUpdate();
}

// --- Events of the type panels ---

void frmObject::onPanelTextLeft(const PanelWidget& panel) {
    if (!commitAllowed()) {
        return;
    }
    auto* box = static_cast<QLineEdit*>(panel.widget);
    // A box left without typing stores nothing.
    if (!box->isModified()) {
        return;
    }
    const std::string original = ShownText(*panel.control, m_form, m_editor.defs());
    // The box is marked unmodified before storing, so the storePendingPanelText in RunUpdate's
    // readForm does not store it again.
    box->setModified(false);
    if (StoreControl(m_form, *panel.control, fromQt(box->text(), original), m_editor.defs())) {
        RunUpdate();
    }
}

void frmObject::onPanelChoice(const PanelWidget& panel) {
    if (!commitAllowed()) {
        return;
    }
    auto* list = static_cast<QComboBox*>(panel.widget);
    // The list's shown text is stored: a spell name, a weapon type entry or a liquid name. A
    // choice that names nothing stores nothing, and nothing is committed.
    if (StoreControl(m_form, *panel.control, fromQt(list->currentText()), m_editor.defs())) {
        RunUpdate();
    }
}

void frmObject::onPoisonClicked(const PanelWidget& panel) {
    if (!commitAllowed()) {
        return;
    }
    const bool ticked = static_cast<QCheckBox*>(panel.widget)->isChecked();
    // A ticked poison box stores "1", and a cleared one stores "0".
    if (StoreControl(m_form, *panel.control, ticked ? "1" : "0", m_editor.defs())) {
        RunUpdate();
    }
}

void frmObject::onKeyToggled() {
    if (!commitAllowed()) {
        return;
    }
    const bool ticked = static_cast<QCheckBox*>(m_panelWidgets.at("ConKeyToggle").widget)->isChecked();
    const std::string before = m_form.values[2];
    showContainerKey(ToggleContainerKey(m_form, ticked, m_editor.listTexts()));
    // Ticking leaves value 2 as it is, so only clearing, which sets it to -1, commits. Clearing a
    // value that was already -1 commits nothing.
    if (m_form.values[2] != before) {
        RunUpdate();
    }
}

void frmObject::onKeyChosen() {
    // Choices raised while showContainerKey fills the list are ignored.
    if (!commitAllowed() || m_keyFilling) {
        return;
    }
    auto* list = static_cast<QComboBox*>(m_panelWidgets.at("ConKey").widget);
    auto* text = static_cast<QLineEdit*>(m_panelWidgets.at("ConKeyTxt").widget);
    const bool changed = ChooseContainerKey(m_form, m_keyView, list->currentIndex());
    text->setEnabled(m_keyView.textEnabled);
    text->setText(toQt(m_keyView.text));
    text->setModified(false);
    // "Not in list" opens the number box and moves the focus there. Leaving that box stores the
    // typed key through onPanelTextLeft.
    if (m_keyView.textEnabled) {
        text->setFocus();
    }
    if (changed) {
        RunUpdate();
    }
}

void frmObject::onShadowAffectClicked() {
    if (!commitAllowed()) {
        return;
    }
    const bool ticked = static_cast<QCheckBox*>(m_panelWidgets.at("ShadowAff").widget)->isChecked();
    if (ticked) {
        TickShadowAffect(m_form, m_editor.defs());
        // Ticking fills the affects-list text with kShadowPlaceholder, adds Anti-Mortal to the
        // affect names, and tells the builder.
        Prompter::instance().information(this, QString::fromLatin1(kShadowTickedMessage));
    } else {
        // Clearing always empties the text. Anti-Mortal is removed only when the builder answers
        // Yes.
        const bool remove = Prompter::instance().question(this, QString::fromLatin1(kShadowClearQuestion)) ==
                            Prompter::Answer::Yes;
        ClearShadowAffect(m_form, remove, m_editor.defs());
    }
    auto* text = static_cast<QLineEdit*>(m_panelWidgets.at("ShadowAffDesc").widget);
    // The description box and the affect field are refilled from the form, since both changed
    // above.
    text->setText(toQt(ShownText(*m_panelWidgets.at("ShadowAffDesc").control, m_form, m_editor.defs())));
    text->setModified(false);
    ObjAff->setText(toQt(m_form.affectNames));
    // The Commit run by RunUpdate may add Anti-Mortal back. tellAntiMortalRestored then tells the
    // builder.
    RunUpdate();
}

// --- Adding, cloning and removing objects ---

void frmObject::onAddObject() {
    commitPendingEdit();
    // Adding does not need an object to be shown, so an empty file can get its first object. It
    // does need the file to be open and no pass to be running.
    if (m_busy || m_filling || m_closed || !m_editor.isOpen()) {
        return;
    }
    const FlagGuard busy(m_busy);
    const ObjectEditor::AddResult result = m_editor.AddObject();
    // A full zone adds nothing, and the builder is told.
    if (result.zoneFull) {
        Prompter::instance().error(this, QStringLiteral("Zone is at max Objects!"));
        return;
    }
    afterPass(result.write, result.select);
}

void frmObject::CloneObj() {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    const FlagGuard busy(m_busy);
    // The clone is added from the loaded header without its first character.
    const ObjectEditor::AddResult result = m_editor.AddObject(m_editor.loadedHeader().substr(1));
    if (result.zoneFull) {
        Prompter::instance().error(this, QStringLiteral("Zone is at max Objects!"));
        return;
    }
    afterPass(result.write, result.select);
}

void frmObject::onRemoveObject() {
    // Pending edits are not committed before a removal.
    if (m_busy || m_filling || m_closed || !m_editor.isOpen()) {
        return;
    }
    const int row = ObjList->currentRow();
    // A current row that is not selected does not count, so removing needs a visible selection.
    if (row < 0 || row >= static_cast<int>(m_editor.list().size()) || !ObjList->item(row)->isSelected()) {
        return;
    }
    // The confirmation is asked only when the settings call for it.
    if (context().settings.confirmDelete &&
        Prompter::instance().question(this, QStringLiteral("Are you sure you want to remove this object?")) !=
            Prompter::Answer::Yes) {
        return;
    }
    const FlagGuard busy(m_busy);
    // The object is removed by the number of its list entry. The editor returns the entry to
    // select next.
    const std::string number = m_editor.list()[static_cast<std::size_t>(row)].number;
    const ObjectEditor::RemoveResult result = m_editor.RemoveObject(number, row);
    if (!result.write.ok) {
        Prompter::instance().error(this, toQt(result.write.error));
        return;
    }
    refreshList();
    selectEntry(result.select);
}

// --- Extra descriptions ---

int frmObject::extraDescriptionCount() const {
    return static_cast<int>(m_form.extras.size());
}

// at() throws when the index is out of range.
ExtraDescription frmObject::extraDescription(int index) const {
    return m_form.extras.at(static_cast<std::size_t>(index));
}

void frmObject::setExtraDescription(int index, const ExtraDescription& entry) {
    // An index outside the list, such as the -1 that onAddExtra passes to its dialog, appends a
    // new entry. Neither case commits; the caller decides that.
    if (index < 0 || index >= extraDescriptionCount()) {
        m_form.extras.push_back(entry);
        EDList->addItem(toQt(entry.keywords));
        return;
    }
    m_form.extras[static_cast<std::size_t>(index)] = entry;
    EDList->item(index)->setText(toQt(entry.keywords));
}

void frmObject::onAddExtra() {
    commitPendingEdit();
    if (!commitAllowed()) {
        return;
    }
    // The dialog gets this window and -1, meaning a new entry.
    frmED dialog(*this, -1, this);
    Prompter::instance().runModal(dialog);
}

void frmObject::onEditExtra() {
    const int row = EDList->currentRow();
    // The row is checked before committing. The reload after that commit keeps the selected extra,
    // as loadObject arranges, so the row stays valid for the dialog.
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

void frmObject::onRemoveExtra() {
    const int row = EDList->currentRow();
    if (!m_loaded || row < 0 || row >= extraDescriptionCount() || !EDList->item(row)->isSelected()) {
        return;
    }
    // This confirmation is always asked, whatever the delete setting says.
    if (Prompter::instance().question(
            this, QStringLiteral("Are you sure you want to delete this extra description?")) !=
        Prompter::Answer::Yes) {
        return;
    }
    // The entry is removed from the form and from the list at the same row, so the two stay in
    // step before the commit.
    m_form.extras.erase(m_form.extras.begin() + row);
    delete EDList->takeItem(row);
    EDList->clearSelection(); // the removed entry's selection does not pass to its neighbour
    RunUpdate();
}

} // namespace quarven
