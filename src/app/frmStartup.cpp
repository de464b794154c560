/*
 * Builds and drives the start window, where the user opens a zone from four chosen files, creates
 * one from a directory, number and name, or reopens a recent zone, beside the update page. Load
 * runs first: it disables the main window's zone entries, may reopen a zone left by a run that did
 * not end properly, and otherwise fills the recent list. Each way of opening fills the shared
 * OpenZone in the context, then goes through openZone or the recovery branch. That step asks the
 * main window to open its editors and on success calls finish. finish marks the zone opened and
 * closes the window, and closeEvent then either re-enables the zone entries or, with no zone
 * opened, ends the program.
 */
#include "app/frmStartup.h"

#include "app/QtUpdateView.h"
#include "app/frmDirSel.h"
#include "app/frmMain.h"
#include "store/SettingsFile.h"
#include "store/WorkingCopy.h"
#include "store/ZoneCheck.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtFatal.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "zone/ZoneFormat.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <filesystem>
#include <optional>

namespace quarven {

namespace {

const QString kInvalidZone = QStringLiteral("1 or more files selected are invalid or the wrong zone!");
const QString kInvalidInput = QStringLiteral("Please select valid input for all fields!");

// Converts through Qt's file-name encoding so a path round-trips between QString fields and
// std::string paths; fromPath is the reverse.
std::string toPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString fromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A zone number as typed: the digits 0 to 9 only, leading zeros allowed, and small enough that
// its record numbers (the zone number and two more digits) can be handled.
std::optional<long long> parseZoneNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    // Bounds the value so that value * 100 + 99, the zone's highest record number, still fits in a
    // long long.
    constexpr long long largest = (LLONG_MAX - 99) / 100;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Checked before multiplying so the next digit cannot overflow: value * 10 + digit must
        // stay at or below largest. "007" gives 7, while a sign, a space or an empty text gives
        // nullopt.
        if (value > (largest - (c - '0')) / 10) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

QGroupBox* makeGroup(const QString& caption, const char* name, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

} // namespace

frmStartup::frmStartup(AppContext& context, frmMain& main, bool liveWebView, QWidget* parent,
                       std::unique_ptr<QWebEngineView> preparedView)
    : QWidget(parent), m_context(context), m_main(main) {
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(QStringLiteral("Start"));

    // Field i is read back as paths[i] by FilesOpenClick and filled from it by setZoneFiles, so
    // these captions name the files in that order.
    static const char* const captions[4] = {".wld File:", ".mob File:", ".obj File:", ".zon File:"};

    QGroupBox* existing = makeGroup(QStringLiteral("Open Existing"), "fraOpenExisting", this);
    auto* existingGrid = new QGridLayout(existing);
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QLatin1String(captions[i]), existing);
        Openfile[i] = new QLineEdit(existing);
        Openfile[i]->setObjectName(QStringLiteral("Openfile(%1)").arg(i));
        // Read-only, so the fields are filled only through the browse buttons or setZoneFiles.
        Openfile[i]->setReadOnly(true);
        Openfile[i]->setMinimumWidth(200);
        caption->setBuddy(Openfile[i]);
        OpenFilecmd[i] = new QPushButton(QStringLiteral("..."), existing);
        OpenFilecmd[i]->setObjectName(QStringLiteral("OpenFilecmd(%1)").arg(i));
        OpenFilecmd[i]->setFixedWidth(32);
        existingGrid->addWidget(caption, i, 0);
        existingGrid->addWidget(Openfile[i], i, 1);
        existingGrid->addWidget(OpenFilecmd[i], i, 2);
        // i is captured by value so each button opens the dialog for its own row.
        connect(OpenFilecmd[i], &QPushButton::clicked, this, [this, i] { chooseFile(i); });
    }
    FilesOpen = new QPushButton(QStringLiteral("Open"), existing);
    FilesOpen->setObjectName(QStringLiteral("FilesOpen"));
    existingGrid->addWidget(FilesOpen, 4, 1, 1, 2, Qt::AlignRight);
    // The empty stretching row below the button keeps the rows packed at the top when the group
    // grows.
    existingGrid->setRowStretch(5, 1);
    connect(FilesOpen, &QPushButton::clicked, this, &frmStartup::FilesOpenClick);

    QGroupBox* newZone = makeGroup(QStringLiteral("New Zone"), "fraNewZone", this);
    auto* newGrid = new QGridLayout(newZone);
    newGrid->addWidget(new QLabel(QStringLiteral("Path to create files:"), newZone), 0, 0, 1, 3);
    NewPath = new QLineEdit(newZone);
    NewPath->setObjectName(QStringLiteral("NewPath"));
    NewPath->setReadOnly(true);
    NewPathcmd = new QPushButton(QStringLiteral("..."), newZone);
    NewPathcmd->setObjectName(QStringLiteral("NewPathcmd"));
    NewPathcmd->setFixedWidth(32);
    newGrid->addWidget(NewPath, 1, 0, 1, 2);
    newGrid->addWidget(NewPathcmd, 1, 2);
    newGrid->addWidget(new QLabel(QStringLiteral("Zone Number:"), newZone), 2, 0);
    ZoneNum = new QLineEdit(newZone);
    ZoneNum->setObjectName(QStringLiteral("ZoneNum"));
    newGrid->addWidget(ZoneNum, 2, 1, 1, 2);
    newGrid->addWidget(new QLabel(QStringLiteral("Zone Name:"), newZone), 3, 0);
    ZoneNametxt = new QLineEdit(newZone);
    ZoneNametxt->setObjectName(QStringLiteral("ZoneNametxt"));
    ZoneNametxt->setMaxLength(45);
    newGrid->addWidget(ZoneNametxt, 3, 1, 1, 2);
    MakeNew = new QPushButton(QStringLiteral("Create"), newZone);
    MakeNew->setObjectName(QStringLiteral("MakeNew"));
    newGrid->addWidget(MakeNew, 4, 1, 1, 2, Qt::AlignRight);
    newGrid->setRowStretch(5, 1);
    newGrid->setColumnStretch(1, 1);
    connect(NewPathcmd, &QPushButton::clicked, this, &frmStartup::NewPathcmdClick);
    connect(MakeNew, &QPushButton::clicked, this, &frmStartup::MakeNewClick);

    QGroupBox* recent = makeGroup(QStringLiteral("Recent Zones"), "fraRecentZones", this);
    auto* recentLayout = new QVBoxLayout(recent);
    ExistingList = new QListWidget(recent);
    ExistingList->setObjectName(QStringLiteral("ExistingList"));
    ExistingList->setMinimumHeight(120);
    RescentOpen = new QPushButton(QStringLiteral("Open"), recent);
    RescentOpen->setObjectName(QStringLiteral("RescentOpen"));
    recentLayout->addWidget(ExistingList, 1);
    recentLayout->addWidget(RescentOpen, 0, Qt::AlignRight);
    connect(RescentOpen, &QPushButton::clicked, this, &frmStartup::RescentOpenClick);
    connect(ExistingList, &QListWidget::itemDoubleClicked, this, [this] { RescentOpenClick(); });

    QGroupBox* updates = makeGroup(QStringLiteral("Checking for updates"), "fraUpdates", this);
    auto* updatesLayout = new QVBoxLayout(updates);
    // The view may already hold a web view that began loading during the splash; without a live
    // web view WebBrowser1 stays null and the placeholder label stands in.
    m_updates = new UpdateView(liveWebView, updates, std::move(preparedView));
    updatesLayout->addWidget(m_updates);
    WebBrowser1 = m_updates->webView();
    PagePlaceholder = m_updates->placeholder();

    // Enter in a group's fields presses the group's own button.
    pressOnEnter(existing, FilesOpen);
    pressOnEnter(newZone, MakeNew);
    pressOnEnter(recent, RescentOpen);

    auto* grid = new QGridLayout(this);
    grid->addWidget(existing, 0, 0);
    grid->addWidget(newZone, 0, 1);
    grid->addWidget(recent, 1, 0);
    grid->addWidget(updates, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void frmStartup::Load() {
    m_main.setZoneEntriesEnabled(false);
    // Cleared before recovery is offered so a value from an earlier attempt cannot carry over.
    m_context.zone.recovery = false;
    // True when the recovery branch already opened a zone or the program is ending; the window is
    // then closed or going away, so nothing more is filled.
    if (offerRecovery()) {
        return;
    }
    fillRecentList();
    loadUpdatePage();
    m_main.ArrangeCascade();
}

bool frmStartup::offerRecovery() {
    OpenZone& zone = m_context.zone;
    // The marker, written by openZone when a zone opens, holds that zone's area paths; with no
    // marker nothing is offered.
    const std::optional<AreaPaths> marker = ReadRecoveryMarker(m_context.programDir);
    if (!marker) {
        return false;
    }
    // Stored before asking, so the context holds the paths whatever the answer.
    zone.areaPaths = *marker;
    if (Prompter::instance().question(
            this, QStringLiteral(
                      "Program did not close properly last time do you wish to try to recover your data?")) !=
        Prompter::Answer::Yes) {
        // Declining discards the marker so the question is not asked again.
        RemoveRecoveryMarker(m_context.programDir);
        return false;
    }
    const ZoneCheckResult check = CheckOneZone(*marker);
    // Only a mismatch is reported here; any other failed check returns quietly, the start window
    // is shown as usual and the marker is left in place.
    if (check.status == ZoneCheckResult::Status::Mismatch) {
        Prompter::instance().error(this, kInvalidZone);
        return false;
    }
    if (!check.passed()) {
        return false;
    }
    zone.zoneNumber = check.zoneNumber;
    zone.zoneName = check.zoneName;
    zone.newZone = false;
    zone.recovery = true;
    zone.abort = false;
    if (!m_main.openZoneEditors()) {
        // If the program is closing, true stops Load from filling a window that is going away.
        if (programEnding()) {
            return true;
        }
        // Temp.dat and the working copies stay for another try.
        m_main.closeZoneEditors();
        zone.recovery = false;
        return false;
    }
    finish();
    return true;
}

void frmStartup::fillRecentList() {
    ExistingList->clear();
    for (const std::string& line : SettingsFile(m_context.programDir).ReadRecentList()) {
        auto* item = new QListWidgetItem(toQt(line), ExistingList);
        // The raw bytes of the line are kept as item data, so later lookups use the exact string
        // from the settings file rather than the text converted for display.
        item->setData(Qt::UserRole, QByteArray::fromStdString(line));
    }
}

void frmStartup::loadUpdatePage() {
    m_updates->load(m_context.programDir);
}

const QUrl& frmStartup::pageUrl() const {
    return m_updates->pageUrl();
}

void frmStartup::setZoneFiles(const AreaPaths& paths) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Openfile[i]->setText(fromPath(paths[i]));
    }
}

void frmStartup::chooseFile(int index) {
    static const char* const filters[4] = {"World Files (*.wld)", "Mob Files (*.mob)", "Object Files (*.obj)",
                                           "Zone Files (*.zon)"};
    // Indices outside the four rows are ignored.
    if (index < 0 || index > 3) {
        return;
    }
    const QString chosen = Prompter::instance().openFileName(this, QLatin1String(filters[index]));
    // An empty result, as when the dialog is cancelled, leaves the field as it was.
    if (!chosen.isEmpty()) {
        Openfile[index]->setText(chosen);
    }
}

void frmStartup::FilesOpenClick() {
    AreaPaths paths;
    // Every field must be filled; the first empty one stops the opening with one message.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (Openfile[i]->text().isEmpty()) {
            Prompter::instance().error(this, QStringLiteral("Please select all 4 files"));
            return;
        }
        paths[i] = toPath(Openfile[i]->text());
    }
    OpenZone& zone = m_context.zone;
    // The paths go into the context before they are checked, so it still holds them after a failed
    // check.
    zone.areaPaths = paths;
    const ZoneCheckResult check = CheckOneZone(paths);
    if (!check.passed()) {
        Prompter::instance().error(this, kInvalidZone);
        return;
    }
    zone.zoneNumber = check.zoneNumber;
    zone.zoneName = check.zoneName;
    // The display line is built from the number and name the zone check read from the files, not
    // from anything typed.
    openZone(RecentDisplayLine(zone.zoneNumber, zone.zoneName), false, false);
}

void frmStartup::NewPathcmdClick() {
    frmDirSel chooser(this);
    if (!NewPath->text().isEmpty()) {
        chooser.setDirectory(NewPath->text());
    }
    // NewPath is handed to the chooser together with the caller's name; this method reads no
    // result from the dialog itself.
    chooser.setCaller(QStringLiteral("frmStartup"), NewPath);
    Prompter::instance().runModal(chooser);
}

void frmStartup::MakeNewClick() {
    OpenZone& zone = m_context.zone;
    // Set before validation and cleared again on each failure below, so it stays set only after a
    // zone was created.
    zone.newZone = true;
    const std::optional<long long> number = parseZoneNumber(ZoneNum->text().toStdString());
    if (!number || ZoneNametxt->text().isEmpty() || NewPath->text().isEmpty()) {
        Prompter::instance().error(this, kInvalidInput);
        zone.newZone = false;
        return;
    }
    zone.zoneNumber = *number;
    zone.zoneName = fromQt(ZoneNametxt->text());
    const std::filesystem::path dir(toPath(NewPath->text()));
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
        // Each file is named after the parsed number, so "007" makes files named "7" plus the
        // kind's extension, inside the chosen directory.
        zone.areaPaths[index(kind)] = (dir / (std::to_string(*number) + AreaExtension(kind))).string();
    }
    if (!openZone(RecentDisplayLine(zone.zoneNumber, zone.zoneName), false, true)) {
        zone.newZone = false;
    }
}

void frmStartup::RescentOpenClick() {
    QListWidgetItem* item = ExistingList->currentItem();
    // A current item that is not selected, as after the selection was cleared, opens nothing.
    if (!item || !item->isSelected()) {
        return;
    }
    const std::string display = item->data(Qt::UserRole).toByteArray().toStdString();
    const std::optional<AreaPaths> paths = SettingsFile(m_context.programDir).FindRecentPaths(display);
    if (!paths) {
        // Gone from the settings file since the list was filled.
        delete item;
        return;
    }
    // An entry reads "number - name": "12 - Forest" gives number 12 and name "Forest"; with no " -
    // " the whole line is the number and the name is empty.
    const std::size_t dash = display.find(" - ");
    const std::optional<long long> number =
        parseZoneNumber(display.substr(0, dash == std::string::npos ? display.size() : dash));
    // A line whose front is not a plain number is reported as an invalid zone and left in the
    // list.
    if (!number) {
        Prompter::instance().error(this, kInvalidZone);
        return;
    }
    OpenZone& zone = m_context.zone;
    zone.areaPaths = *paths;
    zone.zoneNumber = *number;
    zone.zoneName = dash == std::string::npos ? std::string() : display.substr(dash + 3);
    // The zone may have been renamed in the zone editor since the entry was written: the zone file
    // names it, and the entry takes that name.
    const std::optional<std::string> fileName = ZoneNameOfFile(zone.areaPath(AreaKind::Zone));
    // The old entry is removed here, and openZone records the zone under its new name once the
    // editors open.
    if (fileName && *fileName != zone.zoneName) {
        SettingsFile(m_context.programDir).RemoveRecent(display);
        delete item;
        zone.zoneName = *fileName;
    }
    openZone(RecentDisplayLine(zone.zoneNumber, zone.zoneName), true, false);
}

bool frmStartup::openZone(const std::string& displayLine, bool fromRecentList, bool creating) {
    OpenZone& zone = m_context.zone;
    // An existing zone is opened as it stands: a file it lacks is reported by its editor, never
    // started afresh from a skeleton because a zone was created earlier in the run.
    zone.newZone = creating;
    // Written before the editors open, so a run that ends abnormally while the zone is open leaves
    // the paths for offerRecovery to find.
    WriteRecoveryMarker(m_context.programDir, zone.areaPaths);
    zone.abort = false;
    if (!m_main.openZoneEditors()) {
        // When the program is closing during the open, nothing is cleaned up here and the marker
        // stays.
        if (programEnding()) {
            return false;
        }
        // An editor could not open its file and has said why.
        m_main.closeZoneEditors();
        RemoveRecoveryMarker(m_context.programDir);
        if (fromRecentList) {
            SettingsFile(m_context.programDir).RemoveRecent(displayLine);
            // Walks backwards so removing a row does not shift the rows still to be visited; every
            // row holding the same line is removed.
            for (int row = ExistingList->count() - 1; row >= 0; --row) {
                if (ExistingList->item(row)->data(Qt::UserRole).toByteArray().toStdString() == displayLine) {
                    delete ExistingList->takeItem(row);
                }
            }
        }
        return false;
    }
    const WriteResult recorded =
        SettingsFile(m_context.programDir).PutRecentFirst(displayLine, zone.areaPaths);
    // A failure to record the entry is reported, but the zone stays open and the window still
    // closes.
    if (!recorded.ok) {
        Prompter::instance().error(this, toQt(recorded.error));
    }
    finish();
    return true;
}

void frmStartup::finish() {
    // Set before closing so closeEvent sees an opened zone and does not end the program.
    m_zoneOpened = true;
    // Inside the main window's MDI area the sub-window itself is closed; a free-standing start
    // window closes directly.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
    // The remaining windows are cascaded again after this one leaves.
    m_main.ArrangeCascade();
}

void frmStartup::closeEvent(QCloseEvent* event) {
    if (!m_zoneOpened) {
        // Closing the window before any zone opened, as with its close button, hands over to the
        // main window to end the program.
        m_main.endWithoutZone();
        event->accept();
        return;
    }
    // The zone entries turned off in Load come back only once a zone is open.
    m_main.setZoneEntriesEnabled(true);
    event->accept();
}

} // namespace quarven
