// A control glowing on the hall's view: a label lit in the glow's colours, a box in gold turning
// over to its gold face, a halo around each that pulses as the glow begins and then stays, and
// every control back in its own colours once it no longer glows. A new state keeps the glow.
#include "forms/glow_layer.h"
#include "forms/hall_view.h"
#include "forms/turning_card.h"
#include "kit_test.h"
#include "sample_form.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample form's state with its points box showing `points`.
kit::FormState withPoints(const QString& points) {
    return {{.name = u"Text2"_s, .text = points, .textColour = QColor(0, 0, 0xC0), .visible = true},
            {.name = u"Text1"_s, .text = u"Гуньку"_s, .textColour = Qt::black, .visible = true}};
}

// How far a colour is from another, channel by channel.
int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

} // namespace

class TestHallGlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aLabelIsLitWithAHalo();
    void aBoxTurnsToGoldAndBack();
    void aNewStateKeepsTheGlow();
    void aPictureOfAWindowsFormGlowsToo();

private:
    QImage picture() const { return m_view->grab().toImage(); }
    template <typename Control> Control* control(const char* name) const {
        return kit_test::child<Control>(*m_view, name);
    }

    std::unique_ptr<kit::HallView> m_view;
};

void TestHallGlow::init() {
    m_view = std::make_unique<kit::HallView>(sample::sampleForm, std::span<const kit::Control>{});
    m_view->resize(900, 600);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    m_view->showStill(withPoints(u"35"_s));
}

void TestHallGlow::cleanup() {
    m_view.reset();
}

void TestHallGlow::aLabelIsLitWithAHalo() {
    const QColor formColour = m_view->palette().color(QPalette::Window);
    const QRect label = control<QLabel>("Label5")->geometry();
    const QColor labelBefore = control<QLabel>("Label5")->palette().color(QPalette::Window);
    const QColor lettersBefore = control<QLabel>("Label5")->palette().color(QPalette::WindowText);
    const QPoint aboveLabel(label.center().x(), label.top() - 3);
    QVERIFY(distance(picture().pixelColor(aboveLabel), formColour) < 8);

    m_view->showTurning(withPoints(u"35"_s), {{u"Label5"_s, kit::Glow::Lit}});
    const kit::GlowLook lit = kit::glowLook(kit::Glow::Lit);
    QCOMPARE(control<QLabel>("Label5")->palette().color(QPalette::Window), lit.background);
    QCOMPARE(control<QLabel>("Label5")->palette().color(QPalette::WindowText), lit.letters);
    QVERIFY(m_view->glowLayer().isPulsing());
    QVERIFY(m_view->turns().turning().isEmpty()); // a label does not turn
    // The halo: just outside the label, the form's colour gives way to the glow's.
    QTRY_VERIFY(m_view->glowLayer().brightness() > 0.9);
    const QColor halo = picture().pixelColor(aboveLabel);
    QVERIFY2(distance(halo, formColour) > 40, qPrintable(halo.name()));
    QVERIFY(distance(halo, lit.halo) < distance(formColour, lit.halo));
    // Farther from it, the form's own colour.
    const QPoint farAbove(label.center().x(), label.top() - label.height());
    QVERIFY(distance(picture().pixelColor(farAbove), formColour) < 8);
    QTRY_VERIFY(!m_view->glowLayer().isPulsing()); // then a steady halo
    QVERIFY(m_view->glowLayer().isVisible());

    m_view->showTurning(withPoints(u"35"_s));
    QCOMPARE(control<QLabel>("Label5")->palette().color(QPalette::Window), labelBefore);
    QCOMPARE(control<QLabel>("Label5")->palette().color(QPalette::WindowText), lettersBefore);
    QVERIFY(!m_view->glowLayer().isVisible());
    QVERIFY(distance(picture().pixelColor(aboveLabel), formColour) < 8);
}

void TestHallGlow::aBoxTurnsToGoldAndBack() {
    const QColor stated = control<QLineEdit>("Text2")->palette().color(QPalette::Text);
    const QColor base = control<QLineEdit>("Text2")->palette().color(QPalette::Base);
    m_view->showTurning(withPoints(u"35"_s), {{u"Text2"_s, kit::Glow::Gold}});
    QCOMPARE(m_view->turns().turning(), QStringList{u"Text2"_s}); // to its gold face
    const kit::GlowLook gold = kit::glowLook(kit::Glow::Gold);
    QCOMPARE(control<QLineEdit>("Text2")->palette().color(QPalette::Text), gold.letters);
    QCOMPARE(control<QLineEdit>("Text2")->palette().color(QPalette::Base), gold.background);
    m_view->turns().endAll();

    m_view->showTurning(withPoints(u"35"_s)); // the glow ends: back to its own face
    QCOMPARE(m_view->turns().turning(), QStringList{u"Text2"_s});
    QCOMPARE(control<QLineEdit>("Text2")->palette().color(QPalette::Text), stated);
    QCOMPARE(control<QLineEdit>("Text2")->palette().color(QPalette::Base), base);
}

// A state that changes other boxes leaves a glowing box glowing and still: no turn of its own,
// its letters still gold; a new colour of its text is kept for when the glow ends.
void TestHallGlow::aNewStateKeepsTheGlow() {
    const kit::Glows gold{{u"Text2"_s, kit::Glow::Gold}};
    m_view->showTurning(withPoints(u"35"_s), gold);
    m_view->turns().endAll();
    QTRY_VERIFY(!m_view->glowLayer().isPulsing());

    kit::FormState next = withPoints(u"35"_s);
    next[1].text = u"Пончика"_s;
    next[0].textColour = Qt::white;
    m_view->showTurning(next, gold);
    QCOMPARE(m_view->turns().turning(), QStringList{u"Text1"_s});
    QVERIFY(!m_view->glowLayer().isPulsing()); // the same glow: no new pulse
    QCOMPARE(control<QLineEdit>("Text2")->palette().color(QPalette::Text),
             kit::glowLook(kit::Glow::Gold).letters);

    m_view->turns().endAll();
    m_view->showStill(next);
    QCOMPARE(control<QLineEdit>("Text2")->palette().color(QPalette::Text), QColor(Qt::white));
}

// The hall's view of a window's own form (the window's own hall screen) has the same halo.
void TestHallGlow::aPictureOfAWindowsFormGlowsToo() {
    kit::FormView window(sample::sampleForm);
    kit::HallView view(window);
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showStill(window.state(), {{u"Label5"_s, kit::Glow::Lit}});
    QTRY_VERIFY(!view.glowLayer().isPulsing());
    const QRect label = kit_test::child<QLabel>(view, "Label5")->geometry();
    const QPoint aboveLabel(label.center().x(), label.top() - 3);
    const QColor halo = view.grab().toImage().pixelColor(aboveLabel);
    QVERIFY2(distance(halo, view.palette().color(QPalette::Window)) > 20, qPrintable(halo.name()));
}

KIT_TEST_MAIN(TestHallGlow)
#include "tst_hall_glow.moc"
