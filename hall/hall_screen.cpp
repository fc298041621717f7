#include "hall/hall_screen.h"

#include "forms/picture_accessible.h"
#include "host/hall_place.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace hall {
namespace {

// The hall's screen, to a screen reader: one picture, whatever it shows, which it describes.
class HallAccessible : public kit::PictureAccessible {
public:
    using PictureAccessible::PictureAccessible;
    QString text(QAccessible::Text kind) const override {
        const QWidget* shown = static_cast<const HallScreen*>(widget())->content();
        if (kind == QAccessible::Description && shown)
            return shown->accessibleName();
        return PictureAccessible::text(kind);
    }
};

// What the hall's screen showed, fading out over what it shows now: the change from one board
// to another (or to the title card) in the one window, never the desktop between them.
class Fade : public QWidget {
public:
    Fade(QWidget& screen, QPixmap before)
        : QWidget(&screen)
        , m_before(std::move(before)) {
        setObjectName(u"fade"_s);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(screen.rect());
        m_fading.setStartValue(1.0);
        m_fading.setEndValue(0.0);
        m_fading.setDuration(int(HallScreen::changeTime.count()));
        connect(&m_fading, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_opacity = value.toDouble();
            update();
        });
        connect(&m_fading, &QVariantAnimation::finished, this, &QObject::deleteLater);
        m_fading.start();
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(rect(), m_before);
    }

private:
    QPixmap m_before;
    QVariantAnimation m_fading;
    double m_opacity = 1.0;
};

QAccessibleInterface* hallAccessible(const QString&, QObject* object) {
    if (auto* screen = dynamic_cast<HallScreen*>(object))
        return new HallAccessible(screen);
    return nullptr;
}

} // namespace

HallScreen::HallScreen()
    : m_title(new TitleCard(this)) {
    QAccessible::installFactory(hallAccessible);
    setWindowTitle(u"Экран для зрителей"_s);
    // The host's window keeps the keyboard: the hall's window is never activated, takes no
    // focus, and lets every click through to whatever lies below.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowFlag(Qt::WindowTransparentForInput);
    setFocusPolicy(Qt::NoFocus);
    m_content = m_title;
    connect(qApp, &QGuiApplication::screenAdded, this, &HallScreen::monitorAdded);
    connect(qApp, &QGuiApplication::screenRemoved, this, &HallScreen::monitorRemoved);
}

void HallScreen::showTitleCard() {
    showContent(m_title, {});
}

void HallScreen::showContent(QWidget* content, const QString& what) {
    const QString title =
        what.isEmpty() ? u"Экран для зрителей"_s : what + u" — экран для зрителей"_s;
    setWindowTitle(title);
    setAccessibleName(title);
    if (content == m_content)
        return;
    if (m_content && isVisible())
        new Fade(*this, m_content->grab());
    content->setParent(this);
    content->setGeometry(rect());
    content->show();
    content->stackUnder(findChild<Fade*>(u"fade"_s, Qt::FindDirectChildrenOnly));
    if (m_content)
        m_content->hide();
    m_content = content;
}

void HallScreen::resizeEvent(QResizeEvent* event) {
    if (m_content)
        m_content->setGeometry(rect());
    QWidget::resizeEvent(event);
}

bool HallScreen::goOnAnotherMonitor(const QString& hostScreen, const QRect& hostFrame,
                                    const QRect& hostInside) {
    m_hostScreen = hostScreen;
    m_hostFrame = hostFrame;
    m_hostInside = hostInside;
    m_wanted = true;
    QScreen* monitor = kit::hallScreenBeside(hostScreen);
    if (!monitor) {
        m_monitor = nullptr;
        return false;
    }
    if (monitor == m_monitor && isVisible() && isFullScreen())
        return true;
    m_besideHost.reset();
    m_monitor = monitor;
    setGeometry(monitor->geometry());
    setWindowState(Qt::WindowFullScreen); // as showFullScreen, but never activated
    show();
    // A window already shown goes to another monitor only once it is moved there itself.
    if (windowHandle() && windowHandle()->screen() != monitor) {
        windowHandle()->setScreen(monitor);
        setGeometry(monitor->geometry());
    }
    return true;
}

void HallScreen::goBesideHost(QSize designed) {
    m_monitor = nullptr;
    m_besideHost.reset();
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->name() == m_hostScreen)
            screen = candidate;
    if (!screen)
        return;
    const QSize frame = m_hostFrame.size() - m_hostInside.size();
    const QRect place = kit::besideHost(m_hostFrame, frame, screen->availableGeometry(), designed);
    setWindowState(Qt::WindowNoState);
    resize(place.size());
    move(place.topLeft());
    m_besideHost = QRect(place.topLeft(), place.size() + frame);
    m_besideHostSize = place.size();
    m_placedAgain = 0;
    show();
}

// A window manager may place the window as it maps it, wherever it likes (now and then over
// the host's window at the size it had before it stood full screen on a monitor gone since): it
// goes back beside the host's window at its size there, a few times at most, never fighting the
// window manager for long.
void HallScreen::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    constexpr int mostPlacings = 3;
    if (!m_besideHost || m_monitor || !isVisible() || m_placedAgain >= mostPlacings ||
        !frameGeometry().intersects(m_hostFrame) || m_besideHost->intersects(m_hostFrame))
        return;
    ++m_placedAgain;
    QTimer::singleShot(0, this, [this] {
        if (!m_besideHost || m_monitor)
            return;
        resize(m_besideHostSize);
        move(m_besideHost->topLeft());
    });
}

// A monitor came (a projector turned on again): where the hall's screen is wanted and has
// none of its own, it goes there.
void HallScreen::monitorAdded() {
    if (m_wanted && !m_monitor)
        goOnAnotherMonitor(m_hostScreen, m_hostFrame, m_hostInside);
}

// Its monitor went: it hides till another comes.
void HallScreen::monitorRemoved(QScreen* screen) {
    if (screen != m_monitor)
        return;
    m_monitor = nullptr;
    hide();
}

} // namespace hall
