/*
 * Plays a main round on plain values: a RoundPlay holds the file's questions, one QuestionState
 * per question, the question on the board (from 1) and the multiplier last set. freshState builds
 * a question's board from its table; restored checks kept states against those fresh boards. The
 * host's actions change only the state of the question on the board, and markPlayed pins that
 * question's multiplier the first time one of them is taken. replaceQuestions carries states
 * across a reread file.
 */
#include "round/round_play.h"

#include "messages/kit_error.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// `typedKey` has already been through forgivingKey; each spelling is keyed the same way here, so
// any of them opens the place.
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

// The places stand where they stood: as many answers, with the same points in the same order,
// so that each place of the board is the same row of the file.
bool samePlaces(const answers::QuestionTable& a, const answers::QuestionTable& b) {
    // std::ranges::equal is false where the counts differ, so one answer more or fewer already
    // changes the places; spellings are not compared.
    return std::ranges::equal(
        a.answers, b.answers,
        [](const answers::AcceptedAnswer& x, const answers::AcceptedAnswer& y) {
            return x.points == y.points;
        });
}

bool isPlayed(const QuestionState& state) {
    // Counts a cross, a given bank or any open place; a multiplier alone does not make a question
    // played.
    return state.crosses > 0 || state.bankGiven || std::ranges::any_of(state.places, &Place::open);
}

// The state kept, its places' answers and spellings those of `table`, whose places are the same.
QuestionState respelled(const QuestionState& kept, const answers::QuestionTable& table) {
    // Index by index works because the points match in order and freshState sorts stably, so both
    // boards list the places in the same sorted order; everything else of the kept state stays.
    QuestionState state = kept;
    const QuestionState fresh = freshState(table);
    for (std::size_t index = 0; index < state.places.size(); ++index) {
        state.places[index].answer = fresh.places[index].answer;
        state.places[index].spellings = fresh.places[index].spellings;
    }
    return state;
}

// Whether a kept state fits the places of `fresh` (its question as the file gives it) and the
// rules of play.
bool fits(const QuestionState& state, const QuestionState& fresh) {
    if (state.places.size() != fresh.places.size() || state.crosses < 0 ||
        state.crosses > mostCrosses || state.multiplier < 0 || state.multiplier > mostMultiplier ||
        state.givenTo < 0 || state.givenTo > 1 || state.bankPoints < 0 || state.givenBank < 0)
        return false;
    // A bank holds no more than the points now open, a given one no more than that at the highest
    // multiplier: open places of 30 and 20 allow bankPoints up to 50 and givenBank up to 150.
    int openPoints = 0;
    for (std::size_t index = 0; index < state.places.size(); ++index)
        if (state.places[index].open)
            openPoints += fresh.places[index].points;
    return state.bankPoints <= openPoints && state.givenBank <= openPoints * mostMultiplier;
}

} // namespace

QuestionState freshState(const answers::QuestionTable& table) {
    QuestionState state;
    for (const answers::AcceptedAnswer& answer : table.answers)
        state.places.push_back({.answer = answer.spellings.value(0),
                                .points = answer.points.toInt(),
                                .spellings = answer.spellings,
                                .open = false});
    // Ties keep the file's order: points 10, 30, 10 give 30, then the first 10, then the second;
    // the cut to placeCount comes after, so the lowest answers are dropped.
    std::stable_sort(state.places.begin(), state.places.end(),
                     [](const Place& a, const Place& b) { return a.points > b.points; });
    if (state.places.size() > std::size_t(placeCount))
        state.places.resize(std::size_t(placeCount));
    state.multiplier = table.multiplier;
    return state;
}

RoundPlay::RoundPlay(std::vector<answers::QuestionTable> questions)
    : m_questions(std::move(questions)) {
    checkNotEmpty(m_questions);
    startAfresh();
}

void RoundPlay::startAfresh() {
    m_states.clear();
    for (const answers::QuestionTable& table : m_questions)
        m_states.push_back(freshState(table));
    m_question = 1;
    m_multiplier = leastMultiplier;
}

std::optional<RoundPlay> RoundPlay::restored(std::vector<answers::QuestionTable> questions,
                                             std::vector<QuestionState> states, int question,
                                             int lastMultiplier) {
    if (questions.empty() || states.size() != questions.size() || question < 1 ||
        question > int(questions.size()) || lastMultiplier < leastMultiplier ||
        lastMultiplier > mostMultiplier)
        return std::nullopt;
    RoundPlay round(std::move(questions));
    for (std::size_t index = 0; index < states.size(); ++index) {
        const QuestionState& fresh = round.m_states[index];
        if (!fits(states[index], fresh))
            return std::nullopt;
        // Only each place's open flag is kept; answer, points and spellings come from the
        // questions, so kept states cannot change what a place says or is worth.
        for (std::size_t place = 0; place < fresh.places.size(); ++place) {
            const bool open = states[index].places[place].open;
            states[index].places[place] = fresh.places[place];
            states[index].places[place].open = open;
        }
    }
    round.m_states = std::move(states);
    round.m_question = question;
    round.m_multiplier = lastMultiplier;
    return round;
}

int RoundPlay::multiplier() const {
    // A nonzero own multiplier wins; own 2 with last set 3 gives 2, own 0 gives 3.
    return state().multiplier != 0 ? state().multiplier : m_multiplier;
}

int RoundPlay::bank() const {
    const QuestionState& question = state();
    return question.bankGiven ? question.givenBank : question.bankPoints * multiplier();
}

void RoundPlay::markPlayed() {
    if (state().multiplier == 0)
        state().multiplier = m_multiplier;
}

const Place* RoundPlay::openPlaceNamed(const QString& typed) const {
    const QString key = answers::forgivingKey(typed);
    const auto found = std::ranges::find_if(
        places(), [&key](const Place& place) { return place.open && opens(place, key); });
    // A blank key gives nullptr even where some spelling's key is blank too and would match.
    return found == places().end() || key.isEmpty() ? nullptr : &*found;
}

Said RoundPlay::answer(const QString& typed) {
    const QString key = answers::forgivingKey(typed);
    if (key.isEmpty())
        return Said::Nothing;
    // The search below also matches open places; without this check an open place's name would
    // reach open() and report Opened though nothing changes.
    if (openPlaceNamed(typed))
        return Said::AlreadyOpen;
    const std::vector<Place>& places = state().places;
    const auto hidden =
        std::ranges::find_if(places, [&key](const Place& place) { return opens(place, key); });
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
    markPlayed();
    Place& place = question.places[std::size_t(index)];
    place.open = true;
    if (!question.bankGiven)
        question.bankPoints += place.points;
    return true;
}

bool RoundPlay::addCross() {
    // Checked before markPlayed, so a refused cross does not pin the multiplier.
    if (state().crosses == mostCrosses)
        return false;
    markPlayed();
    ++state().crosses;
    return true;
}

bool RoundPlay::setMultiplier(int multiplier) {
    // Clamped, so 0 becomes 1 and 5 becomes 3. True if either the question's multiplier or the
    // last set changed: a question pinned at 2 with 3 last set, set to 2, changes only the last
    // set and gives true.
    const int before = this->multiplier();
    const int lastBefore = m_multiplier;
    m_multiplier = std::clamp(multiplier, leastMultiplier, mostMultiplier);
    state().multiplier = m_multiplier;
    return m_multiplier != before || m_multiplier != lastBefore;
}

bool RoundPlay::giveBank(int team) {
    if (state().bankGiven)
        return false;
    markPlayed();
    // Taken before bankGiven is set, since bank() then returns givenBank instead of counting.
    state().givenBank = bank();
    state().givenTo = team;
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
        const answers::QuestionTable& table = questions[index];
        if (index >= m_questions.size()) {
            states.push_back(freshState(table));
            continue;
        }
        const QuestionState& old = m_states[index];
        const bool same = samePlaces(m_questions[index], table);
        QuestionState state = same ? respelled(old, table) : freshState(table);
        if (!same) {
            state.multiplier = old.multiplier; // the question's, whatever its places
            state.bankGiven = old.bankGiven;   // never given twice
            state.givenBank = old.givenBank;
            state.givenTo = old.givenTo;
            if (isPlayed(old))
                afresh.append(int(index + 1));
        }
        // Only where the file's multiplier changed and the bank is not given: a nonzero one wins;
        // a removed one (0) gives the last set to a question already played, else 0 so it follows
        // the last set.
        if (!old.bankGiven && table.multiplier != m_questions[index].multiplier)
            state.multiplier = table.multiplier != 0 ? table.multiplier
                               : isPlayed(state)     ? m_multiplier
                                                     : 0;
        states.push_back(std::move(state));
    }
    m_questions = std::move(questions);
    m_states = std::move(states);
    m_question = std::min(m_question, questionCount());
    return afresh;
}

} // namespace rounds
