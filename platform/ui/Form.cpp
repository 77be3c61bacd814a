#include "platform/ui/Form.h"

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/ControlKeySteps.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <stdexcept>

KW_NS_BEGIN
namespace ui {

namespace {

// One application-wide filter per module: the keys and the context menus of this module's forms.
class FormKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ContextMenu) || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        auto* form = qobject_cast<Form*>(widget->window());
        if (!form)
            return false;
        if (type == QEvent::ContextMenu)
            return form->popupAt(widget, static_cast<QContextMenuEvent*>(event)->globalPos());
        // Only the first delivery (to the focus widget, or the window when nothing has focus).
        if (widget != QApplication::focusWidget() && !(QApplication::focusWidget() == nullptr && widget->isWindow()))
            return false;
        if (type == QEvent::KeyRelease)
            return form->dispatchKeyUp(widget, static_cast<QKeyEvent*>(event));
        return form->dispatchKey(widget, static_cast<QKeyEvent*>(event));
    }
};

void installKeyFilterOnce()
{
    static std::unique_ptr<FormKeyFilter> filter;
    if (!filter && qApp) {
        filter = std::make_unique<FormKeyFilter>();
        qApp->installEventFilter(filter.get());
    }
}

bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isContextMenuKey(int key, Qt::KeyboardModifiers shift)
{
    return key == Qt::Key_Menu || (key == Qt::Key_F10 && (shift & ~Qt::KeypadModifier) == Qt::ShiftModifier);
}

bool isMemo(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

} // namespace

Form::Form(QWidget* owner, const QString& designName)
    : QWidget(owner, Qt::Window), designName_(designName), eventContext_(new QObject(this))
{
    // A library form closed by the user must never end the host's event loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    installKeyFilterOnce();
    // The owner announces its end before it frees its children, while this form is still whole.
    if (owner)
        connect(owner, &QObject::destroyed, eventContext_, [this] { fireDestroy(); });
    design_ = loadFormDesign(designName);
    FormBuilder(*this, *design_).build();
    applyTranslations();
}

Form::~Form()
{
    // A form freed while its modal loop runs ends the loop (its caller gets the result so far).
    if (modalLoop_)
        modalLoop_->exit(modalResult_ ? modalResult_ : int(mrCancel));
    delete eventContext_;
    handlers_.clear();
}

void Form::completeCreation(const FormClass* formClass)
{
    if (created_)
        return;
    created_ = true;
    FormBuilder(*this, *design_).wireEvents(formClass);
    if (auto* dispatcher = LanguageDispatcher::main())
        bindLanguage(dispatcher);
    fire(this, QStringLiteral("OnCreate"));
}

void Form::missingComponent(const QString& name, const char* expectedClass) const
{
    QObject* found = findComponent(name);
    throw FormLoadError(designName_, found ? QStringLiteral("component %1 is a %2, not a %3").arg(name, QString::fromLatin1(found->metaObject()->className()), QString::fromLatin1(expectedClass))
                                           : QStringLiteral("component %1 not found").arg(name));
}

void Form::addComponent(QObject* component, const QString& name)
{
    component->setObjectName(name);
    if (!component->parent())
        component->setParent(this);
    components_.push_back(component);
    byName_.insert(name.toLower(), component);
}

// --- events -------------------------------------------------------------------------------

Handler Form::handler(QObject* component, const QString& event) const
{
    auto it = handlers_.find({component, event});
    return it == handlers_.end() ? Handler() : it->second;
}

void Form::setHandler(QObject* component, const QString& event, Handler handler)
{
    handlers_[{component, event}] = std::move(handler);
}

void Form::call(QObject* component, const QString& event, std::initializer_list<void*> arguments)
{
    const Handler h = handler(component, event);
    if (!h)
        return;
    QObject* sender = component;
    std::vector<void*> args{nullptr, &sender};
    args.insert(args.end(), arguments.begin(), arguments.end());
    h(args.data());
}

bool Form::fire(QObject* component, const QString& event, std::initializer_list<void*> arguments)
{
    return runGuarded(component, [&] { call(component, event, arguments); });
}

// --- showing and closing ------------------------------------------------------------------

int Form::showModal()
{
    completeCreation();
    if (isVisible() && !isModal())
        throw std::runtime_error("Cannot make a visible window modal");
    return dialogs().showModal(*this);
}

void Form::showModeless()
{
    completeCreation();
    show();
    raise();
    activateWindow();
}

int Form::runModalLoop()
{
    completeCreation();
    QPointer<Form> guard(this);
    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    raise();
    activateWindow();
    // OnShow may already have set the result.
    int result = modalResult_;
    if (modalResult_ == 0 || !closeForm())
        result = loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return result;
    modalLoop_ = nullptr;
    // Hidden while still modal, so the window leaves the application's list of modal windows; a
    // form shown modally again would otherwise stay listed after it is freed.
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result != 0 && modalLoop_ && !closing_)
        closeForm();
}

bool Form::runCloseQuery()
{
    bool canClose = true;
    if (!fire(this, QStringLiteral("OnCloseQuery"), {&canClose}))
        return false;  // an exception in the query keeps the form open
    return canClose;
}

int Form::runCloseAction()
{
    int action = caHide;
    fire(this, QStringLiteral("OnClose"), {&action});
    return action;
}

bool Form::closeForm()
{
    if (closing_)
        return false;
    closing_ = true;
    const bool modal = modalLoop_ != nullptr;
    if (modal && modalResult_ == 0)
        modalResult_ = mrCancel;
    bool closed = runCloseQuery();
    int action = closed ? runCloseAction() : caNone;
    if (action == caNone)
        closed = false;
    closing_ = false;
    if (!closed) {
        if (modal)
            modalResult_ = 0;
        return false;
    }
    if (modal) {
        modalLoop_->exit(modalResult_);
        if (action == caFree)
            release();
        return true;
    }
    switch (action) {
    case caMinimize: showMinimized(); break;
    case caFree: hide(); release(); break;
    default: hide(); break;
    }
    fire(this, QStringLiteral("OnHide"));
    return true;
}

void Form::release()
{
    if (property("kwReleased").toBool())
        return;
    setProperty("kwReleased", true);
    fireDestroy();
    deleteLater();
}

void Form::free()
{
    fireDestroy();
    delete this;
}

void Form::fireDestroy()
{
    if (destroyFired_)
        return;
    destroyFired_ = true;
    fire(this, QStringLiteral("OnDestroy"));
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window frame's close button runs the close protocol; the protocol hides the window.
    if (closing_) {
        event->ignore();
        return;
    }
    closeForm();
    event->ignore();
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!property("kwShownOnce").toBool()) {
        setProperty("kwShownOnce", true);
        if (property("kwFixedSize").toBool())
            setFixedSize(size());
        placeOnScreen();
        if (property("kwMaximized").toBool())
            setWindowState(windowState() | Qt::WindowMaximized);
        if (auto* control = qobject_cast<QWidget*>(findComponent(property("kwActiveControl").toString())))
            focusControl(control);
    }
    // A show handler that lets pending events run (a panel re-layout does) is still showing the form.
    setProperty("kwShowing", true);
    fire(this, QStringLiteral("OnShow"));
    setProperty("kwShowing", false);
}

void Form::placeOnScreen()
{
    // An owner that is not on the screen (the host's hidden application window) places nothing.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const bool ownerShown = owner && owner->isVisible();
    const QRect area = (ownerShown ? owner->screen() : screen())->availableGeometry();
    QRect frame = frameGeometry();
    const QString position = property("kwPosition").toString();
    if (position == QLatin1String("owner") && ownerShown)
        frame.moveCenter(owner->frameGeometry().center());
    else if (!position.isEmpty())
        frame.moveCenter(area.center());
    // Wherever the design puts it, the window stays on the screen, its title bar first.
    frame.moveLeft(qMax(area.left(), qMin(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - frame.height())));
    move(frame.topLeft());
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        fire(this, isActiveWindow() ? QStringLiteral("OnActivate") : QStringLiteral("OnDeactivate"));
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fire(this, QStringLiteral("OnResize"));
}

// --- keyboard and focus -------------------------------------------------------------------

// The control a key belongs to: the nearest control with key steps of its own (ControlKeySteps),
// or the nearest component of this form.
QObject* Form::keyControl(QWidget* receiver) const
{
    for (QWidget* w = receiver; w && w != this; w = w->parentWidget())
        if (dynamic_cast<ControlKeySteps*>(w) || byName_.value(w->objectName().toLower()) == w)
            return w;
    return nullptr;
}

bool Form::dispatchKey(QWidget* receiver, QKeyEvent* event)
{
    if (resendingKey_)
        return false;
    QObject* control = keyControl(receiver);
    auto* steps = dynamic_cast<ControlKeySteps*>(control);
    // Only controls whose handlers came through the runtime's own binder take the handler steps.
    if (!steps && control && !control->property("kwFormKeys").toBool())
        control = nullptr;
    int key = event->key();
    Qt::KeyboardModifiers shift = event->modifiers();
    if (keyPreview_) {
        fire(this, QStringLiteral("OnKeyDown"), {&key, &shift});
        if (key == 0)
            return true;
    }
    if (steps)
        runGuarded(control, [&] { steps->controlKeyDown(key, shift); });
    else if (control)
        fire(control, QStringLiteral("OnKeyDown"), {&key, &shift});
    if (key == 0)
        return true;
    if (isContextMenuKey(key, shift)) {
        const QRect at = receiver->rect();
        return popupAt(receiver, receiver->mapToGlobal(QPoint(at.width() / 4, at.height() / 2)));
    }
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
    QChar ch = typed;
    if (keyPreview_ && !typed.isNull()) {
        fire(this, QStringLiteral("OnKeyPress"), {&ch});
        if (ch.isNull())
            return true;
    }
    // The Enter rule belongs to the form's key-press step: a control's key-down for Enter ran first.
    if (isEnter(*event) && enterMovesFocus_ && !receiver->property("kwHandlesEnter").toBool() && (!isMemo(receiver) || enterInMemos_)) {
        selectNextControl(true);
        return true;
    }
    if (control && !typed.isNull()) {
        if (steps)
            runGuarded(control, [&] { steps->controlKeyPress(ch); });
        else
            fire(control, QStringLiteral("OnKeyPress"), {&ch});
        if (ch.isNull())
            return true;
    }
    if (ch == typed)
        return false;
    // A handler changed the character: the control gets the new one instead.
    QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers(), QString(ch));
    resendingKey_ = true;
    QCoreApplication::sendEvent(receiver, &changed);
    resendingKey_ = false;
    return true;
}

bool Form::dispatchKeyUp(QWidget* receiver, QKeyEvent* event)
{
    // A held key repeats as pairs of presses and releases: only the real release counts.
    if (resendingKey_ || event->isAutoRepeat())
        return false;
    QObject* control = keyControl(receiver);
    if (control && !control->property("kwFormKeys").toBool())
        control = nullptr;
    int key = event->key();
    Qt::KeyboardModifiers shift = event->modifiers();
    if (keyPreview_) {
        fire(this, QStringLiteral("OnKeyUp"), {&key, &shift});
        if (key == 0)
            return true;
    }
    if (control)
        fire(control, QStringLiteral("OnKeyUp"), {&key, &shift});
    return key == 0;
}

QMenu* Form::popupMenuFor(QWidget* control) const
{
    for (QWidget* w = control; w; w = w == this ? nullptr : w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w->property("kwPopupMenu").value<QObject*>()))
            return menu;
    return nullptr;
}

bool Form::popupAt(QWidget* control, const QPoint& globalPos)
{
    QMenu* menu = popupMenuFor(control);
    if (!menu)
        return false;
    menu->popup(globalPos);
    return true;
}

namespace {

bool takesFocus(const QWidget* w) { return w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// The widget that takes the focus for a control: itself, or, for a wrapper that takes none (a
// grid around its view), the first child in its focus chain that does.
QWidget* focusTarget(QWidget* control)
{
    if (takesFocus(control))
        return control;
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (!control->isAncestorOf(w))
            break;
        if (takesFocus(w) && w->isVisibleTo(control))
            return w;
    }
    return nullptr;
}

} // namespace

bool Form::focusControl(QWidget* control)
{
    if (!control || !control->isEnabled() || !control->isVisibleTo(this))
        return false;
    QWidget* target = focusTarget(control);
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void Form::clearActiveControl()
{
    // Moving the focus to the form itself delivers the focus-out (and the exit handlers) now. The
    // form takes the focus for this move only: kept, a click on the form or on a button that takes
    // no focus would take it from the edit and run the edit's exit.
    if (QWidget* active = activeControl()) {
        const Qt::FocusPolicy politica = focusPolicy();
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
        setFocusPolicy(politica);
        if (active->hasFocus())
            active->clearFocus();
    }
}

QWidget* Form::activeControl() const
{
    QWidget* focus = focusWidget();
    return focus && focus != this ? focus : nullptr;
}

void Form::selectNextControl(bool forward)
{
    focusNextPrevChild(forward);
}

// --- translation --------------------------------------------------------------------------

QString Form::translated(const QString& key, const QString& property) const
{
    // Each step checked: a lookup below a missing node would throw.
    const YAML::Node table = design_->root["translations"];
    const YAML::Node item = table && table.IsMap() ? table[key.toStdString()] : YAML::Node();
    const YAML::Node entry = item && item.IsMap() ? item[property.toStdString()] : YAML::Node();
    if (!entry || !entry.IsSequence() || entry.size() == 0)
        return {};
    const std::size_t index = static_cast<std::size_t>(qBound(1, language_, int(entry.size())) - 1);
    return QString::fromStdString(entry[index].as<std::string>());
}

void Form::setLanguage(int language)
{
    language_ = language;
    applyTranslations();
}

void Form::bindLanguage(LanguageDispatcher* dispatcher)
{
    delete languageBinding_.data();
    if (!dispatcher)
        return;
    // The binding's lifetime is a small context object: deleting it ends the subscription.
    auto* context = new QObject(eventContext_);
    languageBinding_ = context;
    dispatcher->onChange(context, [this](int language) { setLanguage(language); });
    setLanguage(dispatcher->activeLanguage());
}

void Form::applyTranslations()
{
    const YAML::Node table = design_->root["translations"];
    if (!table)
        return;
    for (const auto& entry : table) {
        const QString key = QString::fromStdString(entry.first.as<std::string>());
        QObject* target = key == designName_ || key == QStringLiteral("form") ? this : findComponent(key);
        if (!target)
            continue;  // message texts and the like
        if (entry.second["caption"])
            setCaption(target, translated(key, QStringLiteral("caption")));
        if (entry.second["hint"])
            setHint(target, translated(key, QStringLiteral("hint")));
    }
}

} // namespace ui
KW_NS_END
