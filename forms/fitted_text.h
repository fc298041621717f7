#pragma once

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

} // namespace kit
