#include "round/button_settings.h"

#include "host/window_keys.h"
#include "messages/message_words.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

struct ButtonKey {
    QString key;
    QString what; // in the nominative: what the key does
    QKeySequence ButtonKeys::*sequence;
};

const ButtonKey buttonKeys[] = {
    {u"ready"_s, u"готовность кнопок"_s, &ButtonKeys::ready},
    {u"first"_s, u"кнопка первой команды"_s, &ButtonKeys::first},
    {u"second"_s, u"кнопка второй команды"_s, &ButtonKeys::second},
};

// Whether pressing `key` types a character into a text box: a key of Qt's that is a character
// (a letter, a digit, a blank, a sign), with no modifier but Shift or the keypad's.
bool typesText(const QKeyCombination& key) {
    const Qt::KeyboardModifiers commands =
        key.keyboardModifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return commands == Qt::NoModifier && int(key.key()) < int(Qt::Key_Escape);
}

// Whether `key` is one that the host's box uses to edit what the host types: the cursor's keys,
// Enter that judges it, Tab that leaves it, copying and pasting.
bool editsText(const QKeySequence& key) {
    static const Qt::Key editing[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Backspace,
                                      Qt::Key_Return, Qt::Key_Enter,   Qt::Key_Delete,
                                      Qt::Key_Insert, Qt::Key_Left,    Qt::Key_Right,
                                      Qt::Key_Home,   Qt::Key_End};
    for (const Qt::Key plain : editing)
        if (key == QKeySequence(plain))
            return true;
    for (const auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        if (QKeySequence::keyBindings(standard).contains(key))
            return true;
    return false;
}

// Why `key` cannot be a button's, or nothing where it can.
std::optional<QString> whyNot(const QKeySequence& key, const QList<QKeySequence>& taken) {
    if (key.isEmpty() || key[0].key() == Qt::Key_unknown ||
        key.toString(QKeySequence::PortableText).isEmpty())
        return u"это не название клавиши (пишите, например, F3 или Ctrl+B)"_s;
    if (key.count() > 1)
        return u"это несколько клавиш подряд, а кнопка посылает одну"_s;
    if (typesText(key[0]))
        return u"эта клавиша печатает текст, а он попал бы в поле ответа, где стоит курсор"_s;
    if (editsText(key))
        return u"этой клавишей правят текст в поле ответа"_s;
    if (taken.contains(key))
        return u"эта клавиша уже занята в окне"_s;
    return std::nullopt;
}

// One key of the file: the key if it can be one, or a note why not.
void readKey(const kit::SettingsLines& settings, const ButtonKey& button,
             const QList<QKeySequence>& taken, ButtonSettings& read) {
    const std::optional<QString> stored =
        kit::settingsText(settings, u"buttons"_s, button.key, read.notes);
    if (!stored)
        return;
    const QString text = stored->trimmed();
    const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (const std::optional<QString> why = whyNot(key, taken)) {
        read.notes << u"Значение %1=%2 в разделе [buttons] не подходит: %3. %4 — %5, как по "
                      u"умолчанию."_s.arg(button.key, kit::quotedText(text), *why,
                                          button.what.front().toUpper() + button.what.mid(1),
                                          kit::manualName(read.keys.*button.sequence));
        return;
    }
    read.keys.*button.sequence = key;
}

bool allDifferent(const ButtonKeys& keys) {
    return keys.ready != keys.first && keys.ready != keys.second && keys.first != keys.second;
}

} // namespace

ButtonSettings readButtonSettings(const QList<QKeySequence>& taken, const QString& path) {
    ButtonSettings read{.file = path, .keys = {}, .notes = {}};
    const auto settings = kit::openSettings(path, read.notes, u"Клавиши по умолчанию."_s);
    if (!settings)
        return read;
    for (const ButtonKey& button : buttonKeys)
        readKey(*settings, button, taken, read);
    if (!allDifferent(read.keys)) {
        read.notes << u"В разделе [buttons] двум делам назначена одна клавиша; все три клавиши — "
                      u"как по умолчанию: F2, F3 и F4."_s;
        read.keys = {};
    }
    return read;
}

} // namespace rounds
