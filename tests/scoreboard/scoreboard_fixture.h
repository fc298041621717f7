#pragma once

// Scoreboard windows driven through their real widgets in a directory of their own; failing
// clicks, questions and help are collected instead of shown, and each question is answered
// with `answer` («Нет» unless a test says otherwise).

#include "host/host_window.h"
#include "kit_test.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_controls.h"
#include "working_directory.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

struct ScoreboardWindow {
    ScoreboardWindow(const kit::Form& form, totals::LockTiming timing = {})
        : host(std::make_unique<kit::HostWindow>(form))
        , window(&host->window())
        , scoreboard(std::make_unique<scoreboard::Scoreboard>(*host, timing)) {
        window->setErrorReporter([this](const QString& message) { reports << message; });
        window->setAnswerer([this](const QString& question) {
            questions << question;
            if (beforeAnswer)
                beforeAnswer();
            return answer;
        });
        window->setInformer([this](const QString& text) { shownHelp << text; });
    }

    QLineEdit* box(const char* name) const { return kit_test::child<QLineEdit>(*window, name); }
    QString read(const char* name) const { return box(name)->text(); }

    // Types the game's points, as the host does, and clicks "результат игры".
    void record(const QString& team1, const QString& team2) const {
        type(team1, team2);
        QTest::mouseClick(window->control<QPushButton>(scoreboard::control::Command1),
                          Qt::LeftButton);
    }

    // Keys reach a window only while it is shown and active.
    bool showActive() const {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    // A key pressed where the focus is put first, as the host would.
    static void press(QWidget* where, int key, Qt::KeyboardModifiers modifiers = {}) {
        where->setFocus();
        QTest::keyClick(where, Qt::Key(key), modifiers);
    }

    // Ctrl+Z with the focus on "результат игры", as right after a click.
    void pressCtrlZ() const {
        press(window->control<QPushButton>(scoreboard::control::Command1), Qt::Key_Z,
              Qt::ControlModifier);
    }

    // Types the points into the two boxes, as the host does.
    void type(const QString& team1, const QString& team2) const {
        for (const auto& [name, text] : {std::pair{"Text1", team1}, std::pair{"Text2", team2}}) {
            box(name)->clear();
            kit_test::typeText(box(name), text);
        }
    }

    std::unique_ptr<kit::HostWindow> host;
    kit::FormWindow* window; // the host's
    std::unique_ptr<scoreboard::Scoreboard> scoreboard;
    QStringList reports;
    QStringList questions;
    QStringList shownHelp;
    bool answer = false;
    std::function<void()> beforeAnswer; // runs while the question is open
};
