#pragma once

#include "answers/played_file.h"
#include "answers/question_table.h"
#include "board/board_clock.h"
#include "board/board_data.h"
#include "board/repeat_marks.h"
#include "forms/loose_value.h"
#include "host/form_window.h"
#include "host/notice_mark.h"
#include "host/window_keys.h"
#include "settings/final_settings.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kit {
class HostWindow;
class SoundPlayer;
} // namespace kit

namespace board {

// The clicks of the final-game board, the form variables they keep, and the answer tables it
// plays: the build's own, or those of a host's file.
class Board {
public:
    // The board's clicks and keys in `host`'s window, its help in the host's help; its clock
    // counts the final game's time on `clock`.
    Board(kit::HostWindow& host, const BoardData& data,
          Countdown::Clock clock = std::chrono::steady_clock::now);

    // Row click flow: row 0 to 4 are the first player's, 5 to 9 the second player's.
    void scoreRow(int row);
    // A player's "Итог": their answers are in, so first their running clock stops (whatever the
    // total then comes to), then their points are totalled.
    void totalFirstPlayer();
    void totalSecondPlayer();
    // "очистка": the first player's column, hidden in white.
    void hideFirstPlayer();

    // Plays the tables of the host's answers file at `path` from the next row click on, and
    // names the file in the window's title. A bad file is a KitError: the tables stay as they
    // were, and nothing on the form changes.
    void loadAnswers(const QString& path);
    // Reads the loaded file again (after the host has edited it), or the file refused where none
    // is loaded, and says so on the window for a few seconds; with the build's own tables and no
    // file refused there is nothing to read, and the window beeps.
    void reloadAnswers();
    // Asks for a file in a dialog and loads it; a cancelled dialog changes nothing.
    void chooseAnswers();

    // Asks whether to clear the board for the next pair of players, and on «Да» does.
    void startNewPair();
    // The board as it opens: every box empty and in its own colour, the form variables at
    // their starting values; the answer tables played stay. The focus goes to the first answer.
    void clearBoard();

    // The board's keys, the clock's among them: bound in the window, and named by F1.
    kit::WindowKeys keys();
    // What F1 tells of the board besides its keys: which answers it plays, and the clock's
    // times.
    QString about() const;

    // The form variables, read-only.
    const kit::LooseValue& answer(int row) const { return m_answers[row]; }
    const kit::LooseValue& playerTotal1() const { return m_playerTotal1; }
    std::int16_t playerTotal2() const { return m_playerTotal2; }

    const answers::BoardTables& tables() const { return m_tables; }
    BoardClock& clock() { return m_clock; }
    const RepeatMarks& repeatMarks() const { return m_repeats; }
    // The points the pair plays for, from the settings file; «победа» once the grand total
    // reaches them.
    int goal() const { return m_final.goal; }
    // The loaded file, made absolute; empty while the build's own tables are played.
    const QString& answersFile() const { return m_file.path(); }

private:
    double pointsIn(kit::ControlName box) const;
    void judgeGrandTotal(const kit::LooseValue& grand);
    void useTables(answers::BoardTables tables);
    Countdown::Player playerInFocus() const;

    kit::FormWindow& m_window;
    kit::SoundPlayer& m_sound;
    answers::BoardTables m_tables;
    RepeatMarks m_repeats; // compares by m_tables
    answers::PlayedFile m_file;
    std::array<kit::LooseValue, 10> m_answers; // Answer1 to Answer10
    kit::LooseValue m_playerTotal1;            // a double once the first "Итог" was clicked
    std::int16_t m_playerTotal2 = 0;
    kit::FinalSettings m_final;
    bool m_winPlayed = false; // «победа» plays once a pair
    BoardClock m_clock;
    kit::NoticeMark m_notice; // what F5 did
};

} // namespace board
