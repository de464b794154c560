/*
 * A modal dialog for one E-Spec attack. The constructor builds and lays out the controls, wires
 * their signals, and fills them from the given form or from a default AttackForm. Choosing a
 * target enables only the options that target allows, and the hit-string checkbox enables the two
 * string boxes and clears them. OK gathers the controls into an AttackForm and passes it to
 * BuildAttackEntry. It then either warns and stays open, or keeps the built entry and accepts.
 */
#include "mob/frmEATT.h"

#include "ui/QtDialogKeys.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quarven {

namespace {

constexpr int kHitStringLimit = 75;

// Captions of Targetflag in index order. onTargetChosen ties the first two to the target's NPC
// rule and the third to its switch rule.
const char* const kOptionCaptions[3] = {"NPCs", "Can't See", "Switch"};

QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& toolTip = {}) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    // Wide enough for eight zeros in the box's own font.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('0'))));
    return box;
}

} // namespace

// The window has only a title and a close button. SetFixedSize below keeps the dialog at its
// layout's size.
frmEATT::frmEATT(const AttackForm& form, int editFlag, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_editFlag(editFlag) {
    setObjectName(QStringLiteral("frmEATT"));
    setWindowTitle(QStringLiteral("Mob Espec Attack"));

    const QString range = QStringLiteral("Must be between 1 and 100");
    PCall = numberBox(this, QStringLiteral("PCall"), range);
    DD[0] = numberBox(this, QStringLiteral("DD0"));
    DD[1] = numberBox(this, QStringLiteral("DD1"));
    HR = numberBox(this, QStringLiteral("HR"), range);
    DR = numberBox(this, QStringLiteral("DR"), range);
    Attack = new QComboBox(this);
    Attack->setObjectName(QStringLiteral("Attack"));
    Attack->setEditable(false);
    // Items follow AttackTypes() in order. fill finds a stored type by its name, and readForm
    // hands back the chosen name.
    for (const EspecCode& type : AttackTypes()) {
        Attack->addItem(QString::fromLatin1(type.name));
    }

    auto* targetFrame = new QGroupBox(QStringLiteral("Target"), this);
    Target = new QComboBox(targetFrame);
    Target->setObjectName(QStringLiteral("Target"));
    Target->setEditable(false);
    // One item per entry of Targets(), in the same order: onTargetChosen looks up the rule by the
    // combo's index, so the two must stay aligned.
    for (const EspecTarget& target : Targets()) {
        Target->addItem(QString::fromLatin1(target.name));
    }
    auto* targetLayout = new QHBoxLayout(targetFrame);
    targetLayout->addWidget(Target, 1);
    auto* options = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Targetflag[i] = new QCheckBox(QString::fromUtf8(kOptionCaptions[i]), targetFrame);
        Targetflag[i]->setObjectName(QStringLiteral("Targetflag%1").arg(i));
        options->addWidget(Targetflag[i]);
    }
    targetLayout->addLayout(options);

    ModString = new QCheckBox(QStringLiteral("Define Strings for hit description."), this);
    ModString->setObjectName(QStringLiteral("ModString"));
    auto* stringsFrame = new QGroupBox(QStringLiteral("Hit Strings"), this);
    CString[0] = new QLineEdit(stringsFrame);
    CString[0]->setObjectName(QStringLiteral("CString0"));
    CString[0]->setToolTip(QStringLiteral("For example: acid spit, breath of fire"));
    CString[1] = new QLineEdit(stringsFrame);
    CString[1]->setObjectName(QStringLiteral("CString1"));
    CString[1]->setToolTip(QStringLiteral("For example: spits acid on, breathes fire on"));
    auto* stringsLayout = new QGridLayout(stringsFrame);
    for (int i = 0; i < 2; ++i) {
        CString[i]->setMaxLength(kHitStringLimit);
        CString[i]->setMinimumWidth(
            CString[i]->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
        auto* label =
            new QLabel(i == 0 ? QStringLiteral("Hit type name:") : QStringLiteral("Hit type description:"),
                       stringsFrame);
        label->setBuddy(CString[i]);
        stringsLayout->addWidget(label, i, 0);
        stringsLayout->addWidget(CString[i], i, 1);
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1, Qt::AlignLeft);
    };
    addRow(0, QStringLiteral("Percent to call:"), PCall);
    auto* dice = new QHBoxLayout;
    dice->addWidget(DD[0]);
    dice->addWidget(new QLabel(QStringLiteral("d"), this));
    dice->addWidget(DD[1]);
    dice->addStretch(1);
    auto* diceLabel = new QLabel(QStringLiteral("Damage Dice:"), this);
    diceLabel->setBuddy(DD[0]);
    fields->addWidget(diceLabel, 1, 0);
    fields->addLayout(dice, 1, 1);
    addRow(2, QStringLiteral("To Hit Add:"), HR);
    addRow(3, QStringLiteral("To Damage Add:"), DR);
    addRow(4, QStringLiteral("Attack type:"), Attack);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(targetFrame);
    layout->addWidget(ModString);
    layout->addWidget(stringsFrame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The new index is ignored; onTargetChosen reads it again from the combo.
    connect(Target, &QComboBox::currentIndexChanged, this, [this](int) { onTargetChosen(); });
    // clicked fires only for the builder's clicks, not for setChecked, so fill calls
    // onModStringClicked itself.
    connect(ModString, &QCheckBox::clicked, this, [this] { onModStringClicked(); });
    connect(OKButton, &QPushButton::clicked, this, &frmEATT::onOk);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    makeOkDefault(*this, OKButton);

    // Any editFlag other than 1 shows a new entry's defaults.
    fill(editFlag == 1 ? form : AttackForm());
}

void frmEATT::fill(const AttackForm& form) {
    PCall->setText(toQt(form.percent));
    DD[0]->setText(toQt(form.diceCount));
    DD[1]->setText(toQt(form.diceSides));
    HR->setText(toQt(form.toHit));
    DR->setText(toQt(form.toDamage));
    // findText gives -1 for a name not in the list, and that falls back to the first item.
    Attack->setCurrentIndex(std::max(0, Attack->findText(toQt(form.attackType))));
    // Choosing the target applies its rule: options it does not allow are cleared and disabled.
    Target->setCurrentIndex(std::max(0, Target->findText(toQt(form.target))));
    // Called directly because setCurrentIndex emits no change signal when the index stays the
    // same, for example when the first target is chosen again.
    onTargetChosen();
    // Checked only where the box is still enabled, so a stored option the target forbids does not
    // come back checked.
    Targetflag[0]->setChecked(form.npcs && Targetflag[0]->isEnabled());
    Targetflag[1]->setChecked(form.cantSee && Targetflag[1]->isEnabled());
    Targetflag[2]->setChecked(form.switchTarget && Targetflag[2]->isEnabled());
    ModString->setChecked(form.hitStrings);
    // onModStringClicked empties both boxes, so the texts must be set after it or they would be
    // lost.
    onModStringClicked();
    CString[0]->setText(toQt(form.hitName));
    CString[1]->setText(toQt(form.hitDescription));
}

// Reads every control as it stands, the string boxes even when they are disabled. Disabled option
// boxes read false because onTargetChosen unchecks them when it disables them.
AttackForm frmEATT::readForm() const {
    AttackForm form;
    form.percent = fromQt(PCall->text());
    form.diceCount = fromQt(DD[0]->text());
    form.diceSides = fromQt(DD[1]->text());
    form.toHit = fromQt(HR->text());
    form.toDamage = fromQt(DR->text());
    form.attackType = fromQt(Attack->currentText());
    form.target = fromQt(Target->currentText());
    form.npcs = Targetflag[0]->isChecked();
    form.cantSee = Targetflag[1]->isChecked();
    form.switchTarget = Targetflag[2]->isChecked();
    form.hitStrings = ModString->isChecked();
    form.hitName = fromQt(CString[0]->text());
    form.hitDescription = fromQt(CString[1]->text());
    return form;
}

void frmEATT::onTargetChosen() {
    const int index = Target->currentIndex();
    const auto& targets = Targets();
    // An index of -1 (no item chosen) allows no option.
    const bool npcs = index >= 0 && targets[static_cast<std::size_t>(index)].allowsNpcs;
    const bool switchTarget = index >= 0 && targets[static_cast<std::size_t>(index)].allowsSwitch;
    for (int i = 0; i < 3; ++i) {
        // Indices 0 and 1 follow allowsNpcs, and index 2 follows allowsSwitch. A target that
        // allows NPCs but not switching enables the first two boxes and clears and disables
        // Switch.
        const bool allowed = i < 2 ? npcs : switchTarget;
        if (!allowed) {
            Targetflag[i]->setChecked(false);
        }
        Targetflag[i]->setEnabled(allowed);
    }
}

void frmEATT::onModStringClicked() {
    // Both boxes are emptied on every click, checked or not, so unchecking and checking again
    // discards typed strings.
    for (QLineEdit* box : CString) {
        box->clear();
        box->setEnabled(ModString->isChecked());
    }
}

void frmEATT::onOk() {
    const AttackBuild built = BuildAttackEntry(readForm());
    // A refusal warns and returns without accepting: the dialog stays open, and m_entry keeps what
    // it held.
    switch (built.refusal) {
    case AttackRefusal::Values:
        Prompter::instance().warning(this, QStringLiteral("One or more values won't work."));
        return;
    case AttackRefusal::Quote:
        Prompter::instance().warning(this,
                                     QStringLiteral("Hit strings cannot hold a double quotation mark (\")."));
        return;
    case AttackRefusal::None:
        break;
    }
    // The entry is stored before accept(), so a caller reading entry() after the dialog closes
    // sees it.
    m_entry = built.entry;
    accept();
}

} // namespace quarven
