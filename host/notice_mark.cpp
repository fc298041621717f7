/*
 * Shows given words in a HostMark and hides them through a single-shot timer once shownFor has
 * passed.
 */
#include "host/notice_mark.h"

#include "host/mark_corners.h"

using namespace Qt::Literals::StringLiterals;

namespace kit {

NoticeMark::NoticeMark(FormView& view)
    : m_mark(view, {.name = "NoticeMark", .text = {}, .spoken = {}},
             [](const Control& mark, const FormView& shown) {
                 return clearCorner(mark, shown, FirstCorner::TopLeft);
             }) {
    m_shown.setSingleShot(true);
    m_shown.setInterval(shownFor);
    QObject::connect(&m_shown, &QTimer::timeout, &m_shown, [this] { m_mark.setShown(false); });
}

void NoticeMark::tell(const QString& words) {
    m_mark.setWords(words, words);
    m_mark.setShown(true);
    // Restarting a running timer gives the new words the whole six seconds again.
    m_shown.start();
}

} // namespace kit
