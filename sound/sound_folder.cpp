// Where a host's own sounds are looked for: in the engine, which reads them, and in the player,
// whose help names the folder.
#include "sound/host_sounds.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace kit {

QString hostSoundsFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(u"quizkit/sounds"_s);
}

} // namespace kit
