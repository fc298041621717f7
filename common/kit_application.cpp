#include "kit_application.h"

#include "colours.h"
#include "font_configuration.h"
#include "kit_font.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>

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
}

} // namespace kit
