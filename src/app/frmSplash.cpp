/*
 * Shows the start-up splash: a drawn logo beside the title, the "For Zarno Mud" line and the
 * version, centred on the primary screen. The caller shows it with showCentred, which paints it
 * before start-up work blocks the event loop. It then holds it up with waitTwoSecondTicks, which
 * runs the given work and keeps repainting until the clock has ticked over twice. logo is also
 * used on its own for the windows' icon.
 */
#include "app/frmSplash.h"

#include "app/UpdatePage.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace quarven {

QPixmap frmSplash::logo(int size) {
    // Drawn rather than loaded, so that no image plug-in is needed: a stone arch on slate.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x4a, 0x62));
    // The corner radius scales with the size: at 128 pixels it is about 23 pixels.
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    QPainterPath arch;
    arch.moveTo(s * 0.2, s * 0.85);
    arch.lineTo(s * 0.2, s * 0.45);
    // The arc's rectangle spans 0.15 to 0.75 in height, so its centre sits at 0.45, where the left
    // side ends; sweeping from 180 degrees by -180 runs over the top to the right side at the same
    // height.
    arch.arcTo(QRectF(s * 0.2, s * 0.15, s * 0.6, s * 0.6), 180, -180);
    arch.lineTo(s * 0.8, s * 0.85);
    arch.closeSubpath();
    painter.setBrush(QColor(0xe8, 0xc5, 0x6b));
    painter.drawPath(arch);
    painter.setBrush(QColor(0x1b, 0x2b, 0x38));
    painter.drawRect(QRectF(s * 0.36, s * 0.5, s * 0.28, s * 0.35));
    return pixmap;
}

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Logo"));
    picture->setPixmap(logo(128));

    auto* title = new QLabel(QStringLiteral("Quarven"), this);
    title->setObjectName(QStringLiteral("Title"));
    QFont titleFont = title->font();
    titleFont.setPointSize(32);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* forLine = new QLabel(QStringLiteral("For Zarno Mud"), this);
    forLine->setObjectName(QStringLiteral("ForLine"));
    QFont forFont = forLine->font();
    forFont.setPointSize(14);
    forLine->setFont(forFont);

    auto* version = new QLabel(QStringLiteral("Version ") + toQt(VersionText()), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(title);
    text->addWidget(forLine);
    text->addSpacing(16);
    text->addWidget(version);
    text->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 24, 40, 24);
    layout->setSpacing(28);
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    layout->addLayout(text);

    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid palette(mid); }"));
}

void frmSplash::showCentred() {
    // The size must be final before centring, or the rectangle centred would not be the laid-out
    // one.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    // User input is excluded so clicks made during start-up are not handled yet, but pending
    // paints are, so the splash appears before the caller goes on with blocking work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::waitTwoSecondTicks(const std::function<void()>& meanwhile) {
    // The clock's whole seconds change twice from now: the wait ends at the start of the second
    // after next, however long the work done meanwhile took.
    const QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds and adds two seconds: at 10:00:05.300 the end is 10:00:07.000, a wait
    // of 1.7 seconds; work in meanwhile that takes 2.5 seconds leaves nothing to wait for.
    const QDateTime end = now.addMSecs(-now.time().msec()).addSecs(2);
    if (meanwhile) {
        meanwhile();
    }
    while (QDateTime::currentDateTime() < end) {
        // Events are handled for at most 20 ms and then the thread sleeps 20 ms, so the window
        // keeps repainting without spinning the processor.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(20);
    }
}

} // namespace quarven
