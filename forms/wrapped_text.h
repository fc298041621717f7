#pragma once

#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>
#include <map>
#include <tuple>

class QLineEdit;

namespace kit {

// How a box's text is wrapped and placed: over as many lines as it takes, broken at spaces, the
// lines centred across and the block centred down.
inline constexpr int wrappedTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Whether `text`, wrapped so, fits `room` in `font`.
bool wrappedTextFits(const QString& text, const QFont& font, QSize room);

// `face` in the largest whole pixel size at which `text`, wrapped so, fits `room`: found by
// halving the sizes between one that fits and one that does not, so that one pixel more would not
// fit. 1 pixel where not even that fits; `face` as it is for an empty text.
QFont largestWrappedFont(const QString& text, const QFont& face, QSize room);

// A box of a picture whose text is shown wrapped, as large as fits the box (round's question,
// read out to the hall): the box's font is the largest that fits its text, and the box draws its
// frame as ever and its text wrapped in that font. Each size found is kept for that text and
// room, so that a box turning over or laid out again finds it at once.
class WrappedBoxText : public QObject {
public:
    // Draws `box`'s text, and lives as long as the box.
    explicit WrappedBoxText(QLineEdit& box);

    // Gives the box the largest size of `face` in which its text, wrapped, fits it.
    void fit(const QFont& face);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();

    QLineEdit& m_box;
    // Each text and room measured, with the pixel size found for it.
    std::map<std::tuple<QString, int, int>, int> m_sizes;
};

} // namespace kit
