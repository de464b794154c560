/*
 * The modal "Export Plain Text" dialog. It has one check box per document in kExportOrder, a
 * directory label filled through a chooser, and a name field. OK turns the ticked boxes into an
 * array indexed by AreaKind, checks the inputs with CheckExport, gathers sources from the open
 * editor windows and runs the export, asking before each overwrite. It then reports every E-Spec
 * target error and every document that failed, and closes with accept. The caller supplies the
 * directory chooser and the editor provider, and either of them may be empty.
 */
#include "reports/frmExport.h"

#include "reports/Export.h"
#include "reports/QtReportSources.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarven {

namespace {

// Paths are kept as std::string in the local file name encoding; decodeName shows them and
// encodeName in pathOf turns them back.
QString shownPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathOf(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// Zone, and any value outside the four cases, gives "Zone".
QString captionOf(AreaKind kind) {
    switch (kind) {
    case AreaKind::Mob:
        return QStringLiteral("Mobs");
    case AreaKind::Object:
        return QStringLiteral("Objects");
    case AreaKind::World:
        return QStringLiteral("World");
    case AreaKind::Zone:
        break;
    }
    return QStringLiteral("Zone");
}

} // namespace

frmExport::frmExport(AppContext& context, EditorsProvider openEditors, DirectoryChooser chooseDirectory,
                     QWidget* parent)
    : QDialog(parent), m_context(context), m_openEditors(std::move(openEditors)),
      m_chooseDirectory(std::move(chooseDirectory)) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export Plain Text"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Export"), this);
    auto* boxes = new QVBoxLayout(frame);
    // Box i stands for kExportOrder[i], not for AreaKind index i; OKButtonClick maps it back
    // through index().
    for (std::size_t i = 0; i < kExportOrder.size(); ++i) {
        auto* box = new QCheckBox(captionOf(kExportOrder[i]), frame);
        box->setObjectName(QStringLiteral("export(%1)").arg(i));
        boxes->addWidget(box);
        exportBoxes[i] = box;
    }

    fpath = new QLabel(this);
    fpath->setObjectName(QStringLiteral("fpath"));
    fpath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fpath->setMinimumWidth(280);
    fpathcmd = new QPushButton(QStringLiteral("..."), this);
    fpathcmd->setObjectName(QStringLiteral("fpathcmd"));
    fname = new QLineEdit(this);
    fname->setObjectName(QStringLiteral("fname"));
    // The name typed by the user can be no longer than kExportNameLimit characters.
    fname->setMaxLength(kExportNameLimit);
    Label3 = new QLabel(
        QStringLiteral("File will be named from the name box followed by the type and are all .txt "
                       "files.  If the name box was My_Zone  the world file would be named "
                       "My_Zone_wld.txt"),
        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Path"), this), 0, 0);
    fields->addWidget(fpath, 0, 1);
    fields->addWidget(fpathcmd, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 0);
    fields->addWidget(fname, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(frame);
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label3);
    // The fixed size constraint keeps the dialog at its layout's size, together with the
    // fixed-size window hint above.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    makeOkDefault(*this, OKButton);

    connect(fpathcmd, &QPushButton::clicked, this, &frmExport::fpathcmdClick);
    connect(OKButton, &QPushButton::clicked, this, &frmExport::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void frmExport::fpathcmdClick() {
    // With no chooser supplied, the button does nothing.
    if (!m_chooseDirectory) {
        return;
    }
    QString chosen = m_chooseDirectory(this, fpath->text());
    // A cancelled chooser returns an empty string and leaves the label as it was.
    if (chosen.isEmpty()) {
        return;
    }
    // The label always ends in '/': "C:/out" becomes "C:/out/".
    if (!chosen.endsWith(QLatin1Char('/'))) {
        chosen += QLatin1Char('/');
    }
    fpath->setText(chosen);
}

void frmExport::OKButtonClick() {
    const std::string dir = pathOf(fpath->text());
    const std::string name = fromQt(fname->text());
    // Starts all false, so a kind missing from kExportOrder counts as unticked.
    std::array<bool, 4> ticked{};
    for (std::size_t i = 0; i < kExportOrder.size(); ++i) {
        ticked[index(kExportOrder[i])] = exportBoxes[i]->isChecked();
    }
    const ExportProblem problem = CheckExport(dir, name, ticked);
    if (problem != ExportProblem::None) {
        // On a problem the dialog stays open with its inputs unchanged.
        Prompter::instance().error(this, toQt(ExportProblemMessage(problem)));
        return;
    }
    // Without a provider, the list of open editors is taken to be empty.
    const QList<EditorWindow*> open = m_openEditors ? m_openEditors() : QList<EditorWindow*>{};
    const ReportSources sources = reportSourcesOfWindows(m_context, open, ticked);
    const std::vector<ExportStep> steps =
        RunExport(dir, name, ticked, sources, m_context.defs, [this](const std::string& target) {
            return Prompter::instance().titledQuestion(this, QStringLiteral("Overwrite?"),
                                                       toQt(OverwriteQuestion(target))) ==
                   Prompter::Answer::Yes;
        });
    // A document that could not be written is named; the others were written all the same.
    for (const ExportStep& step : steps) {
        // One message box is shown for each counted E-Spec error.
        for (int i = 0; i < step.result.especTargetErrors; ++i) {
            Prompter::instance().error(this, QStringLiteral("Error in target data for E-Spec!"));
        }
        if (step.result.failed()) {
            Prompter::instance().error(this, QStringLiteral("%1 could not be written: %2")
                                                 .arg(shownPath(step.result.path), toQt(step.result.error)));
        }
    }
    // The dialog closes even when some steps failed; those failures were already shown above.
    accept();
}

} // namespace quarven
