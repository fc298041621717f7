// The main rounds' board's keys, each written once: bound in the host's window, and named by
// F1. The host's box keeps the focus, so a whole round runs from here.
#include "round/round_board.h"
#include "round/round_controls.h"

#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace rounds {
namespace {

// Builds one binding from a key sequence and the action it runs; fields of kit::KeyAction not
// named here take their defaults.
kit::KeyAction press(QKeySequence key, std::function<void()> run) {
    return {.press = key, .run = std::move(run)};
}

} // namespace

// Each entry pairs the text F1 lists (keys, does) with the bindings that carry it out, so what the
// help names and what is bound come from one list. An entry may hold several bindings: Alt+1 …
// Alt+8 holds one per place, and F9, F10 holds two. The lambdas capture this, so the board must
// outlive the window's bindings.
kit::WindowKeys RoundBoard::keys() {
    std::vector<kit::KeyAction> places;
    // Qt's Key_1 to Key_9 are consecutive, so index 0 gives Alt+1 and index 7 gives Alt+8, which
    // runs openPlace(7), the eighth place; each lambda keeps its own index by value. The help text
    // says Alt+1 … Alt+8, so it has to change along with placeCount.
    for (int index = 0; index < placeCount; ++index)
        places.push_back(press(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_1 + index)),
                               [this, index] { openPlace(index); }));
    std::vector<kit::KeyAction> multipliers;
    // Key_0 + multiplier maps 1, 2, 3 to Ctrl+1, Ctrl+2, Ctrl+3, so Ctrl+2 runs setMultiplier(2).
    for (int multiplier = 1; multiplier <= 3; ++multiplier)
        multipliers.push_back(
            press(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + multiplier)),
                  [this, multiplier] { setMultiplier(multiplier); }));
    // Enter is bound through kit::EnterIn on the Said box rather than as a plain key, the only
    // entry tied to one control; the rest are plain keys or Qt's standard Undo, New and Open
    // sequences.
    return {
        {.keys = u"Enter в поле «сказал игрок»"_s,
         .does = u"открыть названный ответ (верно) или поставить крест (неверно)"_s,
         .actions = {{.press = kit::EnterIn{control::Said}, .run = [this] { judgeSaid(); }}}},
        {.keys = u"Alt+1 … Alt+8"_s,
         .does = u"открыть этот ответ, что бы ни сказал игрок"_s,
         .actions = places},
        {.keys = u"F6"_s,
         .does = u"поставить крест (их показывается три)"_s,
         .actions = {press(Qt::Key_F6, [this] { addCross(); })}},
        {.keys = u"Ctrl+1, Ctrl+2, Ctrl+3"_s,
         .does = u"банк ×1, ×2, ×3 для этого вопроса и ещё не сыгранных (сыгранный вопрос "
                 u"хранит свой множитель)"_s,
         .actions = multipliers},
        {.keys = u"F9, F10"_s,
         .does = u"отдать банк первой или второй команде: он прибавится к её итогу в a.txt"_s,
         .actions = {press(Qt::Key_F9, [this] { giveBank(0); }),
                     press(Qt::Key_F10, [this] { giveBank(1); })}},
        {.keys = u"Ctrl+Z"_s,
         .does = u"отменить последнее: отданный банк или новую игру (сначала спросит), крест, "
                 u"открытый ответ или смену множителя; нажатая ещё раз — то, что было до него"_s,
         .actions = {press(QKeySequence::Undo, [this] { takeBack(); })}},
        {.keys = u"PgDn, PgUp"_s,
         .does = u"следующий и предыдущий вопрос, каким его оставили"_s,
         .actions = {press(Qt::Key_PageDown, [this] { nextQuestion(); }),
                     press(Qt::Key_PageUp, [this] { previousQuestion(); })}},
        {.keys = u"F7"_s,
         .does = u"показать залу текст вопроса и снова скрыть его"_s,
         .actions = {press(Qt::Key_F7, [this] { toggleQuestionText(); })}},
        {.keys = u"Ctrl+N"_s,
         .does = u"начать новую игру: итоги в a.txt станут 0 и 0, табло раунда — с первого "
                 u"вопроса"_s,
         .actions = {press(QKeySequence::New, [this] { askForNewShow(); })}},
        {.keys = u"Ctrl+O"_s,
         .does = u"открыть файл вопросов раунда"_s,
         .actions = {press(QKeySequence::Open, [this] { chooseQuestions(); })}},
        {.keys = u"F5"_s,
         .does = u"прочитать открытый файл вопросов заново после правки: вопросы, у которых "
                 u"ответы на тех же местах с теми же очками, остаются как были"_s,
         .actions = {press(Qt::Key_F5, [this] { reloadQuestions(); })}},
    };
}

} // namespace rounds
