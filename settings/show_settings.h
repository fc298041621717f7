#pragma once

#include "settings/settings_file.h"

#include <QString>
#include <QStringList>
#include <map>

namespace kit {

// The names the hall sees: the show's, on the title card, and the two teams', on the title card
// and on the boards where the host's window says «1 команда» and «2 команда».
struct ShowNames {
    QString show = QStringLiteral("Викторина");
    QString team1 = QStringLiteral("1 команда");
    QString team2 = QStringLiteral("2 команда");

    bool operator==(const ShowNames&) const = default;
};

// The names as the host set them in the kit's settings file, with what F1 says of them: where
// they came from, and each value that could not be used and why.
struct ShowSettings {
    QString file; // where they were looked for
    ShowNames names;
    QStringList notes; // Russian, one sentence or two each
};

// The captions of the boards that the teams' names take the place of on the hall's screen
// («1 команда» and «2 команда»), each with the name that takes its place.
std::map<QString, QString> teamCaptions(const ShowNames& names);

// The longest names the hall reads from the back of the room.
constexpr int longestShowName = 60;
constexpr int longestTeamName = 30;

// Reads `[show]` `name=`, `team1=` and `team2=` of the settings file at `path`: a line of text
// each, blanks around it dropped, at most 60 characters for the show and 30 for a team. A
// missing value gives the default; an empty, overlong or unreadable one (control characters,
// bytes that are not UTF-8) gives the default, and a note says so.
ShowSettings readShowSettings(const QString& path = settingsFile());

} // namespace kit
