#pragma once

#include "common/loose_value.h"

#include <QString>
#include <array>
#include <string_view>

namespace board {

struct AnswerEntry {
    std::string_view answer;
    std::string_view points; // written into the points box as it stands
};

// Six accepted answers in the order they are tried; any other answer earns "0".
using AnswerTable = std::array<AnswerEntry, 6>;

// The points text of the first entry whose answer equals `answer` exactly (every character
// and every blank counts, capitals differ from small letters), or "0".
QString pointsFor(const kit::LooseValue& answer, const AnswerTable& table);

} // namespace board
