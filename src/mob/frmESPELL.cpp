/*
 * Edits one spell entry of an E-Spec mob: a chance box and a spell list built from EspecSpells().
 * With editFlag 1 the constructor shows the given form, and with any other value a default one; a
 * spell number the list cannot name is added as a last extra item and kept in m_unlistedNumber.
 * onOk turns the fields back into a SpellForm and lets BuildSpellEntry check it, then either shows
 * the refusal and stays open or stores the entry and accepts.
 */
#include "mob/frmESPELL.h"

#include "mob/MobFormat.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarven {

namespace {

// At most four characters, enough for "1000".
constexpr int kChanceLimit = 4;

} // namespace

frmESPELL::frmESPELL(const SpellForm& form, int editFlag, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_editFlag(editFlag) {
    setObjectName(QStringLiteral("frmESPELL"));
    setWindowTitle(QStringLiteral("Mob Espec Spell"));

    ChancetoCall = new QLineEdit(this);
    ChancetoCall->setObjectName(QStringLiteral("ChancetoCall"));
    ChancetoCall->setMaxLength(kChanceLimit);
    ChancetoCall->setMaximumWidth(
        ChancetoCall->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('0'))));
    Spell = new QComboBox(this);
    Spell->setObjectName(QStringLiteral("Spell"));
    Spell->setEditable(false);
    // Rows keep the order of EspecSpells(), so onOk maps a row below its size back to the same
    // spell by position.
    for (const EspecCode& spell : EspecSpells()) {
        Spell->addItem(QString::fromLatin1(spell.name));
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* fields = new QGridLayout;
    auto* chanceLabel = new QLabel(QStringLiteral("Chance in 1000:"), this);
    chanceLabel->setBuddy(ChancetoCall);
    fields->addWidget(chanceLabel, 0, 0);
    fields->addWidget(ChancetoCall, 0, 1, Qt::AlignLeft);
    auto* spellLabel = new QLabel(QStringLiteral("Spell:"), this);
    spellLabel->setBuddy(Spell);
    fields->addWidget(spellLabel, 1, 0);
    fields->addWidget(Spell, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &frmESPELL::onOk);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    makeOkDefault(*this, OKButton);

    const SpellForm shown = editFlag == 1 ? form : SpellForm();
    ChancetoCall->setText(toQt(shown.chance));
    if (!shown.unlistedNumber.empty()) {
        // A spell the list does not name is shown by its number, so that OK keeps it.
        m_unlistedNumber = shown.unlistedNumber;
        // Appended last, this item's row equals EspecSpells().size(), which is the row onOk reads
        // as the unlisted number.
        Spell->addItem(toQt(UnlistedCodeName(shown.unlistedNumber)));
        Spell->setCurrentIndex(Spell->count() - 1);
    } else {
        // findText gives -1 for a name that is not listed, such as an empty default, and onOk then
        // sends neither a spell nor a number.
        Spell->setCurrentIndex(Spell->findText(toQt(shown.spell)));
    }
}

void frmESPELL::onOk() {
    SpellForm form;
    form.chance = fromQt(ChancetoCall->text());
    const int index = Spell->currentIndex();
    if (index >= 0 && index < static_cast<int>(EspecSpells().size())) {
        form.spell = EspecSpells()[static_cast<std::size_t>(index)].name;
    } else if (index >= 0) {
        form.unlistedNumber = m_unlistedNumber;
    }
    const SpellBuild built = BuildSpellEntry(form);
    // Each refusal returns before accept, so the dialog stays open with what was typed.
    switch (built.refusal) {
    case SpellRefusal::Chance:
        Prompter::instance().message(this, QStringLiteral("Call is out of range!"));
        return;
    case SpellRefusal::NoSpell:
        Prompter::instance().message(this, QStringLiteral("Choose a spell first!"));
        return;
    case SpellRefusal::None:
        break;
    }
    // Set before accept, so the caller can read entry() once runModal returns.
    m_entry = built.entry;
    accept();
}

} // namespace quarven
