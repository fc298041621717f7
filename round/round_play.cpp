#include "round/round_play.h"

#include "common/kit_error.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

std::vector<Place> placesOf(const board::QuestionTable& table) {
    std::vector<Place> places;
    for (const board::AcceptedAnswer& answer : table.answers)
        places.push_back({.answer = answer.spellings.value(0),
                          .points = answer.points.toInt(),
                          .spellings = answer.spellings,
                          .open = false});
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.points > b.points; });
    if (places.size() > std::size_t(placeCount))
        places.resize(std::size_t(placeCount));
    return places;
}

bool opens(const Place& place, const QString& typedKey) {
    return std::ranges::any_of(place.spellings, [&typedKey](const QString& spelling) {
        return board::forgivingKey(spelling) == typedKey;
    });
}

} // namespace

RoundPlay::RoundPlay(std::vector<board::QuestionTable> questions)
    : m_questions(std::move(questions)) {
    if (m_questions.empty())
        throw kit::KitError(u"В раунде нет ни одного вопроса.\nЭто ошибка программы: сообщите о "
                            u"ней разработчикам."_s);
    showQuestion(1);
}

void RoundPlay::showQuestion(int question) {
    m_question = question;
    m_places = placesOf(m_questions[std::size_t(question - 1)]);
    m_crosses = 0;
    m_bankPoints = 0;
    m_bankGiven = false;
}

Said RoundPlay::answer(const QString& typed) {
    const QString key = board::forgivingKey(typed);
    if (key.isEmpty())
        return Said::Nothing;
    const auto hidden = std::ranges::find_if(
        m_places, [&key](const Place& place) { return !place.open && opens(place, key); });
    if (hidden == m_places.end()) {
        addCross();
        return Said::Cross;
    }
    open(int(hidden - m_places.begin()));
    return Said::Opened;
}

bool RoundPlay::open(int index) {
    if (index < 0 || index >= int(m_places.size()) || m_places[std::size_t(index)].open)
        return false;
    Place& place = m_places[std::size_t(index)];
    place.open = true;
    if (!m_bankGiven)
        m_bankPoints += place.points;
    return true;
}

bool RoundPlay::addCross() {
    if (m_crosses == mostCrosses)
        return false;
    ++m_crosses;
    return true;
}

void RoundPlay::setMultiplier(int multiplier) {
    m_multiplier = std::clamp(multiplier, 1, 3);
}

bool RoundPlay::giveBank() {
    if (m_bankGiven)
        return false;
    m_givenBank = bank();
    m_bankGiven = true;
    return true;
}

void RoundPlay::takeBankBack() {
    m_bankGiven = false;
}

bool RoundPlay::nextQuestion() {
    if (m_question == questionCount())
        return false;
    showQuestion(m_question + 1);
    return true;
}

bool RoundPlay::previousQuestion() {
    if (m_question == 1)
        return false;
    showQuestion(m_question - 1);
    return true;
}

} // namespace rounds
