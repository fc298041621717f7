// The window of `double`, "Двойная игра".
#include "scoreboard/scoreboard_data.h"
#include "scoreboard/scoreboard_forms.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    return doubleForm;
}

} // namespace scoreboard
