#pragma once

// Scoreboard windows driven through their real widgets in a directory of their own; failing
// clicks are collected instead of shown.

#include "kit_test.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_controls.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

struct ScoreboardWindow {
    ScoreboardWindow(const kit::Form& form, scoreboard::LockTiming timing = {})
        : window(std::make_unique<kit::FormWindow>(form))
        , scoreboard(std::make_unique<scoreboard::Scoreboard>(*window, timing)) {
        window->setErrorReporter([this](const QString& message) { reports << message; });
    }

    QLineEdit* box(const char* name) const { return kit_test::child<QLineEdit>(*window, name); }
    QString read(const char* name) const { return box(name)->text(); }

    // Types the game's points, as the host does, and clicks "результат игры".
    void record(const QString& team1, const QString& team2) const {
        for (const auto& [name, text] : {std::pair{"Text1", team1}, std::pair{"Text2", team2}}) {
            box(name)->clear();
            kit_test::typeText(box(name), text);
        }
        QTest::mouseClick(window->control<QPushButton>(scoreboard::control::Command1),
                          Qt::LeftButton);
    }

    std::unique_ptr<kit::FormWindow> window;
    std::unique_ptr<scoreboard::Scoreboard> scoreboard;
    QStringList reports;
};

// A fresh working directory for each test; the previous one is restored afterwards.
class WorkingDirectory {
public:
    WorkingDirectory()
        : m_previous(QDir::currentPath()) {
        QDir::setCurrent(m_directory.path());
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

    QString path() const { return m_directory.path(); }
    QString file(const QString& name) const { return m_directory.filePath(name); }

    void write(const QByteArray& content) const {
        QFile file(this->file(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    // The content of a.txt, or a null array where there is none.
    QByteArray content() const {
        QFile file(this->file(QStringLiteral("a.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const {
        return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QString m_previous;
    QTemporaryDir m_directory;
};
