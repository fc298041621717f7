#include "host/help_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace kit {

QString helpText(const ProgramHelp& program, const QList<KeyHelp>& sharedKeys) {
    QStringList lines{u"Клавиши этого окна:"_s};
    for (const QList<KeyHelp>* keys : {&program.keys, &sharedKeys})
        for (const KeyHelp& key : *keys)
            lines << key.keys + u" — "_s + key.does;
    if (!program.about.isEmpty())
        lines << QString() << program.about;
    return lines.join(u'\n');
}

} // namespace kit
