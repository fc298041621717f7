/*
 * Builds the help as plain lines: a heading, then one «keys — does» row per key (the program's
 * first, then the shared ones), then a blank line and `about` where it is not empty.
 */
#include "host/help_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace kit {

QString helpText(const WindowKeys& programKeys, const WindowKeys& sharedKeys,
                 const QString& about) {
    QStringList lines{u"Клавиши этого окна:"_s};
    for (const WindowKeys* keys : {&programKeys, &sharedKeys})
        for (const WindowKey& key : *keys)
            lines << key.keys + u" — "_s + key.does;
    if (!about.isEmpty())
        lines << QString() << about;
    return lines.join(u'\n');
}

} // namespace kit
