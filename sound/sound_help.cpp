/*
 * Builds the help's Russian lines on sound from a SoundReport, reading only the report and keeping
 * no state. soundHelpLines gives an optional mute line, then serverLine's state, then, once the
 * sounds are read, cueLines for each cue the program names with any host's files passed over, and
 * last the folder line, whose cue list cueNames joins.
 */
#include "sound/sound_help.h"

#include "messages/message_words.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

namespace {

QString serverLine(const SoundReport& report) {
    // Added only to the three states where the server is to blame; NoEngine gives its own advice
    // instead.
    const QString retry =
        u" Программа работает без звука и подключится сама, когда сервер появится."_s;
    switch (report.state) {
    case ServerState::Connecting:
        return u"Звук: программа подключается к звуковому серверу."_s;
    case ServerState::Ready:
        // With no server name, the Ready line leaves the server out.
        return report.server.isEmpty()
                   ? u"Звук: включён."_s
                   : u"Звук: включён, звуковой сервер — %1."_s.arg(report.server);
    case ServerState::NoServer:
        return u"Звук: выключен — звуковой сервер не найден."_s + retry;
    case ServerState::NotAnswering:
        return u"Звук: выключен — звуковой сервер не отвечает."_s + retry;
    case ServerState::Lost:
        return u"Звук: выключен — звуковой сервер пропал во время работы."_s + retry;
    case ServerState::NoEngine:
        // Here report.server holds the module's path, not a server's name.
        return u"Звук: выключен — не загружается звуковой модуль программы %1. Программа "
               u"работает без звука; переустановите её, чтобы звук вернулся."_s.arg(
                   quotedPath(report.server));
    }
    return {};
}

QStringList cueLines(const SoundReport& report) {
    QStringList lines;
    // Goes through only the cues the program plays, in report.cues order; hostSounds is indexed by
    // cueIndex, so that order does not matter.
    for (const Cue cue : report.cues) {
        const HostSound& sound = report.hostSounds[cueIndex(cue)];
        lines << (sound.file.isEmpty()
                      ? u"«%1»: свой звук программы."_s.arg(cueName(cue))
                      : u"«%1»: звучит файл %2."_s.arg(cueName(cue), quotedPath(sound.file)));
        for (const PassedOverFile& file : sound.passedOver)
            lines << u"Файл %1 не используется: %2."_s.arg(quotedPath(file.path), file.reason);
    }
    return lines;
}

// «верно», «неверно» и «счёт»
QString cueNames(const std::vector<Cue>& cues) {
    QStringList names;
    for (const Cue cue : cues)
        names << u"«%1»"_s.arg(cueName(cue));
    // Three names give «a», «b» и «c»; one gives «a»; none gives an empty string, since takeLast
    // needs at least one name.
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty() ? last : names.join(u", "_s) + u" и "_s + last;
}

QString folderLine(const SoundReport& report) {
    return u"Свои звуки: %1 %2 (.wav, .flac, .ogg или .mp3, не длиннее 10 секунд) в папке %3; "
           u"их читают при запуске программы."_s.arg(
               report.cues.size() == 1 ? u"файл"_s : u"файлы"_s, cueNames(report.cues),
               quotedPath(report.folder));
}

} // namespace

QStringList soundHelpLines(const SoundReport& report) {
    QStringList lines;
    if (report.muted)
        lines << u"Звук: выключен клавишами Ctrl+M; они же включают его снова."_s;
    // Muted with the server Ready, the mute line says it all; muted without a server, both lines
    // are shown.
    if (!report.muted || report.state != ServerState::Ready)
        lines << serverLine(report);
    // Until setHostSounds fills hostSounds, cue lines would wrongly show every cue as the kit's
    // own.
    if (report.loaded)
        lines << cueLines(report);
    lines << folderLine(report);
    return lines;
}

} // namespace kit
