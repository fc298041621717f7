#pragma once

#include "host/audience_screen.h"
#include "host/form_window.h"
#include "host/mute_mark.h"
#include "host/stage.h"
#include "host/window_keys.h"
#include "sound/sound_player.h"

#include <functional>
#include <memory>

namespace kit {

// What every window of the kit has, whatever program it is, made and owned in one place: the
// host's window of the form with its clicks and keys, its stage (full screen and zoom), its
// audience screen, and the help that F1 shows. A program wires its own clicks into window() and
// gives its keys as a table (addKeys), from which they are bound and F1 names them; each part
// here adds its own keys the same way.
class HostWindow {
public:
    using AboutSource = std::function<QString()>;

    explicit HostWindow(const Form& form);

    FormWindow& window() { return m_window; }
    const FormWindow& window() const { return m_window; }
    Stage& stage() { return m_stage; }
    AudienceScreen& audience() { return m_audience; }

    // Binds the program's keys, which F1 names first, in this order.
    void addKeys(const WindowKeys& keys);

    // What the help says the program works with, asked for at each F1, so that it can name
    // what the program works with at that moment (its file, its settings).
    void setAbout(AboutSource about) { m_about = std::move(about); }

    // Every key of the window: the program's, then those of every window, the sound's last.
    WindowKeys keys() const;

    // What F1 shows: the program's keys, the keys of every window, what the program works with,
    // the names the hall sees and the hall's screen, and the window's sound where it has one.
    QString helpText() const;

    // Gives the window sounds, for a program whose actions have cues (the boards and the
    // scoreboards): Ctrl+M turns them off and on again, and a mark on the window says while
    // they are off (MuteMark); F1 tells of them, and the sound server is reached once the window
    // is on the screen, so that it never delays the first frame.
    SoundPlayer& useSound();
    // The window's sounds; null where the program has none.
    SoundPlayer* sound() { return m_sound.get(); }

    void show() { m_window.show(); }

    // Reaches the hall's screen a moment after the window's first frame (see
    // AudienceScreen::prepare), for a program's window; tests that drive a window leave it be.
    void prepareHall();

    // Runs `then` once the window is on the screen where the window manager put it (its first
    // expose), with a click's error path: for what must stand over the placed window, such as
    // the message about a bad file named at start. It may be asked for before show().
    void whenPlaced(FormWindow::Handler then);

private:
    void addSharedKeys(const WindowKeys& keys);
    QStringList showLines() const;

    // The window, and what works on it: each has this one owner, and goes before the window.
    FormWindow m_window;
    Stage m_stage;
    AudienceScreen m_audience;
    WindowKeys m_programKeys;
    WindowKeys m_sharedKeys;
    AboutSource m_about;
    std::unique_ptr<SoundPlayer> m_sound;
    std::unique_ptr<MuteMark> m_muteMark; // with the sound
};

} // namespace kit
