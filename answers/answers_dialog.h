#pragma once

#include <QString>

class QWidget;

namespace answers {

// Asks the host for a file of answers (or of a round's questions) in Qt's own file dialog,
// speaking Russian whatever the system's locale: titled `title`, over `parent`, opening in the
// folder of `current` where one is played, else in the working folder; `tables` names its
// tables in the list of file types.
// The chosen file, or an empty string where the dialog was cancelled.
QString askForAnswersFile(QWidget& parent, const QString& title, const QString& current,
                          const QString& tables);

// A window's title while `file` is played: the caption, an em dash and the file's name; the
// caption alone where no file is.
QString titleWithFile(const QString& caption, const QString& file);

} // namespace answers
