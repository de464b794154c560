/*
 * Shows the update page in a web view, or shows its address in a label when no live view is
 * wanted. prepare can make a view early; it tags the view with its address and marks it done when
 * loading ends. load compares its own address with that tag, then either keeps the loading view or
 * sends it to the new address. finished raises pageFinished at most once per load.
 */
#include "app/QtUpdateView.h"

#include "app/UpdatePage.h"
#include "store/SettingsFile.h"
#include "ui/QtText.h"

#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace quarven {

namespace {

// What a prepared view remembers: the address it was sent to and whether the page has finished.
constexpr const char* kPreparedUrl = "quarvenPreparedUrl";
constexpr const char* kPreparedDone = "quarvenPreparedDone";

} // namespace

UpdateView::UpdateView(bool liveWebView, QWidget* parent, std::unique_ptr<QWebEngineView> prepared)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (liveWebView) {
        // Takes ownership of a prepared view by releasing it from the unique_ptr and reparenting
        // it, so Qt deletes it with this widget.
        m_view = prepared ? prepared.release() : new QWebEngineView;
        m_view->setParent(this);
        m_view->setObjectName(QStringLiteral("WebBrowser1"));
        m_view->setMinimumSize(300, 170);
        layout->addWidget(m_view);
        // Connected before load runs, so a prepared view that finishes after the take-over still
        // reports through finished.
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) { finished(); });
    } else {
        m_placeholder = new QLabel(this);
        m_placeholder->setObjectName(QStringLiteral("WebBrowser1"));
        m_placeholder->setMinimumSize(300, 170);
        m_placeholder->setWordWrap(true);
        m_placeholder->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_placeholder);
    }
}

UpdateView::~UpdateView() = default;

std::unique_ptr<QWebEngineView> UpdateView::prepare(const std::string& programDir) {
    auto view = std::make_unique<QWebEngineView>();
    QWebEngineView* raw = view.get();
    // Completion is recorded on the view itself, so load can tell a page that finished before this
    // widget existed.
    QObject::connect(raw, &QWebEngineView::loadFinished, raw,
                     [raw](bool) { raw->setProperty(kPreparedDone, true); });
    const QUrl address = pageAddress(programDir);
    // The tag lets load recognise that the view is already headed for the same address.
    raw->setProperty(kPreparedUrl, address);
    raw->setUrl(address);
    return view;
}

QUrl UpdateView::pageAddress(const std::string& programDir) {
    QSettings settings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
    settings.beginGroup(QStringLiteral("Settings"));
    const QString server =
        settings.value(QStringLiteral("UpdateServer"), toQt(DefaultUpdateServer())).toString().trimmed();
    const UpdatePage page =
        UpdatePageFor(SettingsFile(programDir).firstLine(), server.toStdString(), programDir);
    return page.local ? QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(page.address)))
                      : QUrl(toQt(page.address));
}

void UpdateView::load(const std::string& programDir) {
    m_pageUrl = pageAddress(programDir);
    m_loaded = false;
    if (m_view) {
        // A view prepared for this very address has been loading it all along.
        if (m_view->property(kPreparedUrl).toUrl() != m_pageUrl) {
            // Clearing the tag makes every later load send the view to its address again.
            m_view->setProperty(kPreparedUrl, QVariant());
            m_view->setUrl(m_pageUrl);
        } else if (m_view->property(kPreparedDone).toBool()) {
            finished();
        }
    } else if (m_placeholder) {
        m_placeholder->setText(m_pageUrl.toDisplayString());
        // The label has nothing to load, so it counts as finished at once.
        finished();
    }
}

void UpdateView::finished() {
    // loadFinished can fire more than once, but only the first after each load raises
    // pageFinished.
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    emit pageFinished();
}

} // namespace quarven
