// Reading a host's answers file from the disk: only a regular file, never waiting on a pipe.
#include "answers/answers_file.h"
#include "answers/answers_text.h"
#include "messages/message_words.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace answers {
namespace {

using kit::kindOf;
using kit::quotedPath;

// What a host does about a file that cannot be read, by the error that stopped it.
struct Fix {
    int error;
    const char16_t* words;
};

constexpr Fix readingFixes[] = {
    {ENOENT, u"проверьте имя файла и папку"},
    {ENOTDIR, u"проверьте путь к файлу"},
    {EACCES, u"откройте к нему доступ на чтение или скопируйте файл в свою папку"},
    {ELOOP, u"замените ссылку самим файлом"},
    {ENAMETOOLONG, u"переименуйте файл или папку покороче"},
    {EIO, u"скопируйте файл на исправный диск"},
    {ENOMEM, u"закройте лишние программы"},
    {EMFILE, u"закройте лишние программы"},
};

[[noreturn]] void refuseToRead(const QString& subject, int error) {
    const int kind = error == EPERM ? EACCES : error == ENFILE ? EMFILE : error; // one to a host
    const auto known = std::find_if(std::begin(readingFixes), std::end(readingFixes),
                                    [kind](const Fix& fix) { return fix.error == kind; });
    const QString fix = known != std::end(readingFixes) ? QString::fromUtf16(known->words)
                                                        : u"проверьте файл и его папку"_s;
    refuseAnswers(subject, 0, u"не удаётся прочитать: %1; %2"_s.arg(kit::reasonOf(error), fix));
}

[[noreturn]] void refuseTooLarge(const QString& subject, qint64 size) {
    refuseAnswers(subject, 0,
                  u"файл слишком большой: %1 КБ, а такой файл бывает не больше %2 КБ — "
                  u"выберите саму таблицу"_s.arg((size + 1023) / 1024)
                      .arg(largestAnswersFile / 1024));
}

// Refuses anything but a regular file, and a file too large, before it is read.
void checkStatus(const QString& subject, const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        refuseAnswers(subject, 0,
                      u"здесь лежит %1, а не файл — выберите сам файл, таблицу, сохранённую "
                      u"как текст"_s.arg(kindOf(status.st_mode)));
    if (status.st_size > largestAnswersFile)
        refuseTooLarge(subject, status.st_size);
}

// The status of the file that `native` names, links followed.
struct stat statusOf(const QString& subject, const QByteArray& native) {
    struct stat status {};
    if (::stat(native.constData(), &status) == 0)
        return status;
    const int error = errno;
    const bool link = ::lstat(native.constData(), &status) == 0 && S_ISLNK(status.st_mode);
    if (link && error == ENOENT)
        refuseAnswers(
            subject, 0,
            u"это ссылка на %1, а там файла нет — верните файл на место или выберите "
            u"другой файл"_s.arg(quotedPath(QFile::symLinkTarget(QFile::decodeName(native)))));
    refuseToRead(subject, error);
}

// Reads the open file to its end, or to one byte over the largest allowed; 0 or an error number.
int readAll(int descriptor, QByteArray& content) {
    content.resize(largestAnswersFile + 1);
    qsizetype got = 0;
    while (got < content.size()) {
        const ssize_t count =
            ::read(descriptor, content.data() + got, size_t(content.size() - got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            break;
        got += count;
    }
    content.truncate(got);
    return 0;
}

} // namespace

// The file is opened without waiting (a pipe put in its place after the check does not block)
// and checked again once open, so that what is read is the regular file that was checked.
std::vector<QuestionTable> readAnswersFile(const QString& path, const AnswersShape& shape) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString subject = fileSubject(shape, quotedPath(absolute));
    const QByteArray native = QFile::encodeName(absolute);
    checkStatus(subject, statusOf(subject, native));
    const int descriptor = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        refuseToRead(subject, errno);
    struct stat status {};
    int error = ::fstat(descriptor, &status) == 0 ? 0 : errno;
    QByteArray content;
    if (error == 0 && S_ISREG(status.st_mode) && status.st_size <= largestAnswersFile)
        error = readAll(descriptor, content);
    ::close(descriptor);
    if (error != 0)
        refuseToRead(subject, error);
    checkStatus(subject, status);
    if (content.size() > largestAnswersFile) // it grew while it was read
        refuseTooLarge(subject, content.size());
    return parseAnswersFile(content, quotedPath(absolute), shape);
}

} // namespace answers
