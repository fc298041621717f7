/*
 * Keeps one host-only HostMark per question beside the second player's answer box, shown while
 * answers::sameAnswer holds for that question's two boxes under its table. A change in either box
 * re-evaluates just its own question, and the public refresh re-evaluates all five. Each layout of
 * the stage moves every mark to its box's current place.
 */
#include "board/repeat_marks.h"

#include "forms/form_view.h"
#include "host/host_window.h"

#include <QLineEdit>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace board {
namespace {

// Between the second player's answer box and the mark beside it, in pixels.
constexpr int gap = 4;

constexpr std::array<std::string_view, 5> markNames{"RepeatMark1", "RepeatMark2", "RepeatMark3",
                                                    "RepeatMark4", "RepeatMark5"};

// The mark's place: right of the box named `box`, in the middle of its height.
kit::HostMark::Place besideBox(kit::ControlName box) {
    // The box is looked up in the view's form on each call, and `box` must name one of its
    // controls. For a box at left 10320 and width 3135, the mark starts at 13455 plus the gap in
    // twips. A box 855 high and a mark 255 high put the mark (855 - 255) / 2 = 300 below the box's
    // top.
    return [box](const kit::Control& mark, const kit::FormView& view) {
        const auto& controls = view.form().controls;
        const auto found = std::ranges::find(controls, box.text(), &kit::Control::name);
        kit::Control placed = mark;
        placed.left = found->left + found->width + kit::twipsOf(gap, 1.0);
        placed.top = found->top + (found->height - mark.height) / 2;
        return placed;
    };
}

kit::HostMark::Look lookOf(int question) {
    return {.name = markNames[question],
            .text = u"повтор"_s,
            .spoken = u"Повтор: второй игрок назвал тот же ответ, что и первый, на вопрос %1"_s.arg(
                question + 1)};
}

} // namespace

RepeatMarks::RepeatMarks(kit::HostWindow& host, const std::array<Question, 5>& questions,
                         const answers::BoardTables& tables)
    : m_window(host.window())
    , m_questions(questions)
    , m_tables(tables) {
    m_marks.reserve(questions.size());
    // Both boxes of a question connect to the same refresh(question), so typing in either one
    // re-evaluates only that row.
    for (int question = 0; question < int(questions.size()); ++question) {
        m_marks.emplace_back(m_window, lookOf(question), besideBox(questions[question].second));
        for (const kit::ControlName box : {questions[question].first, questions[question].second})
            connect(m_window.control<QLineEdit>(box), &QLineEdit::textChanged, this,
                    [this, question] { refresh(question); });
    }
    // A new layout moves the marks without changing which ones are shown.
    connect(&host.stage(), &kit::Stage::laidOut, this, &RepeatMarks::follow);
}

void RepeatMarks::refresh() {
    for (int question = 0; question < int(m_questions.size()); ++question)
        refresh(question);
}

void RepeatMarks::refresh(int question) {
    const Question& boxes = m_questions[question];
    m_marks[question].setShown(answers::sameAnswer(
        m_window.text(boxes.first), m_window.text(boxes.second), m_tables[question]));
}

void RepeatMarks::follow() {
    for (kit::HostMark& mark : m_marks)
        mark.follow();
}

} // namespace board
