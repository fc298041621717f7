#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <optional>

class QFontMetricsF;
class QLineEdit;

namespace rounds {

// One line of the host's crib: a place's number, its answer and its points.
struct CribLine {
    int number = 0;
    QString answer;
    int points = 0;

    // The line as a whole: «5. Нижний Новгород — 6».
    QString whole() const;
};

// The line as it is shown in `room` pixels measured with `metrics`: whole where it fits, else
// with its answer shortened in the middle by «…», so that the host still sees which place it is
// and what it scores.
QString fittedCribLine(const CribLine& line, const QFontMetricsF& metrics, int room);

// The crib's lines in their boxes, each shown as fittedCribLine gives it for its box: measured
// again whenever a box is resized or given another font, as the window's zoom does.
class CribLines : public QObject {
public:
    // Shows `line` in `box`; an empty box for none.
    void show(QLineEdit& box, const std::optional<CribLine>& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void fit(QLineEdit& box, const CribLine& line);

    std::map<const QObject*, CribLine> m_lines; // each box's line, where it shows one
};

} // namespace rounds
