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

} // namespace kit
