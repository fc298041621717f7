/*
 * Builds the F1 help as one line per key, in the form "keys — does", under a heading. The window's
 * own keys come first, then the fixed keys every window shares, then a blank line and `about` when
 * `about` is not empty.
 */
#include "common/help_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

QString line(const KeyHelp& key) {
    return key.keys + u" — "_s + key.does;
}

} // namespace

QString helpText(std::initializer_list<KeyHelp> ownKeys, const QString& about) {
    QStringList lines{u"Клавиши этого окна:"_s};
    for (const KeyHelp& key : ownKeys)
        lines << line(key);
    for (const KeyHelp& key : {
             KeyHelp{u"Tab"_s, u"к следующему полю или кнопке"_s},
             KeyHelp{u"Enter или пробел на кнопке"_s, u"нажать её"_s},
             KeyHelp{u"F11"_s, u"во весь экран и обратно в окно"_s},
             KeyHelp{u"Esc"_s, u"выйти из полноэкранного режима"_s},
             KeyHelp{u"Ctrl+Плюс, Ctrl+Минус"_s,
                     u"окно крупнее, мельче; Ctrl+0 — обычный размер"_s},
             KeyHelp{u"F12"_s, u"экран для зрителей на проекторе: открыть и закрыть"_s},
             KeyHelp{u"F1"_s, u"эта справка"_s},
         })
        lines << line(key);
    if (!about.isEmpty())
        lines << QString() << about;
    // Lines are joined by newlines with none at the end. With no own keys, the heading is followed
    // directly by the shared keys.
    return lines.join(u'\n');
}

} // namespace kit
