#include "host/window_placement.h"

#include <QRegion>
#include <algorithm>
#include <vector>

namespace kit {
namespace {

// How many whole steps of `step` fit in `room` pixels, the place without a step counted.
int placesWithin(int room, int step) {
    return std::max(room, 0) / step + 1;
}

qint64 areaOf(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

qint64 areaOf(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& rect : region)
        area += areaOf(rect);
    return area;
}

// What shows now of a part of an open window (its title bar, or the whole window) under the
// windows opened after it, and how much of it must show for it to be in sight: as much as of a
// title bar, in either case.
struct PartInSight {
    QRegion shown;
    qint64 least;
};

std::vector<PartInSight> partsInSight(const Opening& opening, bool titleBars) {
    std::vector<PartInSight> parts;
    for (qsizetype i = 0; i < opening.open.size(); ++i) {
        const QRect window = opening.open[i];
        QRegion shown(titleBars ? titleBarOf(window, opening.frame) : window);
        for (qsizetype above = i + 1; above < opening.open.size(); ++above)
            shown -= opening.open[above];
        const int length = std::min(window.width(), titleBarInSightLength);
        parts.push_back({shown, qint64(length) * std::max(opening.frame.top(), 1)});
    }
    return parts;
}

// How many of the parts in sight a window at `place` would take out of sight, and how much of
// them it would cover.
struct Covered {
    int hidden = 0;
    qint64 area = 0;
};

Covered coveredBy(const QRect& place, const std::vector<PartInSight>& parts) {
    Covered covered;
    for (const PartInSight& part : parts) {
        const qint64 before = areaOf(part.shown);
        const qint64 after = areaOf(part.shown.subtracted(place));
        covered.hidden += before >= part.least && after < part.least;
        covered.area += before - after;
    }
    return covered;
}

// The open windows' title bars and the windows themselves, as they show now.
struct OpenWindowsInSight {
    std::vector<PartInSight> titleBars;
    std::vector<PartInSight> windows;
};

// What a place costs, least first: how many of the open windows it takes out of sight, how
// many of their title bars, how much of their title bars it covers, how much of the windows
// themselves, and how far it lies from the window's place in the cascade.
struct Cost {
    int windowsHidden = 0;
    int titleBarsHidden = 0;
    qint64 titleBars = 0;
    qint64 windows = 0;
    int fromCascade = 0;

    auto operator<=>(const Cost&) const = default;
};

Cost costOf(const QRect& place, const OpenWindowsInSight& open, QPoint cascade) {
    const Covered titleBars = coveredBy(place, open.titleBars);
    const Covered windows = coveredBy(place, open.windows);
    return {.windowsHidden = windows.hidden,
            .titleBarsHidden = titleBars.hidden,
            .titleBars = titleBars.area,
            .windows = windows.area,
            .fromCascade = (place.topLeft() - cascade).manhattanLength()};
}

// The left (or top) edges worth trying for a window `length` long: where it stands in the
// cascade, against either end of the free area, against either side of each open window (below
// its title bar too, going down), and every step of the cascade between, each kept within the
// free area. A place that leaves the title bars in sight lies between windows, not only against
// them.
std::vector<int> edgesToTry(int cascade, int start, int end, int length,
                            const std::vector<std::pair<int, int>>& others, int titleBar) {
    std::vector<int> edges{cascade, start, end - length};
    for (const auto& [from, to] : others)
        edges.insert(edges.end(), {from, to, from - length, to - length, from + titleBar});
    const int last = std::max(start, end - length);
    for (int edge = start + cascadeStep; edge < last; edge += cascadeStep)
        edges.push_back(edge);
    for (int& edge : edges)
        edge = std::clamp(edge, start, last);
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

} // namespace

QPoint cascadeSteps(const QMargins& frame) {
    return {cascadeStep, std::max(cascadeStep, frame.top())};
}

QPoint cascadePlace(const Opening& opening) {
    const QSize outside = opening.inside.grownBy(opening.frame);
    const QPoint step = cascadeSteps(opening.frame);
    const int across = placesWithin(opening.free.width() - outside.width(), step.x());
    const int down = placesWithin(opening.free.height() - outside.height(), step.y());
    return opening.free.topLeft() + QPoint(opening.frame.left(), opening.frame.top()) +
           QPoint(opening.slot % across * step.x(), opening.slot % down * step.y());
}

QPoint openingPlace(const Opening& opening) {
    const QSize outside = opening.inside.grownBy(opening.frame);
    const QPoint toInside(opening.frame.left(), opening.frame.top());
    const QPoint cascade = cascadePlace(opening) - toInside;
    std::vector<std::pair<int, int>> acrossOthers;
    std::vector<std::pair<int, int>> downOthers;
    for (const QRect& other : opening.open) {
        acrossOthers.emplace_back(other.left(), other.right() + 1);
        downOthers.emplace_back(other.top(), other.bottom() + 1);
    }
    const QRect& free = opening.free;
    const auto xs =
        edgesToTry(cascade.x(), free.left(), free.right() + 1, outside.width(), acrossOthers, 0);
    const auto ys = edgesToTry(cascade.y(), free.top(), free.bottom() + 1, outside.height(),
                               downOthers, opening.frame.top());
    const OpenWindowsInSight inSight{.titleBars = partsInSight(opening, true),
                                     .windows = partsInSight(opening, false)};
    QPoint best = cascade;
    Cost least = costOf(QRect(cascade, outside), inSight, cascade);
    for (const int y : ys)
        for (const int x : xs)
            if (const Cost cost = costOf(QRect(QPoint(x, y), outside), inSight, cascade);
                cost < least) {
                least = cost;
                best = QPoint(x, y);
            }
    return best + toInside;
}

QRect titleBarOf(const QRect& window, const QMargins& frame) {
    return QRect(window.topLeft(), QSize(window.width(), frame.top()));
}

} // namespace kit
