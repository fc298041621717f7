#pragma once

// What the kit's Qt tests share: the kit's own application object (its style, palette and
// font) and typing that works for Cyrillic text too.

#include "host/kit_application.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace kit_test {

// QTest::keyClicks cannot type letters beyond Latin-1 in Qt 6.4, so each character goes as a
// key event that carries its text, as a keyboard with that layout would send it.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        const QString one(character);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

// A control of the window by its name as a string, for tests that take names from a table: a
// missing name or a wrong kind ends the test program at once.
template <typename Widget> Widget* child(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
    if (!widget)
        qFatal("The window has no control %s of the kind the test wants", name);
    return widget;
}

} // namespace kit_test

// Each test program keeps what a program keeps between runs (the main rounds' board) in a
// folder of its own, which it shares with no other and leaves nothing of.
#define KIT_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char* argv[]) {                                                             \
        const QTemporaryDir stateHome;                                                             \
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));                            \
        kit::Application app(argc, argv);                                                          \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
