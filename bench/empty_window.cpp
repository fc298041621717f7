// The baseline of the start-up benchmark: an empty Qt window started the way a program of the
// kit is started -- one QApplication, one top-level widget of the same fixed size and title,
// show(), exec() -- and nothing else: no kit code, no style, palette, font or picture of its own.
#include <QApplication>
#include <QString>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Большая игра"));
    window.setFixedSize(1016, 734);
    window.show();
    return QApplication::exec();
}
