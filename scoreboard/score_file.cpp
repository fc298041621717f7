#include "score_file.h"

#include "kit_error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {
namespace {

constexpr qint64 longestLine = 4096; // far more than any number needs
constexpr std::chrono::milliseconds lockRetryInterval{25};

// Lets the window paint while a click waits, without taking a second click meanwhile.
void pauseWithoutFreezing(std::chrono::milliseconds interval) {
    QEventLoop loop;
    QTimer::singleShot(interval, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

[[noreturn]] void fail(const QString& what, const QString& todo) {
    throw kit::KitError(what + u"\n"_s + todo);
}

QString quoted(const QString& path) {
    return u"«"_s + QDir::toNativeSeparators(path) + u"»"_s;
}

// A new name only becomes durable once the directory holding it is synced too.
void syncDirectory(const QString& directory) {
    const int fd =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString readLine(QFile& file, int number, const QString& path) {
    QByteArray line = file.readLine(longestLine);
    if (line.isEmpty()) {
        if (file.error() != QFileDevice::NoError)
            fail(
                u"Не удалось прочитать файл итогов %1: %2."_s.arg(quoted(path), file.errorString()),
                u"Проверьте файл и нажмите кнопку ещё раз."_s);
        fail(u"В файле итогов %1 %2, а нужны две: итог первой команды и итог второй."_s.arg(
                 quoted(path), number == 1 ? u"нет ни одной строки"_s : u"только одна строка"_s),
             u"Допишите недостающие строки (например, 0) и нажмите кнопку ещё раз."_s);
    }
    if (!line.endsWith('\n') && !file.atEnd())
        fail(
            u"Строка %1 файла итогов %2 слишком длинная для числа."_s.arg(number).arg(quoted(path)),
            u"Исправьте её и нажмите кнопку ещё раз."_s);
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (number == 1 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3); // saved by Notepad
    return QString::fromUtf8(line);
}

QByteArray contentOf(const ScoreLines& lines) {
    return (lines.first + u'\n' + lines.second + u'\n').toUtf8();
}

QString reasonOf(const QFileDevice& file) {
    return file.errorString().isEmpty() ? u"ошибка записи"_s : file.errorString();
}

// Writes, syncs and commits; gives the reason of the first step that fails, or nothing.
QString writeWhole(QSaveFile& file, const QByteArray& content) {
    // Unbuffered, so that a full disk shows at the write and not in a flush that the commit
    // might not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(content) != content.size())
        return reasonOf(file);
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!file.commit() || file.error() != QFileDevice::NoError)
        return reasonOf(file);
    return QString();
}

} // namespace

ScoreFile::ScoreFile(const QString& name, LockTiming timing)
    : m_path(QFileInfo(name).absoluteFilePath())
    , m_timing(timing) {}

std::unique_ptr<QLockFile> ScoreFile::lock() const {
    auto lock = std::make_unique<QLockFile>(m_path + u".lock"_s);
    // A lock whose owner died is taken over at once; one with no owner written into it (its
    // program was killed while taking it) once it is this old. A live owner keeps its lock
    // file locked as well, so its lock is never removed, however old.
    lock->setStaleLockTime(int(m_timing.staleAfter.count()));
    const QDeadlineTimer deadline(m_timing.giveUpAfter);
    while (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::PermissionError)
            fail(u"Не удаётся записать в папку %1, где лежит файл итогов."_s.arg(
                     quoted(QFileInfo(m_path).path())),
                 u"Итоги не изменились. Проверьте права на папку и нажмите кнопку ещё раз."_s);
        if (lock->error() != QLockFile::LockFailedError)
            fail(
                u"Не удаётся создать файл %1 рядом с файлом итогов: возможно, диск заполнен."_s.arg(
                    quoted(lock->fileName())),
                u"Итоги не изменились. Освободите место на диске и нажмите кнопку ещё раз."_s);
        if (deadline.hasExpired())
            fail(u"Итоги сейчас обновляет другая программа (занят файл %1)."_s.arg(
                     quoted(lock->fileName())),
                 u"Очки этой игры не записаны: подождите немного и нажмите кнопку ещё раз."_s);
        pauseWithoutFreezing(lockRetryInterval);
    }
    return lock;
}

ScoreLines ScoreFile::readTwoLines() {
    QFile& file = m_old;
    file.setFileName(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            fail(u"Файл итогов не найден: его искали здесь: %1."_s.arg(quoted(m_path)),
                 u"Создайте в этой папке текстовый файл a.txt из двух строк: 0 и 0 — "
                 u"и нажмите кнопку ещё раз."_s);
        fail(u"Не удаётся открыть файл итогов %1: %2."_s.arg(quoted(m_path), file.errorString()),
             u"Проверьте права на файл и нажмите кнопку ещё раз."_s);
    }
    ScoreLines lines;
    lines.first = readLine(file, 1, m_path);
    lines.second = readLine(file, 2, m_path);
    return lines;
}

bool ScoreFile::holdsExactly(const ScoreLines& lines) {
    const QByteArray wanted = contentOf(lines);
    QFile& file = m_old;
    file.setFileName(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(wanted.size() + 1) == wanted;
}

std::optional<FileStamp> ScoreFile::stamp() const {
    struct stat status {};
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return std::nullopt;
    const auto nanoseconds = [](const timespec& time) {
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileStamp{.device = status.st_dev,
                     .inode = status.st_ino,
                     .changedNs = nanoseconds(status.st_ctim),
                     .modifiedNs = nanoseconds(status.st_mtim),
                     .size = status.st_size};
}

FileStamp ScoreFile::replace(const ScoreLines& lines) {
    const QByteArray content = contentOf(lines);
    QSaveFile file(m_path);
    file.setDirectWriteFallback(false); // never write over the old file in place
    const QString reason = writeWhole(file, content);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        fail(u"Не удалось записать новые итоги в %1: %2."_s.arg(quoted(m_path), reason),
             u"Файл сохранил прежние итоги, очки этой игры не записаны. Освободите место на "
             u"диске или проверьте права на папку и нажмите кнопку ещё раз."_s);
    }
    syncDirectory(QFileInfo(m_path).path());
    m_replaced = true;
    // Under the caller's lock no other scoreboard can have put another file in place yet.
    return stamp().value_or(FileStamp{});
}

ScoreFile::~ScoreFile() {
    if (m_replaced)
        releaseOldFile();
}

// Once replaced, the old file is gone as soon as its last descriptor closes, and freeing a
// large file takes the file system a while: that is done off the click, by a thread of its own,
// once the cycle is over and its lock released.
void ScoreFile::releaseOldFile() {
    if (!m_old.isOpen())
        return;
    const int descriptor = ::dup(m_old.handle());
    m_old.close();
    if (descriptor >= 0)
        std::thread([descriptor] { ::close(descriptor); }).detach();
}

} // namespace scoreboard
