/*
 * Edits one extra description of a host window: a keyword line and a multi-line description. The
 * constructor builds the widgets and loads the host's entry when the index is in range; otherwise
 * it treats the entry as new with index -1. It then clears the document's modified flag, which
 * lets onOk tell untouched text from edited text. onOk reflows only new or edited text and
 * converts the keywords back against their original bytes. It then writes the entry to the host
 * and calls RunUpdate before closing.
 */
#include "ui/frmED.h"

#include "store/TextFile.h"
#include "store/WrapDescription.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace quarven {

namespace {

constexpr int kKeywordLimit = 80;

} // namespace

void setTextWithLimit(QLineEdit* box, const QString& text, int limit) {
    // A longer text raises the limit to its own length. For example, a 95-character keyword line
    // with limit 80 gets a maximum of 95, so setText does not truncate it.
    box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    box->setText(text);
}

void refuseTilde(QLineEdit* box) {
    // The validator is parented to the box, so it is deleted with it. "[^~]*" accepts only text
    // without a tilde, so a typed or pasted "~" is refused.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^~]*")), box));
}

std::vector<std::string> reflowLines(const QString& text, const std::vector<std::string>& original,
                                     bool indent) {
    const std::vector<std::string> lines = linesFromQt(text, original);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // CR separates lines in the text given to WrapDescription: the lines "a", "b", "c"
            // become "a\rb\rc".
            joined += '\r';
        }
        joined += lines[i];
    }
    const std::string wrapped = WrapDescription(joined, indent);
    // An empty wrap result gives no lines at all, rather than one empty line.
    if (wrapped.empty()) {
        return {};
    }
    return splitLines(wrapped);
}

frmED::frmED(ExtraDescriptionHost& host, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_index(index) {
    setObjectName(QStringLiteral("frmED"));
    setWindowTitle(QStringLiteral("Extra Description"));

    EDK = new QLineEdit(this);
    EDK->setObjectName(QStringLiteral("EDK"));
    EDK->setMaxLength(kKeywordLimit);
    refuseTilde(EDK);
    auto* keyLabel = new QLabel(QStringLiteral("Key Words:"), this);
    keyLabel->setBuddy(EDK);

    Desc = new QPlainTextEdit(this);
    Desc->setObjectName(QStringLiteral("Desc"));
    Desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Desc->setTabChangesFocus(true);
    // Wide enough for a reflowed line of 70 characters.
    const int columns = Desc->fontMetrics().horizontalAdvance(QString(72, QLatin1Char('M'))) * 8 / 10;
    // The minimum height is twelve lines of the box's font.
    Desc->setMinimumSize(columns, Desc->fontMetrics().lineSpacing() * 12);
    auto* descLabel = new QLabel(QStringLiteral("Description:"), this);
    descLabel->setBuddy(Desc);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    makeOkDefault(*this, OKButton);

    auto* layout = new QVBoxLayout(this);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(EDK, 1);
    layout->addLayout(keyRow);
    layout->addWidget(descLabel);
    layout->addWidget(Desc, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // The fixed-size constraint sizes the dialog to its layout and keeps the builder from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // An index outside the host's range makes the entry new: m_index becomes -1, both fields stay
    // empty, m_original stays default, and onOk appends.
    if (m_index >= 0 && m_index < m_host.extraDescriptionCount()) {
        m_original = m_host.extraDescription(m_index);
        setTextWithLimit(EDK, toQt(m_original.keywords), kKeywordLimit);
        Desc->setPlainText(linesToQt(m_original.description));
        // Cleared after filling, so that only the builder's own edits count as modified.
        Desc->document()->setModified(false);
    } else {
        m_index = -1;
    }

    connect(OKButton, &QPushButton::clicked, this, &frmED::onOk);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmED::onOk() {
    // Text the builder did not touch keeps its lines as they stand in the file.
    std::vector<std::string> lines = m_original.description;
    // A new entry is always reflowed. An existing one is reflowed only when edited, so untouched
    // text keeps its lines byte for byte.
    if (m_index < 0 || Desc->document()->isModified()) {
        lines = reflowLines(Desc->toPlainText(), m_original.description, false);
        // The box is refilled so it shows the lines as stored.
        Desc->setPlainText(linesToQt(lines));
    }

    ExtraDescription entry;
    // Passing the original bytes lets unchanged keywords return exactly and edited ones keep their
    // encoding.
    entry.keywords = fromQt(EDK->text(), m_original.keywords);
    entry.description = lines;
    // The entry is written before RunUpdate so that the host's commit includes it. With m_index -1
    // the host appends it.
    m_host.setExtraDescription(m_index, entry);
    m_host.RunUpdate();
    accept();
}

} // namespace quarven
