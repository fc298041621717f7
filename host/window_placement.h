#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kit {

// The kit's windows open in a cascade, each program at a place of its own: the n-th program of
// the kit n steps right and down from the top-left corner of the free area, each step down at
// least a title bar high, so that the title bars of the windows below still show.
constexpr int cascadeStep = 40;

// A title bar is in sight while as much of it shows as this length of it (or the whole bar, where
// it is shorter): enough to tell the window by, and to click.
constexpr int titleBarInSightLength = 3 * cascadeStep;

// A window about to open for the first time, and the desk it opens on.
struct Opening {
    QRect free;             // the free area of its screen
    QMargins frame;         // the window manager's frame around it (its top: the title bar)
    QSize inside;           // the window's inside
    int slot = 0;           // its program's place in the kit's list of programs
    QList<QRect> open = {}; // the frames of the kit's other windows open now
};

// The steps of the cascade across and down: down at least a title bar.
QPoint cascadeSteps(const QMargins& frame);

// Where the window's inside stands at its slot of the cascade: the steps that would take its
// frame past the free area go round to the free area's start again, in whole steps, across and
// down each on its own.
QPoint cascadePlace(const Opening& opening);

// Where the window's inside opens among the windows open now: of the places within the free
// area, one that covers the least of their title bars, then the least of the windows
// themselves, then lies nearest its place in the cascade. Where the screen has room, it covers
// none of them; with none open, it is its place in the cascade.
QPoint openingPlace(const Opening& opening);

// The title bar of a window whose frame is `window`, with `frame` around its inside.
QRect titleBarOf(const QRect& window, const QMargins& frame);

} // namespace kit
