// The main rounds' board read back from the bytes of its file, every field checked: whatever
// does not fit refuses the whole board.
#include "messages/kit_error.h"
#include "round/saved_board.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// Caps on what a saved board may hold: questions in a round, spellings of one answer, and
// characters of any text not given a smaller limit.
constexpr int mostQuestions = 50;
constexpr int mostSpellings = 100;
constexpr int longestText = 10000;

// What does not fit while decoding: the whole board is refused.
struct Unreadable : std::runtime_error {
    Unreadable()
        : std::runtime_error("unreadable saved board") {}
};

// Only an absent member throws here. A JSON null is returned and is refused by the type check of
// whichever reader is called on it.
QJsonValue field(const QJsonObject& object, const QString& name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined())
        throw Unreadable();
    return value;
}

QJsonObject objectOf(const QJsonValue& value) {
    if (!value.isObject())
        throw Unreadable();
    return value.toObject();
}

QJsonArray arrayOf(const QJsonValue& value) {
    if (!value.isArray())
        throw Unreadable();
    return value.toArray();
}

// The size counts UTF-16 units, so with a limit of 3 a points text "100" passes and "1000" throws.
QString textOf(const QJsonValue& value, int longest = longestText) {
    if (!value.isString() || value.toString().size() > longest)
        throw Unreadable();
    return value.toString();
}

bool flagOf(const QJsonValue& value) {
    if (!value.isBool())
        throw Unreadable();
    return value.toBool();
}

int numberOf(const QJsonValue& value, int least, int most) {
    const double number = value.toDouble(-1.0);
    // The range first: a number past an int's is no int to make.
    if (!value.isDouble() || !(number >= least && number <= most) || number != double(int(number)))
        throw Unreadable();
    return int(number);
}

// Wide numbers are read from text of at most 24 characters, with toLongLong for signed types and
// toULongLong for unsigned ones. Any text those do not accept throws.
template <typename Whole> Whole wholeOf(const QJsonValue& value) {
    bool ok = false;
    const QString text = textOf(value, 24);
    const Whole number =
        std::is_signed_v<Whole> ? Whole(text.toLongLong(&ok)) : Whole(text.toULongLong(&ok));
    if (!ok)
        throw Unreadable();
    return number;
}

// Exactly two strings of at most 400 characters each: the first team's line and the second's.
totals::ScoreLines linesOf(const QJsonValue& value) {
    const QJsonArray lines = arrayOf(value);
    if (lines.size() != 2)
        throw Unreadable();
    return {textOf(lines[0], 400), textOf(lines[1], 400)};
}

totals::FileStamp stampOf(const QJsonValue& value) {
    const QJsonObject stamp = objectOf(value);
    return {.device = wholeOf<quint64>(field(stamp, u"device"_s)),
            .inode = wholeOf<quint64>(field(stamp, u"inode"_s)),
            .changedNs = wholeOf<qint64>(field(stamp, u"changed"_s)),
            .modifiedNs = wholeOf<qint64>(field(stamp, u"modified"_s)),
            .size = wholeOf<qint64>(field(stamp, u"size"_s))};
}

// Matching is always set to Forgiving and is not read from the file. A question needs 1 to
// placeCount answers with 1 to 100 spellings each. Points must read back exactly as
// QString::number writes them and be at least 0, so "7" passes while "07", "+7", "" and "-1"
// throw.
answers::QuestionTable questionOf(const QJsonValue& value) {
    const QJsonObject question = objectOf(value);
    answers::QuestionTable table{.answers = {},
                                 .matching = answers::Matching::Forgiving,
                                 .text = textOf(field(question, u"text"_s)),
                                 .multiplier =
                                     numberOf(field(question, u"multiplier"_s), 0, mostMultiplier)};
    const QJsonArray answers = arrayOf(field(question, u"answers"_s));
    if (answers.isEmpty() || answers.size() > placeCount)
        throw Unreadable();
    for (const QJsonValue& answer : answers) {
        const QJsonObject object = objectOf(answer);
        const QJsonArray spellings = arrayOf(field(object, u"spellings"_s));
        if (spellings.isEmpty() || spellings.size() > mostSpellings)
            throw Unreadable();
        QStringList texts;
        for (const QJsonValue& spelling : spellings)
            texts << textOf(spelling);
        const QString points = textOf(field(object, u"points"_s), 3);
        if (points != QString::number(points.toInt()) || points.toInt() < 0)
            throw Unreadable();
        table.answers.push_back({.spellings = texts, .points = points});
    }
    return table;
}

// Each place keeps only its open flag from a string of '0' and '1', at most placeCount long. For
// example "101" gives three places, the first and last open, each with no answer, no points and no
// spellings.
QuestionState stateOf(const QJsonValue& value) {
    const QJsonObject object = objectOf(value);
    QuestionState state{.places = {},
                        .crosses = numberOf(field(object, u"crosses"_s), 0, mostCrosses),
                        .bankPoints = numberOf(field(object, u"bank"_s), 0, 1'000'000),
                        .bankGiven = flagOf(field(object, u"given"_s)),
                        .givenBank = numberOf(field(object, u"givenBank"_s), 0, 1'000'000),
                        .givenTo = numberOf(field(object, u"givenTo"_s), 0, 1),
                        .multiplier = numberOf(field(object, u"multiplier"_s), 0, mostMultiplier)};
    const QString open = textOf(field(object, u"open"_s), placeCount);
    for (const QChar flag : open) {
        if (flag != u'0' && flag != u'1')
            throw Unreadable();
        state.places.push_back({.answer = {}, .points = 0, .spellings = {}, .open = flag == u'1'});
    }
    return state;
}

// The round of `json`: the states it gives, the others those of `newer` (of `questions` fresh
// where there is none).
RoundPlay roundOf(const QJsonValue& value, const std::vector<answers::QuestionTable>& questions,
                  const RoundPlay* newer) {
    // Keys of "states" must be question numbers from 1 to the count, written plainly: "3" fits,
    // but "03" or "0" throws. Questions not listed keep newer's states. Without newer, keys are
    // unique and each one is in range, so a size equal to the count means every question is given.
    const QJsonObject json = objectOf(value);
    std::vector<QuestionState> states =
        newer ? newer->states() : std::vector<QuestionState>(questions.size());
    const QJsonObject given = objectOf(field(json, u"states"_s));
    for (auto entry = given.begin(); entry != given.end(); ++entry) {
        bool ok = false;
        const int question = entry.key().toInt(&ok);
        if (!ok || question < 1 || question > int(questions.size()) ||
            entry.key() != QString::number(question))
            throw Unreadable();
        states[std::size_t(question - 1)] = stateOf(entry.value());
    }
    if (!newer && given.size() != qsizetype(questions.size()))
        throw Unreadable();
    // RestoredPlay::restored gives nothing for states that do not fit the questions, and that
    // refuses the board. The question on the board must be 1 to mostQuestions.
    std::optional<RoundPlay> round = RoundPlay::restored(
        questions, std::move(states), numberOf(field(json, u"question"_s), 1, mostQuestions),
        numberOf(field(json, u"multiplier"_s), leastMultiplier, mostMultiplier));
    if (!round)
        throw Unreadable();
    return std::move(*round);
}

totals::RecordedGame gameOf(const QJsonValue& value) {
    const QJsonObject game = objectOf(value);
    return {.path = textOf(field(game, u"path"_s)),
            .before = linesOf(field(game, u"before"_s)),
            .after = linesOf(field(game, u"after"_s)),
            .written = stampOf(field(game, u"written"_s))};
}

// Steps are read from the last to the first, because each stored round holds only what differs
// from the next newer one. The last step that has a round builds on the board now, and each
// earlier one builds on the nearest later step that has a round. Steps with no "round" leave that
// base as it is.
RoundHistory historyOf(const QJsonValue& value,
                       const std::vector<answers::QuestionTable>& questions, const RoundPlay& now) {
    const QJsonArray json = arrayOf(value);
    // The vector is sized before the loop and never resized in it, so newer can point at an
    // element of it safely.
    std::vector<RoundHistory::Step> steps(std::size_t(json.size()));
    const RoundPlay* newer = &now;
    for (qsizetype index = json.size(); index-- > 0;) {
        const QJsonObject object = objectOf(json[index]);
        RoundHistory::Step& step = steps[std::size_t(index)];
        // bankOf runs from 0 to the number of questions.
        step.bankOf = numberOf(field(object, u"bankOf"_s), 0, int(questions.size()));
        step.newShow = flagOf(field(object, u"newShow"_s));
        if (object.contains(u"game"_s))
            step.game = gameOf(object.value(u"game"_s));
        if (object.contains(u"round"_s)) {
            step.before = roundOf(object.value(u"round"_s), questions, newer);
            newer = &*step.before;
        }
    }
    return RoundHistory(std::move(steps));
}

PendingWrite pendingOf(const QJsonValue& value) {
    const QJsonObject json = objectOf(value);
    static const std::map<QString, PendingWrite::Kind> kinds{
        {u"bank"_s, PendingWrite::Kind::Bank},
        {u"newShow"_s, PendingWrite::Kind::NewShow},
        {u"takeBack"_s, PendingWrite::Kind::TakeBack}};
    // Only the exact words "bank", "newShow" and "takeBack" are kinds; any other text throws.
    const auto kind = kinds.find(textOf(field(json, u"kind"_s), 16));
    if (kind == kinds.end())
        throw Unreadable();
    return {.kind = kind->second,
            .write = {.path = textOf(field(json, u"path"_s)),
                      .before = linesOf(field(json, u"before"_s)),
                      .after = linesOf(field(json, u"after"_s)),
                      .replaced = stampOf(field(json, u"replaced"_s))},
            .team = numberOf(field(json, u"team"_s), 0, 1)};
}

// The version must equal savedBoardVersion. Questions are read first because the board and the
// history are checked against them, and the board is read before the history because the history's
// rounds are built on it. A missing "pending" gives no pending write.
SavedBoard boardOf(const QJsonObject& json) {
    if (field(json, u"version"_s) != QJsonValue(savedBoardVersion))
        throw Unreadable();
    const QJsonArray tables = arrayOf(field(json, u"questions"_s));
    if (tables.isEmpty() || tables.size() > mostQuestions)
        throw Unreadable();
    std::vector<answers::QuestionTable> questions;
    for (const QJsonValue& table : tables)
        questions.push_back(questionOf(table));
    RoundPlay round = roundOf(field(json, u"board"_s), questions, nullptr);
    RoundHistory history = historyOf(field(json, u"history"_s), questions, round);
    std::optional<PendingWrite> pending;
    if (json.contains(u"pending"_s))
        pending = pendingOf(json.value(u"pending"_s));
    return {.round = std::move(round), .history = std::move(history), .pending = pending};
}

} // namespace

// Bytes that do not parse, or whose top level is not an object, give nothing without any throw. An
// Unreadable or a KitError from boardOf also gives nothing.
std::optional<SavedBoard> decodeSavedBoard(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    try {
        return boardOf(document.object());
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const kit::KitError&) { // questions no round can have
        return std::nullopt;
    }
}

} // namespace rounds
