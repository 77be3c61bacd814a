// The built-in event binders: Qt signals and widget events of the built-in controls delivered as
// the ERP's events (OnClick, OnChange, OnEnter, OnExit, OnDblClick, OnKeyPress, OnKeyDown, ...).
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataDesign.h"
#include "platform/ui/Form.h"
#include "platform/ui/TNumEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <vector>

KW_NS_BEGIN
namespace ui {

namespace {

// Widget events (focus, double click, keys) of the components, delivered to the form's handlers.
class WidgetEventFilter : public QObject {
    Q_OBJECT
public:
    explicit WidgetEventFilter(Form& form) : QObject(form.eventContext()), form_(form) {}

    void watch(QObject* component, const QString& event)
    {
        watched_.insert({component, event});
        component->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        // Only a move of the focus between controls: the window losing or regaining activation
        // (another window, a message, the form hiding) or a pop-up menu opening is neither.
        case QEvent::FocusIn:
            if (!isWindowFocusChange(static_cast<QFocusEvent*>(event)))
                fireIfWatched(object, QStringLiteral("OnEnter"));
            break;
        case QEvent::FocusOut:
            // A data control's text reaches its field first, as the exit handler reads the field.
            if (!isWindowFocusChange(static_cast<QFocusEvent*>(event)) && isWatched(object, QStringLiteral("OnExit"))) {
                writeDataControl(object);
                fireIfWatched(object, QStringLiteral("OnExit"));
            }
            break;
        case QEvent::MouseButtonDblClick: fireIfWatched(object, QStringLiteral("OnDblClick")); break;
        default: break;
        }
        return false;
    }

private:
    static bool isWindowFocusChange(const QFocusEvent* event)
    {
        return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    }
    bool isWatched(QObject* o, const QString& e) const { return watched_.contains({o, e}); }
    void fireIfWatched(QObject* o, const QString& e)
    {
        if (isWatched(o, e))
            form_.fire(o, e);
    }

    Form& form_;
    QSet<std::pair<QObject*, QString>> watched_;
};

WidgetEventFilter& filterOf(Form& form)
{
    if (auto* existing = form.eventContext()->findChild<WidgetEventFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WidgetEventFilter(form);
}

bool bindClick(Form& form, QObject* c)
{
    auto fire = [&form, c] { form.fire(c, QStringLiteral("OnClick")); };
    if (auto* radio = qobject_cast<QRadioButton*>(c))
        QObject::connect(radio, &QRadioButton::toggled, form.eventContext(), [fire](bool on) { if (on) fire(); });
    else if (auto* check = qobject_cast<QCheckBox*>(c))
        // A data-bound box holds its new value in its field before the handler reads it.
        QObject::connect(check, &QCheckBox::toggled, form.eventContext(), [fire, c] {
            writeDataControl(c);
            fire();
        });
    else if (auto* button = qobject_cast<QAbstractButton*>(c))
        QObject::connect(button, &QAbstractButton::clicked, form.eventContext(), fire);
    else if (auto* action = qobject_cast<QAction*>(c))
        QObject::connect(action, &QAction::triggered, form.eventContext(), fire);
    else if (auto* group = qobject_cast<RadioGroup*>(c))
        QObject::connect(group, &RadioGroup::clicked, form.eventContext(), fire);
    else if (auto* combo = qobject_cast<QComboBox*>(c))
        QObject::connect(combo, &QComboBox::activated, form.eventContext(), fire);  // the user picked an item
    else
        return false;
    return true;
}

bool bindChange(Form& form, QObject* c)
{
    auto fire = [&form, c] { form.fire(c, QStringLiteral("OnChange")); };
    if (auto* edit = qobject_cast<QLineEdit*>(c))
        QObject::connect(edit, &QLineEdit::textChanged, form.eventContext(), fire);
    else if (auto* combo = qobject_cast<QComboBox*>(c))
        QObject::connect(combo, &QComboBox::currentTextChanged, form.eventContext(), fire);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(c))
        QObject::connect(memo, &QPlainTextEdit::textChanged, form.eventContext(), fire);
    else if (auto* rich = qobject_cast<QTextEdit*>(c))
        QObject::connect(rich, &QTextEdit::textChanged, form.eventContext(), fire);
    else if (auto* spin = qobject_cast<QSpinBox*>(c))
        QObject::connect(spin, &QSpinBox::valueChanged, form.eventContext(), fire);
    else if (auto* tabs = qobject_cast<QTabWidget*>(c))
        QObject::connect(tabs, &QTabWidget::currentChanged, form.eventContext(), fire);
    else
        return false;
    return true;
}

// Carries a parameterless signal of any component to the form as an event.
class SignalRelay : public QObject {
    Q_OBJECT
public:
    SignalRelay(Form& form, QObject* component, QString event)
        : QObject(form.eventContext()), form_(form), component_(component), event_(std::move(event))
    {
    }
public slots:
    void relay() { form_.fire(component_, event_); }

private:
    Form& form_;
    QObject* component_;
    QString event_;
};

// Any other event: a parameterless signal named after it ("OnCloseUp" -> closeUp()).
bool bindBySignalName(Form& form, QObject* c, const QString& event)
{
    QString name = event.startsWith(QStringLiteral("On")) ? event.mid(2) : event;
    if (name.isEmpty())
        return false;
    name[0] = name[0].toLower();
    const QMetaObject* meta = c->metaObject();
    const int index = meta->indexOfSignal(QMetaObject::normalizedSignature((name + QStringLiteral("()")).toLatin1()));
    if (index < 0)
        return false;
    auto* relay = new SignalRelay(form, c, event);
    QObject::connect(c, meta->method(index), relay, relay->metaObject()->method(relay->metaObject()->indexOfSlot("relay()")));
    return true;
}

bool builtinBinder(Form& form, QObject* c, const QString& event)
{
    if (bindDatasetEvent(form, c, event))
        return true;
    if (event == QStringLiteral("OnClick"))
        return bindClick(form, c);
    if (event == QStringLiteral("OnChange"))
        return bindChange(form, c);
    if (event == QStringLiteral("OnTimer")) {
        auto* timer = qobject_cast<QTimer*>(c);
        if (timer)
            QObject::connect(timer, &QTimer::timeout, form.eventContext(), [&form, c] { form.fire(c, QStringLiteral("OnTimer")); });
        return timer != nullptr;
    }
    if (auto* num = qobject_cast<TNumEdit*>(c)) {
        // The numeric edit's exit comes only after its range check passed.
        if (event == QStringLiteral("OnEnter") || event == QStringLiteral("OnExit")) {
            auto fire = [&form, c, event] { form.fire(c, event); };
            QObject::connect(num, event == QStringLiteral("OnEnter") ? &TNumEdit::entered : &TNumEdit::exited, form.eventContext(), fire);
            return true;
        }
    }
    if ((event == QStringLiteral("OnKeyDown") || event == QStringLiteral("OnKeyPress") || event == QStringLiteral("OnKeyUp")) && c->isWidgetType()) {
        // Delivered by the form, in its place in the chain of a key (Form::dispatchKey, dispatchKeyUp).
        c->setProperty("kwFormKeys", true);
        return true;
    }
    static const QSet<QString> widgetEvents = {QStringLiteral("OnEnter"), QStringLiteral("OnExit"), QStringLiteral("OnDblClick")};
    if (widgetEvents.contains(event) && c->isWidgetType()) {
        filterOf(form).watch(c, event);
        return true;
    }
    return bindBySignalName(form, c, event);
}

std::vector<EventBinder>& binders()
{
    static std::vector<EventBinder> list;
    return list;
}

} // namespace

void registerEventBinder(EventBinder binder) { binders().push_back(std::move(binder)); }

bool bindEvent(Form& form, QObject* component, const QString& event)
{
    for (auto it = binders().rbegin(); it != binders().rend(); ++it)
        if ((*it)(form, component, event))
            return true;
    return builtinBinder(form, component, event);
}

} // namespace ui
KW_NS_END

#include "EventBinders.moc"
