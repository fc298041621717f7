#pragma once

#include "messages/kit_error.h"
#include "totals/file_lock.h"
#include "totals/score_lines.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace totals {

// The name of the file of the running totals, which every scoreboard started in one folder
// shares: two lines, the first team's total and the second's.
inline constexpr QStringView scoreFileName = u"a.txt";

// What tells one file from any other put in the same place: every update makes a new file, and
// an edit in place changes the time of the last change or the size.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 changedNs = 0; // the status change time, in nanoseconds
    qint64 modifiedNs = 0;
    qint64 size = 0;

    bool operator==(const FileStamp&) const = default;
};

// No file at all lies where the score file was looked for (a link that leads nowhere is
// another failure): the host may start a new show there.
class ScoreFileMissing : public kit::KitError {
public:
    ScoreFileMissing(QString message, QString path)
        : KitError(std::move(message))
        , m_path(std::move(path)) {}

    const QString& path() const noexcept { return m_path; }

private:
    QString m_path;
};

// Whether a missing score file is an error (ScoreFileMissing) or is made, with the totals 0
// and 0, under the lock.
enum class WhenMissing { Refuse, Create };

// The running score file. Every failure is a KitError whose message names the file and says
// what to do; after a failure the file holds what it held before.
//
// A link is followed to the real file: the lock lies beside the real file, so that every path
// to one file shares one lock, and the real file is replaced while the link stays. Anything
// there that is not a regular file is refused at once, before it could block the window.
class ScoreFile {
public:
    explicit ScoreFile(const QString& name, LockTiming timing = {});
    ~ScoreFile();
    ScoreFile(const ScoreFile&) = delete;
    ScoreFile& operator=(const ScoreFile&) = delete;

    // The file as it was named, made absolute.
    QString path() const { return m_path; }

    // Holds the lock file beside the real score file for as long as the returned object lives.
    // While another program holds it, waits (the window keeps painting) up to a bound. With
    // WhenMissing::Create, a file that is not there is made under the lock, with 0 and 0.
    [[nodiscard]] std::unique_ptr<QLockFile> lock(WhenMissing whenMissing = WhenMissing::Refuse);

    // The lock as lock() takes it, but only if no other program holds it right now: nothing
    // otherwise, without waiting. Other failures are KitErrors as in lock().
    [[nodiscard]] std::unique_ptr<QLockFile> tryLock();

    // Whether lock() has made the file.
    bool created() const { return m_created; }

    // Reads the first two lines only, however long the file is (see parseScoreLines). The
    // file stays open until it is replaced.
    ScoreLines readTwoLines();

    // Whether the file holds exactly these two lines and nothing else, byte for byte.
    bool holdsExactly(const ScoreLines& lines);

    // Puts a new file of exactly these two lines in place of the old one, atomically and
    // durably, with the old file's permissions (and its owner and group where this program may
    // set them): at every instant the file holds either the old lines or the new ones. A file
    // that is read-only is refused. Gives the stamp of the new file. The old file is let go
    // when this object ends, after the lock that the caller holds for it.
    FileStamp replace(const ScoreLines& lines);

    // The stamp of the file now in place; nothing if there is none.
    std::optional<FileStamp> stamp() const;

private:
    QString realFile(WhenMissing whenMissing) const;
    std::optional<QString> inRealFolder() const;
    void createIfMissing();
    void openOld();
    void closeOld();
    void checkWritable() const;

    QString m_path;
    QString m_real; // the file itself, links followed; known once locked
    LockTiming m_timing;
    int m_old = -1; // the file read, kept open until it has been replaced
    struct stat m_oldStatus {};
    bool m_replaced = false;
    bool m_created = false;
};

} // namespace totals
