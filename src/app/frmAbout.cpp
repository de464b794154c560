/*
 * Builds the About dialog, with a logo and title column, a group holding an UpdateView that loads
 * the update page at construction, and OK and System Info buttons. The system-information tool is
 * looked up once, when the dialog is made. The button's enabled state and startSystemInfo both
 * depend on that stored path.
 */
#include "app/frmAbout.h"

#include "app/QtUpdateView.h"
#include "app/UpdatePage.h"
#include "app/frmSplash.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace quarven {

QString frmAbout::systemInfoTool() {
    // Tried in this order, and the first one found on PATH wins.
    static const char* const tools[] = {
        "hardinfo2",           "hardinfo",          "kinfocenter", "gnome-system-monitor",
        "mate-system-monitor", "xfce4-taskmanager", "lxtask",      "ksysguard"};
    for (const char* tool : tools) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(tool));
        if (!found.isEmpty()) {
            return found;
        }
    }
    // When none is found the result is empty, which leaves the System Info button disabled.
    return {};
}

frmAbout::frmAbout(const std::string& programDir, bool liveWebView, QWidget* parent)
    : QDialog(parent), m_tool(systemInfoTool()) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quarven"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(frmSplash::logo(64));
    picture->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("Quarven"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    // Eight points larger than the label's default font, and bold.
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* version = new QLabel(QStringLiteral("Version ") + toQt(VersionText()), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* description = new QLabel(
        QStringLiteral("An area editor for the Zarno MUD. Builders open the four area files of a zone "
                       "(rooms, mobs, objects and zone resets), edit them in four windows, and save them "
                       "back in the server's format."),
        this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    description->setMinimumWidth(320);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    SysInfoButton = new QPushButton(QStringLiteral("&System Info..."), this);
    SysInfoButton->setObjectName(QStringLiteral("SysInfoButton"));
    SysInfoButton->setEnabled(!m_tool.isEmpty());
    if (m_tool.isEmpty()) {
        SysInfoButton->setToolTip(QStringLiteral("No system information tool is installed."));
    }

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(description);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* updates = new QGroupBox(QStringLiteral("Checking for updates"), this);
    updates->setObjectName(QStringLiteral("fraUpdates"));
    auto* updatesLayout = new QVBoxLayout(updates);
    // Parented to the group box, which the layout below places in the dialog, so Qt deletes it
    // with the dialog.
    m_updates = new UpdateView(liveWebView, updates);
    updatesLayout->addWidget(m_updates);
    // Loading starts in the constructor, so the page may already be on its way when the dialog is
    // shown.
    m_updates->load(programDir);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(SysInfoButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(updates, 1);
    layout->addLayout(buttons);

    makeOkDefault(*this, OKButton);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(SysInfoButton, &QPushButton::clicked, this, &frmAbout::startSystemInfo);
}

void frmAbout::startSystemInfo() {
    // Covers both an empty tool path and a tool that fails to start. startDetached does not wait
    // for the tool, so the dialog stays responsive.
    if (m_tool.isEmpty() || !QProcess::startDetached(m_tool, {})) {
        Prompter::instance().error(this, QStringLiteral("System Information Is Unavailable At This Time"));
    }
}

} // namespace quarven
