#pragma once

#include <QString>

namespace kit {

// A path as a message shows it: «/home/host/a.txt».
QString quotedPath(const QString& path);

// What a file-system object that is not a regular file is, in the words of a message: "папка",
// "именованный канал", "сокет", "устройство", "ссылка"; `mode` is its st_mode.
QString kindOf(unsigned mode);

} // namespace kit
