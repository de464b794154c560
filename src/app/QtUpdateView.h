#pragma once

#include <QUrl>
#include <QWebEngineView>
#include <QWidget>

#include <memory>
#include <string>

class QLabel;

namespace quarven {

// The update page, shown by the start window and the About window: the update server's page for
// this version, or the local page beside the definition files, as the settings file's options line
// says (UpdatePageFor). Without a live web view (tests) a label shows the address instead.
class UpdateView : public QWidget {
    Q_OBJECT
public:
    // prepared: a web view made ahead of time (while the splash waited), taken over when given.
    UpdateView(bool liveWebView, QWidget* parent = nullptr,
               std::unique_ptr<QWebEngineView> prepared = nullptr);
    ~UpdateView() override;

    // The address for the program directory: the update server's (per-user setting
    // "Settings/UpdateServer", else the default) or the local page.
    static QUrl pageAddress(const std::string& programDir);

    // Sends the view to pageAddress(programDir); a prepared view already there is left to finish.
    void load(const std::string& programDir);

    // A hidden web view already loading pageAddress(programDir): made while the splash waits, so
    // that the web engine's slow start is over when the start window takes the view over.
    static std::unique_ptr<QWebEngineView> prepare(const std::string& programDir);

    const QUrl& pageUrl() const { return m_pageUrl; }
    // True once the page has finished loading (at once for the label).
    bool pageLoaded() const { return m_loaded; }
    QWebEngineView* webView() const { return m_view; }
    QLabel* placeholder() const { return m_placeholder; }

signals:
    // The page has finished loading (successfully or not).
    void pageFinished();

private:
    void finished();

    QWebEngineView* m_view = nullptr;
    QLabel* m_placeholder = nullptr;
    QUrl m_pageUrl;
    bool m_loaded = false;
};

} // namespace quarven
