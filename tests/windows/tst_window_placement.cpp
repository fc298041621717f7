// Where the kit's windows open the first time, as a pure function of the desk: the screen's free
// area, the window manager's frame, the windows' real sizes at the zoom each opens at, and the
// kit's windows already open. Tables of screens (a laptop of 1366x768, 1920x1080 and 3840x2160,
// each with a panel) and of programs opened one after another: each window keeps clear of the
// title bars of those before it, and of the windows themselves, wherever the screen has room
// for it, and covers as little of them as it may where it has not; none leaves its screen's
// free area.

#include "forms/form_layout.h"
#include "host/desk.h"
#include "host/window_placement.h"
#include "kit_programs.h"
#include "kit_test.h"

#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window manager's frame, and a panel at the screen's bottom.
constexpr QMargins frame = kit::assumedFrame;
constexpr int panelHeight = 32;

QRect freeAreaOf(QSize screen) {
    return QRect(QPoint(), screen - QSize(0, panelHeight));
}

// The window's inside as the program opens it: at the largest zoom up to 100 % that fits.
QSize insideOf(const QString& program, const QRect& free) {
    const kit::Form& form = kit_programs::programNamed(program.toStdString())->form();
    const int zoom = kit::fittingZoomPercent(form, free.size().shrunkBy(frame), 100);
    return kit::formSize(form, zoom / 100.0);
}

kit::Opening openingOf(const QString& program, const QRect& free, const QList<QRect>& open) {
    return {.free = free,
            .frame = frame,
            .inside = insideOf(program, free),
            .slot = int(QStringLiteral(QUIZKIT_PROGRAMS).split(u' ').indexOf(program)),
            .open = open};
}

QRect frameAt(QPoint inside, QSize size) {
    return QRect(inside, size).marginsAdded(frame);
}

bool meetsAny(const QRect& window, const QList<QRect>& others) {
    return std::ranges::any_of(others,
                               [&](const QRect& other) { return window.intersects(other); });
}

// The places within `free` that a window of `outside` size may take, `grain` pixels apart, and
// the last one each way.
std::vector<QRect> placesWithin(const QRect& free, QSize outside, int grain) {
    std::vector<QRect> places;
    const int lastX = free.right() + 1 - outside.width();
    const int lastY = free.bottom() + 1 - outside.height();
    for (int y = free.top(); y <= lastY; y = y == lastY ? lastY + 1 : std::min(y + grain, lastY))
        for (int x = free.left(); x <= lastX;
             x = x == lastX ? lastX + 1 : std::min(x + grain, lastX))
            places.emplace_back(QPoint(x, y), outside);
    return places;
}

// Whether a window of `outside` size can stand somewhere within `free` clear of every one of
// `others`, every place tried.
bool roomClearOf(const QRect& free, QSize outside, const QList<QRect>& others) {
    return std::ranges::any_of(placesWithin(free, outside, 4),
                               [&](const QRect& place) { return !meetsAny(place, others); });
}

qint64 areaOf(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

// What shows of a window and of its title bar under the windows opened after it, and how much
// of either must show for it to be in sight: as much as titleBarInSightLength of its title bar,
// or the whole bar where it is shorter.
struct Shown {
    QRegion window;
    QRegion titleBar;
    qint64 least;
};

std::vector<Shown> shownOf(const QList<QRect>& windows) {
    std::vector<Shown> shown;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QRegion window(windows[i]);
        QRegion titleBar(kit::titleBarOf(windows[i], frame));
        for (const QRect& over : windows.mid(i + 1)) {
            window -= over;
            titleBar -= over;
        }
        const int length = std::min(windows[i].width(), kit::titleBarInSightLength);
        shown.push_back({window, titleBar, qint64(length) * frame.top()});
    }
    return shown;
}

// What a window at a place does to the windows open before it: whether it takes one of them,
// or of their title bars, out of sight, and whether it covers a title bar where one shows.
struct Effect {
    bool hides = false;
    bool coversTitleBar = false;
};

Effect effectOf(const std::vector<Shown>& open, const QRect& place) {
    Effect effect;
    for (const Shown& shown : open) {
        const auto hidden = [&](const QRegion& part) {
            return areaOf(part) >= shown.least && areaOf(part.subtracted(place)) < shown.least;
        };
        effect.hides = effect.hides || hidden(shown.window) || hidden(shown.titleBar);
        effect.coversTitleBar = effect.coversTitleBar || shown.titleBar.intersects(place);
    }
    return effect;
}

// Whether a window of `outside` size can stand somewhere within `free` where its effect on the
// windows open is `allowed`, every place tried.
bool roomFor(const QRect& free, QSize outside, const std::vector<Shown>& open,
             const std::function<bool(Effect)>& allowed) {
    return std::ranges::any_of(placesWithin(free, outside, 4),
                               [&](const QRect& place) { return allowed(effectOf(open, place)); });
}

bool allTitleBarsInSight(const QList<QRect>& windows) {
    return std::ranges::all_of(
        shownOf(windows), [](const Shown& shown) { return areaOf(shown.titleBar) >= shown.least; });
}

// The largest share of a window that the windows opened after it cover.
double coveredMost(const QList<QRect>& windows) {
    const std::vector<Shown> shown = shownOf(windows);
    double most = 0;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const double whole = double(windows[i].width()) * windows[i].height();
        most = std::max(most, 1 - double(areaOf(shown[std::size_t(i)].window)) / whole);
    }
    return most;
}

// A row that sets no bound to how much of a window the others cover.
constexpr double unbounded = -1;

const QSize screens[] = {{1366, 768}, {1920, 1080}, {3840, 2160}};

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cascadeGoesRoundInWholeSteps_data();
    void cascadeGoesRoundInWholeSteps();
    void cascadeStepsDownATitleBarAtLeast();
    void windowsOpenClearOfEachOther_data();
    void windowsOpenClearOfEachOther();
};

void TestWindowPlacement::cascadeGoesRoundInWholeSteps_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QPoint>("offset"); // of its frame from the free area's corner
    // The laptop leaves the boards (922x695 with their frame, at 90 %) 41 pixels below them,
    // room for one step down; reckoner 562, and round (821x690 at 80 %) 46. On 1920x1080,
    // round (1024x854) has room for four steps down; the boards for seven.
    const QPoint laptop[] = {{0, 0}, {40, 40}, {80, 0}, {120, 40}, {160, 0}, {200, 200}, {240, 0}};
    const QPoint monitor[] = {{0, 0},     {40, 40},   {80, 80}, {120, 120},
                              {160, 160}, {200, 200}, {240, 40}};
    for (std::size_t slot = 0; slot < std::size(kit_programs::programs); ++slot) {
        const char* name = kit_programs::programs[slot].name.data();
        const QString program = QString::fromUtf8(name);
        QTest::addRow("%s on 1366x768", name) << screens[0] << program << laptop[slot];
        QTest::addRow("%s on 1920x1080", name) << screens[1] << program << monitor[slot];
        QTest::addRow("%s on 3840x2160", name)
            << screens[2] << program << QPoint(40, 40) * int(slot);
    }
}

// With nothing open, a window opens at its place in the cascade: its frame within the free
// area, whole steps right of and below the free area's corner (each step down at least a
// title bar), going round to the start where the next step would pass the free area's edge.
void TestWindowPlacement::cascadeGoesRoundInWholeSteps() {
    QFETCH(QSize, screen);
    QFETCH(QString, program);
    QFETCH(QPoint, offset);
    const QRect free = freeAreaOf(screen);
    const kit::Opening opening = openingOf(program, free, {});
    const QPoint place = kit::openingPlace(opening);
    QCOMPARE(place, kit::cascadePlace(opening));
    const QRect window = frameAt(place, opening.inside);
    QVERIFY2(free.contains(window), qPrintable(QDebug::toString(window)));
    QCOMPARE(window.topLeft() - free.topLeft(), offset);
}

// Each step down is as high as a title bar at least, whatever the window manager's.
void TestWindowPlacement::cascadeStepsDownATitleBarAtLeast() {
    for (const int titleBar : {0, 18, 30, 40, 48, 64}) {
        const QPoint steps = kit::cascadeSteps(QMargins(4, titleBar, 4, 4));
        QVERIFY(steps.y() >= titleBar);
        QCOMPARE(steps.x(), kit::cascadeStep);
        QVERIFY(steps.y() >= kit::cascadeStep);
    }
}

void TestWindowPlacement::windowsOpenClearOfEachOther_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("programs"); // opened in this order
    QTest::addColumn<double>("mostCovered");   // of a window by those after it, where bounded
    QTest::addColumn<bool>("titleBarsShow");   // every title bar in sight once all are open
    const QStringList kitOrder = QStringLiteral(QUIZKIT_PROGRAMS).split(u' ');
    QStringList backwards = kitOrder;
    std::ranges::reverse(backwards);
    const QStringList pair{u"round"_s, u"triple"_s};
    const QStringList evening{u"round"_s, u"triple"_s, u"reckoner"_s, u"finale"_s};
    struct Row {
        const char* name;
        QSize screen;
        QStringList programs;
        double mostCovered;
        bool titleBarsShow;
    };
    // On 3840x2160 no window covers another. Elsewhere the windows cover one another, but a
    // later one covers as little as it may: triple on the laptop leaves more than a quarter of
    // round in sight (the cascade would cover 93 % of it), on 1920x1080 three quarters (the
    // cascade 76 %). The seven opened in the kit's order leave every title bar in sight, even
    // on the laptop; opened the other way round, the laptop has no room for one of them.
    const Row rows[] = {
        {"round, then triple, on 1366x768", screens[0], pair, 0.75, true},
        {"round, then triple, on 1920x1080", screens[1], pair, 0.27, true},
        {"round, then triple, on 3840x2160", screens[2], pair, 0, true},
        {"an evening's four on 1366x768", screens[0], evening, unbounded, true},
        {"an evening's four on 1920x1080", screens[1], evening, 0.75, true},
        {"an evening's four on 3840x2160", screens[2], evening, 0, true},
        {"the seven on 1366x768", screens[0], kitOrder, unbounded, true},
        {"the seven on 1920x1080", screens[1], kitOrder, unbounded, true},
        {"the seven on 3840x2160", screens[2], kitOrder, 0, true},
        {"the seven backwards on 1366x768", screens[0], backwards, unbounded, false},
        {"the seven backwards on 1920x1080", screens[1], backwards, unbounded, true},
        {"the seven backwards on 3840x2160", screens[2], backwards, 0, true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.screen << row.programs << row.mostCovered
                                << row.titleBarsShow;
}

// The programs open one after another, each where openingPlace puts it among those before it:
// within the free area; clear of their title bars, of them altogether, or leaving in sight
// every title bar that was, wherever the screen has room for that (found by trying every place).
void TestWindowPlacement::windowsOpenClearOfEachOther() {
    QFETCH(QSize, screen);
    QFETCH(QStringList, programs);
    QFETCH(double, mostCovered);
    QFETCH(bool, titleBarsShow);
    const QRect free = freeAreaOf(screen);
    QList<QRect> open;
    for (const QString& program : programs) {
        const kit::Opening opening = openingOf(program, free, open);
        const QRect window = frameAt(kit::openingPlace(opening), opening.inside);
        const QString where = program + u" at "_s + QDebug::toString(window);
        QVERIFY2(free.contains(window), qPrintable(where));
        const std::vector<Shown> shown = shownOf(open);
        const Effect effect = effectOf(shown, window);
        if (roomClearOf(free, window.size(), open))
            QVERIFY2(!meetsAny(window, open), qPrintable(where + u" on a window"_s));
        if (roomFor(free, window.size(), shown, [](Effect room) { return !room.hides; }))
            QVERIFY2(!effect.hides, qPrintable(where + u" hides a window or its title bar"_s));
        if (roomFor(free, window.size(), shown,
                    [](Effect room) { return !room.hides && !room.coversTitleBar; }))
            QVERIFY2(!effect.coversTitleBar, qPrintable(where + u" on a title bar"_s));
        open << window;
    }
    QCOMPARE(allTitleBarsInSight(open), titleBarsShow);
    if (mostCovered != unbounded)
        QVERIFY2(coveredMost(open) <= mostCovered, qPrintable(QString::number(coveredMost(open))));
}

KIT_TEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
