// Benchmark of reading a host's answers file: answers::readAnswersFile on files of the largest
// size it takes (1 MiB), timed from inside the process around that one call. Nothing here is
// part of the test suite.
//
//   bench_answers_file [-n N] [DIR]
//
// The files, made in a fresh temporary folder under DIR (default: TMPDIR or /tmp):
//   notes   a host's file that keeps the show's notes with the answers: five questions of 20
//           answers (the most a question takes), each answer with three spellings, and between
//           them `#` note rows of 140 characters of Russian text, up to 1 MiB. Saved as a
//           spreadsheet saves it (CRLF), in UTF-8, in UTF-16 LE with its mark and in
//           Windows-1251.
//   binary  1 MiB of pseudo-random bytes (fixed seed), as a picture or a compressed .xlsx chosen
//           by mistake: refused.
//   late    the UTF-8 notes file with its last byte a NUL: refused only at its end, after the
//           whole file has been decoded and scanned.
// Each file is read 3 times untimed (page cache, allocator), then N times (default 30) timed.
// Target: the median read of every file within 50 ms. Each valid file must give five tables
// of 20 answers of three spellings, each refused file a refusal, or the benchmark cannot run.
// Exit status: 0 target met, 1 missed, 2 the benchmark itself could not run.

#include "answers/answers_file.h"
#include "messages/kit_error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double targetMs = 50.0;
constexpr qsizetype fileSize = answers::largestAnswersFile;

class BenchError : public std::runtime_error {
public:
    explicit BenchError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// A Russian spreadsheet's encoding, for the characters the generated text uses.
QByteArray toWindows1251(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes += char(u);
        else if (u >= u'А' && u <= u'я')
            bytes += char(0xC0 + (u - u'А'));
        else if (u == u'ё')
            bytes += char(0xB8);
        else if (u == u'Ё')
            bytes += char(0xA8);
        else if (u == u'—')
            bytes += char(0x97);
        else
            throw BenchError(u"no Windows-1251 byte for U+%1"_s.arg(QString::number(u, 16)));
    }
    return bytes;
}

enum class Encoding { Utf8, Utf16, Windows1251 };

QByteArray encoded(const QString& text, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16:
        return QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case Encoding::Windows1251:
        return toWindows1251(text);
    }
    return {};
}

// The notes file: a header, then the 100 answer rows, each followed by the same number of note
// rows; more notes at the end fill it to exactly `fileSize` bytes.
QByteArray notesFile(Encoding encoding) {
    const QString note = u"# Ведущему: напомнить игрокам, что на ответ у них двадцать секунд; если "
                         u"ответ похож, переспросить — засчитывается то, что в таблице, ещё раз"_s;
    const int unit = encoding == Encoding::Utf16 ? 2 : 1;
    QStringList answers;
    for (int question = 1; question <= 5; ++question)
        for (int answer = 1; answer <= 20; ++answer)
            answers +=
                u"%1;Пончика %2/Пончик %2/пончику номер %2;%3"_s.arg(question).arg(answer).arg(
                    (question * 37 + answer * 11) % 1000);
    const qsizetype noteBytes = encoded(note + u"\r\n"_s, encoding).size();
    QByteArray file = encoding == Encoding::Utf16 ? QByteArray("\xFF\xFE") : QByteArray();
    file += encoded(u"Вопрос;Ответ;Очки\r\n"_s, encoding);
    qsizetype answerBytes = 0;
    for (const QString& row : answers)
        answerBytes += encoded(row + u"\r\n"_s, encoding).size();
    // The notes spread evenly: the same number after every answer row, the rest at the end.
    const qsizetype notesAfterEach = (fileSize - file.size() - answerBytes) / noteBytes / 101;
    for (const QString& row : answers) {
        file += encoded(row + u"\r\n"_s, encoding);
        for (qsizetype i = 0; i < notesAfterEach; ++i)
            file += encoded(note + u"\r\n"_s, encoding);
    }
    while (fileSize - file.size() >= noteBytes + 4 * unit)
        file += encoded(note + u"\r\n"_s, encoding);
    // The last note row makes up the exact size: "#", dots, CRLF.
    const qsizetype dots = (fileSize - file.size()) / unit - 3;
    file += encoded(u"#"_s + QString(dots, u'.') + u"\r\n"_s, encoding);
    if (file.size() != fileSize)
        throw BenchError(u"the notes file came out %1 bytes long"_s.arg(file.size()));
    return file;
}

QByteArray randomBytes() {
    std::mt19937 generator(20240601);
    QByteArray bytes(fileSize, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator() & 0xFF);
    return bytes;
}

QString writeFile(const QDir& folder, const QString& name, const QByteArray& content) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        throw BenchError(u"cannot write %1"_s.arg(file.fileName()));
    return file.fileName();
}

// What one read gave: a description of the tables, or the refusal's message.
struct Outcome {
    bool refused = false;
    bool notesShape = false; // the tables of a notes file
    QString text;
};

// The tables every notes file must give: five questions of 20 answers of three spellings.
bool hasNotesShape(const std::vector<answers::QuestionTable>& tables) {
    const auto threeSpellings = [](const answers::AcceptedAnswer& answer) {
        return answer.spellings.size() == 3;
    };
    const auto twentyAnswers = [&](const answers::QuestionTable& table) {
        return table.answers.size() == 20 &&
               std::all_of(table.answers.begin(), table.answers.end(), threeSpellings);
    };
    return tables.size() == 5 && std::all_of(tables.begin(), tables.end(), twentyAnswers);
}

Outcome readOnce(const QString& path) {
    try {
        const std::vector<answers::QuestionTable> tables = answers::readAnswersFile(path);
        const bool shaped = hasNotesShape(tables);
        return {false, shaped,
                shaped ? u"5 tables of 20 answers, 3 spellings each"_s
                       : u"%1 tables of another shape"_s.arg(tables.size())};
    } catch (const kit::KitError& error) {
        return {true, false, error.message()};
    }
}

double medianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

struct Case {
    QString name;
    QByteArray content;
    bool refused; // what the reader must do with it
};

// The files read, each with what the reader must do with it.
std::vector<Case> makeCases() {
    QByteArray late = notesFile(Encoding::Utf8);
    late[late.size() - 1] = '\0';
    return {
        {u"notes, UTF-8"_s, notesFile(Encoding::Utf8), false},
        {u"notes, UTF-16 LE"_s, notesFile(Encoding::Utf16), false},
        {u"notes, Windows-1251"_s, notesFile(Encoding::Windows1251), false},
        {u"binary (random bytes)"_s, randomBytes(), true},
        {u"late (NUL at the end)"_s, late, true},
    };
}

// The times (ms) of `runs` reads of the file.
std::vector<double> timedReads(const QString& path, int runs) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        readOnce(path);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return samples;
}

// Reads the case's file at `path` untimed, checks what it gives, then times its reads and prints
// its row; whether its median is within the target.
bool timeCase(const Case& c, const QString& path, const QString& folder, int runs) {
    Outcome outcome;
    for (int i = 0; i < 3; ++i)
        outcome = readOnce(path);
    if (outcome.refused != c.refused || (!c.refused && !outcome.notesShape))
        throw BenchError(u"%1: unexpected outcome: %2"_s.arg(c.name, outcome.text));
    const std::vector<double> samples = timedReads(path, runs);
    const double median = medianOf(samples);
    const bool ok = median <= targetMs;
    QString shown = outcome.text.replace(folder + u'/', QString());
    const auto [fastest, slowest] = std::minmax_element(samples.begin(), samples.end());
    std::printf("%-24s %9.2f %9.2f %9.2f  %-7s %s\n", qPrintable(c.name), median, *fastest,
                *slowest, ok ? "PASS" : "FAIL", shown.toUtf8().constData());
    return ok;
}

// Every case in a fresh temporary folder under `base`; the exit status.
int run(const QString& base, int runs) {
    QTemporaryDir folder(QDir(base).filePath(u"answers-bench-XXXXXX"_s));
    if (!folder.isValid())
        throw BenchError(u"cannot make a temporary folder under %1"_s.arg(base));
    const std::vector<Case> cases = makeCases();
    std::printf("answers::readAnswersFile, files of %lld bytes in %s (%d timed reads each after 3 "
                "untimed; target: median <= %.0f ms)\n",
                static_cast<long long>(fileSize), qPrintable(folder.path()), runs, targetMs);
    std::printf("%-24s %9s %9s %9s  %-7s %s\n", "file", "median_ms", "min_ms", "max_ms", "verdict",
                "outcome");
    bool met = true;
    int index = 0;
    for (const Case& c : cases) {
        const QString path =
            writeFile(QDir(folder.path()), u"answers%1.csv"_s.arg(++index), c.content);
        const bool ok = timeCase(c, path, folder.path(), runs);
        met = met && ok;
    }
    std::printf("%s\n", met ? "PASS: every file read within the target"
                            : "FAIL: a file took longer than the target");
    return met ? 0 : 1;
}

// The command line: -n N and DIR; false, with a message, when it is wrong.
bool readArguments(int argc, char* argv[], int& runs, QString& base) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-n" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-') {
            base = QString::fromLocal8Bit(argv[i]);
        } else {
            std::fprintf(stderr, "usage: bench_answers_file [-n N] [DIR]\n");
            return false;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "bench_answers_file: N must be a positive number\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 30;
    QString base = QDir::tempPath();
    if (!readArguments(argc, argv, runs, base))
        return 2;
    try {
        return run(base, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_answers_file: %s\n", error.what());
        return 2;
    }
}
