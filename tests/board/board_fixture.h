#pragma once

// A board window with its clicks, driven through its real widgets; failing clicks, questions
// and help are collected instead of shown, and questions are answered with `answer`.

#include "board/board.h"
#include "host/host_window.h"
#include "kit_test.h"
#include "settings_folder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

Q_DECLARE_METATYPE(const board::BoardData*)

// Both programs that play the board, as the rows of a test's global data, "program".
inline void addBoardRows() {
    QTest::addColumn<const board::BoardData*>("program");
    QTest::newRow("finale") << &board::finale();
    QTest::newRow("big") << &board::big();
}

class BoardFixture {
public:
    explicit BoardFixture(const board::BoardData& data,
                          board::Countdown::Clock clock = std::chrono::steady_clock::now)
        : host(std::make_unique<kit::HostWindow>(data.form))
        , window(&host->window())
        , board(std::make_unique<board::Board>(*host, data, std::move(clock))) {
        window->setErrorReporter([this](const QString& message) { reports << message; });
        window->setAnswerer([this](const QString& question) {
            questions << question;
            return answer;
        });
        window->setInformer([this](const QString& text) { shownHelp << text; });
    }

    QLineEdit* box(const char* name) const { return kit_test::child<QLineEdit>(*window, name); }

    // Replaces the box's text by typing, as the host does.
    void type(const char* name, const QString& text) const {
        box(name)->clear();
        box(name)->setFocus();
        kit_test::typeText(box(name), text);
    }

    QString read(const char* name) const { return box(name)->text(); }

    // Shows the window, active as the host's is (its keys work); whether it became active.
    bool showActive() const {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    void click(const char* name) const {
        QTest::mouseClick(kit_test::child<QPushButton>(*window, name), Qt::LeftButton);
    }

    std::unique_ptr<kit::HostWindow> host;
    kit::FormWindow* window; // the host's
    std::unique_ptr<board::Board> board;
    QStringList reports;
    QStringList questions;
    QStringList shownHelp;
    bool answer = false;
};
