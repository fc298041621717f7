#pragma once

#include <QStyleOptionFrame>

class QFont;
class QLabel;
class QLineEdit;

namespace kit {

// Gives `box` the font `designed`, or, where its text is wider than the box has room for, the
// largest smaller size of that font in which the whole text fits, so that none of it is
// scrolled out of sight.
void fitTextToBox(QLineEdit& box, const QFont& designed);

// Gives `label` the font `designed`, or the largest smaller size of it in which its text fits
// the label's width on one line.
void fitTextToLabel(QLabel& label, const QFont& designed);

// Whether the whole text of `box` fits it, in `font`.
bool textFitsBox(const QLineEdit& box, const QFont& font);

// The frame of `box` as it draws it.
QStyleOptionFrame boxFrame(const QLineEdit& box);
// Where `box` draws its text: inside its frame, less its margins.
QRect textArea(const QLineEdit& box);
// How many pixels across a line of text may take in `box` and still be shown whole, from its
// beginning: the box less its frame, its margins and the cursor's width, as the box itself
// measures them before it scrolls its text.
int textRoom(const QLineEdit& box);

} // namespace kit
