// The face-off at the start of a question: the host readies the teams' buttons, the first team
// to press answers first, its name lit on the hall's screen; the host's window tells what the
// buttons did.
#include "host/form_window.h"
#include "round/round_board.h"
#include "round/round_controls.h"
#include "sound/sound_player.h"

#include <QDir>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// The teams as the host's window names them.
QString teamName(int team) {
    return team == 0 ? u"1 команда"_s : u"2 команда"_s;
}

// A key as F1 and the manual pages name it.
QString keyName(const QKeySequence& key) {
    return kit::manualName(key);
}

// What the host's window says of the face-off, short for its box and whole for a screen reader.
struct FaceOffText {
    QString shown;
    QString spoken;
};

FaceOffText faceOffText(const FaceOff& faceOff, const ButtonKeys& keys) {
    if (faceOff.isTie())
        return {u"ничья: нажали вместе"_s,
                u"Ничья: обе команды нажали кнопки в одно и то же мгновение. %1 — приготовить "
                u"кнопки снова."_s.arg(keyName(keys.ready))};
    if (const std::optional<int> first = faceOff.first()) {
        const QString team = teamName(*first);
        if (const auto later = faceOff.otherLater())
            return {u"%1; %2-я +%3 мс"_s.arg(team, QString::number(2 - *first),
                                             QString::number(later->count())),
                    u"Первой нажала %1, %2 — на %3 мс позже."_s.arg(
                        team, teamName(1 - *first), QString::number(later->count()))};
        return {u"первой: %1"_s.arg(team), u"Первой нажала %1."_s.arg(team)};
    }
    if (faceOff.isReady())
        return {u"кнопки готовы"_s, u"Кнопки готовы: первая нажатая отвечает первой."_s};
    if (const std::optional<int> early = faceOff.falseStart())
        return {u"фальстарт: %1"_s.arg(teamName(*early)),
                u"Фальстарт: %1 нажала кнопку до %2."_s.arg(teamName(*early), keyName(keys.ready))};
    return {u"кнопки ждут %1"_s.arg(keyName(keys.ready)),
            u"Кнопки команд ждут: %1 — приготовить их."_s.arg(keyName(keys.ready))};
}

} // namespace

kit::WindowKeys RoundBoard::faceOffKeys() {
    const ButtonKeys& keys = m_buttons.keys;
    const auto button = [this](const QKeySequence& key, int team) {
        return kit::KeyAction{.press = kit::StampedKey{.key = key,
                                                       .pressed =
                                                           [this, team](kit::KeyStamp stamp) {
                                                               pressButton(team, stamp);
                                                           }},
                              .run = {}};
    };
    return {
        {.keys = keyName(keys.ready),
         .does = u"приготовить кнопки команд: кто нажмёт первым, тот и отвечает"_s,
         .actions = {{.press = keys.ready, .run = [this] { readyButtons(); }}},
         .reveal = kit::Reveal::No},
        {.keys = keyName(keys.first) + u", "_s + keyName(keys.second),
         .does = u"кнопки первой и второй команды (так их и настраивают); первая после "_s +
                 keyName(keys.ready) + u" зажигает имя команды на экране для зрителей"_s,
         .actions = {button(keys.first, 0), button(keys.second, 1)},
         .reveal = kit::Reveal::No},
    };
}

void RoundBoard::readyButtons() {
    m_faceOff.ready();
    showFaceOff();
}

void RoundBoard::pressButton(int team, kit::KeyStamp stamp) {
    const FaceOff::Outcome outcome = m_faceOff.press(team, stamp);
    if (outcome == FaceOff::Outcome::Ignored)
        return;
    if (outcome == FaceOff::Outcome::First)
        m_sound.play(kit::Cue::Button);
    showFaceOff();
}

void RoundBoard::endFaceOff() {
    m_faceOff.stop();
    showFaceOff();
}

// The host's box says what the buttons did; the hall sees the name of the team that answers
// first lit, and nothing else of it.
void RoundBoard::showFaceOff() {
    const FaceOffText text = faceOffText(m_faceOff, m_buttons.keys);
    m_window.setText(control::Buttons, text.shown);
    m_window.control<QLineEdit>(control::Buttons)->setAccessibleName(text.spoken);
    m_window.control<QLineEdit>(control::Buttons)->setToolTip(text.spoken);
    const std::optional<int> first = m_faceOff.first();
    m_window.setGlow(control::TeamName1, first == 0 ? std::optional(kit::Glow::Lit) : std::nullopt);
    m_window.setGlow(control::TeamName2, first == 1 ? std::optional(kit::Glow::Lit) : std::nullopt);
}

QString RoundBoard::aboutButtons() const {
    const ButtonKeys& keys = m_buttons.keys;
    QString about = u"Кнопки команд: %1 — приготовить, %2 — первая команда, %3 — вторая (файл "
                    u"настроек %4, раздел [buttons], ready=, first= и second=)."_s.arg(
                        keyName(keys.ready), keyName(keys.first), keyName(keys.second),
                        QDir::toNativeSeparators(m_buttons.file));
    for (const QString& note : m_buttons.notes)
        about += u'\n' + note;
    return about;
}

} // namespace rounds
