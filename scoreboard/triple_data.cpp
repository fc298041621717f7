// The window of `triple`, "Тройная игра".
#include "scoreboard/scoreboard_data.h"
#include "scoreboard/scoreboard_forms.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    return tripleForm;
}

} // namespace scoreboard
