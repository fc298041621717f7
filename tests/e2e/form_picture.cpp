// form_picture: whether the X screen in $DISPLAY shows a program's form as the kit draws it,
// control by control.
//
//   form_picture PROGRAM WxH+X+Y [--hall] [--teams TEAM1 TEAM2] [--glow CONTROL=lit|gold]...
//                [--save DIR] [--tolerance N] CONTROL[=TEXT]...
//   form_picture title WxH+X+Y SHOW TEAM1 TEAM2 [TOTAL1 TOTAL2]
//
// The form of PROGRAM (finale, big, triple, double, wrong or reckoner) is drawn by the kit's own
// FormView, as an audience screen draws it: a picture of the form in a window of W x H pixels,
// laid out to fill it (one scale, centred), every control as the form opens but the text boxes
// given a TEXT, which show that text (CONTROL= for an empty box). Nothing is shown on the screen:
// the window is drawn into memory, with the programs' own style, palette, fonts and the screen's
// DPI. The whole form is laid out so, as the host's window shows it; with --hall, the hall's
// part of it, as the audience screen shows it, with the teams' default names where the form
// says «1 команда» and «2 команда»; with --teams, those names instead, as the hall's screen
// shows them; with --glow, that control glowing as the hall's screen shows it once its halo has
// stopped pulsing. Then the screen is read at each CONTROL's rectangle in that window, the window
// standing at X,Y of the desktop, and compared with the drawing pixel for pixel.
//
// One line for each CONTROL: "same CONTROL" or "differs CONTROL: N of M pixels, by up to D" (D
// the largest difference of a colour channel, 0 to 255). --save DIR keeps both pictures of each
// control there, CONTROL.drawn.png and CONTROL.screen.png. --tolerance N takes a control whose
// pixels differ by N or less (of 255) for the same: text drawn larger than 64 pixels is filled
// as outlines, whose smoothed edges come out a few levels apart on the screen and in memory,
// while another text differs by far more. An image control is animated: its
// frame on the screen is whichever is current, so the boxes, buttons and labels are the ones
// to compare.
//
// `title` compares the whole window with the hall's title card of those names and totals.
//
// Exits 0 when every control is the same, 1 when one differs, 2 on bad usage, 3 when the screen
// cannot be read there.
#include "forms/form_picture.h"

#include "forms/form_layout.h"
#include "forms/glow_layer.h"
#include "forms/hall_view.h"
#include "hall/title_card.h"
#include "host/kit_application.h"
#include "kit_programs.h"
#include "settings/show_settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

int refuse(const QString& message) {
    std::fprintf(stderr, "form_picture: %s\n", qPrintable(message));
    return 2;
}

int usage() {
    return refuse(u"usage: form_picture PROGRAM WxH+X+Y [--save DIR] [--tolerance N] "
                  u"CONTROL[=TEXT]...\n"
                  u"  PROGRAM: "_s +
                  QString::fromStdString(kit_programs::programNames()));
}

struct Wanted {
    QString name;
    std::optional<QString> text; // the text the box shows; none: as the form opens
};

// How two pictures of one size differ: how many pixels, and by how much at most.
struct Difference {
    qsizetype pixels = 0;
    int largest = 0;
};

Difference compare(const QImage& drawn, const QImage& shown) {
    Difference difference;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = shown.pixel(x, y);
            const int by = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                     std::abs(qBlue(a) - qBlue(b))});
            if (by > 0) {
                ++difference.pixels;
                difference.largest = std::max(difference.largest, by);
            }
        }
    return difference;
}

// What the screen shows at `area` of the desktop, or a null picture where no one screen holds
// all of it.
QImage screenAt(const QRect& area) {
    QScreen* screen = QGuiApplication::screenAt(area.topLeft());
    if (!screen || !screen->geometry().contains(area))
        return {};
    const QPoint inside = area.topLeft() - screen->geometry().topLeft();
    const QImage image =
        screen->grabWindow(0, inside.x(), inside.y(), area.width(), area.height()).toImage();
    if (image.size() != area.size())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

void report(const QString& name, const Difference& difference, qsizetype pixels, int tolerance) {
    if (difference.pixels == 0)
        std::printf("same %s\n", qPrintable(name));
    else if (difference.largest <= tolerance)
        std::printf("same %s, within %d\n", qPrintable(name), difference.largest);
    else
        std::printf("differs %s: %lld of %lld pixels, by up to %d\n", qPrintable(name),
                    static_cast<long long>(difference.pixels), static_cast<long long>(pixels),
                    difference.largest);
}

// The hall's title card of SHOW TEAM1 TEAM2 [TOTAL1 TOTAL2] at `area` of the desktop.
int titleCardShown(const QRect& area, const QStringList& args) {
    if (args.size() != 3 && args.size() != 5)
        return refuse(u"title takes SHOW TEAM1 TEAM2 [TOTAL1 TOTAL2]"_s);
    hall::TitleCard card;
    if (QScreen* screen = QGuiApplication::screenAt(area.topLeft()))
        card.setScreen(screen);
    card.setNames({.show = args[0], .team1 = args[1], .team2 = args[2]});
    if (args.size() == 5)
        card.setTotals(args[3], args[4]);
    card.resize(area.size());
    const QImage drawn = card.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = screenAt(area);
    if (shown.isNull() || drawn.size() != area.size())
        return 3;
    const Difference difference = compare(drawn, shown);
    report(u"title"_s, difference, qsizetype(area.width()) * area.height(), 0);
    return difference.pixels == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    kit::Application app(argc, argv); // the programs' own style, palette and fonts
    QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return usage();

    const QString programName = args.takeFirst();
    const QString placeText = args.takeFirst();
    const auto place = QRegularExpression(u"^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"_s).match(placeText);
    if (!place.hasMatch())
        return refuse(
            u"the window is given as WxH+X+Y, such as 1920x1080+1920+0, not '%1'"_s.arg(placeText));
    const QSize size(place.captured(1).toInt(), place.captured(2).toInt());
    const QPoint origin(place.captured(3).toInt(), place.captured(4).toInt());
    if (size.isEmpty())
        return refuse(u"the window has no pixels: %1"_s.arg(placeText));
    if (programName == u"title"_s)
        return titleCardShown(QRect(origin, size), args);
    const kit_programs::Program* program = kit_programs::programNamed(programName.toStdString());
    if (!program)
        return usage();

    QString saveIn;
    int tolerance = 0;
    bool hall = false;
    std::map<QString, QString> captions;
    kit::Glows glows;
    std::vector<Wanted> wanted;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"--hall"_s) {
            hall = true;
            continue;
        }
        if (arg == u"--teams"_s) {
            if (args.size() < 2)
                return refuse(u"--teams needs the names of both teams"_s);
            captions[u"1 команда"_s] = args.takeFirst();
            captions[u"2 команда"_s] = args.takeFirst();
            continue;
        }
        if (arg == u"--glow"_s) {
            const QStringList glow = args.isEmpty() ? QStringList() : args.takeFirst().split(u'=');
            const std::optional<kit::Glow> named =
                glow.size() == 2 ? kit::glowNamed(glow[1]) : std::nullopt;
            if (!named)
                return refuse(u"--glow needs CONTROL=lit or CONTROL=gold"_s);
            glows[glow[0]] = *named;
            continue;
        }
        if (arg == u"--save"_s) {
            if (args.isEmpty())
                return refuse(u"--save needs a folder"_s);
            saveIn = args.takeFirst();
            continue;
        }
        if (arg == u"--tolerance"_s) {
            bool number = false;
            tolerance = args.isEmpty() ? -1 : args.takeFirst().toInt(&number);
            if (!number || tolerance < 0 || tolerance > 255)
                return refuse(u"--tolerance needs a number from 0 to 255"_s);
            continue;
        }
        const qsizetype equals = arg.indexOf(u'=');
        Wanted control{.name = arg.left(equals), .text = std::nullopt};
        if (equals >= 0)
            control.text = arg.mid(equals + 1);
        if (!kit_programs::controlNamed(program->form(), control.name.toStdString()))
            return refuse(u"the window of %1 has no control '%2'"_s.arg(
                QString::fromUtf8(program->name), control.name));
        wanted.push_back(std::move(control));
    }
    if (wanted.empty())
        return usage();

    // The audience's picture of the form: a view of the form, and a picture-only view of it,
    // filled as the audience screen fills its window.
    kit::FormView original(program->form());
    // The hall's part as the hall's own view draws it (its glows, its wrapped boxes); the host's
    // window as the plain picture.
    const std::unique_ptr<kit::FormPicture> shownPicture =
        glows.empty() && !hall ? std::make_unique<kit::FormPicture>(original)
                               : std::make_unique<kit::HallView>(original);
    kit::FormPicture& picture = *shownPicture;
    // On the screen it is compared with: the screen's DPI sizes its fonts.
    if (QScreen* screen = QGuiApplication::screenAt(origin))
        picture.setScreen(screen);
    picture.setMinimumSize(0, 0); // the form's own window has its size; this one any
    picture.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    picture.resize(size);
    // The hall's screen always shows the teams' names, the default ones where none are set. Drawn
    // here too: the sizes a board draws its texts in move the smoothing of its large figures by a
    // level or two.
    if (hall && captions.empty())
        captions = kit::teamCaptions(kit::ShowNames{});
    picture.renameCaptions(captions);
    // The picture itself is of the hall's part; the host's window lays out the whole form.
    const kit::Form& laidOut = hall ? picture.form() : original.form();
    const double scale = kit::fitScale(laidOut, size);
    picture.layOut(scale, kit::centredOrigin(laidOut, scale, size));
    kit::FormState state = picture.state();
    for (const Wanted& control : wanted) {
        if (!control.text)
            continue;
        const auto entry = std::ranges::find(state, control.name, &kit::ControlState::name);
        if (!entry->textColour.isValid())
            return refuse(u"%1 is no text box: it shows no text"_s.arg(control.name));
        entry->text = *control.text;
    }
    picture.showState(state);
    if (!glows.empty()) {
        auto& hallView = static_cast<kit::HallView&>(picture);
        hallView.showStill(state, glows);
        while (hallView.glowLayer().isPulsing()) // the steady halo, as the screen shows it
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const QImage drawn = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (drawn.size() != size)
        return refuse(u"the form could not be drawn at %1: it came out %2x%3"_s.arg(placeText)
                          .arg(drawn.width())
                          .arg(drawn.height()));

    if (!saveIn.isEmpty() && !QDir().mkpath(saveIn))
        return refuse(u"cannot make the folder '%1'"_s.arg(saveIn));
    bool allSame = true;
    for (const Wanted& control : wanted) {
        const auto* widget = picture.findChild<QWidget*>(control.name, Qt::FindDirectChildrenOnly);
        // What of the control lies inside the form: the layout cuts it at the form's edge.
        const QRect area = widget->geometry().intersected(picture.formArea());
        const QImage shown = screenAt(area.translated(origin));
        if (shown.isNull()) {
            std::fprintf(stderr, "form_picture: the screen could not be read at %s\n",
                         qPrintable(control.name));
            return 3;
        }
        const QImage mine = drawn.copy(area);
        if (!saveIn.isEmpty()) {
            mine.save(QDir(saveIn).filePath(control.name + u".drawn.png"_s), "PNG");
            shown.save(QDir(saveIn).filePath(control.name + u".screen.png"_s), "PNG");
        }
        const Difference difference = compare(mine, shown);
        report(control.name, difference, qsizetype(area.width()) * area.height(), tolerance);
        allSame = allSame && difference.largest <= tolerance;
    }
    return allSame ? 0 : 1;
}
