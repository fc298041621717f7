// The main rounds' board kept on disk after every action, and brought back as it stood when the
// same file of questions is played again in the same folder: after a crash, a killed program,
// a laptop whose battery ran out.
#include "host/form_window.h"
#include "messages/kit_error.h"
#include "messages/message_words.h"
#include "round/round_board.h"
#include "round/round_controls.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace rounds {

// Where the board cannot be kept (a full disk, a folder it may not write), the show goes on:
// the host is told once, at the end of an action (never under the lock of "a.txt", which other
// programs wait for), and again after a save that worked.
void RoundBoard::keep(std::optional<PendingWrite> pending) {
    if (!m_store || !m_round)
        return;
    const bool underTheLock = pending.has_value();
    try {
        m_store->save({.round = *m_round, .history = m_history, .pending = std::move(pending)});
        m_unkeptTold = false;
    } catch (const kit::KitError& error) {
        if (underTheLock || m_unkeptTold)
            return;
        m_unkeptTold = true;
        m_window.inform(error.message());
    }
}

// The questions of the file just read: its board as it was kept, where one was, else the board
// afresh (and kept from now on).
void RoundBoard::openBoard(std::vector<answers::QuestionTable> questions) {
    const BoardStore store(m_file.path(), QDir::currentPath());
    BoardStore::Loaded loaded = store.load();
    if (!loaded.board)
        play(std::move(questions));
    m_store = store;
    if (loaded.board)
        restore(std::move(*loaded.board), std::move(questions));
    else
        keep();
    if (loaded.setAside.isEmpty())
        return;
    const QString where =
        loaded.setAside == store.path()
            ? u"Отложить испорченный файл не удалось, и новое табло записано на его место: %1."_s
            : u"Испорченный файл отложен: %1."_s;
    m_window.inform(u"Сохранённое табло этого файла вопросов прочитать не удалось, и раунд начат "
                    u"сначала. "_s +
                    where.arg(kit::quotedPath(loaded.setAside)) +
                    u"\nЕсли банки уже отдавались, проверьте итоги команд по табло счёта."_s);
}

// The board as it was kept; the file as it is now is read as F5 reads it.
void RoundBoard::restore(SavedBoard saved, std::vector<answers::QuestionTable> questions) {
    m_round = std::move(saved.round);
    m_history = std::move(saved.history);
    m_textsShown.clear();
    settle(saved.pending);
    const std::vector<answers::QuestionTable> read = questions;
    const QList<int> afresh = m_round->replaceQuestions(std::move(questions));
    m_history.questionsReadAgain(read, *m_round);
    showWholeBoard();
    tell(u"табло восстановлено: вопрос %1 из %2"_s.arg(m_round->question())
             .arg(m_round->questionCount()));
    keep();
    tellStartedAfresh(afresh);
}

// A write to "a.txt" begun when the board was last kept: where it landed, the board takes it in
// as if the program had gone on; where it did not, the board stays as it was before it. Where
// another program wrote the file since, so that neither can be told, the host is asked.
void RoundBoard::settle(const std::optional<PendingWrite>& pending) {
    if (!pending)
        return;
    const totals::WriteFound found = totals::findWrite(pending->write);
    const bool landed =
        found.landing == totals::Landing::Landed ||
        (found.landing == totals::Landing::Unknown && m_window.ask(unknownWriteQuestion(*pending)));
    if (!landed) {
        if (pending->kind == PendingWrite::Kind::Bank)
            m_window.inform(
                u"Банк вопроса %1 (%2) в файл итогов не записан: программа закрылась раньше. "
                u"Отдайте его снова: F9 или F10."_s.arg(m_round->question())
                    .arg(m_round->bank()));
        return;
    }
    const totals::RecordedGame game{.path = pending->write.path,
                                    .before = pending->write.before,
                                    .after = pending->write.after,
                                    .written = found.written};
    switch (pending->kind) {
    case PendingWrite::Kind::Bank:
        if (!m_round->bankGiven())
            bankGiven(pending->team, game);
        break;
    case PendingWrite::Kind::NewShow:
        newShowStarted(game);
        break;
    case PendingWrite::Kind::TakeBack:
        if (!m_history.isEmpty()) {
            const RoundHistory::Step newest = m_history.last(); // dropped as it is taken back
            stepTakenBack(newest, found.written);
        }
        break;
    }
}

QString RoundBoard::unknownWriteQuestion(const PendingWrite& pending) const {
    const QString what =
        pending.kind == PendingWrite::Kind::Bank
            ? u"отдавала банк вопроса %1 (%2)"_s.arg(m_round->question()).arg(m_round->bank())
        : pending.kind == PendingWrite::Kind::NewShow ? u"начинала новую игру"_s
                                                      : u"отменяла последнюю запись"_s;
    return u"Программа закрылась, когда %1: в файле итогов было %2 и %3, должно было стать %4 и "
           u"%5. С тех пор файл %6 изменила другая программа, и понять по нему, успела ли "
           u"запись, нельзя.\nЗапись успела? «Да» — табло учтёт её; «Нет» — табло останется "
           u"таким, каким было до неё."_s.arg(what, pending.write.before.first,
                                              pending.write.before.second,
                                              pending.write.after.first, pending.write.after.second,
                                              kit::quotedPath(pending.write.path));
}

} // namespace rounds
