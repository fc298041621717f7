#include "round/saved_board.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

constexpr int formatVersion = 1;
constexpr int mostQuestions = 50;
constexpr int mostSpellings = 100;
constexpr int longestText = 10000;

// What does not fit while decoding: the whole board is refused.
struct Unreadable : std::runtime_error {
    Unreadable()
        : std::runtime_error("unreadable saved board") {}
};

// --- writing ---

QJsonArray linesJson(const totals::ScoreLines& lines) {
    return {lines.first, lines.second};
}

QJsonObject stampJson(const totals::FileStamp& stamp) {
    return {{u"device"_s, QString::number(stamp.device)},
            {u"inode"_s, QString::number(stamp.inode)},
            {u"changed"_s, QString::number(stamp.changedNs)},
            {u"modified"_s, QString::number(stamp.modifiedNs)},
            {u"size"_s, QString::number(stamp.size)}};
}

QJsonObject questionJson(const answers::QuestionTable& table) {
    QJsonArray answers;
    for (const answers::AcceptedAnswer& answer : table.answers)
        answers.append(QJsonObject{{u"spellings"_s, QJsonArray::fromStringList(answer.spellings)},
                                   {u"points"_s, answer.points}});
    return {{u"answers"_s, answers}, {u"text"_s, table.text}, {u"multiplier"_s, table.multiplier}};
}

QJsonObject stateJson(const QuestionState& state) {
    QString open;
    for (const Place& place : state.places)
        open += place.open ? u'1' : u'0';
    return {{u"open"_s, open},
            {u"crosses"_s, state.crosses},
            {u"bank"_s, state.bankPoints},
            {u"given"_s, state.bankGiven},
            {u"givenBank"_s, state.givenBank},
            {u"givenTo"_s, state.givenTo},
            {u"multiplier"_s, state.multiplier}};
}

// The round's place and multiplier, and the states of the questions where they differ from
// `newer` (all of them where there is none).
QJsonObject roundJson(const RoundPlay& round, const RoundPlay* newer) {
    QJsonObject states;
    for (std::size_t index = 0; index < round.states().size(); ++index)
        if (!newer || newer->states()[index] != round.states()[index])
            states.insert(QString::number(index + 1), stateJson(round.states()[index]));
    return {{u"question"_s, round.question()},
            {u"multiplier"_s, round.lastMultiplier()},
            {u"states"_s, states}};
}

QJsonObject gameJson(const totals::RecordedGame& game) {
    return {{u"path"_s, game.path},
            {u"before"_s, linesJson(game.before)},
            {u"after"_s, linesJson(game.after)},
            {u"written"_s, stampJson(game.written)}};
}

QJsonArray historyJson(const RoundHistory& history, const RoundPlay& now) {
    QJsonArray steps;
    const RoundPlay* newer = &now;
    std::vector<QJsonObject> newestFirst;
    const auto& all = history.steps();
    for (auto step = all.rbegin(); step != all.rend(); ++step) {
        QJsonObject json{{u"bankOf"_s, step->bankOf}, {u"newShow"_s, step->newShow}};
        if (step->game)
            json.insert(u"game"_s, gameJson(*step->game));
        if (step->before) {
            json.insert(u"round"_s, roundJson(*step->before, newer));
            newer = &*step->before;
        }
        newestFirst.push_back(json);
    }
    for (auto step = newestFirst.rbegin(); step != newestFirst.rend(); ++step)
        steps.append(*step);
    return steps;
}

QString kindName(PendingWrite::Kind kind) {
    switch (kind) {
    case PendingWrite::Kind::Bank:
        return u"bank"_s;
    case PendingWrite::Kind::NewShow:
        return u"newShow"_s;
    case PendingWrite::Kind::TakeBack:
        return u"takeBack"_s;
    }
    return {};
}

QJsonObject pendingJson(const PendingWrite& pending) {
    return {{u"kind"_s, kindName(pending.kind)},
            {u"team"_s, pending.team},
            {u"path"_s, pending.write.path},
            {u"before"_s, linesJson(pending.write.before)},
            {u"after"_s, linesJson(pending.write.after)},
            {u"replaced"_s, stampJson(pending.write.replaced)}};
}

// --- reading: each reader refuses what does not fit ---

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

template <typename Whole> Whole wholeOf(const QJsonValue& value) {
    bool ok = false;
    const QString text = textOf(value, 24);
    const Whole number =
        std::is_signed_v<Whole> ? Whole(text.toLongLong(&ok)) : Whole(text.toULongLong(&ok));
    if (!ok)
        throw Unreadable();
    return number;
}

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

RoundHistory historyOf(const QJsonValue& value,
                       const std::vector<answers::QuestionTable>& questions, const RoundPlay& now) {
    const QJsonArray json = arrayOf(value);
    std::vector<RoundHistory::Step> steps(std::size_t(json.size()));
    const RoundPlay* newer = &now;
    for (qsizetype index = json.size(); index-- > 0;) {
        const QJsonObject object = objectOf(json[index]);
        RoundHistory::Step& step = steps[std::size_t(index)];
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

SavedBoard boardOf(const QJsonObject& json) {
    if (field(json, u"version"_s) != QJsonValue(formatVersion))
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

QByteArray encodeSavedBoard(const SavedBoard& board) {
    QJsonArray questions;
    for (const answers::QuestionTable& table : board.round.questions())
        questions.append(questionJson(table));
    QJsonObject json{{u"version"_s, formatVersion},
                     {u"questions"_s, questions},
                     {u"board"_s, roundJson(board.round, nullptr)},
                     {u"history"_s, historyJson(board.history, board.round)}};
    if (board.pending)
        json.insert(u"pending"_s, pendingJson(*board.pending));
    return QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
}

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
