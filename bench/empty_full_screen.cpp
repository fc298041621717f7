// The baseline of the stage benchmark: an empty Qt window of the board's size and colour that
// fills the screen at F11, as the kit's windows do, with no kit code: what any Qt window costs
// to paint a first full-screen frame on the same screen.
#include <QApplication>
#include <QPalette>
#include <QShortcut>
#include <QString>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Большая игра"));
    window.setFixedSize(1016, 734);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 128, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QObject::connect(new QShortcut(Qt::Key_F11, &window), &QShortcut::activated, &window, [&] {
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.showFullScreen();
    });
    window.show();
    return QApplication::exec();
}
