/*
 * Lets the builder write the zone's four area files under new names, which then become the zone's
 * files. The four read-only fields start from the zone's current paths and change only through
 * their "..." buttons or the two naming buttons. OK checks the targets, commits the editors'
 * pending edits, and writes every target. Only when all of them were written does it switch the
 * zone to the new paths and close and reopen the editors through Host. Any refusal or write
 * failure leaves the zone and its editors as they were and keeps the dialog open.
 */
#include "reports/frmSaveAs.h"

#include "reports/SaveAs.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarven {

namespace {

// Listed in AreaKind order, so position i is also index(kind); OpenFilecmdClick maps i back to its
// kind through this array.
constexpr std::array<AreaKind, 4> kKinds{AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone};

// Zone breaks out of the switch, so it and any value outside the cases get the ".zon" caption.
QString captionOf(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return QStringLiteral(".wld File:");
    case AreaKind::Mob:
        return QStringLiteral(".mob File:");
    case AreaKind::Object:
        return QStringLiteral(".obj File:");
    case AreaKind::Zone:
        break;
    }
    return QStringLiteral(".zon File:");
}

// The save dialog's filter for each kind; as in captionOf, Zone and any other value fall to the
// zone filter.
QString filterOf(AreaKind kind) {
    switch (kind) {
    case AreaKind::World:
        return QStringLiteral("World Files (*.wld)");
    case AreaKind::Mob:
        return QStringLiteral("Mob Files (*.mob)");
    case AreaKind::Object:
        return QStringLiteral("Object Files (*.obj)");
    case AreaKind::Zone:
        break;
    }
    return QStringLiteral("Zone Files (*.zon)");
}

// shownPath and pathOf convert between byte paths and displayed text through QFile's file-name
// encoding, so a path survives a round trip through a field.
QString shownPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathOf(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

} // namespace

frmSaveAs::frmSaveAs(AppContext& context, Host host, QWidget* parent)
    : QDialog(parent), m_context(context), m_host(std::move(host)) {
    setObjectName(QStringLiteral("frmSaveAs"));
    setWindowTitle(QStringLiteral("Save As..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Not modal, so OK reads the editors' state as it is when pressed rather than when the dialog
    // opened.
    setModal(false);

    auto* grid = new QGridLayout;
    for (AreaKind kind : kKinds) {
        const auto i = static_cast<int>(index(kind));
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Openfile(%1)").arg(i));
        // Read-only: only the browse buttons and the two naming buttons change a target.
        field->setReadOnly(true);
        field->setMinimumWidth(360);
        field->setText(shownPath(m_context.zone.areaPath(kind)));
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(QStringLiteral("OpenFilecmd(%1)").arg(i));
        // Not auto-default, so Enter triggers OK instead of a browse button.
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, [this, i] { OpenFilecmdClick(i); });
        grid->addWidget(new QLabel(captionOf(kind), this), i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(browse, i, 2);
        Openfile[index(kind)] = field;
        OpenFilecmd[index(kind)] = browse;
    }

    Command1 = new QPushButton(
        QStringLiteral("Make all file names the same as the .wld file with correct extentions."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command2 =
        new QPushButton(QStringLiteral("Make all file names match the zone number and old directory"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    makeOkDefault(*this, OKButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Command1);
    layout->addWidget(Command2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmSaveAs::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &frmSaveAs::Command2Click);
    connect(OKButton, &QPushButton::clicked, this, &frmSaveAs::OKButtonClick);
    // Cancel only closes the dialog; nothing is written.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);
}

AreaPaths frmSaveAs::targets() const {
    AreaPaths paths;
    for (AreaKind kind : kKinds) {
        paths[index(kind)] = pathOf(Openfile[index(kind)]->text());
    }
    return paths;
}

void frmSaveAs::setTarget(AreaKind kind, const std::string& path) {
    Openfile[index(kind)]->setText(shownPath(path));
}

// An i outside 0 to 3 does nothing. A chosen name goes into its field as returned, and an empty
// choice (a cancel) keeps the old text.
void frmSaveAs::OpenFilecmdClick(int i) {
    if (i < 0 || i >= static_cast<int>(kKinds.size())) {
        return;
    }
    const AreaKind kind = kKinds[static_cast<std::size_t>(i)];
    const QString chosen = Prompter::instance().saveFileName(this, filterOf(kind));
    if (!chosen.isEmpty()) {
        Openfile[index(kind)]->setText(chosen);
    }
}

void frmSaveAs::Command1Click() {
    // Derives all four names from the fields as they stand, so it follows a world target already
    // changed in the dialog.
    const AreaPaths named = SameNamesAsWorld(targets());
    for (AreaKind kind : kKinds) {
        setTarget(kind, named[index(kind)]);
    }
}

void frmSaveAs::Command2Click() {
    // Unlike Command1, this starts from the zone's current world file and its zone number, not
    // from the fields.
    const AreaPaths named =
        ZoneNumberNames(m_context.zone.areaPath(AreaKind::World), m_context.zone.zoneNumber);
    for (AreaKind kind : kKinds) {
        setTarget(kind, named[index(kind)]);
    }
}

void frmSaveAs::OKButtonClick() {
    const AreaPaths wanted = targets();
    // Two kinds written to one file would leave the zone without one of them.
    const std::string refused = CheckSaveAsTargets(wanted);
    // A refused set of targets is shown and the dialog stays open, with nothing written.
    if (!refused.empty()) {
        Prompter::instance().error(this, toQt(refused));
        return;
    }
    OpenZone& zone = m_context.zone;
    // The editors' work as it stands now, the field being typed in included.
    std::array<bool, 4> editorOpen{};
    // Committing first makes the written files include text still being typed; editorOpen tells
    // WriteSaveAsTargets which kinds have an open editor.
    for (EditorWindow* open : m_host.openEditors()) {
        open->commitPendingEdit();
        editorOpen[index(open->kind())] = true;
    }
    // Every file first; the zone moves to the new names only when all four could be written, so
    // that a file left unwritten never costs the builder his working copy.
    const std::vector<SaveFailure> failures = WriteSaveAsTargets(zone, wanted, editorOpen);
    // Each failed file gets its own message; the zone keeps its old paths and its editors stay
    // open.
    if (!failures.empty()) {
        for (const SaveFailure& failure : failures) {
            Prompter::instance().error(this, QStringLiteral("%1 could not be saved: %2")
                                                 .arg(shownPath(failure.path), toQt(failure.error)));
        }
        return;
    }
    // The new files hold the editors' work, so closing them has nothing to ask.
    zone.areaPaths = wanted;
    // The flag is raised only while the editors close and the targets are adopted, then cleared
    // together with cancel so the reopened editors start with both flags false.
    zone.abort = true;
    m_host.closeEditors();
    // Problems in adopting the new files are reported but do not stop the editors from being
    // reopened.
    for (const std::string& problem : AdoptSaveAsTargets(zone, wanted, m_context.programDir)) {
        Prompter::instance().error(this, toQt(problem));
    }
    zone.abort = false;
    zone.cancel = false;
    m_host.openEditorsAgain();
    m_host.cascade();
    close();
}

} // namespace quarven
