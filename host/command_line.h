#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kit {

// What a program takes on its command line, besides Qt's own options: an answers file or
// nothing; and what its help says it is.
struct CommandLine {
    bool takesFile = false;
    QString about; // what the program is, and its file where it takes one
    QString fileOf = QStringLiteral("ответов"); // what its file holds: «файл ответов»
};

// --help (-h) and --version, answered on standard output before Qt starts, since they need no
// display: the status to end with (0) when either was asked, else nothing.
std::optional<int> answerInfoRequest(int argc, char** argv, const CommandLine& line);

// What is left once Qt has taken its own options.
struct StartArguments {
    bool refused = false; // said why on standard error, with the usage: end with status 2
    QString file;         // the answers file named, if any
};

// Reads the arguments (the program's own path first) as `line` takes them. An option it does
// not know, a file given to a program that takes none, or more than one file is refused.
StartArguments readArguments(const QStringList& arguments, const CommandLine& line);

} // namespace kit
