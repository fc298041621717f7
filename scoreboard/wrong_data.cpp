// The window of `wrong`, "Игра наоборот".
#include "scoreboard_data.h"
#include "scoreboard_forms.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    return wrongForm;
}

} // namespace scoreboard
