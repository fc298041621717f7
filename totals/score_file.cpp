#include "totals/score_file.h"

#include "messages/kit_error.h"
#include "totals/durable_replace.h"
#include "totals/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace totals {
namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

[[noreturn]] void failNotFound(const QString& path) {
    throw ScoreFileMissing(
        u"Файл итогов не найден: его искали здесь: %1.\nСоздайте в этой папке текстовый файл "
        u"a.txt из двух строк: 0 и 0 — и нажмите кнопку ещё раз."_s.arg(quotedPath(path)),
        path);
}

[[noreturn]] void failNotAFile(const QString& path, unsigned mode) {
    refuse(u"На месте файла итогов %1 лежит не файл, а %2."_s.arg(quotedPath(path), kindOf(mode)),
           u"Итоги не изменились. Уберите или переименуйте его, положите на его место текстовый "
           u"файл из двух строк (например, 0 и 0) и нажмите кнопку ещё раз."_s);
}

[[noreturn]] void failToOpen(const QString& path, int error) {
    refuse(u"Не удаётся открыть файл итогов %1: %2."_s.arg(quotedPath(path), reasonOf(error)),
           fixFor(error) + u" и нажмите кнопку ещё раз."_s);
}

// Why the lock beside the file was not taken, said of the score file; the totals are untouched.
[[noreturn]] void failToLock(const LockAttempt& attempt, const QString& lockPath) {
    switch (attempt.failure) {
    case LockFailure::NotALockFile:
        refuse(u"На месте файла блокировки %1 лежит %2, а не файл блокировки программы."_s.arg(
                   quotedPath(lockPath), kindOf(attempt.foundMode)),
               u"Итоги не изменились. Уберите или переименуйте его и нажмите кнопку ещё раз."_s);
    case LockFailure::NoPermission:
        refuse(u"Не удаётся записать в папку %1, где лежит файл итогов."_s.arg(
                   quotedPath(QFileInfo(lockPath).path())),
               u"Итоги не изменились. Проверьте права на папку и нажмите кнопку ещё раз."_s);
    case LockFailure::CannotCreate:
        refuse(u"Не удаётся создать файл %1 рядом с файлом итогов: возможно, диск заполнен."_s.arg(
                   quotedPath(lockPath)),
               u"Итоги не изменились. Освободите место на диске и нажмите кнопку ещё раз."_s);
    case LockFailure::HeldElsewhere:
        break;
    }
    refuse(u"Итоги сейчас обновляет другая программа (занят файл %1)."_s.arg(quotedPath(lockPath)),
           u"Очки этой игры не записаны: подождите немного и нажмите кнопку ещё раз."_s);
}

// Why the score file at `path` could not be resolved (realpath's `error`), `link` if a link
// lies there.
[[noreturn]] void failToFind(const QString& path, int error, bool link) {
    if (link && (error == ENOENT || error == ELOOP))
        refuse(u"Файл итогов не найден: %1 — ссылка на %2, а там файла нет%3."_s.arg(
                   quotedPath(path), quotedPath(QFile::symLinkTarget(path)),
                   error == ELOOP ? u": ссылки ведут по кругу"_s : QString()),
               u"Верните файл на место, на которое указывает ссылка, или замените ссылку текстовым "
               u"файлом из двух строк (например, 0 и 0) и нажмите кнопку ещё раз."_s);
    if (error == ENOENT)
        failNotFound(path);
    refuse(u"Не удаётся найти файл итогов %1: %2."_s.arg(quotedPath(path), reasonOf(error)),
           fixFor(error) + u" и нажмите кнопку ещё раз."_s);
}

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Reads up to `size` bytes from the start of the open file; -1 with errno set on an error.
qsizetype readStart(int fd, QByteArray& buffer, qsizetype size) {
    buffer.resize(size);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, buffer.data() + got, size_t(size - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    buffer.truncate(got);
    return got;
}

// The path with every link in it followed; nothing, with errno set, when that fails.
std::optional<QString> resolvedPath(const QString& path) {
    char* resolved = ::realpath(native(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    const QString real = QFile::decodeName(resolved);
    ::free(resolved);
    return real;
}

QByteArray contentOf(const ScoreLines& lines) {
    return (lines.first + u'\n' + lines.second + u'\n').toUtf8();
}

} // namespace

ScoreFile::ScoreFile(const QString& name, LockTiming timing)
    : m_path(QFileInfo(name).absoluteFilePath())
    , m_timing(timing) {}

// The file itself: links followed to the end (every path to one file gives the same answer).
// Where nothing lies at all and `whenMissing` allows a new file, the place for it: in the
// folder itself, links followed, so that a file made there is found by every path again.
// What lies at the path is looked at once, and the answer follows from that one look: another
// scoreboard may make the file at this very moment (it starts a new show too), and a second look
// could then contradict the first.
QString ScoreFile::realFile(WhenMissing whenMissing) const {
    struct stat status {};
    if (::lstat(native(m_path).constData(), &status) != 0) {
        const int error = errno;
        if (error != ENOENT || whenMissing != WhenMissing::Create)
            failToFind(m_path, error, false);
        if (std::optional<QString> place = inRealFolder())
            return *place;
        const int folderError = errno;
        refuse(u"Не удаётся создать файл итогов %1: %2."_s.arg(quotedPath(m_path),
                                                               reasonOf(folderError)),
               fixFor(folderError) + u" и нажмите кнопку ещё раз."_s);
    }
    const bool link = S_ISLNK(status.st_mode);
    if (std::optional<QString> real = link ? resolvedPath(m_path) : inRealFolder())
        return *real;
    failToFind(m_path, errno, link);
}

// The path with the links of its folder followed (the last part is taken as it is); nothing,
// with errno set, when that fails.
std::optional<QString> ScoreFile::inRealFolder() const {
    const QFileInfo place(m_path);
    if (std::optional<QString> folder = resolvedPath(place.path()))
        return *folder + u'/' + place.fileName();
    return std::nullopt;
}

// The lock lies beside the real file, so that every path to one file shares one lock.
std::unique_ptr<QLockFile> ScoreFile::lock(WhenMissing whenMissing) {
    m_real = realFile(whenMissing);
    const QString lockPath = m_real + u".lock"_s;
    LockAttempt attempt = takeLock(lockPath, m_timing);
    if (!attempt.lock)
        failToLock(attempt, lockPath);
    if (whenMissing == WhenMissing::Create)
        createIfMissing();
    return std::move(attempt.lock);
}

std::unique_ptr<QLockFile> ScoreFile::tryLock() {
    m_real = realFile(WhenMissing::Refuse);
    const QString lockPath = m_real + u".lock"_s;
    LockAttempt attempt = takeLock(
        lockPath, {.staleAfter = m_timing.staleAfter, .giveUpAfter = std::chrono::milliseconds(0)});
    if (!attempt.lock && attempt.failure != LockFailure::HeldElsewhere)
        failToLock(attempt, lockPath);
    return std::move(attempt.lock);
}

// A new file of the totals 0 and 0 where nothing lies yet; a file that has come meanwhile
// (under another name's lock, or made by hand) is used as it is.
void ScoreFile::createIfMissing() {
    struct stat anything {};
    if (::lstat(native(m_real).constData(), &anything) == 0 || errno != ENOENT)
        return;
    const int error = createDurably(m_real, contentOf({u"0"_s, u"0"_s}));
    if (error == 0)
        m_created = true;
    else if (error != EEXIST)
        refuse(u"Не удалось создать файл итогов %1: %2."_s.arg(quotedPath(m_path), reasonOf(error)),
               fixFor(error) + u" и нажмите кнопку ещё раз."_s);
}

// Opens the real file for reading, refusing at once anything but a regular file: opening a
// named pipe would wait for a writer, and a device is nothing to read totals from.
void ScoreFile::openOld() {
    closeOld();
    if (m_real.isEmpty())
        m_real = realFile(WhenMissing::Refuse);
    struct stat status {};
    if (::stat(native(m_real).constData(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT)
            failNotFound(m_path);
        failToOpen(m_path, error);
    }
    if (!S_ISREG(status.st_mode))
        failNotAFile(m_path, status.st_mode);
    const int fd = ::open(native(m_real).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failToOpen(m_path, errno);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        failNotAFile(m_path, status.st_mode);
    }
    m_old = fd;
    m_oldStatus = status;
}

ScoreLines ScoreFile::readTwoLines() {
    openOld();
    QByteArray start;
    if (readStart(m_old, start, scoreLinesPrefix) < 0) {
        const int error = errno;
        refuse(
            u"Не удалось прочитать файл итогов %1: %2."_s.arg(quotedPath(m_path), reasonOf(error)),
            fixFor(error) + u" и нажмите кнопку ещё раз."_s);
    }
    const bool wholeFile = m_oldStatus.st_size <= scoreLinesPrefix;
    return parseScoreLines(start, wholeFile, m_path);
}

bool ScoreFile::holdsExactly(const ScoreLines& lines) {
    try {
        openOld();
    } catch (const kit::KitError&) {
        return false;
    }
    const QByteArray wanted = contentOf(lines);
    QByteArray start;
    return readStart(m_old, start, wanted.size() + 1) >= 0 && start == wanted;
}

// A file protected from writing stays as it is, even for the superuser, who could replace it.
void ScoreFile::checkWritable() const {
    if ((m_oldStatus.st_mode & S_IWUSR) == 0)
        refuse(
            u"Файл итогов %1 защищён от записи (только для чтения)."_s.arg(quotedPath(m_path)),
            u"Итоги не изменились. Снимите с файла защиту от записи и нажмите кнопку ещё раз."_s);
    if (::access(native(m_real).constData(), W_OK) != 0)
        refuse(u"Нет прав на запись в файл итогов %1."_s.arg(quotedPath(m_path)),
               u"Итоги не изменились. Проверьте права на файл и нажмите кнопку ещё раз."_s);
}

std::optional<FileStamp> ScoreFile::stamp() const {
    struct stat status {};
    if (::stat(native(m_real.isEmpty() ? m_path : m_real).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{.device = status.st_dev,
                     .inode = status.st_ino,
                     .changedNs = nanoseconds(status.st_ctim),
                     .modifiedNs = nanoseconds(status.st_mtim),
                     .size = status.st_size};
}

FileStamp ScoreFile::replace(const ScoreLines& lines) {
    if (m_old < 0)
        openOld();
    checkWritable();
    const int error = replaceDurably(m_real, contentOf(lines), m_oldStatus);
    if (error)
        refuse(
            u"Не удалось записать новые итоги в %1: %2."_s.arg(quotedPath(m_path), reasonOf(error)),
            u"Файл сохранил прежние итоги, очки этой игры не записаны. %1 и нажмите кнопку "
            u"ещё раз."_s.arg(fixFor(error)));
    m_replaced = true;
    // Under the caller's lock no other scoreboard can have put another file in place yet.
    return stamp().value_or(FileStamp{});
}

void ScoreFile::closeOld() {
    if (m_old >= 0)
        ::close(m_old);
    m_old = -1;
}

// Once replaced, the old file is gone as soon as its last descriptor closes, and freeing a
// large file takes the file system a while: that is done off the click, by a thread of its own,
// once the cycle is over and its lock released.
ScoreFile::~ScoreFile() {
    if (m_replaced && m_old >= 0)
        std::thread([descriptor = m_old] { ::close(descriptor); }).detach();
    else
        closeOld();
}

} // namespace totals
