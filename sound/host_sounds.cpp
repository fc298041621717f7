#include "sound/host_sounds.h"

#include "messages/message_words.h"
#include "sound/sound_decoding.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {

namespace {

// The names a host may give the cue's file, without extension.
QStringList namesOf(Cue cue) {
    QStringList names{cueName(cue)};
    if (cue == Cue::Score)
        names << u"счет"_s; // written without ё, as many keyboards make it
    return names;
}

// The entries of folder that name the cue's file, in the order they are tried.
QStringList candidatesFor(const QString& folder, Cue cue) {
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QStringList candidates;
    for (const QString& extension : soundFileExtensions())
        for (const QString& name : namesOf(cue))
            for (const QString& entry : entries)
                if (entry.compare(name + u'.' + extension, Qt::CaseInsensitive) == 0)
                    candidates << QDir(folder).filePath(entry);
    return candidates;
}

QString sizeText(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024 * 1024), 'f', 1).replace(u'.', u',');
}

// Why the thing at path cannot be opened as a sound file, or nothing where it can; the
// target of a link is what counts.
QString refusalByType(const QByteArray& path) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        struct stat link {};
        if (errno == ENOENT && ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return u"это ссылка, которая ведёт в никуда"_s;
        return reasonOf(errno);
    }
    if (!S_ISREG(status.st_mode))
        return u"это "_s + kindOf(status.st_mode) + u", а не файл"_s;
    return {};
}

// The sound in the regular file at path, or why it cannot be played.
DecodedSound readSoundFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (QString refusal = refusalByType(native); !refusal.isEmpty())
        return {{}, refusal};
    // Non-blocking, and checked again once open, in case something else now lies there.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {{}, reasonOf(errno)};
    struct stat status {};
    DecodedSound sound;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        sound.refusal = u"это не обычный файл"_s;
    else if (status.st_size > largestSoundFileBytes)
        sound.refusal = u"файл больше 10 МБ (%1 МБ)"_s.arg(sizeText(status.st_size));
    else
        sound = decodeSoundFile(fd);
    ::close(fd);
    return sound;
}

QString alreadyChosen(Cue cue, const QString& file) {
    return u"для «%1» уже взят файл %2 (порядок: wav, flac, ogg, mp3)"_s.arg(
        cueName(cue), quotedPath(QFileInfo(file).fileName()));
}

} // namespace

QStringList soundFileExtensions() {
    return {u"wav"_s, u"flac"_s, u"ogg"_s, u"mp3"_s};
}

HostSound chooseHostSound(const QString& folder, Cue cue) {
    HostSound chosen;
    for (const QString& path : candidatesFor(folder, cue)) {
        if (!chosen.file.isEmpty()) {
            chosen.passedOver.push_back({path, alreadyChosen(cue, chosen.file)});
            continue;
        }
        DecodedSound sound = readSoundFile(path);
        if (sound.refusal.isEmpty()) {
            chosen.file = path;
            chosen.clip = std::move(sound.clip);
        } else {
            chosen.passedOver.push_back({path, sound.refusal});
        }
    }
    return chosen;
}

} // namespace kit
