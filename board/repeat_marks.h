#pragma once

#include "answers/question_table.h"
#include "forms/form_description.h"
#include "host/host_mark.h"

#include <QObject>
#include <array>
#include <vector>

namespace kit {
class FormWindow;
class HostWindow;
} // namespace kit

namespace board {

// What the host alone sees of repeated answers: beside the second player's answer to a
// question, a small «повтор» while it is the same answer as the first player's to that question
// (answers::sameAnswer: alike as the host hears them, or two spellings of one accepted answer of
// the question's table). The marks follow the host's typing in either box as it happens, and
// stand beside their boxes at every zoom and in full screen. They are HostMarks: never on the
// hall's screen, never revealed; the row's click scores as it always does. The first player's
// column hidden by «очистка» is still compared: the host knows what it holds.
class RepeatMarks : public QObject {
public:
    // The answer boxes of one question: the first player's and the second player's.
    struct Question {
        kit::ControlName first;
        kit::ControlName second;
    };

    // The marks of the five questions on the window of `host`, comparing by `tables`, the tables
    // the board plays (kept by the board, which outlives the marks).
    RepeatMarks(kit::HostWindow& host, const std::array<Question, 5>& questions,
                const answers::BoardTables& tables);

    // Looks at every question again: for what changes them all at once, such as other tables.
    void refresh();
    // Whether the second player's answer to question 0 to 4 is marked as a repeat.
    bool isMarked(int question) const { return m_marks.at(question).isShown(); }

private:
    void refresh(int question);
    void follow();

    kit::FormWindow& m_window;
    std::array<Question, 5> m_questions;
    const answers::BoardTables& m_tables;
    std::vector<kit::HostMark> m_marks; // one a question
};

} // namespace board
