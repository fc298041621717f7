#pragma once

// A program's window on the host's desk, as the program opens it, for the tests that run on the
// screens of desk_screens.json: a laptop of 1366x768 (the primary screen), a monitor of
// 1920x1080 and a projector of 1280x720 beside it.

#include "host/desk.h"
#include "kit_programs.h"
#include "kit_test.h"
#include "working_directory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

inline QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// Whether the test runs on the screens of desk_screens.json.
inline bool onDeskScreens() {
    const QScreen* laptop = screenNamed(QStringLiteral("Laptop"));
    return laptop && screenNamed(QStringLiteral("Monitor")) &&
           screenNamed(QStringLiteral("Projector")) && QGuiApplication::primaryScreen() == laptop;
}

// A program's window on the desk, as the program opens it.
struct DeskWindow {
    explicit DeskWindow(const QString& program)
        : opened(program.toStdString())
        , desk(*opened.host, program) {}

    bool open() {
        desk.open();
        return QTest::qWaitForWindowExposed(&window());
    }
    kit::FormWindow& window() const { return opened.window(); }
    kit::Stage& stage() const { return opened.host->stage(); }

    kit_programs::OpenProgram opened;
    kit::Desk desk;
};

// What a case on the desk keeps to itself while it runs: the programs' settings (their places,
// zooms and open windows) in a folder of its own, and a working folder of its own holding the
// scoreboards' "a.txt" with 0 and 0.
struct DeskFolders {
    DeskFolders() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        folder.write("0\n0\n");
    }

    QTemporaryDir settings;
    WorkingDirectory folder;
};
