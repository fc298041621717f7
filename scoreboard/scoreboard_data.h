#pragma once

#include "common/form_description.h"

namespace scoreboard {

// The window of one scoreboard build; defined by the data file that the build links.
const kit::Form& scoreboardForm();

} // namespace scoreboard
