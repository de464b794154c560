#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace quarven {

// The start-up splash: logo, title, "For Zarno Mud" and the version, centred, without caption.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the splash centred on the primary screen and paints it at once.
    void showCentred();

    // Waits, keeping the window painted, until the clock's whole seconds have changed twice:
    // between one and two seconds. meanwhile runs first, inside the wait (the idle time serves
    // the slow start of the web engine); it lengthens the wait only when it takes longer.
    void waitTwoSecondTicks(const std::function<void()>& meanwhile = {});

    // The program's logo, drawn at the given size (also the windows' icon).
    static QPixmap logo(int size);
};

} // namespace quarven
