#pragma once

#include "forms/form_view.h"
#include "forms/glow.h"
#include "host/window_keys.h"

#include <QMessageBox>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace kit {

// The host's window of a program: the view of its form, plus the handlers of its clicks and
// keys, and what the window says and asks: the error path that ends a failing click with a
// message, questions with «Да» and «Нет», and help.
//
// Enter on a focused button presses it, as Space does.
//
// What the host types is the host's alone until an action settles it. After a click or a key
// that acts, the revealed state (what an audience may see) takes what that action changed on the
// form and the boxes it settled (settle()), and nothing else: an action that changed nothing
// reveals nothing, and a box the host is still typing in stays the host's. A control for the host
// alone is never revealed.
class FormWindow : public FormView {
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using ErrorReporter = std::function<void(const QString& message)>;
    using Answerer = std::function<bool(const QString& question)>;
    using Informer = std::function<void(const QString& text)>;

    explicit FormWindow(const Form& form, QWidget* parent = nullptr);

    // Runs `handler` at every click of the named button. A KitError thrown by the handler ends
    // the click there and is reported; the window goes on.
    void onClick(ControlName button, Handler handler);

    // Runs the click handler of the named button now, as its click would; whether it ended
    // without a failure.
    bool click(ControlName button);

    using Reveal = kit::Reveal;

    // Binds every action of these keys, each run as a click is, with its error path; with
    // Reveal::Yes an action reveals what it changed, as a click does. Enter in a box that only
    // passes the focus on, or clicks a button (which reveals), has Reveal::No. Ctrl+Z runs its
    // action only while the focused text box has no typing of its own to undo; else it undoes
    // that typing.
    void bind(const WindowKeys& keys);
    // The keys bound whose presses are stamped (see StampedKey).
    QList<QKeySequence> stampedKeys() const;

    // Puts the keyboard focus on the named control, as Tab would.
    void focus(ControlName name);

    // Runs `handler` now, as a click: a failure ends it with the message of a failing click.
    // Whether it ended without a failure.
    bool perform(const Handler& handler);

    // Asks the host a question over the window: «Да» (Alt+Д) or «Нет», which Enter and Esc
    // give. Whether the answer was «Да».
    bool ask(const QString& question);

    // Shows the host a text over the window, such as the help, until it is closed: a TextDialog,
    // which fits the screen whatever the text's length.
    void inform(const QString& text);

    // Within an action: the named box, as it stands when the action ends, is settled by it and
    // revealed with what the action changed, though the action did not change it (a row's
    // answer, read for its points).
    void settle(ControlName box);
    // Reveals the named controls as they now stand, outside any action (totals that another
    // program wrote).
    void revealControls(std::initializer_list<ControlName> names);
    void revealControls(const std::vector<ControlName>& names);
    // Reveals these texts in the named boxes, though the host's window does not show them: what
    // the hall may see before the host has shown anything there (the running totals of a
    // file, before the host's first game).
    void revealTexts(std::initializer_list<std::pair<ControlName, QString>> texts);
    const FormState& revealed() const { return m_revealed; }

    // Shows a text on an overlay of the window (see addOverlay). The audience sees it at once:
    // it is the kit's own, never the host's typing.
    void setOverlay(std::string_view name, const OverlayText& text);

    // Marks the named control on the hall's screen with `glow` (a team's name lit, a total in
    // gold), or no longer, with nothing; the host's window never shows it. The hall sees it at
    // once, as an overlay; within an action that reveals, with what the action revealed.
    void setGlow(ControlName name, std::optional<Glow> glow);
    const Glows& glows() const { return m_glows; }

    // The keys that the window itself gives every form, without actions of their own: for the
    // help.
    static WindowKeys ownKeys();

    // By default each of these is a dialog over the window (a message box, or the text's);
    // tests take them instead.
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    void setAnswerer(Answerer answerer) { m_answer = std::move(answerer); }
    void setInformer(Informer informer) { m_inform = std::move(informer); }

Q_SIGNALS:
    // What is revealed changed (see revealed()).
    void revealedChanged();
    // An overlay shows another text.
    void overlayChanged();
    // A control of the hall's screen glows, or no longer.
    void glowsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onUndo(Handler handler);
    void onKey(const QKeySequence& key, Handler handler, Reveal reveal);
    void onEnter(ControlName box, Handler handler, Reveal reveal);
    void onStamped(const StampedKey& key, Reveal reveal);
    // A press of a stamped key in this window, run; whether `event` was one (and so taken).
    // The key's releases are noted, and let go on.
    bool stampedKeyEvent(QObject* watched, QEvent* event);
    // Runs `handler` as perform() does, then reveals what it changed and settled.
    bool act(const Handler& handler);
    // act() or perform(), as `reveal` says.
    bool run(const Handler& handler, Reveal reveal);
    // Whether it revealed anything.
    bool revealWhere(const std::function<bool(std::size_t, const ControlState&)>& revealed);
    void showError(const QString& message);
    void showBox(QMessageBox::Icon icon, const QString& text);

    std::map<std::string_view, Handler> m_clicks;
    FormState m_revealed;
    struct StampedAction {
        StampedKey key;
        Reveal reveal;
        std::optional<std::uint32_t> released; // the stamp of the key's last release
    };
    std::vector<StampedAction> m_stamped;
    Glows m_glows;
    int m_acting = 0;            // actions running now, one within another
    bool m_glowsHeld = false;    // glows an action set, not yet told
    std::set<QString> m_settled; // the names of the boxes settled by the action running now
    ErrorReporter m_reportError;
    Answerer m_answer;
    Informer m_inform;
};

} // namespace kit
