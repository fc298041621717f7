/*
 * Keeps one round's board in a file under the XDG state folder. The file's name is derived from
 * the questions file and the play folder. save makes the folder and takes a lock beside the file,
 * then writes the whole file durably; each failure becomes a KitError that names the file and the
 * reason. load returns the decoded board, or renames an unreadable file aside and reports where it
 * went.
 */
#include "round/board_store.h"

#include "messages/kit_error.h"
#include "messages/message_words.h"
#include "totals/durable_replace.h"
#include "totals/file_lock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// A kept board is a few kilobytes; anything much larger is no board of ours.
constexpr qint64 largestSavedBoard = 16 * 1024 * 1024;

// The desktop's folder for a program's state, as the XDG base directories name it: Qt 6.4's
// QStandardPaths has no such location yet.
QString stateHome() {
    const QString given = qEnvironmentVariable("XDG_STATE_HOME");
    // An empty or relative XDG_STATE_HOME is ignored, as the base-directory rules require, and
    // ~/.local/state is used.
    if (QDir::isAbsolutePath(given))
        return given;
    return QDir::homePath() + u"/.local/state"_s;
}

[[noreturn]] void failToSave(const QString& path, int error) {
    throw kit::KitError(
        u"Не удалось сохранить табло раунда в файл %1: %2.\nИгра идёт дальше, табло на экране "
        u"верное, но если программа закроется, оно начнётся сначала, и отданные банки придётся "
        u"сверить по табло счёта. Освободите место на диске или проверьте права на папку."_s.arg(
            kit::quotedPath(path), kit::reasonOf(error)));
}

// Returns 0 on success, else an errno value. An existing file is replaced, and its stat is handed
// to the replace. A missing one is created, and any other stat failure returns its errno.
int writeDurably(const QString& path, const QByteArray& content) {
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) == 0)
        return totals::replaceDurably(path, content, old);
    return errno == ENOENT ? totals::createDurably(path, content) : errno;
}

} // namespace

BoardStore::BoardStore(const QString& questionsFile, const QString& folder) {
    // The newline-joined key makes the same questions played in another folder map to a different
    // file. The first 32 hex digits of its SHA-256 name that file.
    const QByteArray key = QFileInfo(questionsFile).absoluteFilePath().toUtf8() + '\n' +
                           QFileInfo(folder).absoluteFilePath().toUtf8();
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
    m_path = BoardStore::folder() + u'/' + name.left(32) + u".json"_s;
}

QString BoardStore::folder() {
    return stateHome() + u"/quizkit/round"_s;
}

void BoardStore::save(const SavedBoard& board) const {
    if (!QDir().mkpath(folder()))
        failToSave(m_path, EACCES);
    totals::LockAttempt lock = totals::takeLock(m_path + u".lock"_s, totals::LockTiming{});
    if (!lock.lock)
        failToSave(m_path, lock.failure == totals::LockFailure::NoPermission ? EACCES : EBUSY);
    if (const int error = writeDurably(m_path, encodeSavedBoard(board)))
        failToSave(m_path, error);
}

BoardStore::Loaded BoardStore::load() const {
    QFile file(m_path);
    if (!file.exists())
        return {};
    std::optional<SavedBoard> board;
    // A file over 16 MiB, one that will not open, or one that decodeSavedBoard rejects all leave
    // board empty and go to be set aside.
    if (file.size() <= largestSavedBoard && file.open(QIODevice::ReadOnly))
        board = decodeSavedBoard(file.readAll());
    file.close();
    if (board)
        return {.board = std::move(board), .setAside = {}};
    const QString aside =
        m_path + u".unreadable-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    // An earlier aside file from the same second is removed first, since a rename does not
    // overwrite an existing name.
    QFile::remove(aside);
    return {.board = std::nullopt, .setAside = QFile::rename(m_path, aside) ? aside : m_path};
}

} // namespace rounds
