// The main rounds' board written as the bytes of its file; saved_board_reading.cpp reads it.
#include "round/saved_board.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

QJsonArray linesJson(const totals::ScoreLines& lines) {
    return {lines.first, lines.second};
}

QJsonObject stampJson(const totals::FileStamp& stamp) {
    // Written as decimal strings, which keep any integer exact where a JSON number, held as a
    // double, would round values beyond 2^53.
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
    // One character per place, e.g. 1100 where the first two of four are open; answers and points
    // are left out, since restored takes them from the questions.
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
    // Keys are question numbers from 1 as strings; with `newer` null every state is written.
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
    // Each step's round is written against the round that followed it, starting from the board
    // now, so a step stores only the questions its action changed; steps with no round leave the
    // chain where it was.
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
    // Built newest first for the chain, then appended in reverse so the array is oldest first like
    // history.steps().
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

} // namespace

QByteArray encodeSavedBoard(const SavedBoard& board) {
    QJsonArray questions;
    for (const answers::QuestionTable& table : board.round.questions())
        questions.append(questionJson(table));
    // The board is written whole, with no base, and is where the history's chain of differences
    // starts.
    QJsonObject json{{u"version"_s, savedBoardVersion},
                     {u"questions"_s, questions},
                     {u"board"_s, roundJson(board.round, nullptr)},
                     {u"history"_s, historyJson(board.history, board.round)}};
    // Present only while a write is pending.
    if (board.pending)
        json.insert(u"pending"_s, pendingJson(*board.pending));
    // Compact JSON on a single line, ended with a newline.
    return QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace rounds
