// The window of `triple`, "Тройная игра".
#include "scoreboard_data.h"
#include "triple_form.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    static constexpr kit::Form triple = scoreboardForm("Triple", "Тройная игра", tripleControls);
    return triple;
}

} // namespace scoreboard
