#pragma once

#include <QString>
#include <array>

namespace kit {

// What the host has just done, as the sound that tells the hall.
enum class Cue {
    Right,  // a board's row scored points: «верно»
    Wrong,  // a board's row scored nothing: «неверно»
    Score,  // a scoreboard recorded a game: «счёт»
    Time,   // the final game's countdown ran out: «время»
    Button, // a team's button came first in a face-off: «кнопка»
    Repeat, // the final game's second player repeated an answer: «повтор»
    Win,    // the final game's pair reached the goal: «победа»
};

inline constexpr std::array allCues{Cue::Right,  Cue::Wrong,  Cue::Score, Cue::Time,
                                    Cue::Button, Cue::Repeat, Cue::Win};

// The cue's number in allCues, for tables indexed by cue.
constexpr std::size_t cueIndex(Cue cue) {
    return static_cast<std::size_t>(cue);
}

// The cue's Russian name, which is also the name of a host's own file for it: "верно", …
QString cueName(Cue cue);

// The cue's name in the kit's own resources and on command lines: "right", "wrong", …
QString cueKey(Cue cue);

} // namespace kit
