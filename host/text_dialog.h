#pragma once

#include <QDialog>
#include <QSize>

class QPushButton;
class QTextBrowser;

namespace kit {

// A text over the host's window until the host closes it: the help of F1, or what a program
// tells the host. It is as large as its text, and never larger than the free area of the screen
// its window stands on: there the text scrolls (with the wheel, or the arrows and PgUp/PgDn) and
// «OK» stays in sight. Enter and Esc close it. The text is shown exactly as given, never as
// markup: it may quote what the host typed.
class TextDialog : public QDialog {
    Q_OBJECT

public:
    TextDialog(QWidget& over, const QString& text);

    // The text as it shows.
    QString text() const;
    QPushButton& closeButton() const { return *m_close; }

private:
    QSize fittingSize(const QWidget& over) const;
    void placeOver(const QWidget& over);

    QTextBrowser* m_text;
    QPushButton* m_close;
};

} // namespace kit
