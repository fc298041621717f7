#pragma once

// The forms of the kit's six programs, by the program's name, for the helpers of the
// end-to-end scripts: each is the program's own form description.
#include "board/big_form.h"
#include "board/finale_form.h"
#include "calculator/calculator_form.h"
#include "common/form_description.h"
#include "scoreboard/scoreboard_forms.h"

#include <string>
#include <string_view>

namespace e2e {

struct Program {
    std::string_view name;
    kit::Form form;
};

inline constexpr Program programs[] = {
    {"finale", board::boardForm(board::finaleControls)},
    {"big", board::boardForm(board::bigControls)},
    {"triple", scoreboard::tripleForm},
    {"double", scoreboard::doubleForm},
    {"wrong", scoreboard::wrongForm},
    {"reckoner", calculator::calculatorForm},
};

// The names of the programs, separated by commas, for a message.
inline std::string programNames() {
    std::string names;
    for (const Program& program : programs)
        names += std::string(names.empty() ? "" : ", ") + std::string(program.name);
    return names;
}

inline const Program* programNamed(std::string_view name) {
    for (const Program& program : programs)
        if (program.name == name)
            return &program;
    return nullptr;
}

inline const kit::Control* controlNamed(const kit::Form& form, std::string_view name) {
    for (const kit::Control& control : form.controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

} // namespace e2e
