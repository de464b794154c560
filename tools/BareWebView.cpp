// The yardstick of Quarven's start-up: a bare Qt window with a web view that loads a local page.
// Prints "ready <wall clock in ns>" once the page has loaded, and ends.
//
//   quarven-bare-webview PAGE.html

#include <QApplication>
#include <QMainWindow>
#include <QUrl>
#include <QWebEngineView>

#include <chrono>
#include <cstdio>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // As Quarven does: the web view's renderer refuses to start as root with its sandbox on.
    if (geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarven-bare-webview PAGE.html\n");
        return 2;
    }
    QMainWindow window;
    auto* view = new QWebEngineView(&window);
    window.setCentralWidget(view);
    window.resize(800, 600);
    QObject::connect(view, &QWebEngineView::loadFinished, &app, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("ready %lld\n", static_cast<long long>(
                                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    view->setUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    window.show();
    return app.exec();
}
