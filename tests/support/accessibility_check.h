#pragma once

// What a screen reader learns of a window, read through Qt's accessibility interfaces: every
// control of the description is there, under its own Russian name and with the role of its
// kind.

#include "forms/form_view.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

namespace kit_test {

inline QAccessible::Role roleOfKind(kit::ControlKind kind) {
    switch (kind) {
    case kit::ControlKind::TextBox:
        return QAccessible::EditableText;
    case kit::ControlKind::Button:
        return QAccessible::Button;
    case kit::ControlKind::Image:
        return QAccessible::Animation; // the picture moves: an animated image, not a still one
    case kit::ControlKind::Label:
        break;
    }
    return QAccessible::StaticText;
}

// Checks with QVERIFY/QCOMPARE; the calling test fails (and should return) on a mismatch.
inline void checkAccessibleControls(const kit::FormView& window) {
    static const QRegularExpression russian(QStringLiteral("^[^A-Za-z]*[А-Яа-яЁё][^A-Za-z]*$"));
    QAccessibleInterface* top =
        QAccessible::queryAccessibleInterface(const_cast<kit::FormView*>(&window));
    QVERIFY(top);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), window.windowTitle());
    // The form's controls, and what the kit adds over it (the board's clock).
    QCOMPARE(top->childCount(), int(window.form().controls.size() + window.overlays().size()));
    for (const kit::Control& control : window.form().controls) {
        const QString name = QString::fromUtf8(control.name);
        QWidget* widget = window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(widget, qPrintable(name));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(spoken, qPrintable(name));
        QCOMPARE(top->indexOfChild(spoken) >= 0, true);
        const QString said = spoken->text(QAccessible::Name);
        QCOMPARE(said, QString::fromUtf8(control.accessibleName));
        QVERIFY2(russian.match(said).hasMatch(), qPrintable(name + QStringLiteral(": ") + said));
        QCOMPARE(spoken->role(), roleOfKind(control.kind));
        if (control.kind == kit::ControlKind::TextBox)
            QVERIFY2(spoken->state().editable && !spoken->state().readOnly, qPrintable(name));
    }
}

} // namespace kit_test
