#pragma once
// An event handler as a value: it can be read, saved, cleared, put back and called again, as the
// screens do with their show handlers. A handler is a slot of a form (bound by name from the design
// data) or any callable. Arguments travel as in Qt's meta-call: args[0] is the (unused) return
// value, args[1] points to the sender (QObject*), then the event's own arguments follow.
#include "platform/common/Namespace.h"

#include <QPointer>
#include <QString>

#include <functional>

KW_NS_BEGIN
namespace ui {

class Handler {
public:
    using Call = std::function<void(void** args)>;

    Handler() = default;
    Handler(QString name, Call call) : name_(std::move(name)), call_(std::move(call)) {}

    // A slot of target by its meta-method index.
    static Handler slot(QObject* target, int methodIndex);
    // A callable that takes only the sender.
    static Handler fromFunction(QString name, std::function<void(QObject* sender)> fn);

    explicit operator bool() const { return bool(call_); }
    const QString& name() const { return name_; }
    void operator()(void** args) const
    {
        if (call_)
            call_(args);
    }

private:
    QString name_;
    Call call_;
};

// What an event hands its handler after the sender: parameter type names as Qt normalises them.
// A handler slot may take any leading part of the list (nothing, the sender, ...).
QStringList eventParameters(const QString& event);

// Close actions of the OnClose event (its int& argument).
enum CloseAction : int { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

} // namespace ui
KW_NS_END
