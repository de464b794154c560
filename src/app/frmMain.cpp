/*
 * Builds the main window of a multi-document editor: a QMdiArea holding a start window and one
 * editor sub-window per AreaKind, each editor made on demand by a factory registered in the
 * constructor and tracked through a QPointer slot, so a closed window reads as absent. Start-up
 * runs in a fixed order: a quiet read of the settings file, the window placement from QSettings
 * (stored in twips), the start window, the closing of the splash, the options read with its
 * first-run question, an optional command-line zone, and finally the startUpFinished signal. Menu
 * entries reach editors through editor(), which returns only visible ones, and reach dialogs that
 * are given callbacks to openEditors(). Closing asks each editor in turn, and any refusal cancels
 * the whole exit; a normal close saves the placement and marks clean-up due.
 */
#include "app/frmMain.h"

#include "app/QtUpdateView.h"
#include "app/frmAbout.h"
#include "app/frmDirSel.h"
#include "app/frmSplash.h"
#include "app/frmStartup.h"
#include "mob/frmMob.h"
#include "object/frmObject.h"
#include "reports/frmExport.h"
#include "reports/frmPrint.h"
#include "reports/frmSaveAs.h"
#include "store/FatalError.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtFatal.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"
#include "world/frmWorld.h"
#include "zone/frmZone.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace quarven {

namespace {

// Fixed order used wherever editors are opened, closed or listed, so openEditors returns them in
// this order and openZoneEditors makes the world editor first.
constexpr std::array<AreaKind, 4> kEditorOrder{AreaKind::World, AreaKind::Mob, AreaKind::Object,
                                               AreaKind::Zone};

// A per-user settings key for one value of the window placement, and the twip value used when that
// key is missing or is not a whole number.
struct PlacementKey {
    const char* key;
    int fallback;
};
// The default of 1000 twips is 67 pixels at 96 dpi (1000 * 96 / 1440 = 66.7, rounded); the
// 6500-twip default size gives 433 pixels.
constexpr PlacementKey kLeft{"MainLeft", 1000};
constexpr PlacementKey kTop{"MainTop", 1000};
constexpr PlacementKey kWidth{"MainWidth", 6500};
constexpr PlacementKey kHeight{"MainHeight", 6500};

// Each call opens the same per-user store under a fixed organization and application name, so the
// values savePlacement writes are the ones restorePlacement reads.
QSettings userSettings() {
    return QSettings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
}

// savePlacement writes the values as strings, so the stored text is trimmed and then parsed. A
// missing key gives an empty string, whose toInt fails, and that falls back just as non-numeric
// text does: " 1500 " gives 1500, while "abc" gives the key's fallback.
int readTwips(QSettings& settings, const PlacementKey& key) {
    bool ok = false;
    const int value = settings.value(QLatin1String(key.key)).toString().trimmed().toInt(&ok);
    return ok ? value : key.fallback;
}

} // namespace

// Sets up the MDI area first, then registers one factory per editor kind. Editors are not created
// here; each is made on the first showEditor for its kind.
frmMain::frmMain(AppContext& context, QWidget* parent, bool liveWebView)
    : QMainWindow(parent), m_context(context), m_liveWebView(liveWebView) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quarven"));
    setWindowIcon(QIcon(frmSplash::logo(64)));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    // The editors, in the order they open. Each later editor adds its line here.
    registerEditor(AreaKind::World, [](AppContext& c) -> EditorWindow* { return new frmWorld(c); });
    registerEditor(AreaKind::Mob, [](AppContext& c) -> EditorWindow* { return new frmMob(c); });
    registerEditor(AreaKind::Object, [](AppContext& c) -> EditorWindow* { return new frmObject(c); });
    // The exit editor offers the object editor's list as keys; with that editor closed, the
    // objects of the object file.
    m_context.objectList = [this] {
        // While the object editor is open, its in-memory list is used, so objects not yet saved
        // appear. Otherwise the object area file is read, and an unreadable file gives an empty
        // list rather than an error.
        if (const auto* objects = qobject_cast<const frmObject*>(editor(AreaKind::Object))) {
            return objects->objectList();
        }
        return ObjectListTexts(readTextLines(m_context.zone.areaPath(AreaKind::Object)).value_or(Lines{}));
    };
    // The zone editor renumbers the whole zone, so it reaches the other open editors.
    registerEditor(AreaKind::Zone, [this](AppContext& c) -> EditorWindow* {
        // The zone editor gets openEditors as a callback rather than a list taken now, so it sees
        // whichever editors are open at the time it renumbers.
        auto* zone = new frmZone(c);
        zone->setOpenEditors([this] { return openEditors(); });
        return zone;
    });

    // Menus must exist before any call to action(), which finds entries by object name and returns
    // nullptr for a name not yet created.
    createMenus();
    createStatusBar();
}

frmMain::~frmMain() {
    // The context may outlive the window: its list must not call back into a window that is gone.
    m_context.objectList = nullptr;
}

// Replaces any earlier factory for that kind. A kind with no factory is passed over by
// openZoneEditors and makes showEditor return nullptr.
void frmMain::registerEditor(AreaKind kind, EditorFactory factory) {
    m_editors[index(kind)].create = std::move(factory);
}

void frmMain::createMenus() {
    // Every entry gets an object name, so that action(), setZoneEntriesEnabled and tests can find
    // it.
    auto addAction = [this](QMenu* menu, const QString& text, const char* name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFileMenu"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    QAction* newOpen = addAction(file, QStringLiteral("&New/Open..."), "mnuNewOpen");
    newOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newOpen, &QAction::triggered, this, &frmMain::NewOpen);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("&Save"), "mnuSave"), &QAction::triggered, this, &frmMain::Save);
    connect(addAction(file, QStringLiteral("Save &As..."), "mnuSaveAs"), &QAction::triggered, this,
            &frmMain::SaveAs);
    file->addSeparator();
    // Each Reload entry goes through Reload, which commits the editor's pending field edit before
    // calling showEditor for its kind.
    connect(addAction(file, QStringLiteral("Reload World"), "mnuReloadWorld"), &QAction::triggered, this,
            [this] { Reload(AreaKind::World); });
    connect(addAction(file, QStringLiteral("Reload Mob"), "mnuReloadMob"), &QAction::triggered, this,
            [this] { Reload(AreaKind::Mob); });
    connect(addAction(file, QStringLiteral("Reload Object"), "mnuReloadObject"), &QAction::triggered, this,
            [this] { Reload(AreaKind::Object); });
    connect(addAction(file, QStringLiteral("Reload Zone"), "mnuReloadZone"), &QAction::triggered, this,
            [this] { Reload(AreaKind::Zone); });
    file->addSeparator();
    QMenu* options = file->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptionsMenu"));
    options->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    // Both option entries start checked; ReadOptions later sets them from the settings, and
    // toggleOption keeps them in step when they are clicked.
    QAction* confirm = addAction(options, QStringLiteral("Confirm on delete"), "mnuConfirmDelete");
    confirm->setCheckable(true);
    confirm->setChecked(true);
    connect(confirm, &QAction::triggered, this, &frmMain::toggleConfirmDelete);
    QAction* update =
        addAction(options, QStringLiteral("Show version update check on startup."), "mnuUpdateCheck");
    update->setCheckable(true);
    update->setChecked(true);
    connect(update, &QAction::triggered, this, &frmMain::toggleUpdateCheck);
    file->addSeparator();
    // The print dialog is modal and gets a callback rather than a list, so it sees the editors
    // that are open when it asks, in kEditorOrder.
    connect(addAction(file, QStringLiteral("&Print..."), "mnuPrint"), &QAction::triggered, this, [this] {
        frmPrint dialog(
            m_context, [this] { return openEditors(); }, this);
        Prompter::instance().runModal(dialog);
    });
    connect(addAction(file, QStringLiteral("Expo&rt..."), "mnuExport"), &QAction::triggered, this,
            &frmMain::Export);
    file->addSeparator();
    QAction* exitAction = addAction(file, QStringLiteral("E&xit"), "mnuExit");
    // Exit goes through close(), so it passes through closeEvent and its save questions just as
    // the window's own close button does.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuToolsMenu"));
    // The menu's own action is named as well, so setZoneEntriesEnabled can disable the whole Tools
    // menu through it.
    tools->menuAction()->setObjectName(QStringLiteral("mnuTools"));
    connect(addAction(tools, QStringLiteral("Clone &Room"), "mnuCloneRoom"), &QAction::triggered, this,
            &frmMain::cloneRoom);
    connect(addAction(tools, QStringLiteral("Clone &Mob"), "mnuCloneMob"), &QAction::triggered, this, [this] {
        if (auto* mobs = qobject_cast<frmMob*>(editor(AreaKind::Mob))) {
            mobs->CloneMob();
        }
    });
    connect(addAction(tools, QStringLiteral("Clone &Object"), "mnuCloneObject"), &QAction::triggered, this,
            [this] {
                if (auto* objects = qobject_cast<frmObject*>(editor(AreaKind::Object))) {
                    objects->CloneObj();
                }
            });
    // The area simulator is not offered to builders.
    QAction* simulator = addAction(tools, QStringLiteral("Area &Simulator"), "mnuSimulator");
    simulator->setVisible(false);
    simulator->setEnabled(false);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindowMenu"));
    m_windowMenu->menuAction()->setObjectName(QStringLiteral("mnuWindow"));
    // These three actions are children of the window, not of the menu. rebuildWindowMenu clears
    // the menu each time it opens, which deletes only the actions the menu owns, so these survive
    // and are added back at the end.
    auto* cascade = new QAction(QStringLiteral("&Cascade"), this);
    cascade->setObjectName(QStringLiteral("mnuCascade"));
    connect(cascade, &QAction::triggered, this, &frmMain::ArrangeCascade);
    auto* tileH = new QAction(QStringLiteral("Tile &Horizontal"), this);
    tileH->setObjectName(QStringLiteral("mnuTileHorizontal"));
    connect(tileH, &QAction::triggered, this, &frmMain::tileHorizontal);
    auto* tileV = new QAction(QStringLiteral("Tile &Vertical"), this);
    tileV->setObjectName(QStringLiteral("mnuTileVertical"));
    connect(tileV, &QAction::triggered, this, &frmMain::tileVertical);
    // The child list is rebuilt just before the menu shows, so it matches the windows open at that
    // moment. The direct call gives the menu its fixed entries before the first show.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::rebuildWindowMenu);
    rebuildWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    connect(addAction(help, QStringLiteral("&About "), "mnuAbout"), &QAction::triggered, this,
            &frmMain::showAbout);
}

void frmMain::createStatusBar() {
    // The status panel takes the stretch, and the clock is a permanent widget on the right, so
    // status text does not push out the time.
    m_statusPanel = new QLabel(QStringLiteral("Status"), this);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    m_clockPanel = new QLabel(this);
    m_clockPanel->setObjectName(QStringLiteral("TimePanel"));
    m_clockPanel->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(m_statusPanel, 1);
    statusBar()->addPermanentWidget(m_clockPanel);
    // Filled once now so the clock is not blank during the first second, then refreshed every
    // second by a timer owned by the window.
    updateClock();
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("ClockTimer"));
    connect(timer, &QTimer::timeout, this, &frmMain::updateClock);
    timer->start(1000);
}

void frmMain::updateClock() {
    m_clockPanel->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
}

// Lists the visible children in creation order, numbered from 1 with the number as the mnemonic; a
// second visible window titled "Rooms" becomes "&2 Rooms". Hidden windows, which are closed ones
// awaiting deletion, get no number. The active child is checked.
void frmMain::rebuildWindowMenu() {
    m_windowMenu->clear();
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow* child : children) {
        if (child->isHidden()) {
            continue;
        }
        ++number;
        QString title = child->windowTitle();
        // A literal & in a title is doubled so it shows as itself instead of turning the next
        // letter into a mnemonic: "A&B" becomes "A&&B" and displays as "A&B".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        entry->setObjectName(QStringLiteral("mnuWindowList"));
        entry->setCheckable(true);
        entry->setChecked(child == m_mdi->activeSubWindow());
        // A QPointer, because the window may close while its menu entry still exists; triggering
        // the entry then does nothing instead of touching a deleted window.
        QPointer<QMdiSubWindow> target = child;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized()) {
                    target->showNormal();
                }
                m_mdi->setActiveSubWindow(target);
            }
        });
    }
    // The separator is added only when at least one window is listed, so with none open the menu
    // holds just the three arrange entries.
    if (number > 0) {
        m_windowMenu->addSeparator();
    }
    m_windowMenu->addAction(action(QStringLiteral("mnuCascade")));
    m_windowMenu->addAction(action(QStringLiteral("mnuTileHorizontal")));
    m_windowMenu->addAction(action(QStringLiteral("mnuTileVertical")));
}

// Searches all descendants by object name and returns a match or nullptr. The window-list entries
// all share one name, so this yields only one of them.
QAction* frmMain::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

// --- Placement ---

int frmMain::twipsToPixels(int twips, qreal dpi) {
    // Twips are 1/1440 inch: 6500 twips at 96 dpi gives 6500 * 96 / 1440 = 433.3, rounded to 433
    // pixels.
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int frmMain::pixelsToTwips(int pixels, qreal dpi) {
    // The inverse of twipsToPixels, rounded to the nearest twip: 433 pixels at 96 dpi gives 433 *
    // 1440 / 96 = 6495, so a round trip can shift the stored value by a few twips.
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

// Reads left, top, width and height from the Settings group, each falling back on its own default.
// It converts them at the primary screen's logical dpi, or at 96 when there is no screen.
void frmMain::restorePlacement() {
    QSettings settings = userSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    QRect wanted(
        twipsToPixels(readTwips(settings, kLeft), dpiX), twipsToPixels(readTwips(settings, kTop), dpiY),
        twipsToPixels(readTwips(settings, kWidth), dpiX), twipsToPixels(readTwips(settings, kHeight), dpiY));
    // A placement from a screen that is gone, or a nonsense size, must not hide the window.
    if (screen) {
        const QRect available = screen->availableGeometry();
        // Width and height are clamped to at least 320 by 240 and at most the available area,
        // unless that area is smaller than the minimum. A stored width of 0 becomes 320, and 20000
        // pixels on an area 1900 wide becomes 1900.
        wanted.setWidth(qBound(320, wanted.width(), qMax(320, available.width())));
        wanted.setHeight(qBound(240, wanted.height(), qMax(240, available.height())));
        // Only the centre is tested, so a window partly off-screen stays where it is. One whose
        // centre lies on no screen moves to the top-left of the primary screen's available area
        // and keeps its clamped size.
        if (!QGuiApplication::screenAt(wanted.center())) {
            wanted.moveTopLeft(available.topLeft());
        }
    }
    move(wanted.topLeft());
    resize(wanted.size());
}

// Writes twip strings into the same keys restorePlacement reads, converted at the dpi of the
// screen the window is on.
void frmMain::savePlacement() {
    // A minimized window's position and size are not its normal placement, so the values saved
    // last time are kept.
    if (isMinimized()) {
        return;
    }
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    const qreal dpiX = where ? where->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = where ? where->logicalDotsPerInchY() : 96.0;
    QRect placement(pos(), size());
    // For a maximized or full-screen window the normal geometry is stored, so the next start opens
    // at the window's unmaximized size.
    if (isMaximized() || isFullScreen()) {
        placement = normalGeometry();
    }
    QSettings settings = userSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QLatin1String(kLeft.key), QString::number(pixelsToTwips(placement.x(), dpiX)));
    settings.setValue(QLatin1String(kTop.key), QString::number(pixelsToTwips(placement.y(), dpiY)));
    settings.setValue(QLatin1String(kWidth.key), QString::number(pixelsToTwips(placement.width(), dpiX)));
    settings.setValue(QLatin1String(kHeight.key), QString::number(pixelsToTwips(placement.height(), dpiY)));
    settings.endGroup();
    // Flushed at once, because this runs while the window is closing.
    settings.sync();
}

// --- Start-up ---

void frmMain::Load() {
    // Placement comes first so the start window opens inside the window at its restored size.
    restorePlacement();
    showStartWindow();
}

void frmMain::ReadOptions() {
    const SettingsFile file(m_context.programDir);
    AppSettings& settings = m_context.settings;
    // Only the Unreadable status starts the first-run path; any other status means the options
    // were taken in.
    if (file.ReadOptions(settings) == SettingsFile::ReadStatus::Unreadable) {
        const bool allowRestricted =
            Prompter::instance().question(
                this, QStringLiteral("Do you want to enable the use of restricted flags?")) ==
            Prompter::Answer::Yes;
        // The answer goes into a new settings file, which is then read back, so the settings come
        // from the file as later runs will see it.
        const WriteResult written = file.CreateFirstRun(allowRestricted);
        if (!written.ok || file.ReadOptions(settings) == SettingsFile::ReadStatus::Unreadable) {
            // The program runs on with the chosen options; the question comes again next time.
            settings.restrictFlags = !allowRestricted;
            settings.confirmDelete = true;
            settings.updateCheck = true;
            if (!written.ok) {
                Prompter::instance().error(this, toQt(written.error));
            }
        }
    }
    // The check marks follow the settings whichever path was taken, including the in-memory
    // defaults after a failed write.
    action(QStringLiteral("mnuConfirmDelete"))->setChecked(settings.confirmDelete);
    action(QStringLiteral("mnuUpdateCheck"))->setChecked(settings.updateCheck);
}

void frmMain::startUp(frmSplash* splash) {
    // Start-up always begins with the zone marked as not new.
    m_context.zone.newZone = false;
    // Editors that crash recovery opens fill their lists by the restrict option, so a readable
    // settings file is taken in first; a first run still asks its question after the start window.
    AppSettings known;
    // This read asks no question. An unreadable file leaves the context's settings as they were,
    // and ReadOptions deals with it later.
    if (SettingsFile(m_context.programDir).ReadOptions(known) != SettingsFile::ReadStatus::Unreadable) {
        m_context.settings = known;
    }
    Load();
    // The splash stays up until the start window exists.
    if (splash) {
        splash->close();
    }
    // The start window's Load may already have ended the program or closed without a zone; nothing
    // more runs then, not even the options question.
    if (programEnding() || m_endedWithoutZone) {
        return;
    }
    ReadOptions();
    // The editors fill their lists by the restrict option, and the zone goes into the recent list
    // of the settings file, so a zone named on the command line opens once the options are read.
    if (m_hasCommandLineZone) {
        // Acts as if the builder had filled in the files and pressed Open. When the check fails,
        // the start window stays with the files filled in.
        if (frmStartup* start = startWindow()) {
            start->setZoneFiles(m_commandLineZone);
            start->FilesOpenClick();
        }
        if (programEnding()) {
            return;
        }
    }
    // Does nothing when the start window is gone, as after a successful command-line open, because
    // makeRoomFor ignores a null or hidden child.
    makeRoomFor(m_start);
    show();
    ArrangeCascade();
    const frmStartup* start = startWindow();
    UpdateView* page = start ? start->updateView() : nullptr;
    // When the update page is still loading, startUpFinished waits for it, and the single-shot
    // connection drops after the first pageFinished. Otherwise the signal is queued on a zero
    // timer, so in both cases it is emitted after startUp has returned.
    if (page && !page->pageLoaded()) {
        connect(page, &UpdateView::pageFinished, this, &frmMain::startUpFinished, Qt::SingleShotConnection);
    } else {
        QTimer::singleShot(0, this, &frmMain::startUpFinished);
    }
}

void frmMain::makeRoomFor(QWidget* child) {
    // Does nothing for a missing or hidden child, or for a maximized or full-screen window.
    if (!child || child->isHidden() || isMaximized() || isFullScreen()) {
        return;
    }
    const QSize needed = child->size().expandedTo(child->sizeHint());
    // The frame allows for the MDI border on both sides plus 8 pixels, and the height also adds
    // the menu bar and status bar. expandedTo means the window only grows: a 600x400 child with a
    // frame width of 1 needs 610 wide and 410 plus the bars high.
    const int frame = 2 * m_mdi->frameWidth() + 8;
    QSize wanted = size().expandedTo(
        QSize(needed.width() + frame,
              needed.height() + frame + menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (where) {
        const QRect available = where->availableGeometry();
        // The size is capped at the available area less 16 by 48 pixels. The top-left is then
        // pulled back so the right edge stays 8 pixels and the bottom 40 pixels inside, but never
        // past the available left or top.
        wanted = wanted.boundedTo(available.size() - QSize(16, 48));
        QPoint topLeft = pos();
        topLeft.setX(qMin(topLeft.x(), available.right() - wanted.width() - 8));
        topLeft.setY(qMin(topLeft.y(), available.bottom() - wanted.height() - 40));
        move(qMax(topLeft.x(), available.left()), qMax(topLeft.y(), available.top()));
    }
    if (wanted != size()) {
        resize(wanted);
    }
}

// Holds the view until showStartWindow moves it into the first start window.
void frmMain::setPreparedWebView(std::unique_ptr<QWebEngineView> view) {
    m_preparedView = std::move(view);
}

// Only recorded here; startUp opens the zone after the options are read.
void frmMain::setCommandLineZone(const AreaPaths& paths) {
    m_commandLineZone = paths;
    m_hasCommandLineZone = true;
}

void frmMain::showStartWindow() {
    // Only the first start window finds a prepared view; later ones start their own.
    auto* start = new frmStartup(m_context, *this, m_liveWebView, nullptr, std::move(m_preparedView));
    // Has a close button but no minimize or maximize buttons. The sub-window is deleted after it
    // closes, which clears the m_start QPointer.
    QMdiSubWindow* sub =
        m_mdi->addSubWindow(start, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->adjustSize();
    // Fixed at the size hint after adjustSize, so the start window cannot be resized.
    sub->setFixedSize(sub->sizeHint());
    m_start = sub;
    sub->show();
    // Load runs after the window shows; it may end the program or close the start window, which
    // startUp checks afterwards.
    start->Load();
}

// --- Children ---

void frmMain::ArrangeCascade() {
    m_mdi->cascadeSubWindows();
}

// Qt::Vertical lays the children along the vertical axis, so each gets a band across the full
// width.
void frmMain::tileHorizontal() {
    tile(Qt::Vertical);
}

// Qt::Horizontal lays the children along the horizontal axis, so each gets a column of the full
// height.
void frmMain::tileVertical() {
    tile(Qt::Horizontal);
}

// Lays the children out one after the other along the given direction, sharing the area evenly.
void frmMain::tile(Qt::Orientation orientation) {
    // Only visible, non-minimized children take part; minimized ones keep their icons, and closed
    // ones awaiting deletion are skipped.
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isHidden() && !child->isMinimized()) {
            children << child;
        }
    }
    if (children.isEmpty()) {
        return;
    }
    const QRect area = m_mdi->viewport()->rect();
    const auto count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* child = children[i];
        // A maximized child is returned to normal first, so the geometry set next becomes its
        // normal one.
        if (child->isMaximized()) {
            child->showNormal();
        }
        if (orientation == Qt::Vertical) {
            // Edges come from integer division of the whole extent, so rounding never leaves a
            // gap: a height of 100 shared by 3 gives bands 0-33, 33-66 and 66-100, the last one 34
            // high.
            const int top = area.top() + area.height() * i / count;
            const int bottom = area.top() + area.height() * (i + 1) / count;
            child->setGeometry(area.left(), top, area.width(), bottom - top);
        } else {
            const int left = area.left() + area.width() * i / count;
            const int right = area.left() + area.width() * (i + 1) / count;
            child->setGeometry(left, area.top(), right - left, area.height());
        }
    }
}

// All ten names are created in createMenus, which the constructor runs first.
void frmMain::setZoneEntriesEnabled(bool enabled) {
    for (const char* name : {"mnuNewOpen", "mnuSave", "mnuSaveAs", "mnuReloadWorld", "mnuReloadMob",
                             "mnuReloadObject", "mnuReloadZone", "mnuPrint", "mnuExport", "mnuTools"}) {
        action(QLatin1String(name))->setEnabled(enabled);
    }
}

// Hidden counts as closed, because a closed start window lingers until its deferred deletion.
frmStartup* frmMain::startWindow() const {
    if (!m_start || m_start->isHidden()) {
        return nullptr;
    }
    return qobject_cast<frmStartup*>(m_start->widget());
}

QMdiSubWindow* frmMain::subWindowOf(AreaKind kind) const {
    const QPointer<QMdiSubWindow>& window = m_editors[index(kind)].window;
    // A closed window lingers until its deferred deletion; hidden means closed here.
    if (!window || window->isHidden()) {
        return nullptr;
    }
    return window;
}

// Returns null when the kind's window is closed or when its widget is not an EditorWindow.
EditorWindow* frmMain::editor(AreaKind kind) const {
    QMdiSubWindow* window = subWindowOf(kind);
    return window ? qobject_cast<EditorWindow*>(window->widget()) : nullptr;
}

// Always in kEditorOrder, skipping closed kinds. The print, export and Save As dialogs and the
// zone editor receive this through callbacks.
QList<EditorWindow*> frmMain::openEditors() const {
    QList<EditorWindow*> editors;
    for (AreaKind kind : kEditorOrder) {
        if (EditorWindow* open = editor(kind)) {
            editors << open;
        }
    }
    return editors;
}

// An open editor is only brought forward: it is restored if minimized and activated, but not
// loaded again.
EditorWindow* frmMain::showEditor(AreaKind kind) {
    EditorSlot& slot = m_editors[index(kind)];
    if (!slot.create) {
        return nullptr;
    }
    if (QMdiSubWindow* open = subWindowOf(kind)) {
        if (open->isMinimized()) {
            open->showNormal();
        }
        m_mdi->setActiveSubWindow(open);
        return editor(kind);
    }
    // The window is recorded and shown before Load, so it is already in place while Load runs. A
    // FatalError from Load ends the program through endProgram and returns nullptr.
    EditorWindow* created = slot.create(m_context);
    QMdiSubWindow* sub = m_mdi->addSubWindow(created);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    slot.window = sub;
    sub->show();
    try {
        created->Load();
    } catch (const FatalError& error) {
        endProgram(this, toQt(error.what()));
        return nullptr;
    }
    // Load may also start the end of the program without throwing; the editor is then not
    // returned.
    if (programEnding()) {
        return nullptr;
    }
    return created;
}

// Stops at the first opening after which the program is ending; kinds without a factory are passed
// over.
bool frmMain::openZoneEditors() {
    for (AreaKind kind : kEditorOrder) {
        if (!m_editors[index(kind)].create) {
            continue;
        }
        showEditor(kind);
        if (programEnding()) {
            return false;
        }
    }
    // The abort flag is checked only after every editor has tried to open, so the editors that did
    // open are still open here.
    if (m_context.zone.abort) {
        return false;
    }
    // The first editor shows the most; the window grows to hold it when it is smaller.
    makeRoomFor(subWindowOf(AreaKind::World));
    return true;
}

// Returns true when the kind was already closed or has closed now, and false when its close was
// refused, as on a Cancel. The slot is cleared only on success.
bool frmMain::closeEditor(AreaKind kind) {
    QMdiSubWindow* window = subWindowOf(kind);
    if (!window) {
        return true;
    }
    if (!window->close()) {
        return false;
    }
    m_editors[index(kind)].window = nullptr;
    return true;
}

// The return values are ignored, so an editor that refuses stays open while the rest are closed.
void frmMain::closeZoneEditors() {
    for (AreaKind kind : kEditorOrder) {
        closeEditor(kind);
    }
}

// The flag is set before close(), so closeEvent skips the editors' questions and the placement
// save. When this is reached from inside closeEvent, close() is not called again. The signal is
// emitted in both cases.
void frmMain::endWithoutZone() {
    m_endedWithoutZone = true;
    if (!m_closing) {
        close();
    }
    emit programEndRequested();
}

// --- Menu entries ---

void frmMain::NewOpen() {
    // Cleared first, so that only a Cancel given in this round is seen by the check below.
    m_context.zone.cancel = false;
    // A Cancel in one editor does not stop the closing of the others.
    for (AreaKind kind : {AreaKind::World, AreaKind::Object, AreaKind::Mob, AreaKind::Zone}) {
        closeEditor(kind);
    }
    if (m_context.zone.cancel) {
        // The zone stays open with unsaved work: keep Temp.dat so that a crash can still be recovered.
        return;
    }
    // Its targets belong to the zone that was left.
    if (m_saveAs) {
        m_saveAs->close();
    }
    // Removing the recovery marker and the working copies of every kind, open or not, leaves
    // nothing for crash recovery, so this comes only after the cancel check.
    RemoveRecoveryMarker(m_context.programDir);
    // The zone is left: its working copies go, as at shut-down, so none stays beside the area
    // files (what the builder kept was saved by the questions above).
    for (AreaKind kind : kEditorOrder) {
        removeFile(m_context.zone.workingPath(kind));
        m_context.zone.workingPaths[index(kind)].clear();
    }
    // The window then grows to fit the new start window and cascades it with any other children.
    showStartWindow();
    makeRoomFor(m_start);
    ArrangeCascade();
}

// Pending edits in every open editor are committed first, so text still in an entry field is saved
// too.
void frmMain::Save() {
    for (EditorWindow* open : openEditors()) {
        open->commitPendingEdit();
    }
    // A closed editor's working copy holds what its builder kept or turned down on closing; only
    // the open editors' copies are the zone's current work.
    OpenZone openWork = m_context.zone;
    for (AreaKind kind : kEditorOrder) {
        if (!editor(kind)) {
            openWork.workingPaths[index(kind)].clear();
        }
    }
    // Each file that fails gets its own error message naming its path; files that saved are not
    // reported.
    for (const SaveFailure& failure : SaveZone(openWork)) {
        Prompter::instance().error(
            this, QStringLiteral("%1 could not be saved: %2")
                      .arg(QFile::decodeName(QByteArray::fromStdString(failure.path)), toQt(failure.error)));
    }
}

// Keeps at most one Save As dialog: a visible one is brought forward instead of a second being
// made.
void frmMain::SaveAs() {
    if (frmSaveAs* open = saveAsWindow()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // The dialog reaches the main window only through these callbacks, which let it list, close
    // and reopen the editors and cascade them.
    frmSaveAs::Host host;
    host.openEditors = [this] { return openEditors(); };
    host.closeEditors = [this] { closeZoneEditors(); };
    host.openEditorsAgain = [this] { openZoneEditors(); };
    host.cascade = [this] { ArrangeCascade(); };
    auto* dialog = new frmSaveAs(m_context, std::move(host), this);
    // Deleted on close, which nulls m_saveAs; NewOpen closes the dialog when the zone is left.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_saveAs = dialog;
    dialog->show();
}

void frmMain::Export() {
    // Returns an empty string when the chooser is cancelled; an empty start directory leaves the
    // chooser at its own default.
    auto chooseDirectory = [](QWidget* parent, const QString& start) {
        frmDirSel chooser(parent);
        if (!start.isEmpty()) {
            chooser.setDirectory(start);
        }
        chooser.setCaller(QStringLiteral("frmExport"), nullptr);
        return Prompter::instance().runModal(chooser) == QDialog::Accepted ? chooser.chosenDirectory()
                                                                           : QString();
    };
    frmExport dialog(
        m_context, [this] { return openEditors(); }, chooseDirectory, this);
    Prompter::instance().runModal(dialog);
}

// A dialog that is closed but not yet deleted is hidden, so visibility, not just the pointer,
// decides.
frmSaveAs* frmMain::saveAsWindow() const {
    return m_saveAs && m_saveAs->isVisible() ? m_saveAs.data() : nullptr;
}

void frmMain::Reload(AreaKind kind) {
    // The menu takes the focus without leaving the field: what was typed there is committed first.
    if (EditorWindow* open = editor(kind)) {
        open->commitPendingEdit();
    }
    // With the editor open, this only brings it to the front; a closed editor is opened and loads
    // its area file.
    showEditor(kind);
}

void frmMain::toggleConfirmDelete() {
    toggleOption(&AppSettings::confirmDelete, QStringLiteral("mnuConfirmDelete"));
}

void frmMain::toggleUpdateCheck() {
    toggleOption(&AppSettings::updateCheck, QStringLiteral("mnuUpdateCheck"));
}

// option points to a bool member of AppSettings, so one routine serves both entries. The flipped
// value and the check mark stay in effect even when the write fails; only an error is shown.
void frmMain::toggleOption(bool AppSettings::*option, const QString& entryName) {
    AppSettings& settings = m_context.settings;
    settings.*option = !(settings.*option);
    action(entryName)->setChecked(settings.*option);
    const WriteResult written = SettingsFile(m_context.programDir).WriteOptions(settings);
    if (!written.ok) {
        Prompter::instance().error(this, toQt(written.error));
    }
}

// Does nothing while the world editor is closed; the mob and object clone entries in createMenus
// work the same way.
void frmMain::cloneRoom() {
    if (auto* rooms = qobject_cast<frmWorld*>(editor(AreaKind::World))) {
        rooms->CloneRoom();
    }
}

// Modal, and given the program directory and whether to use a live web view.
void frmMain::showAbout() {
    frmAbout about(m_context.programDir, m_liveWebView, this);
    Prompter::instance().runModal(about);
}

// --- Closing ---

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    // The editors are asked first, in kEditorOrder. Any refusal resets the guard and keeps the
    // window open, while editors already closed stay closed.
    if (!m_endedWithoutZone) {
        // A Cancel in any editor stops the whole exit.
        for (AreaKind kind : kEditorOrder) {
            if (!closeEditor(kind)) {
                m_closing = false;
                event->ignore();
                return;
            }
        }
        // Next comes every other visible child except the start window, any of which may refuse.
        // The start window is closed last, and its result is not checked.
        for (QMdiSubWindow* child : m_mdi->subWindowList()) {
            if (child != m_start && !child->isHidden() && !child->close()) {
                m_closing = false;
                event->ignore();
                return;
            }
        }
        if (m_start && !m_start->isHidden()) {
            m_start->close();
        }
    }
    // Tested again because closing the start window may have ended the program without a zone; the
    // placement is then not saved, and no clean-up is marked due.
    if (m_endedWithoutZone) {
        event->accept();
        return;
    }
    // Only a normal exit saves the placement and sets the flag that cleanUpDue reports.
    savePlacement();
    m_closedNormally = true;
    event->accept();
}

} // namespace quarven
