// The window of `double`, "Двойная игра".
#include "scoreboard_data.h"
#include "scoreboard_forms.h"

namespace scoreboard {

const kit::Form& scoreboardForm() {
    return doubleForm;
}

} // namespace scoreboard
