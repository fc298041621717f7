#pragma once

namespace rounds {

// Runs the main rounds' board until its window closes: a file of questions named on the command
// line is played from the start; a bad one leaves the board without questions and a message
// over the window.
int runRound(int argc, char* argv[]);

} // namespace rounds
