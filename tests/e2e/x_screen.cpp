// x_screen: what the X screen in $DISPLAY shows, read from the screen itself.
//
//   x_screen colour X Y [X Y ...]   prints the colour at each point as #rrggbb, one a line
//   x_screen shot FILE.png          saves the whole screen
//
// Exits 1 when the screen cannot be read, 2 on bad usage.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr, "usage: x_screen colour X Y [X Y ...] | x_screen shot FILE.png\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return usage();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage image = screen ? screen->grabWindow(0).toImage() : QImage();
    if (image.isNull()) {
        std::fprintf(stderr, "x_screen: the screen could not be read\n");
        return 1;
    }
    if (args[0] == QLatin1String("shot") && args.size() == 2)
        return image.save(args[1], "PNG") ? 0 : 1;
    if (args[0] != QLatin1String("colour") || args.size() % 2 != 1)
        return usage();
    for (qsizetype i = 1; i < args.size(); i += 2) {
        bool xOk = false;
        bool yOk = false;
        const QPoint point(args[i].toInt(&xOk), args[i + 1].toInt(&yOk));
        if (!xOk || !yOk || !image.rect().contains(point))
            return usage();
        std::printf("%s\n", qPrintable(image.pixelColor(point).name()));
    }
    return 0;
}
