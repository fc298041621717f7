#pragma once

#include <QSize>

namespace kit {

class FormWindow;
struct Form;

// The zoom of a window goes in steps of 10 %, from 50 % up to the largest step at which the
// window still fits the room the screen gives it; 100 % is always there, even on a screen
// smaller than the designed window.
constexpr int zoomStepPercent = 10;
constexpr int smallestZoomPercent = 50;

int largestZoomPercent(const Form& form, QSize room);

// The zoom after one step in `direction` (+1 larger, -1 smaller); the same zoom at a limit.
int steppedZoomPercent(int percent, int direction, int largestPercent);

// The keys of a window on stage, none of them shown on the window: F11 fills the screen with
// the form and brings it back, and so does Esc in full screen; Ctrl+Plus (or Ctrl+=),
// Ctrl+Minus and Ctrl+0 zoom the window in and out in steps and back to 100 %. A zoom key that
// can change nothing (at a limit, or in full screen) beeps.
void installShowKeys(FormWindow& window);

} // namespace kit
