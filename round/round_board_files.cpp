// The main rounds' board and its file of questions: played, loaded, read again, chosen.
#include "host/form_window.h"
#include "messages/utf8.h"
#include "round/round_board.h"
#include "round/round_controls.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

QString questionList(const QList<int>& questions) {
    QStringList numbers;
    for (const int question : questions)
        numbers << QString::number(question);
    return numbers.join(u", "_s);
}

} // namespace

void RoundBoard::play(std::vector<answers::QuestionTable> questions) {
    m_round.emplace(std::move(questions));
    m_store.reset(); // questions of no file: kept nowhere
    m_history.questionsReplaced(false);
    m_textsShown.clear();
    showWholeBoard();
}

// The hall sees the new board at once, though questions read at start come with no action.
void RoundBoard::showWholeBoard() {
    show();
    std::vector<kit::ControlName> board{control::Question, control::Crosses, control::Bank,
                                        control::Multiplier};
    for (const control::PlaceControls& place : control::places)
        board.insert(board.end(), {place.answer, place.points});
    m_window.revealControls(board);
    backToSaid();
}

void RoundBoard::loadQuestions(const QString& path) {
    openBoard(m_file.read(path));
}

// The file played is read again; where none is, the file refused (at start, or chosen), which
// the host has mended, is read as if it had been opened. Either says so on the host's box.
void RoundBoard::reloadQuestions() {
    const bool played = !m_file.path().isEmpty();
    std::optional<std::vector<answers::QuestionTable>> questions = m_file.readAgain();
    if (!questions)
        return;
    if (!played) {
        openBoard(std::move(*questions));
        if (told().isEmpty()) // a board restored has said so
            tellReadAgain({});
        return;
    }
    RoundPlay& round = playing(); // a file is played: its questions are
    const QList<int> afresh = round.replaceQuestions(*questions);
    m_history.questionsReadAgain(*questions, round);
    showWholeBoard();
    keep();
    tellReadAgain(afresh);
}

// One line for the host, that a dialog would make the host close before the next answer.
void RoundBoard::tellReadAgain(const QList<int>& afresh) {
    QString words = u"Файл вопросов прочитан заново: %1"_s.arg(QFileInfo(m_file.path()).fileName());
    if (afresh.size() == 1)
        words += u"; вопрос %1 начат заново"_s.arg(afresh.front());
    else if (!afresh.isEmpty())
        words += u"; вопросы %1 начаты заново"_s.arg(questionList(afresh));
    tell(words);
}

void RoundBoard::tellStartedAfresh(const QList<int>& afresh) {
    if (afresh.isEmpty())
        return;
    const QString changed = afresh.size() == 1
                                ? u"Ответы вопроса %1 в нём изменились, и этот вопрос начат"_s
                                : u"Ответы вопросов %1 в нём изменились, и эти вопросы начаты"_s;
    m_window.inform(u"Файл вопросов прочитан заново. "_s + changed.arg(questionList(afresh)) +
                    u" заново: все ответы закрыты, крестов нет. Банк, уже отданный команде, "
                    u"остаётся отданным."_s);
}

void RoundBoard::chooseQuestions() {
    if (auto questions = m_file.choose())
        openBoard(std::move(*questions));
}

} // namespace rounds
