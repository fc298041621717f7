/*
 * Scores a typed answer against a question's accepted spellings and tells whether two players said
 * the same answer. forgivingKey is the shared normal form: pointsFor uses it for forgiving tables,
 * sameAnswer always, through acceptedFor.
 */
#include "answers/question_table.h"

#include "messages/utf8.h"

using namespace Qt::Literals::StringLiterals;

namespace answers {
namespace {

// `typedKey` is the forgiving key of `answer`, made once for all spellings.
bool matches(const kit::LooseValue& answer, const QString& typedKey, const QString& spelling,
             Matching matching) {
    // Exact tables compare as loose values; `typedKey` is then empty and unused.
    if (matching == Matching::Exact)
        return kit::valuesEqual(kit::LooseValue(spelling), answer);
    return forgivingKey(spelling) == typedKey;
}

// The accepted answer of `table` that one of its spellings gives for the forgiving key `key`, or
// none.
const AcceptedAnswer* acceptedFor(const QString& key, const QuestionTable& table) {
    for (const AcceptedAnswer& accepted : table.answers)
        for (const QString& spelling : accepted.spellings)
            if (forgivingKey(spelling) == key)
                return &accepted;
    return nullptr;
}

} // namespace

QString forgivingKey(const QString& text) {
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        // A dash becomes a blank so that the words on either side stay apart.
        if (c.category() == QChar::Punctuation_Dash)
            key += u' ';
        else if (!c.isPunct())
            key += c;
    }
    // Example: "Ёлка — зелёная!" loses "!", the dash becomes a blank, runs of blanks fold to one,
    // and it becomes "елка зеленая". Ё is lowered before the replacement, so it turns into е too.
    key = key.simplified().toLower();
    key.replace(u'ё', u'е');
    return key;
}

QString pointsFor(const kit::LooseValue& answer, const QuestionTable& table) {
    // The typed key is built once here, not once for each spelling.
    const QString typedKey = table.matching == Matching::Forgiving
                                 ? forgivingKey(kit::textFromValue(answer))
                                 : QString();
    for (const AcceptedAnswer& accepted : table.answers)
        for (const QString& spelling : accepted.spellings)
            if (matches(answer, typedKey, spelling, table.matching))
                return accepted.points;
    // Also the result for a table with no answers.
    return u"0"_s;
}

bool sameAnswer(const QString& first, const QString& second, const QuestionTable& table) {
    const QString firstKey = forgivingKey(first);
    const QString secondKey = forgivingKey(second);
    // An empty or punctuation-only answer such as "!!!" has an empty key and matches nothing, not
    // even itself.
    if (firstKey.isEmpty() || secondKey.isEmpty())
        return false;
    if (firstKey == secondKey)
        return true;
    const AcceptedAnswer* firstAnswer = acceptedFor(firstKey, table);
    // The null check keeps two answers that match nothing from counting as the same.
    return firstAnswer && firstAnswer == acceptedFor(secondKey, table);
}

QuestionTable builtInTable(const AnswerTable& table) {
    QuestionTable built{.answers = {}, .matching = Matching::Exact, .text = {}};
    for (const AnswerEntry& entry : table)
        built.answers.push_back(
            {.spellings = {kit::fromUtf8(entry.answer)}, .points = kit::fromUtf8(entry.points)});
    return built;
}

} // namespace answers
