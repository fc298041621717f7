// A hall's screen that dies as soon as a program reaches it, as one with a fault would: it
// listens at the path it is given, notes each start as a line of "<path>.starts", and ends at the
// first connection without a word, as a crash does.
#include "hall_channel/local_socket.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: dying_hall SOCKET\n", stderr);
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    QFile starts(path + QStringLiteral(".starts"));
    if (!starts.open(QIODevice::Append) || starts.write("started\n") < 0)
        return 1;
    starts.close();
    kit::LocalListener listener;
    QString why;
    if (!listener.listen(path, &why))
        return 1;
    QObject::connect(&listener, &kit::LocalListener::connected, [](int) { std::_Exit(3); });
    return QCoreApplication::exec();
}
