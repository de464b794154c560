#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace quarven {

// About Quarven: title, version, a short description, and a button that starts the desktop's
// system-information tool when one is installed.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The first system-information tool found on PATH, or empty text.
    static QString systemInfoTool();

    QPushButton* OKButton = nullptr;
    QPushButton* SysInfoButton = nullptr;

private:
    void startSystemInfo();

    QString m_tool;
};

} // namespace quarven
