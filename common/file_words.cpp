/*
 * Turns paths and file-system object types into the words that messages show.
 */
#include "common/file_words.h"

#include <QDir>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {

QString quotedPath(const QString& path) {
    return u"«"_s + QDir::toNativeSeparators(path) + u"»"_s;
}

QString kindOf(unsigned mode) {
    // Masking with S_IFMT keeps only the type bits and drops the permissions; any type without a
    // case, including a regular file, falls to the default words.
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return u"папка"_s;
    case S_IFIFO:
        return u"именованный канал"_s;
    case S_IFSOCK:
        return u"сокет"_s;
    case S_IFCHR:
    case S_IFBLK:
        return u"устройство"_s;
    case S_IFLNK:
        return u"ссылка"_s;
    default:
        return u"не обычный файл"_s;
    }
}

} // namespace kit
