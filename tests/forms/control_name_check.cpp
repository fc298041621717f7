// A control name compiles only where it stands in every form it is made for. Built as it is,
// this file proves that present names compile and keep their text; built with MISSING_NAME=1
// (a name in no form) or MISSING_NAME=2 (a name in the first form but not the second), its
// build must stop.

#include "forms/form_description.h"

#include <array>

namespace {

using enum kit::ControlKind;

constexpr std::array<kit::Control, 2> firstForm{
    {{.kind = TextBox, .name = "Text1", .tabIndex = 0, .accessibleName = "Ответ"},
     {.kind = TextBox, .name = "Text2", .tabIndex = 1, .accessibleName = "Очки"}}};
constexpr std::array<kit::Control, 1> secondForm{
    {{.kind = TextBox, .name = "Text1", .tabIndex = 0, .accessibleName = "Ответ"}}};

constexpr kit::ControlName inBoth("Text1", {firstForm, secondForm});
constexpr kit::ControlName inTheFirst("Text2", {firstForm});
static_assert(inBoth.text() == "Text1" && inTheFirst.text() == "Text2");

#if MISSING_NAME == 1
constexpr kit::ControlName inNone("Text3", {firstForm, secondForm});
#elif MISSING_NAME == 2
constexpr kit::ControlName notInTheSecond("Text2", {firstForm, secondForm});
#endif

} // namespace

int main() {
    return inBoth == inTheFirst ? 1 : 0;
}
