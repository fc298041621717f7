#pragma once

#include "host/host_mark.h"

namespace kit {

class FormView;

// The mark a host's window shows while its sound is off (Ctrl+M): a small «звук выключен» in a
// corner of the form where no control and no overlay stands, laid out with the form at every
// scale. As every HostMark, the hall's screen never has it.
class MuteMark {
public:
    explicit MuteMark(FormView& view);

    void setShown(bool shown) { m_mark.setShown(shown); }
    // Places the mark, where it shows, on the form as the view now lays it out.
    void follow() { m_mark.follow(); }

private:
    HostMark m_mark;
};

} // namespace kit
