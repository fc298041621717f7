// The window of `wrong`, "Игра наоборот".
#include "scoreboard/scoreboard_data.h"
#include "scoreboard/scoreboard_forms.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    return wrongForm;
}

} // namespace scoreboard
