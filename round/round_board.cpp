#include "round/round_board.h"

#include "forms/loose_value.h"
#include "host/host_window.h"
#include "messages/kit_error.h"
#include "round/round_controls.h"
#include "sound/sound_player.h"

#include <QApplication>
#include <QLineEdit>
#include <array>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// The round's cues: a place turned over, a cross, a bank given, a team's button first.
constexpr std::array roundCues{kit::Cue::Right, kit::Cue::Wrong, kit::Cue::Score, kit::Cue::Button};

// The keys of these tables: a team's button may be none of them.
QList<QKeySequence> boundKeys(const kit::WindowKeys& shared, const kit::WindowKeys& own) {
    QList<QKeySequence> bound;
    for (const kit::WindowKeys* keys : {&shared, &own})
        for (const kit::WindowKey& key : *keys)
            for (const kit::KeyAction& action : key.actions)
                if (const auto* sequence = std::get_if<QKeySequence>(&action.press))
                    bound << *sequence;
    return bound;
}

} // namespace

RoundBoard::RoundBoard(kit::HostWindow& host, totals::LockTiming timing, const QString& startFile)
    : m_window(host.window())
    , m_sound(host.useSound())
    , m_totals(m_window, timing)
    , m_file(m_window, answers::roundAnswers,
             {u"Открыть файл вопросов раунда"_s, u"Таблицы вопросов"_s}) {
    m_sound.setCues(roundCues);
    for (int index = 0; index < placeCount; ++index)
        m_window.onClick(control::places[std::size_t(index)].button,
                         [this, index] { openPlace(index); });
    m_window.onClick(control::Cross, [this] { addCross(); });
    m_window.onClick(control::Give1, [this] { giveBank(0); });
    m_window.onClick(control::Give2, [this] { giveBank(1); });
    m_buttons = readButtonSettings(boundKeys(host.keys(), keys()));
    host.addKeys(keys());
    host.addKeys(faceOffKeys());
    showFaceOff();
    // The hint is laid out only where it will show: not for questions about to replace it.
    if (startFile.isEmpty())
        showHowToOpen();
    else
        host.whenPlaced([this, startFile] {
            try {
                loadQuestions(startFile);
            } catch (const kit::KitError&) {
                showHowToOpen();
                throw; // its message, over the window
            }
        });
    host.setAbout([this] { return about(); });
    QObject::connect(&m_totals, &totals::TotalsKeeper::totalsRead, &m_window,
                     [this](const QString& total1, const QString& total2) {
                         showTotals(total1, total2);
                         m_window.revealControls({control::Total1, control::Total2});
                     });
    m_totals.start();
}

RoundPlay& RoundBoard::playing() {
    if (!m_round)
        throw kit::KitError(u"Вопросов ещё нет.\nОткройте файл вопросов раунда: Ctrl+O."_s);
    return *m_round;
}

void RoundBoard::remember(const RoundPlay& before) {
    if (m_round && *m_round != before)
        m_history.add({.before = before, .game = std::nullopt, .bankOf = 0, .newShow = false});
}

void RoundBoard::judgeSaid() {
    const QString said = m_window.text(control::Said);
    const RoundPlay before = playing();
    const Said outcome = m_round->answer(said);
    m_window.setText(control::Said, QString());
    if (outcome == Said::AlreadyOpen) { // the hall sees it already: a word for the host alone
        tell(u"уже открыт: %1"_s.arg(m_round->openPlaceNamed(said)->answer));
        return;
    }
    remember(before);
    show();
    if (outcome == Said::Nothing)
        QApplication::beep();
    else
        m_sound.play(outcome == Said::Opened ? kit::Cue::Right : kit::Cue::Wrong);
    keep();
}

void RoundBoard::openPlace(int index) {
    const RoundPlay before = playing();
    if (!m_round->open(index))
        QApplication::beep(); // open already, or no answer there
    else
        m_sound.play(kit::Cue::Right);
    remember(before);
    show();
    backToSaid();
    keep();
}

void RoundBoard::addCross() {
    const RoundPlay before = playing();
    if (m_round->addCross())
        m_sound.play(kit::Cue::Wrong);
    else
        QApplication::beep(); // three crosses stand already: a fourth is not shown
    remember(before);
    show();
    backToSaid();
    keep();
}

void RoundBoard::setMultiplier(int multiplier) {
    const RoundPlay before = playing();
    m_round->setMultiplier(multiplier);
    remember(before);
    show();
    backToSaid();
    keep();
}

void RoundBoard::nextQuestion() {
    if (!playing().nextQuestion())
        QApplication::beep();
    else
        endFaceOff();
    show();
    backToSaid();
    keep();
}

void RoundBoard::previousQuestion() {
    if (!playing().previousQuestion())
        QApplication::beep();
    else
        endFaceOff();
    show();
    backToSaid();
    keep();
}

void RoundBoard::toggleQuestionText() {
    const RoundPlay& round = playing();
    if (round.text().isEmpty())
        throw kit::KitError(
            u"У вопроса %1 в файле нет текста, показывать залу нечего.\nТекст вопроса пишут в "
            u"четвёртом столбце первой строки вопроса, например: 1;кошка;40;Кого держат дома?"_s
                .arg(round.question()));
    if (!m_textsShown.erase(round.question()))
        m_textsShown.insert(round.question());
    show();
    backToSaid();
}

void RoundBoard::backToSaid() {
    m_window.focus(control::Said);
}

// A few words for the host alone, in the host's box while it is empty (a screen reader hears
// them as its description), until the next action.
void RoundBoard::tell(const QString& words) {
    auto* said = m_window.control<QLineEdit>(control::Said);
    said->setPlaceholderText(words);
    said->setAccessibleDescription(words);
}

QString RoundBoard::told() const {
    return m_window.control<QLineEdit>(control::Said)->placeholderText();
}

} // namespace rounds
