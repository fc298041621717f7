// A form view on its own, without the host's window: built and laid out at any scale by the
// one layout function, its controls reached by name; it has no keys, and two views of one form
// stand side by side without touching each other.

#include "forms/form_view.h"
#include "forms/kit_font.h"
#include "forms/picture_label.h"
#include "kit_test.h"
#include "sample_form.h"

#include <QLineEdit>
#include <QShortcut>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using sample::sampleForm;
namespace control = sample::control;

// Each slot builds its own views of the sample form, so no view state carries over from one test
// to the next.
class TestFormView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void laidOutAtAnyScale_data();
    void laidOutAtAnyScale();
    void controlsReachedByName();
    void knowsNoKeys();
    void twoViewsOfOneForm();
    void aLockedBoxShowsButTakesNoTyping();
};

// The designed row puts Text1 at 140,20 with size 100×30 px, which is 2100,300 by 1500×450 twips
// at 15 twips per pixel; the form area is 300×200 px.
void TestFormView::laidOutAtAnyScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("formArea");
    QTest::addColumn<QRect>("text1");
    QTest::newRow("designed") << 1.0 << QPoint(0, 0) << QRect(0, 0, 300, 200)
                              << QRect(140, 20, 100, 30);
    QTest::newRow("half") << 0.5 << QPoint(0, 0) << QRect(0, 0, 150, 100) << QRect(70, 10, 50, 15);
    // At 2.25, left is 2100 × 2.25 / 15 = 315, plus 31 gives 346. The height of 67.5 rounds to 68.
    QTest::newRow("two and a quarter, moved")
        << 2.25 << QPoint(31, 7) << QRect(31, 7, 675, 450) << QRect(346, 52, 225, 68);
    // At 4/3, Text1's edges fall at 186.67 and 320 px and round to 187 and 320, so its width is
    // 133. Its top of 26.67 rounds to 27, plus 90 gives 117. The form height of 266.67 rounds to
    // 267.
    QTest::newRow("a third larger, moved")
        << 4.0 / 3 << QPoint(0, 90) << QRect(0, 90, 400, 267) << QRect(187, 117, 133, 40);
}

// Each control stands where its twips put it at the scale, each edge rounded to the nearest
// pixel; its font and picture follow the scale; the form's area is where the origin puts it.
void TestFormView::laidOutAtAnyScale() {
    QFETCH(double, scale);
    QFETCH(QPoint, origin);
    QFETCH(QRect, formArea);
    QFETCH(QRect, text1);
    kit::FormView view(sampleForm);
    view.setFixedSize(600 + origin.x() * 2, 400 + origin.y() * 2);
    view.layOut(scale, origin);

    QCOMPARE(view.control<QLineEdit>(control::Text1)->geometry(), text1);
    QCOMPARE(view.formArea(), formArea);
    // Each widget's object name is its control's name, so every control of the form can be found
    // by name.
    for (const kit::Control& control : sampleForm.controls) {
        const auto* widget = view.findChild<QWidget*>(
            QString::fromUtf8(control.name.data(), qsizetype(control.name.size())));
        const QRect place = widget->geometry().translated(-origin);
        // Left and top edges are rounded to the nearest pixel, so each lies within half a pixel of
        // twips × scale / 15.
        QVERIFY(std::abs(place.left() - control.left * scale / 15) <= 0.5);
        QVERIFY(std::abs(place.top() - control.top * scale / 15) <= 0.5);
        // QRect::right() is left + width - 1, so adding 1 gives the far edge. Because both edges
        // are rounded, a one-pixel tolerance is allowed.
        QVERIFY(std::abs(place.right() + 1 - (control.left + control.width) * scale / 15) <= 1);
        QVERIFY(std::abs(place.bottom() + 1 - (control.top + control.height) * scale / 15) <= 1);
        // Font sizes are stored in ten-thousandths of a point; a control with no font uses 8.25
        // pt.
        const double stored = control.font ? control.font->size / 10000.0 : 8.25;
        QVERIFY(qFuzzyCompare(widget->font().pointSizeF(), stored * scale));
        // Picture labels carry their own scale, which must match the view's.
        if (const auto* picture = qobject_cast<const kit::PictureLabel*>(widget))
            QCOMPARE(picture->scale(), scale);
    }
}

void TestFormView::controlsReachedByName() {
    kit::FormView view(sampleForm);
    view.setText(control::Text1, u"Гуньку"_s);
    QCOMPARE(view.text(control::Text1), u"Гуньку"_s);
    QCOMPARE(view.control<QLineEdit>(control::Text1)->text(), u"Гуньку"_s);
    // The colour is given as an integer; 0x00FFFFFF has every channel full, which makes white.
    view.setTextColour(control::Text2, 0x00FFFFFF);
    QCOMPARE(view.control<QLineEdit>(control::Text2)->palette().color(QPalette::Text),
             QColor(Qt::white));
    // isVisible() is false for every widget until its window is shown, so the view is shown before
    // visibility is checked.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.control<QWidget>(control::Label5)->isVisible());
    view.setControlVisible(control::Label5, false);
    QVERIFY(!view.control<QWidget>(control::Label5)->isVisible());
    view.setControlVisible(control::Label5, true);
    QVERIFY(view.control<QWidget>(control::Label5)->isVisible());
}

// Full screen, zoom and Ctrl+Z belong to the stage and the host's window, never to a view.
void TestFormView::knowsNoKeys() {
    kit::FormView view(sampleForm);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The view must own no QShortcut at all, not merely ignore the two keys pressed below.
    QVERIFY(view.findChildren<QShortcut*>().isEmpty());
    QTest::keyClick(&view, Qt::Key_F11);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(!view.isFullScreen());
    // 300×200 is the form's designed area at scale 1; neither F11 nor Ctrl+Plus changes it.
    QCOMPARE(view.size(), QSize(300, 200));
    QCOMPARE(view.scale(), 1.0);
}

void TestFormView::twoViewsOfOneForm() {
    kit::FormView host(sampleForm);
    // The two views share one constexpr form, yet each keeps its own texts, geometry and scale.
    kit::FormView hall(sampleForm);
    hall.setFixedSize(600, 400);
    hall.layOut(2.0, QPoint(0, 0));
    host.setText(control::Text1, u"Гуньку"_s);
    QCOMPARE(hall.text(control::Text1), QString());
    QCOMPARE(host.control<QLineEdit>(control::Text1)->geometry(), QRect(140, 20, 100, 30));
    // At scale 2, Text1 is exactly twice its designed geometry.
    QCOMPARE(hall.control<QLineEdit>(control::Text1)->geometry(), QRect(280, 40, 200, 60));
    QCOMPARE(host.scale(), 1.0);
}

// A locked box shows what the program writes; the keyboard passes it by and cannot change it.
void TestFormView::aLockedBoxShowsButTakesNoTyping() {
    // Text1 has tab index 0 and receives the first focus. Text2 is locked.
    static constexpr std::array<kit::Control, 2> controls{{{.kind = kit::ControlKind::TextBox,
                                                            .name = "Text1",
                                                            .left = 0,
                                                            .top = 0,
                                                            .width = 1500,
                                                            .height = 450,
                                                            .tabIndex = 0,
                                                            .accessibleName = "Ответ"},
                                                           {.kind = kit::ControlKind::TextBox,
                                                            .name = "Text2",
                                                            .left = 0,
                                                            .top = 600,
                                                            .width = 1500,
                                                            .height = 450,
                                                            .locked = true,
                                                            .accessibleName = "Банк"}}};
    // isWellFormed is constexpr, so a malformed table fails at build time.
    static_assert(kit::isWellFormed(controls));
    // 1500×1050 twips make a client area of 100×70 px at scale 1.
    static constexpr kit::Form form{.name = "Form1",
                                    .caption = "Замок",
                                    .clientWidth = 1500,
                                    .clientHeight = 1050,
                                    .controls = controls};
    kit::FormView view(form);
    view.show();
    // Focus belongs only to an active window, so the test waits for activation rather than mere
    // exposure.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    auto* typed = view.findChild<QLineEdit*>(u"Text1"_s);
    auto* locked = view.findChild<QLineEdit*>(u"Text2"_s);
    QVERIFY(!typed->isReadOnly());
    QVERIFY(locked->isReadOnly());
    QCOMPARE(locked->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QApplication::focusWidget(), typed);
    QTest::keyClick(typed, Qt::Key_Tab);
    // The locked box has Qt::NoFocus, so Tab must not land on it.
    QVERIFY(QApplication::focusWidget() != locked);
    locked->setText(u"70"_s); // the program writes it
    // A read-only box ignores the typed "5", and the text the program set stays "70".
    kit_test::typeText(locked, u"5"_s);
    QCOMPARE(locked->text(), u"70"_s);
}

KIT_TEST_MAIN(TestFormView)
#include "tst_form_view.moc"
