#include "host/kit_application.h"

#include "forms/colours.h"
#include "forms/font_configuration.h"
#include "forms/kit_font.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSocketNotifier>
#include <QStyle>
#include <QTranslator>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// The program's own icon, which it carries at a few sizes under :/icon; none in a test. Each
// PNG is read as PNG: left to guess, Qt would probe every image format plugin for each file.
QIcon programIcon() {
    QIcon icon;
    const QDir folder(u":/icon"_s);
    for (const QString& file : folder.entryList(QDir::Files))
        icon.addPixmap(QPixmap::fromImage(QImage(folder.filePath(file), "PNG")));
    return icon;
}

// The write end of a pipe that the handler of SIGTERM writes to; the event loop reads it.
int terminationSignal = -1;

void onTermination(int) {
    const char byte = 1;
    (void)!::write(terminationSignal, &byte, 1);
}

// A program asked to end (by the desktop at logout, by a test harness) ends as if its window
// were closed: through the event loop, so that everything is torn down in order and leak
// checkers get to run. The handler itself only writes one byte, which is safe in a signal.
void quitOnTermination(QCoreApplication& app) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    terminationSignal = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

detail::BeforeQt::BeforeQt() {
    // Not taking the desktop's settings keeps the windows alike everywhere, and it keeps Qt
    // from loading a desktop theme plugin (the GTK one alone makes start-up twice as slow).
    QApplication::setDesktopSettingsAware(false);
    qunsetenv("QT_QPA_PLATFORMTHEME");
    useKitFontConfiguration();
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // Qt's classic style: sunken boxes and raised buttons, as on the desktop these windows
    // were made for, and less to draw at start than Fusion's gradients.
    setStyle(u"Windows"_s);
    setPalette(kitPalette());
    setFont(kitDefaultFont());
    setWindowIcon(programIcon());
    // The desktop entry of the installed program, quizkit-finale.desktop for finale: Wayland
    // shows its icon, and docks match the window to the menu entry by it.
    setDesktopFileName(u"quizkit-"_s + applicationName());
    quitOnTermination(*this);
}

void useRussianQtTexts() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); // dates, kinds of files
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace kit
