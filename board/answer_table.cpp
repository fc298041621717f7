#include "answer_table.h"

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString pointsFor(const kit::LooseValue& answer, const AnswerTable& table) {
    for (const AnswerEntry& entry : table)
        if (kit::valuesEqual(kit::LooseValue(qstring(entry.answer)), answer))
            return qstring(entry.points);
    return u"0"_s;
}

} // namespace board
