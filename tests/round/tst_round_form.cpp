// The main rounds' board as a form: every control within the window and clear of every other,
// the host's box first in the focus, the boxes the program writes locked; and the hall's picture
// of it, which shows the places, crosses, bank and totals and never a button or the host's box.
#include "forms/form_layout.h"
#include "forms/form_picture.h"
#include "kit_test.h"
#include "round/round_form.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QString nameOf(const kit::Control& control) {
    return QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
}

} // namespace

class TestRoundForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlStandsClear();
    void onlyTheHostsBoxTakesTyping();
    void theHallSeesTheBoardAlone();
};

void TestRoundForm::everyControlStandsClear() {
    const QRect window(QPoint(0, 0), kit::formSize(rounds::roundForm, 1.0));
    const auto& controls = rounds::roundControls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect place = kit::controlRect(controls[i], 1.0);
        QVERIFY2(window.contains(place), qPrintable(nameOf(controls[i])));
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!place.intersects(kit::controlRect(controls[j], 1.0)),
                     qPrintable(nameOf(controls[i]) + u" and "_s + nameOf(controls[j])));
    }
}

void TestRoundForm::onlyTheHostsBoxTakesTyping() {
    kit::FormView view(rounds::roundForm);
    view.show();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QCOMPARE(QApplication::focusWidget(), view.findChild<QLineEdit*>(u"Said"_s));
    for (const QLineEdit* box : view.findChildren<QLineEdit*>())
        QCOMPARE(box->isReadOnly(), box->objectName() != u"Said"_s);
}

void TestRoundForm::theHallSeesTheBoardAlone() {
    kit::FormView host(rounds::roundForm);
    kit::FormPicture hall(host);
    hall.setMinimumSize(0, 0);
    hall.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    hall.resize(1920, 1080);
    hall.showState(host.state());
    hall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hall));
    for (const kit::Control& control : rounds::roundControls) {
        const auto* widget = hall.findChild<QWidget*>(nameOf(control));
        const bool hostsAlone =
            control.kind == kit::ControlKind::Button || control.hostOnly.value_or(false);
        QVERIFY2(widget->isVisible() == !hostsAlone, qPrintable(nameOf(control)));
    }
    QVERIFY(!hall.findChild<QWidget*>(u"Said"_s)->isVisible());
    QVERIFY(hall.findChild<QWidget*>(u"Place8"_s)->isVisible());
}

KIT_TEST_MAIN(TestRoundForm)
#include "tst_round_form.moc"
