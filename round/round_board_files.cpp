// The main rounds' board and its file of questions: played, loaded, read again, chosen.
#include "host/form_window.h"
#include "messages/utf8.h"
#include "round/round_board.h"
#include "round/round_controls.h"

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
    replaceRound(RoundPlay(std::move(questions)), false);
}

// The hall sees the new board at once, though questions read at start come with no action.
void RoundBoard::replaceRound(RoundPlay round, bool sameQuestions) {
    m_round.emplace(std::move(round));
    m_history.questionsReplaced(sameQuestions);
    if (!sameQuestions)
        m_textsShown.clear();
    show();
    std::vector<kit::ControlName> board{control::Question, control::Crosses, control::Bank,
                                        control::Multiplier};
    for (const control::PlaceControls& place : control::places)
        board.insert(board.end(), {place.answer, place.points});
    m_window.revealControls(board);
    backToSaid();
}

void RoundBoard::loadQuestions(const QString& path) {
    play(m_file.read(path));
}

void RoundBoard::reloadQuestions() {
    std::optional<std::vector<answers::QuestionTable>> questions = m_file.readAgain();
    if (!questions)
        return;
    RoundPlay round = playing(); // a file is played: its questions are
    const QList<int> afresh = round.replaceQuestions(std::move(*questions));
    replaceRound(std::move(round), true);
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
        play(std::move(*questions));
}

} // namespace rounds
