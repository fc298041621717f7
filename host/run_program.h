#pragma once

#include "host/command_line.h"
#include "host/desk.h"
#include "host/host_window.h"
#include "host/kit_application.h"

namespace kit {

// Runs a program of the kit until its window closes: answers --help and --version, refuses the
// arguments it does not take (status 2), then shows the window of `form` with the program that
// `wire(host, file)` makes in it, where the program's desk puts it, reaches the hall's screen a
// moment later, and keeps its place and zoom as it ends. `file` is the answers file named, where
// the program takes one; what `wire` returns lives as long as the window.
template <typename Wire>
int runProgram(int argc, char* argv[], const Form& form, const CommandLine& line, Wire wire) {
    if (const auto status = answerInfoRequest(argc, argv, line))
        return *status;
    Application app(argc, argv);
    const StartArguments arguments = readArguments(QApplication::arguments(), line);
    if (arguments.refused)
        return 2;
    HostWindow host(form);
    const auto program = wire(host, arguments.file);
    Desk desk(host, QCoreApplication::applicationName());
    desk.open();
    host.prepareHall();
    const int status = app.exec();
    desk.remember();
    return status;
}

} // namespace kit
