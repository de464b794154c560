/*
 * Runs the GUI program from start to finish. RunQuarven first lets --help and --version answer
 * without a display and loosens the web engine's sandbox for root. It then builds the application,
 * parses the same option set, and picks the program directory. While the splash waits, a web view
 * for the update page is prepared. That view and any zone named on the command line go to the main
 * window before the event loop runs. After the loop, clean-up runs only when the main window says
 * it is due.
 */
#include "app/QtProgram.h"

#include "app/QtApplication.h"
#include "app/QtUpdateView.h"
#include "app/UpdatePage.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "store/FatalError.h"
#include "store/ProgramDir.h"
#include "store/WorkingCopy.h"
#include "store/ZoneCheck.h"
#include "ui/AppContext.h"
#include "ui/QtFatal.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace quarven {

namespace {

// The web view's renderer refuses to start as root with its sandbox on.
void prepareWebEngine() {
    // Runs that are not root keep the sandbox and the environment stays untouched.
    if (geteuid() != 0) {
        return;
    }
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The flag is added only once, with a space when other flags are already set, e.g. "--foo"
    // becomes "--foo --no-sandbox".
    if (!flags.contains("--no-sandbox")) {
        flags += flags.isEmpty() ? QByteArray("--no-sandbox") : QByteArray(" --no-sandbox");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    // Set ahead of the application object, since RunQuarven calls this before creating it.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

std::string localPath(const QString& text) {
    // Uses the platform's file-name encoding, so paths with non-ASCII characters reach std::string
    // in the form the file system expects.
    return QFile::encodeName(text).toStdString();
}

const QCommandLineOption& homeOption() {
    // A single shared instance, so parser.value(homeOption()) in RunQuarven finds the very option
    // that describeOptions registered.
    static const QCommandLineOption option(QStringLiteral("home"),
                                           QStringLiteral("Keep Quarven.ini, Temp.dat and def/ in DIR."),
                                           QStringLiteral("DIR"));
    return option;
}

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Area editor for the Zarno MUD."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(homeOption());
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral(
            "The zone to open: its four area files, or one of them when the others share its name."),
        QStringLiteral("[FILE...]"));
}

// --help and --version answer on the terminal, also where there is no display to open.
void answerInformationOptions(int argc, char* argv[]) {
    // Scans the raw arguments before any application exists, and "--" ends the scan so that a file
    // named like an option is not taken for one.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--") {
            return;
        }
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-?" || arg == "-v" ||
            arg == "--version") {
            // A core application needs no display, and process prints the help or version text and
            // ends the program, as QCommandLineParser does for these options.
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("quarven"));
            QCoreApplication::setApplicationVersion(toQt(VersionText()));
            QCommandLineParser parser;
            describeOptions(parser);
            parser.process(app);
            return;
        }
    }
}

} // namespace

int RunQuarven(int argc, char* argv[], const StartUpWatch& watch) {
    // Comes first so that --help and --version work where the QtApplication below could not open a
    // display.
    answerInformationOptions(argc, argv);
    prepareWebEngine();
    // Qt needs this attribute before the application object is created, and the web engine relies
    // on shared OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quarven"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quarven"));
    QCoreApplication::setApplicationVersion(toQt(VersionText()));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zarno.Quarven"));
    QApplication::setWindowIcon(QIcon(frmSplash::logo(64)));

    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);

    ProgramDirInputs inputs;
    inputs.homeArgument = localPath(parser.value(homeOption()));
    inputs.homeEnvironment = qgetenv("QUARVEN_HOME").toStdString();
    inputs.executableDir = localPath(QCoreApplication::applicationDirPath());
    inputs.userDataDir = DefaultUserDataDir();
    inputs.installedDefDir = QUARVEN_INSTALLED_DEF_DIR;
    inputs.fallbackDefDirs = DefaultDefSources(inputs.executableDir);
    const ProgramDirChoice programDir = ChooseProgramDir(inputs);
    // With no usable directory, the error is shown and the program stops with status 1 before any
    // window is built.
    if (!programDir.ok()) {
        Prompter::instance().error(nullptr, toQt(programDir.error));
        return 1;
    }

    AppContext context(programDir.dir);

    std::optional<AreaPaths> zoneArguments;
    // Files that do not resolve to a zone are reported but do not stop the start-up, which then
    // goes on without a command-line zone.
    if (!parser.positionalArguments().isEmpty()) {
        std::vector<std::string> files;
        for (const QString& file : parser.positionalArguments()) {
            files.push_back(localPath(file));
        }
        AreaPaths paths;
        std::string error;
        if (ResolveZoneArguments(files, paths, error)) {
            zoneArguments = paths;
        } else {
            Prompter::instance().error(nullptr, toQt(error));
        }
    }

    frmSplash splash;
    QElapsedTimer splashTime;
    splashTime.start();
    splash.showCentred();
    // The web engine's start is the slow part of the start-up: it runs while the splash waits,
    // loading the update page into a hidden view that the start window takes over.
    std::unique_ptr<QWebEngineView> preparedView;
    // preparedView is filled during the wait, so the main window takes over a view that is already
    // loading (perhaps not yet finished).
    splash.waitTwoSecondTicks([&] { preparedView = UpdateView::prepare(context.programDir); });
    // Measured from just before the splash showed, so it covers showing it and preparing the view.
    const long long splashWaitMs = splashTime.elapsed();

    frmMain mainWindow(context);
    mainWindow.setPreparedWebView(std::move(preparedView));
    // Only a caller that supplied a callback gets the report; watch is captured by reference,
    // which holds because this call spans the whole event loop.
    if (watch.ready) {
        QObject::connect(&mainWindow, &frmMain::startUpFinished, &mainWindow,
                         [&watch, splashWaitMs] { watch.ready(splashWaitMs); });
    }
    // Queued, so the quit takes effect after the requesting handler has returned rather than
    // inside it.
    QObject::connect(&mainWindow, &frmMain::programEndRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (zoneArguments) {
        mainWindow.setCommandLineZone(*zoneArguments);
    }
    // startUp runs outside event delivery, so QtApplication::notify does not catch what it throws;
    // it is caught here instead.
    try {
        mainWindow.startUp(&splash);
    } catch (const FatalError& error) {
        endProgram(nullptr, toQt(error.what()));
    }
    // A fatal end during start-up returns status 1 without entering the event loop.
    if (programEnding()) {
        return 1;
    }
    // The user left without opening a zone, which is a normal end with no event loop.
    if (mainWindow.endedWithoutZone()) {
        return 0;
    }

    const int result = QCoreApplication::exec();
    // Clean-up runs only when the main window reports it due and no fatal end began during the
    // loop.
    if (mainWindow.cleanUpDue() && !programEnding()) {
        CleanUpAtShutdown(context.zone, context.programDir);
    }
    return result;
}

} // namespace quarven
