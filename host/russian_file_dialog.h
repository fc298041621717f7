#pragma once

#include <QString>
#include <QtGlobal>

class QFileDialog;

namespace kit {

// Makes a file dialog of Qt's own (not the desktop's) speak Russian whatever the system's
// locale: Qt's translations of its texts, the kind of a folder, sizes and dates in Russian, and
// columns as wide as what they show.
void speakRussian(QFileDialog& dialog);

// A file's size as a Russian file manager writes it: "1 байт", "3 байта", "817 байт" below a
// kilobyte, then "1,2 КБ", "3,4 МБ", "1,1 ГБ" (of 1024 each, one decimal).
QString russianFileSize(qint64 bytes);

} // namespace kit
