// The data of `finale`: its window and one answer table per question.
#include "board/board_data.h"
#include "board/finale_form.h"

namespace board {
namespace {

// clang-format off
constexpr answers::AnswerTable question1{{
    {"Гуньку", "35"}, {"Пончика", "25"}, {"Торопыжку", "20"},
    {"Пульку и Бульку", "10"}, {"Знайку", "7"}, {"Пилюлькина", "3"},
}};
// Each row pairs an answer with its points, written as text.
constexpr answers::AnswerTable question2{{
    {"голубая шляпа", "33"}, {"желтые брюки", "27"}, {"оранжевая рубашка", "18"},
    {"зеленый галстук", "12"}, {"черные ботинки", "7"}, {"не знаю", "3"},
}};
constexpr answers::AnswerTable question3{{
    {"Синеглазку", "37"}, {"Медуницу", "24"}, {"Снежинку", "20"},
    {"Кубышку", "10"}, {"Галочку", "7"}, {"Маргаритку", "2"},
}};
constexpr answers::AnswerTable question4{{
    {"труба", "45"}, {"скрипка", "20"}, {"балалайка", "15"},
    {"гусли", "11"}, {"гармошка", "6"}, {"не знаю", "3"},
}};
constexpr answers::AnswerTable question5{{
    {"Винтик", "30"}, {"Шпунтик", "25"}, {"Смекайло", "18"},
    {"Знайка", "17"}, {"Шурупчик", "8"}, {"Соломка", "2"},
}};
// clang-format on

const BoardData finaleData{
    .form = boardForm(finaleControls),
    .tables = {&question1, &question2, &question3, &question4, &question5},
    .clock = finaleClock,
};

} // namespace

// finaleData lives at namespace scope, so the reference and the table pointers it holds stay valid
// for the whole program.
const BoardData& finale() {
    return finaleData;
}

} // namespace board
