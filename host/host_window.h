#pragma once

#include "host/audience_screen.h"
#include "host/form_window.h"
#include "host/help_text.h"
#include "host/stage.h"
#include "sound/sound_player.h"

#include <functional>
#include <memory>

namespace kit {

// What every window of the kit has, whatever program it is, made and owned in one place: the
// host's window of the form with its clicks and keys, its stage (full screen and zoom), its
// audience screen, and the help that F1 shows. A program wires its own clicks and keys into
// window() and says what its help tells of them; the help adds the keys of every part here,
// each part naming the keys it binds.
class HostWindow {
public:
    using ProgramHelpSource = std::function<ProgramHelp()>;

    explicit HostWindow(const Form& form);

    FormWindow& window() { return m_window; }
    const FormWindow& window() const { return m_window; }
    Stage& stage() { return m_stage; }
    AudienceScreen& audience() { return m_audience; }

    // The program's own part of the help, asked for at each F1, so that it can name what the
    // program works with at that moment.
    void setProgramHelp(ProgramHelpSource help) { m_programHelp = std::move(help); }

    // What F1 shows: the program's keys, the keys of every window, what the program works with,
    // and the window's sound where it has one.
    QString helpText() const;

    // Gives the window sounds, for a program whose actions have cues (the boards and the
    // scoreboards): Ctrl+M turns them off and on again, F1 tells of them, and the sound server
    // is reached once the window is on the screen, so that it never delays the first frame.
    SoundPlayer& useSound();
    // The window's sounds; null where the program has none.
    SoundPlayer* sound() { return m_sound.get(); }

    void show() { m_window.show(); }

    // Runs `then` once the window is on the screen where the window manager put it (its first
    // expose), with a click's error path: for what must stand over the placed window, such as
    // the message about a bad file named at start. It may be asked for before show().
    void whenPlaced(FormWindow::Handler then);

private:
    // The window, and what works on it: each has this one owner, and goes before the window.
    FormWindow m_window;
    Stage m_stage;
    AudienceScreen m_audience;
    ProgramHelpSource m_programHelp;
    std::unique_ptr<SoundPlayer> m_sound;
};

} // namespace kit
