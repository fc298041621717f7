/*
 * Places the hall's screen: where the desktop has another screen, the largest one by area; else
 * beside the host's window on the side with more room, shrunk to fit.
 */
#include "host/hall_place.h"

#include "host/stage.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace kit {
namespace {

qint64 areaOf(const QScreen* screen) {
    return qint64(screen->geometry().width()) * screen->geometry().height();
}

} // namespace

QScreen* hallScreenBeside(const QString& hostScreen) {
    QScreen* best = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() != hostScreen && (!best || areaOf(screen) > areaOf(best)))
            best = screen;
    return best;
}

QRect besideHost(const QRect& host, QSize frame, const QRect& free, QSize designed) {
    const int roomRight = free.right() - host.right();
    const int roomLeft = host.left() - free.left();
    const QSize room = QSize(std::max(roomRight, roomLeft), free.height()) - frame;
    QSize size = designed;
    if (size.width() > room.width() || size.height() > room.height())
        size = designed.scaled(room, Qt::KeepAspectRatio).expandedTo(designed / 4);
    const QSize framed = size + frame;
    // On equal room, the right side wins.
    const int left = roomRight >= roomLeft ? host.right() + 1 : host.left() - framed.width();
    return {keptWithin(QRect(QPoint(left, host.top()), framed), free), size};
}

} // namespace kit
