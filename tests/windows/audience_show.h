#pragma once

// A program's window with its audience screen open, as the tests of the hall's screen drive it.

#include "forms/hall_view.h"
#include "host/audience_screen.h"
#include "kit_programs.h"
#include "kit_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// A program's window with its audience screen, shown on the first screen and active.
struct Show {
    explicit Show(const QString& program)
        : opened(program.toStdString()) {
        host().setErrorReporter([this](const QString& message) { reports << message; });
        audience().setHallProgram({}); // the window's own hall screen, which these tests drive
        host().move(QGuiApplication::screens().first()->geometry().topLeft() + QPoint(40, 40));
    }
    bool showActive() const {
        host().show();
        host().activateWindow();
        return QTest::qWaitForWindowActive(&host());
    }
    kit::FormWindow& host() const { return opened.window(); }
    kit::AudienceScreen& audience() const { return opened.host->audience(); }
    kit::HallView* hall() const { return audience().view(); }
    QString shown(const char* box) const {
        return kit_test::child<QLineEdit>(*hall(), box)->text();
    }
    void pressF12() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); }
    void type(const char* box, const QString& text) const {
        auto* edit = kit_test::child<QLineEdit>(host(), box);
        edit->setFocus();
        edit->selectAll();
        kit_test::typeText(edit, text);
    }
    void click(const char* button) const {
        QTest::mouseClick(kit_test::child<QPushButton>(host(), button), Qt::LeftButton);
    }
    void act(const kit_programs::Program::Action& action) const {
        type(action.box, QString::fromUtf8(action.text));
        click(action.button);
    }
    const kit_programs::Program& program() const { return opened.program; }

    kit_programs::OpenProgram opened;
    QStringList reports;
};
