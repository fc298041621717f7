#include "round/round_play.h"

#include "messages/kit_error.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

QuestionState freshState(const answers::QuestionTable& table) {
    QuestionState state;
    for (const answers::AcceptedAnswer& answer : table.answers)
        state.places.push_back({.answer = answer.spellings.value(0),
                                .points = answer.points.toInt(),
                                .spellings = answer.spellings,
                                .open = false});
    std::stable_sort(state.places.begin(), state.places.end(),
                     [](const Place& a, const Place& b) { return a.points > b.points; });
    if (state.places.size() > std::size_t(placeCount))
        state.places.resize(std::size_t(placeCount));
    return state;
}

bool opens(const Place& place, const QString& typedKey) {
    return std::ranges::any_of(place.spellings, [&typedKey](const QString& spelling) {
        return answers::forgivingKey(spelling) == typedKey;
    });
}

void checkNotEmpty(const std::vector<answers::QuestionTable>& questions) {
    if (questions.empty())
        throw kit::KitError(u"В раунде нет ни одного вопроса.\nЭто ошибка программы: сообщите о "
                            u"ней разработчикам."_s);
}

bool sameAnswers(const answers::QuestionTable& a, const answers::QuestionTable& b) {
    return a.answers == b.answers && a.matching == b.matching;
}

} // namespace

RoundPlay::RoundPlay(std::vector<answers::QuestionTable> questions)
    : m_questions(std::move(questions)) {
    checkNotEmpty(m_questions);
    for (const answers::QuestionTable& table : m_questions)
        m_states.push_back(freshState(table));
}

int RoundPlay::bank() const {
    const QuestionState& question = state();
    return question.bankGiven ? question.givenBank : question.bankPoints * m_multiplier;
}

Said RoundPlay::answer(const QString& typed) {
    const QString key = answers::forgivingKey(typed);
    if (key.isEmpty())
        return Said::Nothing;
    const std::vector<Place>& places = state().places;
    const auto hidden = std::ranges::find_if(
        places, [&key](const Place& place) { return !place.open && opens(place, key); });
    if (hidden == places.end()) {
        addCross();
        return Said::Cross;
    }
    open(int(hidden - places.begin()));
    return Said::Opened;
}

bool RoundPlay::open(int index) {
    QuestionState& question = state();
    if (index < 0 || index >= int(question.places.size()) ||
        question.places[std::size_t(index)].open)
        return false;
    Place& place = question.places[std::size_t(index)];
    place.open = true;
    if (!question.bankGiven)
        question.bankPoints += place.points;
    return true;
}

bool RoundPlay::addCross() {
    if (state().crosses == mostCrosses)
        return false;
    ++state().crosses;
    return true;
}

bool RoundPlay::setMultiplier(int multiplier) {
    const int before = m_multiplier;
    m_multiplier = std::clamp(multiplier, 1, 3);
    return m_multiplier != before;
}

bool RoundPlay::giveBank() {
    if (state().bankGiven)
        return false;
    state().givenBank = bank();
    state().bankGiven = true;
    return true;
}

void RoundPlay::takeBankBack(int question) {
    if (question >= 1 && question <= questionCount())
        m_states[std::size_t(question - 1)].bankGiven = false;
}

bool RoundPlay::nextQuestion() {
    if (m_question == questionCount())
        return false;
    ++m_question;
    return true;
}

bool RoundPlay::previousQuestion() {
    if (m_question == 1)
        return false;
    --m_question;
    return true;
}

QList<int> RoundPlay::replaceQuestions(std::vector<answers::QuestionTable> questions) {
    checkNotEmpty(questions);
    QList<int> afresh;
    std::vector<QuestionState> states;
    for (std::size_t index = 0; index < questions.size(); ++index) {
        const bool known = index < m_questions.size();
        if (known && sameAnswers(m_questions[index], questions[index])) {
            states.push_back(m_states[index]);
            continue;
        }
        QuestionState fresh = freshState(questions[index]);
        if (known && m_states[index].bankGiven) { // never given twice
            fresh.bankGiven = true;
            fresh.givenBank = m_states[index].givenBank;
        }
        if (known && m_states[index] != freshState(m_questions[index]))
            afresh.append(int(index + 1));
        states.push_back(std::move(fresh));
    }
    m_questions = std::move(questions);
    m_states = std::move(states);
    m_question = std::min(m_question, questionCount());
    return afresh;
}

} // namespace rounds
