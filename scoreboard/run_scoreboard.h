#pragma once

#include "forms/form_description.h"

namespace scoreboard {

// Runs a scoreboard in the window `form` until the window closes.
int runScoreboard(int argc, char* argv[], const kit::Form& form);

} // namespace scoreboard
