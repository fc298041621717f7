/*
 * Turns a system error number into the Russian words of a file message: reasonOf says what went
 * wrong, fixFor says what to do, and refuse throws a kit::KitError whose text is the two joined by
 * a newline.
 */
#include "scoreboard/file_errors.h"

#include "common/kit_error.h"

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {

// Never returns. The message and the advice go into one KitError text, split by "\n", so whoever
// shows it can put the advice on its own line.
void refuse(const QString& what, const QString& todo) {
    throw kit::KitError(what + u"\n"_s + todo);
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
        // Any number without words of its own is shown as a number, e.g. 71 gives "системная
        // ошибка 71".
        return u"системная ошибка %1"_s.arg(error);
    }
}

QString fixFor(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return u"Проверьте права на файл и его папку"_s;
    case EROFS:
        return u"Запустите программу из папки на диске, доступном для записи"_s;
    case ENOSPC:
    case EDQUOT:
        return u"Освободите место на диске"_s;
    case ENOMEM:
    case EMFILE:
    case ENFILE:
        return u"Закройте лишние программы"_s;
    case EIO:
        return u"Проверьте диск"_s;
    // Every error not named above gets the general advice to check the totals file and its folder.
    default:
        return u"Проверьте файл итогов и его папку"_s;
    }
}

} // namespace scoreboard
