#include "host/form_window.h"

#include "host/text_dialog.h"
#include "messages/kit_error.h"
#include "messages/utf8.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

bool isEnter(const QKeyEvent& key) {
    const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enterKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

FormWindow::FormWindow(const Form& form, QWidget* parent)
    : FormView(form, parent)
    , m_revealed(state()) {
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(this);
}

void FormWindow::onClick(ControlName button, Handler handler) {
    m_clicks[button.text()] = std::move(handler);
    QObject::connect(control<QPushButton>(button), &QPushButton::clicked, this,
                     [this, button] { click(button); });
}

bool FormWindow::click(ControlName button) {
    const auto handler = m_clicks.find(button.text());
    if (handler == m_clicks.end())
        return perform([button] {
            throw KitError(u"У кнопки «%1» нет действия.\nЭто ошибка программы: сообщите о ней "
                           u"разработчикам."_s.arg(fromUtf8(button.text())));
        });
    return act(handler->second); // what a click wrote before a failure stays, and is seen
}

bool FormWindow::run(const Handler& handler, Reveal reveal) {
    return reveal == Reveal::Yes ? act(handler) : perform(handler);
}

bool FormWindow::act(const Handler& handler) {
    const FormState before = state();
    ++m_acting;
    const bool done = perform(handler);
    --m_acting;
    const bool revealed = revealWhere([this, &before](std::size_t index, const ControlState& now) {
        return now != before[index] || m_settled.contains(now.name);
    });
    m_settled.clear();
    // A glow the action set goes out with what it revealed, which the hall then shows at once;
    // alone where it revealed nothing.
    if (m_acting == 0 && std::exchange(m_glowsHeld, false) && !revealed)
        Q_EMIT glowsChanged();
    return done;
}

void FormWindow::settle(ControlName box) {
    m_settled.insert(fromUtf8(box.text()));
}

void FormWindow::revealControls(std::initializer_list<ControlName> names) {
    revealControls(std::vector<ControlName>(names));
}

void FormWindow::revealControls(const std::vector<ControlName>& names) {
    revealWhere([names](std::size_t, const ControlState& now) {
        return std::ranges::any_of(
            names, [&now](ControlName name) { return now.name == fromUtf8(name.text()); });
    });
}

void FormWindow::revealTexts(std::initializer_list<std::pair<ControlName, QString>> texts) {
    bool changed = false;
    for (const auto& [name, text] : texts) {
        control<QLineEdit>(name); // a box of this form, or a fault of the program
        const auto shown =
            std::ranges::find(m_revealed, fromUtf8(name.text()), &ControlState::name);
        if (shown->text != text) {
            shown->text = text;
            changed = true;
        }
    }
    if (changed)
        Q_EMIT revealedChanged();
}

// The host's own controls are never revealed: what the hall may see holds them as the form
// opened, whatever the host's window shows in them.
bool FormWindow::revealWhere(
    const std::function<bool(std::size_t, const ControlState&)>& revealed) {
    const FormState now = state();
    bool changed = false;
    for (std::size_t index = 0; index < now.size(); ++index)
        if (!form().controls[index].hostOnly.value_or(false) && revealed(index, now[index]) &&
            m_revealed[index] != now[index]) {
            m_revealed[index] = now[index];
            changed = true;
        }
    if (changed)
        Q_EMIT revealedChanged();
    return changed;
}

void FormWindow::setOverlay(std::string_view name, const OverlayText& text) {
    const auto shown = overlays().find(fromUtf8(name));
    if (shown != overlays().end() && shown->second == text)
        return;
    showOverlay(name, text);
    Q_EMIT overlayChanged();
}

void FormWindow::setGlow(ControlName name, std::optional<Glow> glow) {
    const QString control = fromUtf8(name.text());
    const auto glowing = m_glows.find(control);
    if (glowing == m_glows.end() ? !glow : glow == glowing->second)
        return;
    if (glow)
        m_glows[control] = *glow;
    else
        m_glows.erase(glowing);
    if (m_acting > 0)
        m_glowsHeld = true; // told with the action's reveal
    else
        Q_EMIT glowsChanged();
}

WindowKeys FormWindow::ownKeys() {
    return {
        {.keys = u"Tab"_s, .does = u"к следующему полю или кнопке"_s},
        {.keys = u"Enter или пробел на кнопке"_s, .does = u"нажать её"_s},
    };
}

void FormWindow::bind(const WindowKeys& keys) {
    for (const WindowKey& key : keys)
        for (const KeyAction& action : key.actions) {
            if (const auto* enter = std::get_if<EnterIn>(&action.press))
                onEnter(enter->box, action.run, key.reveal);
            else if (const auto* stamped = std::get_if<StampedKey>(&action.press))
                onStamped(*stamped, key.reveal);
            else if (const auto& sequence = std::get<QKeySequence>(action.press);
                     sequence == QKeySequence(QKeySequence::Undo))
                onUndo(action.run);
            else
                onKey(sequence, action.run, key.reveal);
        }
}

void FormWindow::onUndo(Handler handler) {
    onKey(QKeySequence::Undo, std::move(handler), Reveal::Yes);
    for (QLineEdit* box : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        box->installEventFilter(this);
}

void FormWindow::onKey(const QKeySequence& key, Handler handler, Reveal reveal) {
    auto* shortcut = new QShortcut(key, this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, reveal, handler = std::move(handler)] { run(handler, reveal); });
}

void FormWindow::onEnter(ControlName box, Handler handler, Reveal reveal) {
    QObject::connect(control<QLineEdit>(box), &QLineEdit::returnPressed, this,
                     [this, reveal, handler = std::move(handler)] { run(handler, reveal); });
}

// A stamped key is caught as it reaches any widget of this window, before a shortcut or a box
// could take it: the application's filter sees the press with the desktop's stamp.
void FormWindow::onStamped(const StampedKey& key, Reveal reveal) {
    if (m_stamped.empty())
        qApp->installEventFilter(this);
    m_stamped.push_back({.key = key, .reveal = reveal, .released = std::nullopt});
}

QList<QKeySequence> FormWindow::stampedKeys() const {
    QList<QKeySequence> keys;
    for (const StampedAction& action : m_stamped)
        keys << action.key.key;
    return keys;
}

bool FormWindow::stampedKeyEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const auto action = std::ranges::find_if(
        m_stamped, [&pressed](const StampedAction& stamped) { return stamped.key.key == pressed; });
    if (action == m_stamped.end())
        return false;
    const auto time = std::uint32_t(key->timestamp());
    if (type == QEvent::KeyRelease) {
        action->released = time;
        return false; // a release does nothing, and goes where it goes
    }
    if (type == QEvent::ShortcutOverride) {
        event->accept(); // the window's own: no shortcut takes it
        return true;
    }
    // The X server repeats a held key as a release and a press stamped alike. Qt flags such a
    // press only where it already holds the press when it handles the release, which it does
    // not always on a busy machine: the stamps tell a repeat all the same.
    const KeyStamp stamp{.time = time, .repeat = key->isAutoRepeat() || action->released == time};
    run([action, stamp] { action->key.pressed(stamp); }, action->reveal);
    return true;
}

void FormWindow::focus(ControlName name) {
    control<QWidget>(name)->setFocus(Qt::TabFocusReason);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!m_stamped.empty() && stampedKeyEvent(watched, event))
        return true;
    // A text box claims Ctrl+Z for its own undo even with nothing to undo; then it is let go.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (box && key->matches(QKeySequence::Undo) && !box->isUndoAvailable())
            return true; // not accepted: the window's Ctrl+Z runs
    }
    // A button outside a dialog takes no Enter of its own.
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && isEnter(*static_cast<QKeyEvent*>(event))) {
            button->click();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

bool FormWindow::perform(const Handler& handler) {
    try {
        handler();
        return true;
    } catch (const KitError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(u"Непредвиденная ошибка: %1\nПовторите действие; если ошибка не уходит, "
                  u"перезапустите программу."_s.arg(QString::fromLocal8Bit(error.what())));
    }
    return false;
}

void FormWindow::showError(const QString& message) {
    if (m_reportError)
        m_reportError(message);
    else
        showBox(QMessageBox::Warning, message);
}

bool FormWindow::ask(const QString& question) {
    if (m_answer)
        return m_answer(question);
    QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(u"&Да"_s, QMessageBox::YesRole);
    QPushButton* no = box.addButton(u"Нет"_s, QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void FormWindow::inform(const QString& text) {
    if (m_inform) {
        m_inform(text);
        return;
    }
    TextDialog(*this, text).exec();
}

// Plain text always: a message may quote what the user typed, which is never markup.
void FormWindow::showBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace kit
