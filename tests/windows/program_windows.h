#pragma once

// Any of the six programs' windows with its clicks wired, by the program's name, for the tests
// of what all six windows share.

#include "board/big_form.h"
#include "board/board.h"
#include "calculator/calculator.h"
#include "calculator/calculator_form.h"
#include "common/form_window.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_forms.h"

#include <map>
#include <memory>

// A program's window and the Board, Scoreboard or Calculator behind it.
struct ProgramWindow {
    std::unique_ptr<kit::FormWindow> window;
    std::shared_ptr<void> program;
};

inline const char* const programNames[] = {"finale", "big",   "triple",
                                           "double", "wrong", "reckoner"};

// `big` is the board of its own window; its answer tables here are finale's.
inline const board::BoardData& bigData() {
    static const board::BoardData data{.form = board::boardForm(board::bigControls),
                                       .tables = board::boardData().tables};
    return data;
}

inline ProgramWindow openProgram(const QString& name) {
    using namespace Qt::Literals::StringLiterals;
    const std::map<QString, const kit::Form*> forms{
        {u"finale"_s, &board::boardData().form}, {u"big"_s, &bigData().form},
        {u"triple"_s, &scoreboard::tripleForm},  {u"double"_s, &scoreboard::doubleForm},
        {u"wrong"_s, &scoreboard::wrongForm},    {u"reckoner"_s, &calculator::calculatorForm}};
    ProgramWindow opened{std::make_unique<kit::FormWindow>(*forms.at(name)), nullptr};
    kit::FormWindow& window = *opened.window;
    if (name == u"finale"_s || name == u"big"_s)
        opened.program = std::make_shared<board::Board>(
            window, name == u"big"_s ? bigData() : board::boardData());
    else if (name == u"reckoner"_s)
        opened.program = std::make_shared<calculator::Calculator>(window);
    else
        opened.program = std::make_shared<scoreboard::Scoreboard>(window);
    return opened;
}
