/*
 * Turns a failed step on the score file into the message the user sees: refuse throws a KitError
 * whose text is the fault, then the remedy on its own line, and fixFor picks a remedy for an errno
 * value, with a general one for any unlisted number.
 */
#include "totals/file_errors.h"

#include "messages/kit_error.h"

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace totals {

void refuse(const QString& what, const QString& todo) {
    throw kit::KitError(what + u"\n"_s + todo);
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
    default:
        return u"Проверьте файл итогов и его папку"_s;
    }
}

} // namespace totals
