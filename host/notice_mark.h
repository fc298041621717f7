#pragma once

#include "host/host_mark.h"

#include <QString>
#include <QTimer>
#include <chrono>

namespace kit {

class FormView;

// One line that tells the host what a key has just done where a dialog would be in the way
// («Файл ответов прочитан заново: суббота.csv»): a HostMark in a corner of the form where no
// control stands (the top-left first, away from the «звук выключен» of a window whose sound is
// off), shown for a few seconds, as a status bar's message is. The hall's screen never has it.
class NoticeMark {
public:
    static constexpr std::chrono::seconds shownFor{6};

    explicit NoticeMark(FormView& view);

    // Shows `words` for shownFor from now, in place of what the mark said before.
    void tell(const QString& words);
    bool isShown() const { return m_mark.isShown(); }
    // Places the mark, where it shows, on the form as the view now lays it out.
    void follow() { m_mark.follow(); }

private:
    HostMark m_mark;
    QTimer m_shown;
};

} // namespace kit
