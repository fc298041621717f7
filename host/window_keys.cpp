/*
 * Turns the presses in a window's rows of keys into the names a manual writes. manualName renders
 * one press, Enter in a text box as plain "Enter", and manualNames runs every action of every row
 * through it, keeping each name once, in first-seen order.
 */
#include "host/window_keys.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

QString manualName(const KeyPress& press) {
    if (std::holds_alternative<EnterIn>(press))
        return u"Enter"_s;
    const auto* stamped = std::get_if<StampedKey>(&press);
    QString name = (stamped ? stamped->key : std::get<QKeySequence>(press))
                       .toString(QKeySequence::PortableText);
    // Qt writes a few keys otherwise than a manual does.
    name.replace(u"PgDown"_s, u"PgDn"_s);
    // Qt's portable text joins a modifier to the Plus or Minus key with a bare sign. The last sign
    // is dropped and the word put in its place, so "Ctrl++" becomes "Ctrl+Plus".
    if (name.endsWith(u"++"_s))
        name = name.chopped(1) + u"Plus"_s;
    else if (name.endsWith(u"+-"_s))
        name = name.chopped(1) + u"Minus"_s;
    return name;
}

QStringList manualNames(const WindowKeys& keys) {
    QStringList names;
    const auto add = [&names](const QString& name) {
        if (!names.contains(name))
            names << name;
    };
    for (const WindowKey& key : keys) {
        for (const KeyAction& action : key.actions)
            add(manualName(action.press));
        // A row with no actions whose keys text starts with Enter, as Enter on a button does,
        // still adds "Enter".
        if (key.actions.empty() && key.keys.startsWith(u"Enter"_s))
            add(u"Enter"_s);
    }
    return names;
}

} // namespace kit
