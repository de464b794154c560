#pragma once

#include "app/QtUpdateView.h"
#include "store/OpenZone.h"
#include "ui/AppContext.h"

#include <QUrl>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quarven {

class frmMain;

// "Start": opens an existing zone, creates a new one, reopens a recent one, and shows the update
// page. At start-up it offers to recover the work of a run that did not end properly. Closing it
// before a zone was opened ends the program.
class frmStartup : public QWidget {
    Q_OBJECT
public:
    // preparedView: a web view already loading the update page (made while the splash waited).
    frmStartup(AppContext& context, frmMain& main, bool liveWebView = true, QWidget* parent = nullptr,
               std::unique_ptr<QWebEngineView> preparedView = nullptr);

    // Disables the main window's zone entries, offers crash recovery, lists the recent zones,
    // loads the update page and cascades the children.
    void Load();

    bool zoneOpened() const { return m_zoneOpened; }
    // The address the web view was sent to.
    const QUrl& pageUrl() const;
    // The update page's view (web view or its placeholder).
    UpdateView* updateView() const { return m_updates; }

    // Fills the four "Open Existing" fields.
    void setZoneFiles(const AreaPaths& paths);

    // The handlers of the buttons and the recent list.
    void chooseFile(int index);
    void FilesOpenClick();
    void NewPathcmdClick();
    void MakeNewClick();
    void RescentOpenClick();

    std::array<QLineEdit*, 4> Openfile{};
    std::array<QPushButton*, 4> OpenFilecmd{};
    QPushButton* FilesOpen = nullptr;
    QLineEdit* NewPath = nullptr;
    QPushButton* NewPathcmd = nullptr;
    QLineEdit* ZoneNum = nullptr;
    QLineEdit* ZoneNametxt = nullptr;
    QPushButton* MakeNew = nullptr;
    QListWidget* ExistingList = nullptr;
    QPushButton* RescentOpen = nullptr;
    QWebEngineView* WebBrowser1 = nullptr; // nullptr when created without a live web view
    QLabel* PagePlaceholder = nullptr;     // shown instead of the web view

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool offerRecovery();
    void fillRecentList();
    void loadUpdatePage();
    // Writes Temp.dat, opens the editors and, when they all opened their files, records the zone
    // first in the recent list and closes the start window. When one could not, the editors are
    // closed again, Temp.dat removed, and (for a recent entry) the entry dropped. The new-zone flag
    // is set for Create (it stays set after a successful one) and cleared for any other opening.
    bool openZone(const std::string& displayLine, bool fromRecentList, bool creating);
    void finish();

    AppContext& m_context;
    frmMain& m_main;
    bool m_zoneOpened = false;
    UpdateView* m_updates = nullptr;
};

} // namespace quarven
