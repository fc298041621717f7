// How the hall's screen draws a board's texts on a projector: a team's name where the form says
// «1 команда» stands in the middle of its label, as high against it as the teams' figures against
// their boxes, smaller where it is too long for the label; round's question read out to the hall
// is wrapped over as many lines as it takes, in the largest size that fits its box.
#include "forms/fitted_text.h"
#include "forms/form_layout.h"
#include "forms/hall_view.h"
#include "forms/wrapped_text.h"
#include "hall/hall_forms.h"
#include "kit_test.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A program's board as the hall's screen draws it on a monitor of `size`.
std::unique_ptr<kit::HallView> boardOn(const QString& program, QSize size) {
    const hall::HallForm form = hall::hallForm(program);
    auto view = std::make_unique<kit::HallView>(*form.form, form.overlays);
    view->resize(size);
    view->layOutToFill();
    return view;
}

// Where, within `area` of `picture`, something other than the colour of the area's corner is
// drawn: the rectangle around it (empty where nothing is), and the rows that have any.
struct Ink {
    QRect bounds;
    QList<int> rows;
};

Ink inkIn(const QImage& picture, const QRect& area) {
    const QColor ground = picture.pixelColor(area.topLeft());
    const auto differs = [&ground](QColor colour) {
        return std::abs(colour.red() - ground.red()) + std::abs(colour.green() - ground.green()) +
                   std::abs(colour.blue() - ground.blue()) >
               96;
    };
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (differs(picture.pixelColor(x, y))) {
                ink.bounds |= QRect(x, y, 1, 1);
                if (ink.rows.isEmpty() || ink.rows.last() != y)
                    ink.rows << y;
            }
    return ink;
}

// How many bands of rows with ink, one below another: the lines of a text.
int bands(const QList<int>& rows) {
    int count = 0;
    for (qsizetype index = 0; index < rows.size(); ++index)
        count += index == 0 || rows[index] != rows[index - 1] + 1;
    return count;
}

// The board with the question's box showing `text`, as round sends it.
void showQuestion(kit::HallView& view, const QString& text) {
    kit::FormState state = view.state();
    for (kit::ControlState& control : state)
        if (control.name == u"Question"_s)
            control.text = text;
    view.showStill(state);
}

const QString longQuestion =
    u"Назовите то, что берут с собой на пляж в жаркий летний день, когда солнце стоит высоко, "
    u"вода в реке тёплая, а до вечера ещё далеко: всё, что может понадобиться семье с детьми, "
    u"которая собирается провести у воды целый день и вернуться домой только к ужину"_s;

} // namespace

class TestHallDrawing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTeamsNameFillsItsLabel_data();
    void aTeamsNameFillsItsLabel();
    void theQuestionIsAsLargeAsFitsItsBox_data();
    void theQuestionIsAsLargeAsFitsItsBox();
};

void TestHallDrawing::aTeamsNameFillsItsLabel_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("total"); // the box of the teams' figures it stands against
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("screen");
    const QSize projector(1920, 1080);
    QTest::newRow("round") << u"round"_s << u"Label3"_s << u"Total1"_s << u"Физики"_s << projector;
    QTest::newRow("round, second team")
        << u"round"_s << u"Label4"_s << u"Total2"_s << u"Лирики"_s << projector;
    QTest::newRow("round, 1280x720")
        << u"round"_s << u"Label3"_s << u"Total1"_s << u"Физики"_s << QSize(1280, 720);
    QTest::newRow("triple") << u"triple"_s << u"Label1"_s << u"Text3"_s << u"Физики"_s << projector;
    QTest::newRow("double") << u"double"_s << u"Label2"_s << u"Text4"_s << u"Лирики"_s << projector;
    QTest::newRow("wrong") << u"wrong"_s << u"Label1"_s << u"Text3"_s << u"Физики"_s << projector;
}

void TestHallDrawing::aTeamsNameFillsItsLabel() {
    QFETCH(QString, program);
    QFETCH(QString, label);
    QFETCH(QString, total);
    QFETCH(QString, name);
    QFETCH(QSize, screen);
    const auto view = boardOn(program, screen);
    const QString longName = u"Клуб весёлых и находчивых"_s; // 25 of a name's 30 letters
    view->renameCaptions({{u"1 команда"_s, name}, {u"2 команда"_s, name}});
    const auto* shown = kit_test::child<QLabel>(*view, label.toUtf8());
    const auto* figures = kit_test::child<QLineEdit>(*view, total.toUtf8());
    QCOMPARE(shown->text(), name);
    QCOMPARE(shown->alignment(), Qt::AlignCenter);

    // As high against its label as the figures against their box.
    const double nameShare = shown->font().pointSizeF() / shown->height();
    const double figureShare = figures->font().pointSizeF() / figures->height();
    QVERIFY2(std::abs(nameShare - figureShare) <= figureShare * 0.03,
             qPrintable(u"%1 against %2"_s.arg(nameShare).arg(figureShare)));

    const QRect place = shown->geometry();
    const Ink ink = inkIn(view->grab().toImage(), place);
    QVERIFY(!ink.bounds.isEmpty());
    QVERIFY2(ink.bounds.height() >= place.height() * 0.44,
             qPrintable(u"%1 of %2"_s.arg(ink.bounds.height()).arg(place.height())));
    QVERIFY2(std::abs(ink.bounds.center().y() - place.center().y()) <= place.height() / 12,
             qPrintable(u"%1 in %2"_s.arg(ink.bounds.center().y()).arg(place.center().y())));
    QVERIFY2(std::abs(ink.bounds.center().x() - place.center().x()) <= place.width() / 12,
             qPrintable(u"%1 in %2"_s.arg(ink.bounds.center().x()).arg(place.center().x())));

    // A longer name is smaller, still in the middle, whole within the label's width.
    const double shortSize = shown->font().pointSizeF();
    view->renameCaptions({{u"1 команда"_s, longName}, {u"2 команда"_s, longName}});
    QCOMPARE(shown->text(), longName);
    QVERIFY(shown->font().pointSizeF() < shortSize);
    const Ink longInk = inkIn(view->grab().toImage(), place);
    QVERIFY(longInk.bounds.left() > place.left() && longInk.bounds.right() < place.right());
    QVERIFY(std::abs(longInk.bounds.center().y() - place.center().y()) <= place.height() / 12);
}

void TestHallDrawing::theQuestionIsAsLargeAsFitsItsBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("lines"); // at least
    const QString beach = u"Что берут с собой на пляж?"_s;
    QTest::newRow("short, 1920x1080") << beach << QSize(1920, 1080) << 1;
    QTest::newRow("short, 1280x720") << beach << QSize(1280, 720) << 1;
    QTest::newRow("the question's number") << u"Вопрос 1 из 4"_s << QSize(1920, 1080) << 1;
    QTest::newRow("long, 1920x1080") << longQuestion << QSize(1920, 1080) << 2;
    QTest::newRow("long, 3840x2160") << longQuestion << QSize(3840, 2160) << 2;
}

void TestHallDrawing::theQuestionIsAsLargeAsFitsItsBox() {
    QFETCH(QString, text);
    QFETCH(QSize, screen);
    QFETCH(int, lines);
    const auto view = boardOn(u"round"_s, screen);
    auto* box = kit_test::child<QLineEdit>(*view, "Question");
    const QFont designed = kit::controlFont(
        *std::ranges::find(view->form().controls, "Question", &kit::Control::name), view->scale());
    showQuestion(*view, text);
    QCOMPARE(box->text(), text);

    // The largest size that fits: one pixel more would not.
    const QSize room = kit::textArea(*box).size();
    const QFont font = box->font();
    QVERIFY2(kit::wrappedTextFits(text, font, room), qPrintable(font.toString()));
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    QVERIFY2(!kit::wrappedTextFits(text, larger, room), qPrintable(font.toString()));
    QCOMPARE(font.family(), designed.family());
    if (text != longQuestion) // grows from the size the form gives the box
        QVERIFY2(font.pixelSize() > QFontInfo(designed).pixelSize(),
                 qPrintable(u"%1 px"_s.arg(font.pixelSize())));

    // Drawn so: wrapped, inside the box's frame, never over it as a text taller than the box
    // would be.
    const QRect place = box->geometry();
    const int frame = kit::textArea(*box).top();
    const QRect inside = place.adjusted(frame, frame, -frame, -frame);
    const Ink ink = inkIn(view->grab().toImage(), inside);
    QVERIFY(!ink.bounds.isEmpty());
    QVERIFY2(bands(ink.rows) >= lines, qPrintable(u"%1 lines"_s.arg(bands(ink.rows))));
    QVERIFY(ink.bounds.top() > inside.top() && ink.bounds.bottom() < inside.bottom());
    if (lines == 1)
        QVERIFY2(ink.bounds.height() >= place.height() * 2 / 5,
                 qPrintable(u"%1 of %2"_s.arg(ink.bounds.height()).arg(place.height())));

    // Shown again after another text, it comes back in the same size.
    showQuestion(*view, u"Вопрос 2 из 4"_s);
    showQuestion(*view, text);
    QCOMPARE(box->font(), font);
}

KIT_TEST_MAIN(TestHallDrawing)
#include "tst_hall_drawing.moc"
