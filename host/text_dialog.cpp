#include "host/text_dialog.h"

#include "host/desk.h"
#include "host/stage.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kit {
namespace {

// The widest a line of text grows before it wraps, in average letters: a comfortable line to
// read.
constexpr int readingWidthInLetters = 80;

// The text's view, as large as the text it holds: its longest line, up to a line to read
// comfortably, and every line at that width. It may be given less, and then scrolls.
class TextView : public QTextBrowser {
public:
    explicit TextView(const QString& text) {
        setPlainText(text);
        setTabChangesFocus(true);
        setFrameShape(QFrame::NoFrame);
        // The dialog's own colour, as a message box's text has.
        QPalette colours = palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::Window));
        setPalette(colours);
    }

    QSize sizeHint() const override {
        const std::unique_ptr<QTextDocument> measured(document()->clone());
        measured->setTextWidth(-1); // every line whole
        const qreal readingWidth = fontMetrics().averageCharWidth() * readingWidthInLetters +
                                   2 * measured->documentMargin();
        measured->setTextWidth(std::ceil(std::min(measured->size().width(), readingWidth)));
        // The scroll bar's room is kept, so that the lines wrap alike where it shows.
        const QSize around(2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                           2 * frameWidth());
        const QSizeF text = measured->size();
        return QSize(int(std::ceil(text.width())), int(std::ceil(text.height()))) + around;
    }

protected:
    // Enter is the dialog's, which presses its default button; the view would take it for a
    // link's.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->ignore();
        else
            QTextBrowser::keyPressEvent(event);
    }
};

// The frame the window manager puts around the dialog: the one around its window, where that
// has one (not in full screen), else the one a window is taken to have.
QMargins expectedFrame(const QWidget& over) {
    const QRect frame = over.window()->frameGeometry();
    const QRect inside = over.window()->geometry();
    const QMargins measured(inside.left() - frame.left(), inside.top() - frame.top(),
                            frame.right() - inside.right(), frame.bottom() - inside.bottom());
    return measured.isNull() ? assumedFrame : measured;
}

QRect freeAreaAround(const QWidget& over) {
    const QScreen* screen = over.window()->screen();
    return screen ? screen->availableGeometry() : over.window()->frameGeometry();
}

} // namespace

TextDialog::TextDialog(QWidget& over, const QString& text)
    : QDialog(&over)
    , m_text(new TextView(text)) {
    setWindowTitle(over.window()->windowTitle());
    m_text->setAccessibleName(windowTitle());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    m_close = buttons->button(QDialogButtonBox::Ok);
    m_close->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(fittingSize(over));
    placeOver(over);
    m_text->setFocus(); // the keys scroll the text; Enter still presses «OK», the default
}

QString TextDialog::text() const {
    return m_text->toPlainText();
}

// As large as its text, within the free area of the screen, its frame included.
QSize TextDialog::fittingSize(const QWidget& over) const {
    const QSize room = freeAreaAround(over).size().shrunkBy(expectedFrame(over));
    return sizeHint().boundedTo(room).expandedTo(minimumSizeHint());
}

// Centred over its window, and moved as little as it takes to lie within the free area.
void TextDialog::placeOver(const QWidget& over) {
    const QSize outside = size().grownBy(expectedFrame(over));
    const QRect window = over.window()->frameGeometry();
    const QPoint centred = window.center() - QPoint(outside.width() / 2, outside.height() / 2);
    move(keptWithin(QRect(centred, outside), freeAreaAround(over)));
}

} // namespace kit
