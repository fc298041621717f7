#pragma once

// The kit's programs by name, each with the data it runs and its window with its clicks
// wired as the program's own main wires them: for the tests of what all the windows share and
// for the helpers of the end-to-end scripts.

#include "answers/answers_file.h"
#include "board/board.h"
#include "board/board_data.h"
#include "calculator/calculator.h"
#include "calculator/calculator_form.h"
#include "host/host_window.h"
#include "round/round_board.h"
#include "round/round_form.h"
#include "scoreboard/scoreboard.h"
#include "scoreboard/scoreboard_forms.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kit_programs {

// One program: its name, its form, and its behaviour (a Board, a Scoreboard, a Calculator or a
// RoundBoard) wired into a host window of that form.
struct Program {
    std::string_view name;
    const kit::Form& (*form)();
    std::shared_ptr<void> (*wire)(kit::HostWindow& host);
    // What the kit adds over the form: the boards' clock.
    std::span<const kit::Control> (*overlays)() = [] { return std::span<const kit::Control>(); };
    // A first action that changes the form: `text` typed into `box`, then `button` clicked.
    struct Action {
        const char* box = "Text1";
        const char* text = "7";
        const char* button = "Command1";
    } firstAction = {};
};

// The round's board opens with these questions of its own, as if started with a file of them.
inline constexpr char roundQuestions[] = "1;Гуньку;35\n"
                                         "1;Пончика / пончик;25\n"
                                         "1;труба;5\n"
                                         "2;голубая шляпа;33\n";

inline std::shared_ptr<void> wiredRound(kit::HostWindow& host) {
    auto round = std::make_shared<rounds::RoundBoard>(host);
    round->play(answers::parseAnswersFile(roundQuestions, QStringLiteral("«раунд.csv»"),
                                          answers::roundAnswers));
    return round;
}

template <typename Behaviour, typename... Data>
std::shared_ptr<void> wired(kit::HostWindow& host, const Data&... data) {
    return std::make_shared<Behaviour>(host, data...);
}

inline const Program programs[] = {
    {"finale", []() -> const kit::Form& { return board::finale().form; },
     [](kit::HostWindow& host) { return wired<board::Board>(host, board::finale()); },
     [] { return std::span(&board::finale().clock, 1); }},
    {"big", []() -> const kit::Form& { return board::big().form; },
     [](kit::HostWindow& host) { return wired<board::Board>(host, board::big()); },
     [] { return std::span(&board::big().clock, 1); }},
    {"triple", []() -> const kit::Form& { return scoreboard::tripleForm; },
     [](kit::HostWindow& host) { return wired<scoreboard::Scoreboard>(host); }},
    {"double", []() -> const kit::Form& { return scoreboard::doubleForm; },
     [](kit::HostWindow& host) { return wired<scoreboard::Scoreboard>(host); }},
    {"wrong", []() -> const kit::Form& { return scoreboard::wrongForm; },
     [](kit::HostWindow& host) { return wired<scoreboard::Scoreboard>(host); }},
    {.name = "reckoner",
     .form = []() -> const kit::Form& { return calculator::calculatorForm; },
     .wire = [](kit::HostWindow& host) { return wired<calculator::Calculator>(host); },
     .firstAction = {.button = "Command4"}}, // "="
    {.name = "round",
     .form = []() -> const kit::Form& { return rounds::roundForm; },
     .wire = wiredRound,
     // what a player said stays the host's; the second place turned over
     .firstAction = {.box = "Said", .text = "гуньку", .button = "Open2"}},
};

inline const Program* programNamed(std::string_view name) {
    for (const Program& program : programs)
        if (program.name == name)
            return &program;
    return nullptr;
}

// The names of the programs, separated by commas, for a message.
inline std::string programNames() {
    std::string names;
    for (const Program& program : programs) {
        if (!names.empty())
            names += ", ";
        names += program.name;
    }
    return names;
}

inline const kit::Control* controlNamed(const kit::Form& form, std::string_view name) {
    for (const kit::Control& control : form.controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

// A control of the program's form, or one that the kit adds over it.
inline const kit::Control* controlNamed(const Program& program, std::string_view name) {
    if (const kit::Control* control = controlNamed(program.form(), name))
        return control;
    for (const kit::Control& overlay : program.overlays())
        if (overlay.name == name)
            return &overlay;
    return nullptr;
}

// A program's host window with its behaviour wired, as the program opens.
struct OpenProgram {
    explicit OpenProgram(const Program& opened)
        : program(opened)
        , host(std::make_unique<kit::HostWindow>(opened.form()))
        , behaviour(opened.wire(*host)) {}
    explicit OpenProgram(std::string_view name)
        : OpenProgram(named(name)) {}

    kit::FormWindow& window() const { return host->window(); }

    const Program& program;
    std::unique_ptr<kit::HostWindow> host;
    std::shared_ptr<void> behaviour;

private:
    static const Program& named(std::string_view name) {
        if (const Program* program = programNamed(name))
            return *program;
        throw std::invalid_argument("no program '" + std::string(name) +
                                    "'; the programs: " + programNames());
    }
};

} // namespace kit_programs
