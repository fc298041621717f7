// quizkit-hall: the hall's screen of the desktop, which the kit's programs start at their
// first F12 and reach over a socket of the user's own (its path the one argument).
#include "hall/hall.h"
#include "host/kit_application.h"

#include <QTimer>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace {

// A hall that no program reaches this soon after it starts was started in vain.
constexpr std::chrono::seconds firstProgramWithin(15);

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(u"hall"_s);
    kit::Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QStringList arguments = QCoreApplication::arguments();
    const QString path = arguments.size() > 1 ? arguments[1] : kit::hallSocketPath();
    hall::Hall hall(kit::readShowSettings().names);
    if (!hall.listen(path))
        return 1;
    QObject::connect(&hall, &hall::Hall::finished, &app, &QCoreApplication::quit);
    QTimer::singleShot(firstProgramWithin, &hall, [&hall] {
        if (!hall.hasHadPrograms())
            QCoreApplication::quit();
    });
    return app.exec();
}
