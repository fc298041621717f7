/*
 * Walks the table in order, comparing each entry's UTF-8 answer as a LooseValue with valuesEqual,
 * and returns the first match's points.
 */
#include "board/answer_table.h"

#include "common/utf8.h"

using namespace Qt::Literals::StringLiterals;

namespace board {

QString pointsFor(const kit::LooseValue& answer, const AnswerTable& table) {
    for (const AnswerEntry& entry : table)
        if (kit::valuesEqual(kit::LooseValue(kit::fromUtf8(entry.answer)), answer))
            return kit::fromUtf8(entry.points);
    return u"0"_s;
}

} // namespace board
