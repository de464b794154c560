#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QPushButton;

namespace quarven {

class UpdateView;

// About Quarven: title, version, a short description, the update page the start window shows,
// and a button that starts the desktop's system-information tool when one is installed.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // programDir: where the settings file and the local update page are; liveWebView false shows
    // the page's address instead of the page (tests).
    explicit frmAbout(const std::string& programDir, bool liveWebView = true, QWidget* parent = nullptr);

    UpdateView* updateView() const { return m_updates; }

    // The first system-information tool found on PATH, or empty text.
    static QString systemInfoTool();

    QPushButton* OKButton = nullptr;
    QPushButton* SysInfoButton = nullptr;

private:
    void startSystemInfo();

    QString m_tool;
    UpdateView* m_updates = nullptr;
};

} // namespace quarven
