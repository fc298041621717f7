#pragma once

#include <QApplication>

namespace kit {
namespace detail {
// Runs before QApplication exists: what must be decided before Qt reads the desktop.
struct BeforeQt {
    BeforeQt();
};
} // namespace detail

// The application object of every program of the kit: one style and one light palette on
// every desktop, the kit's font as the default font, and no desktop theme plugin loaded.
class Application : private detail::BeforeQt, public QApplication {
public:
    Application(int& argc, char** argv);
};

// Qt's own texts (the file dialog's buttons, columns, tool tips, dates and kinds of files) in
// Russian, from Debian's translations of Qt where they are installed. Loaded once, when a program
// first needs them, so that a window that never shows such a dialog pays nothing for it at start.
void useRussianQtTexts();

} // namespace kit
