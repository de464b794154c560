// Takes the README's picture: the main window with the room editor on the sample zone.
//
//   quarven-screenshot ZONE_DIR DEF_DIR OUTPUT.png
//
// ZONE_DIR holds the sample zone (30.wld, 30.mob, 30.obj, 30.zon); it is copied into a scratch
// program directory together with DEF_DIR, so no working copy is made beside the originals.

#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "ui/AppContext.h"
#include "ui/QtPrompter.h"
#include "world/frmWorld.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

using quarven::Prompter;

// Nothing may ask or complain while the picture is taken: every box is a failure.
class SilentPrompter : public Prompter {
public:
    // Set by every message or question box; main checks it once the zone is open and again before
    // returning, and either time it makes the exit code 1.
    bool failed = false;
    void error(QWidget*, const QString& text) override { fail(text); }
    void information(QWidget*, const QString& text) override { fail(text); }
    void warning(QWidget*, const QString& text) override { fail(text); }
    void message(QWidget*, const QString& text) override { fail(text); }
    // The question is recorded as a failure and then answered with Cancel.
    Answer question(QWidget*, const QString& text, bool) override {
        fail(text);
        return Answer::Cancel;
    }
    // File choosers, text input and modal dialogs are declined without counting as a failure.
    QString openFileName(QWidget*, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&) override { return {}; }
    std::optional<QString> inputText(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    int runModal(QDialog&) override { return 0; }

private:
    void fail(const QString& text) {
        failed = true;
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
};

// Creates the target directory, then copies each name in order and stops at the first copy that
// fails, naming its source; an empty list returns true after creating the directory.
bool copyFiles(const QString& from, const QString& to, const QStringList& names) {
    QDir().mkpath(to);
    for (const QString& name : names) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(from + QLatin1Char('/') + name));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: quarven-screenshot ZONE_DIR DEF_DIR OUTPUT.png\n");
        return 2;
    }
    QTemporaryDir scratch;
    const QString home = scratch.path();
    const QString areas = home + QStringLiteral("/areas");
    const QStringList zoneFiles{QStringLiteral("30.wld"), QStringLiteral("30.mob"), QStringLiteral("30.obj"),
                                QStringLiteral("30.zon")};
    // The checks short-circuit, so nothing is copied into an invalid scratch directory; every
    // plain file of DEF_DIR goes to def.
    if (!scratch.isValid() || !copyFiles(args[1], areas, zoneFiles) ||
        !copyFiles(args[2], home + QStringLiteral("/def"), QDir(args[2]).entryList(QDir::Files))) {
        return 1;
    }
    {
        // The inner block destroys the QFile, closing it before start-up can read the settings.
        QFile settings(home + QStringLiteral("/Quarven.ini"));
        if (!settings.open(QIODevice::WriteOnly)) {
            return 1;
        }
        settings.write("False|On|Off\r\n");
    }

    SilentPrompter prompter;
    // Installed before the context and main window exist, so any box shown during start-up and
    // opening reaches the silent prompter.
    Prompter::setInstance(&prompter);
    quarven::AppContext context(QFile::encodeName(home).toStdString());
    quarven::frmMain main(context, nullptr, false);
    main.startUp();
    quarven::AreaPaths paths;
    // The paths follow zoneFiles' order: wld, mob, obj, zon.
    for (int i = 0; i < 4; ++i) {
        paths[static_cast<std::size_t>(i)] =
            QFile::encodeName(areas + QLatin1Char('/') + zoneFiles[i]).toStdString();
    }
    main.startWindow()->setZoneFiles(paths);
    main.startWindow()->FilesOpenClick();
    // Runs queued events so the opened editors exist before they are looked up.
    QCoreApplication::processEvents();

    auto* rooms = qobject_cast<quarven::frmWorld*>(main.editor(quarven::AreaKind::World));
    // The run fails if any box appeared or no world editor was opened.
    if (prompter.failed || !rooms) {
        return 1;
    }
    main.resize(900, 620);
    rooms->parentWidget()->showMaximized();
    rooms->findChild<QListWidget*>(QStringLiteral("RoomList"))->setCurrentRow(3);
    // A second pass of events lets the maximised editor and the chosen room be drawn before the
    // grab.
    QCoreApplication::processEvents();
    // Qt picks the image format from OUTPUT's suffix.
    if (!main.grab().save(args[3])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    main.close();
    // Cleared while the prompter still exists.
    Prompter::setInstance(nullptr);
    return prompter.failed ? 1 : 0;
}
