#include "scoreboard/scoreboard.h"

#include "common/conversions.h"
#include "common/help_text.h"
#include "common/kit_error.h"
#include "scoreboard/file_errors.h"
#include "scoreboard/score_cycle.h"
#include "scoreboard/scoreboard_controls.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace scoreboard {

Scoreboard::Scoreboard(kit::FormWindow& window, LockTiming timing)
    : m_window(window)
    , m_timing(timing)
    , m_follower([this](const QString& t1, const QString& t2) { showFollowedTotals(t1, t2); },
                 timing) {
    m_window.onClick(control::Command1, [this] { recordGame(); });
    m_window.onUndo([this] { takeBackLastGame(); });
    m_window.onKey(QKeySequence::New, [this] { askForNewShow(); });
    m_window.onKey(
        QKeySequence::HelpContents, [this] { m_window.inform(helpText()); },
        kit::FormWindow::Reveal::No);
    // One Enter never records half a game: the first team's box only passes on to the second.
    m_window.onEnter(control::Text1, [this] { m_window.focus(control::Text2); });
    m_window.onEnter(control::Text2, [this] {
        if (m_window.click(control::Command1))
            m_window.focus(control::Text1);
    });
}

void Scoreboard::recordGame() {
    try {
        record(WhenMissing::Refuse);
    } catch (const ScoreFileMissing& missing) {
        if (m_window.ask(u"Файл итогов не найден: его искали здесь: %1.\nНачать новую игру в "
                         u"этой папке? Будет создан файл a.txt с итогами 0 и 0, и к ним "
                         u"прибавятся очки этой игры."_s.arg(quotedPath(missing.path()))))
            record(WhenMissing::Create);
    }
}

void Scoreboard::record(WhenMissing whenMissing) {
    CycleResult result =
        runUpdateCycle([this] { return kit::numberFromText(m_window.text(control::Text1)); },
                       [this] { return kit::numberFromText(m_window.text(control::Text2)); },
                       m_timing, whenMissing);
    m_fileName = std::move(result.fileName);
    m_teamTotal1 = std::move(result.teamTotal1);
    m_teamTotal2 = std::move(result.teamTotal2);
    m_lastGame = std::move(result.game);
    m_lastWasUnreturnableShow = false;
    // The totals are shown once the file holds them, never before.
    showTotals(kit::textFromValue(m_teamTotal1), m_teamTotal2, m_lastGame->path,
               m_lastGame->written);
}

void Scoreboard::takeBackLastGame() {
    if (m_lastWasUnreturnableShow)
        throw kit::KitError(
            u"Новую игру отменить нельзя: до неё файла итогов не было или его строки нельзя "
            u"было прочитать, так что возвращать нечего.\nИтоги остались 0 и 0."_s);
    if (!m_lastGame)
        throw kit::KitError(
            u"Отменять нечего: в этом окне ещё не записано ни одной игры, или последняя уже "
            u"отменена.\nОтменить можно только последнюю игру, записанную в этом окне, и только "
            u"один раз."_s);
    if (takeBackGame(*m_lastGame, m_timing) == TakeBack::FileChanged)
        throw kit::KitError(
            u"Последнюю игру нельзя отменить: после неё файл итогов %1 изменился — его "
            u"записала другая программа или его исправили вручную, и итоги уже включают более "
            u"позднюю игру.\nИтоги не изменились. Чтобы исправить их, запишите игру с "
            u"отрицательными очками."_s.arg(quotedPath(m_lastGame->path)));
    const RecordedGame game = *m_lastGame;
    m_lastGame.reset();
    m_teamTotal1 = kit::LooseValue(game.before.first);
    m_teamTotal2 = game.before.second;
    showTotals(game.before.first, game.before.second, game.path, std::nullopt);
}

void Scoreboard::askForNewShow() {
    if (!m_window.ask(u"Начать новую игру? Итоги в a.txt станут 0 и 0."_s))
        return;
    NewShow show = startNewShow(m_timing);
    m_fileName = kit::LooseValue(u"a.txt"_s);
    m_teamTotal1 = kit::LooseValue(0.0);
    m_teamTotal2 = u"0"_s;
    m_lastWasUnreturnableShow = !show.reset;
    m_lastGame = std::move(show.reset);
    showTotals(kit::textFromValue(m_teamTotal1), m_teamTotal2, show.path,
               m_lastGame ? std::optional(m_lastGame->written) : std::nullopt);
}

void Scoreboard::showTotals(const QString& total1, const QString& total2, const QString& path,
                            std::optional<FileStamp> written) {
    m_window.setText(control::Text3, total1);
    m_window.setText(control::Text4, total2);
    m_follower.follow(path, written);
}

// Another program's totals: a box that already shows them keeps its cursor and its undo. New
// totals are for the hall as soon as the file holds them.
void Scoreboard::showFollowedTotals(const QString& total1, const QString& total2) {
    bool changed = false;
    for (const auto& [box, total] :
         {std::pair{control::Text3, total1}, std::pair{control::Text4, total2}})
        if (m_window.text(box) != total) {
            m_window.setText(box, total);
            changed = true;
        }
    if (changed)
        m_window.reveal();
}

QString Scoreboard::helpText() const {
    const QString file = QDir::toNativeSeparators(QFileInfo(u"a.txt"_s).absoluteFilePath());
    return kit::helpText(
        {
            {u"Enter в очках первой команды"_s, u"перейти к очкам второй команды"_s},
            {u"Enter в очках второй команды"_s, u"«результат игры»"_s},
            {u"Ctrl+Z"_s, u"отменить последнюю игру, записанную в этом окне"_s},
            {u"Ctrl+N"_s, u"начать новую игру: итоги в a.txt станут 0 и 0"_s},
        },
        u"Итоги команд хранятся в файле %1; все три табло, запущенные из одной папки, ведут "
        u"общие итоги, и показанные итоги обновляются сами, когда игру записывает другое "
        u"табло.\nНовая игра (новый вечер): нажмите Ctrl+N, и итоги станут 0 и 0. Если файла "
        u"ещё нет, первая кнопка «результат игры» предложит создать его."_s.arg(file));
}

} // namespace scoreboard
