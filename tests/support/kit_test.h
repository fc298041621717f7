#pragma once

// What the kit's Qt tests share: the kit's own application object (its style, palette and
// font) and typing that works for Cyrillic text too.

#include "kit_application.h"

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

} // namespace kit_test

#define KIT_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char* argv[]) {                                                             \
        kit::Application app(argc, argv);                                                          \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
