#pragma once

class QFileDialog;

namespace kit {

// Makes a file dialog of Qt's own (not the desktop's) speak Russian whatever the system's
// locale: Qt's translations of its texts, the kind of a folder, sizes and dates in Russian, and
// columns as wide as what they show.
void speakRussian(QFileDialog& dialog);

} // namespace kit
