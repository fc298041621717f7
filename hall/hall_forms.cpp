// The hall draws every program's board from the program's own description of its window: the
// descriptions are constant data in headers, and the hall takes nothing else of a program.
#include "hall/hall_forms.h"

#include "board/big_form.h"
#include "board/finale_form.h"
#include "calculator/calculator_form.h"
#include "round/round_form.h"
#include "scoreboard/scoreboard_forms.h"

using namespace Qt::Literals::StringLiterals;

namespace hall {
namespace {

constexpr kit::Form finaleForm = board::boardForm(board::finaleControls);
constexpr kit::Form bigForm = board::boardForm(board::bigControls);
constexpr kit::Control finaleOverlays[] = {board::finaleClock};
constexpr kit::Control bigOverlays[] = {board::bigClock};

struct Entry {
    QString program;
    HallForm form;
};

} // namespace

HallForm hallForm(const QString& program) {
    static const Entry entries[] = {
        {u"finale"_s, {&finaleForm, finaleOverlays}},
        {u"big"_s, {&bigForm, bigOverlays}},
        {u"triple"_s, {&scoreboard::tripleForm, {}}},
        {u"double"_s, {&scoreboard::doubleForm, {}}},
        {u"wrong"_s, {&scoreboard::wrongForm, {}}},
        {u"reckoner"_s, {&calculator::calculatorForm, {}}},
        {u"round"_s, {&rounds::roundForm, {}}},
    };
    for (const Entry& entry : entries)
        if (entry.program == program)
            return entry.form;
    return {};
}

} // namespace hall
