// The window of `double`, "Двойная игра": the triple's window under other captions.
#include "scoreboard_data.h"
#include "triple_form.h"

namespace scoreboard {
namespace {

constexpr auto doubleControls = [] {
    auto controls = tripleControls;
    kit::setCaption(controls, "Label3", "двойная игра");
    kit::setCaption(controls, "Label4", "Двойная игра");
    return controls;
}();

} // namespace

const kit::Form& scoreboardForm() {
    static constexpr kit::Form form = scoreboardForm("Double", "Двойная игра", doubleControls);
    return form;
}

} // namespace scoreboard
