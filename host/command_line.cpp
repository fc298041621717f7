/*
 * Reads the command line in two passes: answerInfoRequest scans the raw argv for help or version
 * before Qt starts and prints the answer to standard output, and readArguments later takes what Qt
 * left, gathering file names and refusing bad options or file counts with a reason and the usage
 * on standard error.
 */
#include "host/command_line.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QString usage(const QString& program, const CommandLine& line) {
    return u"Использование: %1%2\n%3\n  -h, --help     показать эту справку и выйти\n"
           u"      --version  показать версию и выйти\n"_s.arg(
               program, line.takesFile ? u" [ФАЙЛ]"_s : QString(), line.about);
}

// Always true, so each caller can place its result directly in StartArguments::refused.
bool refuse(const QString& program, const CommandLine& line, const QString& why) {
    print(stderr, program + u": "_s + why + u"\n"_s + usage(program, line));
    return true;
}

} // namespace

std::optional<int> answerInfoRequest(int argc, char** argv, const CommandLine& line) {
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    // Scanning stops at "--", so a "--help" after it is not answered here.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print(stdout, usage(program, line));
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            print(stdout, program + u" (quizkit) " QUIZKIT_VERSION "\n"_s);
            return 0;
        }
    }
    return std::nullopt;
}

StartArguments readArguments(const QStringList& arguments, const CommandLine& line) {
    const QString program = QFileInfo(arguments.value(0)).fileName();
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        // Only the first "--" ends the options; a later one, or a lone "-", counts as a file name.
        if (!optionsEnded && argument == u"--"_s)
            optionsEnded = true;
        else if (!optionsEnded && argument.startsWith(u'-') && argument != u"-"_s)
            return {refuse(program, line, u"неизвестный ключ «%1»."_s.arg(argument)), {}};
        else
            files << argument;
    }
    // No file given is not refused: the result has an empty file.
    if (files.isEmpty())
        return {};
    if (!line.takesFile)
        return {refuse(program, line, u"эта программа не открывает файлов."_s), {}};
    if (files.size() > 1)
        return {refuse(program, line, u"укажите один файл %1, а не несколько."_s.arg(line.fileOf)),
                {}};
    // An empty argument such as "" is refused here.
    if (files.first().isEmpty())
        return {refuse(program, line, u"имя файла %1 пусто."_s.arg(line.fileOf)), {}};
    return {false, files.first()};
}

} // namespace kit
