// x_screen: what the X screen in $DISPLAY shows, read from the screen itself. With several
// monitors, points and pictures are in the coordinates of the whole desktop.
//
//   x_screen colour X Y [X Y ...]   prints the colour at each point as #rrggbb, one a line
//   x_screen shot FILE.png          saves the whole desktop, every monitor where it stands
//   x_screen screens                prints the screens that Qt sees, one a line:
//                                   NAME X Y W H DEVICE_PIXEL_RATIO LOGICAL_DPI
//
// Exits 1 when the screen cannot be read, 2 on bad usage.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <map>

namespace {

int usage() {
    std::fprintf(stderr, "usage: x_screen colour X Y [X Y ...] | x_screen shot FILE.png | "
                         "x_screen screens\n");
    return 2;
}

int unreadable() {
    std::fprintf(stderr, "x_screen: the screen could not be read\n");
    return 1;
}

// What one screen shows, each screen read once.
class Grabs {
public:
    const QImage& of(QScreen* screen) {
        auto found = m_images.find(screen);
        if (found == m_images.end())
            found = m_images.emplace(screen, screen->grabWindow(0).toImage()).first;
        return found->second;
    }

private:
    std::map<QScreen*, QImage> m_images;
};

// The whole desktop: each screen at its place, black where no screen is.
QImage desktop(Grabs& grabs) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    const QRect area = screens.first()->virtualGeometry();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (QScreen* screen : screens) {
        const QImage& shown = grabs.of(screen);
        if (shown.size() != screen->geometry().size())
            return {};
        painter.drawImage(screen->geometry().topLeft() - area.topLeft(), shown);
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    if (QGuiApplication::screens().isEmpty())
        return unreadable();
    Grabs grabs;

    if (args[0] == QLatin1String("screens") && args.size() == 1) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect place = screen->geometry();
            std::printf("%s %d %d %d %d %g %g\n", qPrintable(screen->name()), place.x(), place.y(),
                        place.width(), place.height(), screen->devicePixelRatio(),
                        screen->logicalDotsPerInch());
        }
        return 0;
    }
    if (args[0] == QLatin1String("shot") && args.size() == 2) {
        const QImage image = desktop(grabs);
        if (image.isNull())
            return unreadable();
        return image.save(args[1], "PNG") ? 0 : 1;
    }
    if (args[0] != QLatin1String("colour") || args.size() < 3 || args.size() % 2 != 1)
        return usage();
    for (qsizetype i = 1; i < args.size(); i += 2) {
        bool xOk = false;
        bool yOk = false;
        const QPoint point(args[i].toInt(&xOk), args[i + 1].toInt(&yOk));
        QScreen* screen = xOk && yOk ? QGuiApplication::screenAt(point) : nullptr;
        if (!screen)
            return usage();
        const QImage& image = grabs.of(screen);
        const QPoint inside = point - screen->geometry().topLeft();
        if (!image.rect().contains(inside))
            return unreadable();
        std::printf("%s\n", qPrintable(image.pixelColor(inside).name()));
    }
    return 0;
}
