// The window of `triple`, "Тройная игра".
#include "scoreboard_data.h"
#include "scoreboard_forms.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    return tripleForm;
}

} // namespace scoreboard
