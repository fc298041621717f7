/*
 * Builds the Russian words that every program's messages share. Paths and host-given text are put
 * in «» quotes, with long text cut. File kinds and errno values are named in fixed phrases, and
 * long lists of faults are capped. Every function is a pure mapping from its argument to a
 * QString, with no shared state.
 */
#include "messages/message_words.h"

#include <QDir>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace kit {

QString quotedPath(const QString& path) {
    return u"«"_s + QDir::toNativeSeparators(path) + u"»"_s;
}

QString quotedText(QStringView text) {
    constexpr qsizetype longest = 40;
    if (text.size() <= longest)
        return u"«"_s + text.toString() + u"»"_s;
    // The cut would otherwise fall between the two halves of a surrogate pair, so it comes one
    // unit earlier. A 45-unit text whose 40th unit is a high surrogate keeps 39 units before the
    // "…".
    const qsizetype cut = text[longest - 1].isHighSurrogate() ? longest - 1 : longest;
    return u"«"_s + text.first(cut).toString() + u"…»"_s;
}

QString kindOf(unsigned mode) {
    // S_IFMT masks off the permission bits, so only the file's type picks the words.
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

QString reasonOf(int error) {
    switch (error) {
    case ENOENT:
        return u"такого файла или папки нет"_s;
    case EACCES:
    case EPERM:
        return u"нет прав доступа"_s;
    case EROFS:
        return u"диск доступен только для чтения"_s;
    case ENOSPC:
        return u"на диске нет места"_s;
    case EDQUOT:
        return u"исчерпана дисковая квота"_s;
    case EISDIR:
        return u"это папка, а не файл"_s;
    case ENOTDIR:
        return u"часть пути — не папка"_s;
    case ELOOP:
        return u"ссылки ведут по кругу"_s;
    case ENAMETOOLONG:
        return u"слишком длинное имя"_s;
    case EIO:
        return u"ошибка чтения или записи диска"_s;
    case EMFILE:
    case ENFILE:
        return u"открыто слишком много файлов"_s;
    case ENOMEM:
        return u"не хватает памяти"_s;
    case EBUSY:
    case ETXTBSY:
        return u"файл занят"_s;
    default:
        // Any number not listed is shown by its value alone, never by the system's own text.
        return u"системная ошибка %1"_s.arg(error);
    }
}

QStringList namedFaults(const QStringList& items) {
    if (items.size() <= mostNamedFaults)
        return items;
    // With eleven items, the first ten are kept and «и ещё 1» follows them: eleven entries in all.
    return items.first(mostNamedFaults) << u"и ещё %1"_s.arg(items.size() - mostNamedFaults);
}

} // namespace kit
