#pragma once

#include "store/OpenZone.h"
#include "ui/AppContext.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWebEngineView;

namespace quarven {

class EditorWindow;
class frmSaveAs;
class frmSplash;
class frmStartup;

// The main window: a multi-document area that holds the start window and the four editors, the
// menus, the status bar with its clock, and the window placement kept in the per-user settings.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // liveWebView false gives the start window a plain placeholder instead of the web view (tests).
    explicit frmMain(AppContext& context, QWidget* parent = nullptr, bool liveWebView = true);
    // Out of line: the prepared web view's type is complete only there.
    ~frmMain() override;

    AppContext& context() const { return m_context; }

    // --- Start-up, in this order (startUp runs them all) ---

    // Places the window from the per-user settings and opens the start window, which offers crash
    // recovery, lists the recent zones and loads the update page.
    void Load();
    // Reads Quarven.ini; on the first run (no readable options line) asks about restricted flags
    // and writes the file.
    void ReadOptions();
    // Load, close the splash (when given), ReadOptions, show, cascade.
    void startUp(frmSplash* splash = nullptr);
    // A web view already loading the update page (made while the splash waited): the first start
    // window takes it over instead of starting the web engine anew.
    void setPreparedWebView(std::unique_ptr<QWebEngineView> view);
    // Zone files named on the command line: opened as the start window's Open does, after the
    // start window's own opening work (so a pending crash recovery is offered first). When they
    // fail the check the start window stays, with the files filled in.
    void setCommandLineZone(const AreaPaths& paths);

    // --- Operations for the other windows ---

    void ArrangeCascade();
    // Children stacked one above the other, each the full width.
    void tileHorizontal();
    // Children side by side, each the full height.
    void tileVertical();

    // The ten entries that need an open zone: New/Open, Save, Save As, the four Reloads, Print,
    // Export and the Tools menu.
    void setZoneEntriesEnabled(bool enabled);

    // Opens the editors in the order room, mob, object, zone. False when one of them could not
    // open its area file (abort flag) or the program is ending.
    bool openZoneEditors();
    // Closes every open editor; meant for after a failed opening, when the abort flag spares
    // the save questions.
    void closeZoneEditors();

    // Shows the editor of that kind: an open one comes to the front, a closed one opens again.
    // Returns the editor, or nullptr when that kind has no editor yet or it failed to open.
    EditorWindow* showEditor(AreaKind kind);

    // Called by the start window when it closes before a zone was opened: the program ends at
    // once, without saving the placement or cleaning up.
    void endWithoutZone();
    bool endedWithoutZone() const { return m_endedWithoutZone; }
    // True when the shut-down clean-up is due (the window closed normally).
    bool cleanUpDue() const { return m_closedNormally; }

    // --- Menu entries ---

    void NewOpen();
    void Save();
    // Opens the Save As dialog (not modal); while it is open, brings it to the front.
    void SaveAs();
    // Opens the export dialog (modal).
    void Export();
    void Reload(AreaKind kind);
    void toggleConfirmDelete();
    void toggleUpdateCheck();
    void cloneRoom();
    void showAbout();

    // --- For tests and the other windows ---

    // A menu entry by object name ("mnuSave", "mnuTools", ...).
    QAction* action(const QString& objectName) const;
    QMdiArea* mdiArea() const { return m_mdi; }
    QMenu* windowMenu() const { return m_windowMenu; }
    // The start window while it is open, else nullptr.
    frmStartup* startWindow() const;
    // The open editor of that kind, else nullptr.
    EditorWindow* editor(AreaKind kind) const;
    QList<EditorWindow*> openEditors() const;
    QLabel* statusPanel() const { return m_statusPanel; }
    QLabel* clockPanel() const { return m_clockPanel; }
    // The Save As dialog while it is open, else nullptr.
    frmSaveAs* saveAsWindow() const;

    // Placement in twips and pixels at the screen's logical resolution.
    static int twipsToPixels(int twips, qreal dpi);
    static int pixelsToTwips(int pixels, qreal dpi);

signals:
    // The start window closed before a zone was opened: the program is to end.
    void programEndRequested();
    // startUp has finished: the window shows, and the start window's update page has loaded (at
    // once when no start window is open, as after a zone named on the command line).
    void startUpFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using EditorFactory = std::function<EditorWindow*(AppContext&)>;
    struct EditorSlot {
        EditorFactory create;
        QPointer<QMdiSubWindow> window;
    };

    void registerEditor(AreaKind kind, EditorFactory factory);
    void createMenus();
    void createStatusBar();
    void showStartWindow();
    // Grows the window (within the screen) so that the child fits in the child area.
    void makeRoomFor(QWidget* child);
    QMdiSubWindow* subWindowOf(AreaKind kind) const;
    bool closeEditor(AreaKind kind);
    void rebuildWindowMenu();
    void tile(Qt::Orientation orientation);
    // Turns an option over, sets its menu check mark and rewrites the options line.
    void toggleOption(bool AppSettings::*option, const QString& entryName);
    void restorePlacement();
    void savePlacement();
    void updateClock();

    AppContext& m_context;
    bool m_liveWebView = true;
    std::array<EditorSlot, 4> m_editors; // room, mob, object, zone
    QMdiArea* m_mdi = nullptr;
    QPointer<QMdiSubWindow> m_start;
    QMenu* m_windowMenu = nullptr;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_clockPanel = nullptr;
    AreaPaths m_commandLineZone;
    bool m_hasCommandLineZone = false;
    bool m_endedWithoutZone = false;
    bool m_closedNormally = false;
    bool m_closing = false;
    std::unique_ptr<QWebEngineView> m_preparedView;
    QPointer<frmSaveAs> m_saveAs;
};

} // namespace quarven
