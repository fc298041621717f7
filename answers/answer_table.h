#pragma once

#include <array>
#include <string_view>

namespace answers {

struct AnswerEntry {
    std::string_view answer;
    std::string_view points; // written into the points box as it stands
};

// Six accepted answers in the order they are tried.
using AnswerTable = std::array<AnswerEntry, 6>;

} // namespace answers
