/*
 * Builds a program's host window with its stage and audience screen made on it. F1 is bound to a
 * message built from the program's own help and the keys of the window, the stage and the audience
 * screen.
 */
#include "common/host_window.h"

#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace kit {

HostWindow::HostWindow(const Form& form)
    : m_window(form)
    , m_stage(m_window)
    , m_audience(m_window) {
    m_window.onKey(
        QKeySequence::HelpContents, [this] { m_window.inform(helpText()); },
        FormWindow::Reveal::No);
}

QString HostWindow::helpText() const {
    const QList<KeyHelp> sharedKeys = FormWindow::keysHelp() + Stage::keysHelp() +
                                      AudienceScreen::keysHelp() +
                                      QList{KeyHelp{u"F1"_s, u"эта справка"_s}};
    // Without a program-help callback, an empty ProgramHelp is passed.
    return kit::helpText(m_programHelp ? m_programHelp() : ProgramHelp{}, sharedKeys);
}

} // namespace kit
