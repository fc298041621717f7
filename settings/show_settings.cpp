/*
 * Reads the show's name and the two team names from the [show] section. All three go through one
 * table of keys, whose member pointers say which ShowNames field each key fills. Each name starts
 * at the ShowNames default and is replaced only by a stored value that passes whyNotUsed. A
 * rejected value keeps the default and adds a note quoting it.
 */
#include "settings/show_settings.h"

#include "messages/message_words.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

struct NameKey {
    QString key;
    QString what; // in the nominative: whose name it is
    // A pointer to the ShowNames field this key sets and names in its note.
    QString ShowNames::*name;
    int longest;
};

const NameKey nameKeys[] = {
    {u"name"_s, u"название игры"_s, &ShowNames::show, longestShowName},
    {u"team1"_s, u"название первой команды"_s, &ShowNames::team1, longestTeamName},
    {u"team2"_s, u"название второй команды"_s, &ShowNames::team2, longestTeamName},
};

bool isControl(QChar character) {
    return character.category() == QChar::Other_Control;
}

// Why `text` cannot name what `key` names, or nothing where it can.
QString whyNotUsed(const QString& text, const NameKey& key) {
    // The checks run in this order, and the first that fails is the one the note gives.
    if (text.isEmpty())
        return u"оно пустое"_s;
    // SettingsLines::read decodes the file as UTF-8, turning bytes that are not UTF-8 into this
    // character.
    if (text.contains(QChar::ReplacementCharacter))
        return u"файл сохранён не в кодировке UTF-8"_s;
    if (std::ranges::any_of(text, isControl))
        return u"в нём есть управляющие символы"_s;
    // size() counts UTF-16 code units, so a character outside the basic plane counts as two.
    if (text.size() > key.longest)
        return u"оно длиннее %1 знаков"_s.arg(key.longest);
    return {};
}

void readName(const SettingsLines& settings, const NameKey& key, ShowSettings& read) {
    const std::optional<QString> stored = settingsText(settings, u"show"_s, key.key, read.notes);
    if (!stored)
        return;
    const QString text = stored->trimmed();
    if (const QString why = whyNotUsed(text, key); !why.isEmpty()) {
        // The quoted value is cut to ten characters past the limit. For a limit of 30, for
        // example, 40 characters are quoted, so the note shows the overflow without copying a very
        // long line.
        read.notes << u"Значение %1=%2 в разделе [show] не подходит: %3. Будет %4 %5, как по "
                      u"умолчанию."_s.arg(key.key, quotedText(text.left(key.longest + 10)), why,
                                          key.what, quotedText(read.names.*key.name));
        return;
    }
    read.names.*key.name = text;
}

} // namespace

std::map<QString, QString> teamCaptions(const ShowNames& names) {
    const ShowNames captions;
    // The keys are a default ShowNames' team names and the values are the names read, so a caption
    // equal to a default team name leads to the name set for that team.
    return {{captions.team1, names.team1}, {captions.team2, names.team2}};
}

ShowSettings readShowSettings(const QString& path) {
    ShowSettings read{.file = path, .names = {}, .notes = {}};
    const auto settings = openSettings(path, read.notes, u"Названия по умолчанию."_s);
    if (!settings)
        return read;
    for (const NameKey& key : nameKeys)
        readName(*settings, key, read);
    return read;
}

} // namespace kit
