/*
 * Installs an event filter that turns a plain Enter in an edit into a call of the given action.
 * The key is claimed first as a shortcut override, then handled as a key press.
 */
#include "framework/EditEnterKey.h"

#include "platform/ui/ExceptionHook.h"

#include <QKeyEvent>
#include <QWidget>

KW_NS_BEGIN

namespace {

bool isPlainEnter(const QEvent* event)
{
    // The cast is valid only for key events, so callers check the event type first.
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier, which is masked out; Shift+Enter or
    // Ctrl+Enter does not match.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class EnterFilter : public QObject {
public:
    // The edit is the filter's parent and deletes it.
    EnterFilter(QWidget& edit, std::function<void()> action) : QObject(&edit), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Accepting the override keeps the window's shortcuts from taking the key.
        if (event->type() == QEvent::ShortcutOverride && isPlainEnter(event)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isPlainEnter(event)) {
            ui::runGuarded(watched, action_);
            return true;
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void RunOnEnter(QWidget& edit, std::function<void()> action)
{
    edit.installEventFilter(new EnterFilter(edit, std::move(action)));
}

KW_NS_END
