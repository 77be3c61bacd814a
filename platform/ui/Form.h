#pragma once
// The form: a top-level window built from its design data (forms/<name>.yaml), with the ERP's form
// life cycle. A form class derives from Form (directly or through a base form), passes its own
// design name up to here, binds the components it touches through the binding the build generates
// from its design (FormClass.h), and declares its event handlers as named in the design data. Forms
// are made with Form::create<T>(...), which wires the handlers and fires OnCreate once the whole
// object exists.
#include "platform/ui/FormLoadError.h"
#include "platform/ui/Handler.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QEventLoop;
class QKeyEvent;
class QMenu;

KW_NS_BEGIN
namespace ui {

struct FormClass;
struct FormDesign;
class LanguageDispatcher;

class Form : public QWidget {
    Q_OBJECT
public:
    // Builds the form from the design data named designName (its inheritance chain resolved).
    Form(QWidget* owner, const QString& designName);
    ~Form() override;

    template <class T, class... Args>
    static T* create(Args&&... args)
    {
        const FormClass* formClass = nullptr;
        if constexpr (requires { T::formClass(); })
            formClass = &registered(T::formClass());
        auto* form = new T(std::forward<Args>(args)...);
        try {
            form->completeCreation(formClass);
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    }
    // Wires the design's event handlers and fires OnCreate (once). The handlers come from the
    // class's build-time table when the form is built from that class's own design, else from the
    // slots of their names (designs made at run time).
    void completeCreation(const FormClass* formClass = nullptr);

    const QString& designName() const { return designName_; }

    // --- components (in design order; the form itself is not one of them) ---
    QObject* findComponent(const QString& name) const { return byName_.value(name.toLower()); }
    template <class T = QObject>
    T* component(const QString& name) const
    {
        T* typed = qobject_cast<T*>(findComponent(name));
        if (!typed)
            missingComponent(name, T::staticMetaObject.className());
        return typed;
    }
    const std::vector<QObject*>& components() const { return components_; }
    // Adds a component made in code (the form takes ownership when it has no parent).
    void addComponent(QObject* component, const QString& name);

    // --- events ---
    Handler handler(QObject* component, const QString& event) const;
    void setHandler(QObject* component, const QString& event, Handler handler);
    // Calls the handler of component.event (when there is one) behind the exception hook, with
    // the event's own arguments after the sender. Returns false when it ended by an exception.
    bool fire(QObject* component, const QString& event, std::initializer_list<void*> arguments = {});
    // The same without the exception hook: the handler's exception reaches the caller (dataset
    // events, where an exception stops the operation).
    void call(QObject* component, const QString& event, std::initializer_list<void*> arguments = {});
    // Parent and connection context of everything that delivers events to this form; it goes
    // first when the form is destroyed, so no event reaches a half-destroyed form.
    QObject* eventContext() const { return eventContext_; }

    // --- showing and closing ---
    // Shows the form modally through the dialog service and returns the modal result.
    int showModal();
    // Shows the form without waiting (fires OnShow, OnActivate).
    void showModeless();
    bool isModal() const { return modalLoop_ != nullptr; }
    int modalResult() const { return modalResult_; }
    // A non-zero result ends the modal loop (if the close is not refused).
    void setModalResult(int result);
    // The close protocol: OnCloseQuery (may refuse), then OnClose with its action. True when closed.
    bool closeForm();
    // The ways a form is freed; each runs OnDestroy first (once). release() frees it after the
    // handlers now running have returned (a form freeing itself, the caFree close action);
    // free() frees it now (its creator or owner: a modal entry's end, LibExit, a test). The
    // owner's end runs OnDestroy too. Never delete a form directly: OnDestroy would not run.
    void release();
    void free();
    // The modal loop itself (used by the dialog services).
    int runModalLoop();

    // --- keyboard and focus ---
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    // Enter moves to the next control (not in memos unless enterInMemos is set).
    bool enterMovesFocus() const { return enterMovesFocus_; }
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    bool enterInMemos() const { return enterInMemos_; }
    void setEnterInMemos(bool on) { enterInMemos_ = on; }
    // Focuses a control when it can take the focus; returns whether it did.
    bool focusControl(QWidget* control);
    // Takes the focus from every control so that pending exit handlers run.
    void clearActiveControl();
    QWidget* activeControl() const;
    void selectNextControl(bool forward = true);

    // --- translation ---
    // The text of a translation entry (caption, hint or message) in the active language.
    QString translated(const QString& key, const QString& property = QStringLiteral("message")) const;
    int language() const { return language_; }
    void setLanguage(int language);
    // Follows a dispatcher's active language from now on (null: stop following).
    void bindLanguage(LanguageDispatcher* dispatcher);

    // A key pressed in this form, in the ERP's order: the form's OnKeyDown (with key preview),
    // the focused control's OnKeyDown, the form's OnKeyPress (key preview), the Enter rule, the
    // control's OnKeyPress; a handler that clears the key ends the chain. The context-menu keys
    // (Menu, Shift+F10) open the pop-up menu after the key-downs. True: the key was used here.
    bool dispatchKey(QWidget* receiver, QKeyEvent* event);
    // A key released in this form (it goes to the control that has the focus then, which may not
    // be the one that took the press): the form's OnKeyUp (with key preview), then the control's.
    bool dispatchKeyUp(QWidget* receiver, QKeyEvent* event);
    // The pop-up menu of a control: its own, else the nearest container's, else the form's.
    QMenu* popupMenuFor(QWidget* control) const;
    // Opens that menu at a point on the screen; false when there is none.
    bool popupAt(QWidget* control, const QPoint& globalPos);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FormBuilder;
    [[noreturn]] void missingComponent(const QString& name, const char* expectedClass) const;
    static const FormClass& registered(const FormClass& formClass);
    void applyTranslations();
    bool runCloseQuery();
    void fireDestroy();
    int runCloseAction();
    void placeOnScreen();
    QObject* keyControl(QWidget* receiver) const;

    QString designName_;
    std::shared_ptr<const FormDesign> design_;
    std::vector<QObject*> components_;
    QHash<QString, QObject*> byName_;
    std::map<std::pair<const QObject*, QString>, Handler> handlers_;
    bool created_ = false;
    bool destroyFired_ = false;
    bool closing_ = false;
    bool keyPreview_ = false;
    bool enterMovesFocus_ = false;
    bool enterInMemos_ = false;
    bool resendingKey_ = false;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    int language_ = 1;
    QPointer<QObject> languageBinding_;
    QObject* eventContext_ = nullptr;
};

// A global form variable (F_Xxx) that clears itself when its form is destroyed. Trivially
// destructible on purpose: a library unloaded without LibExit runs no destructor of it.
template <class T>
class FormVariable {
public:
    constexpr FormVariable() = default;
    FormVariable(const FormVariable&) = delete;
    FormVariable& operator=(const FormVariable&) = delete;
    FormVariable& operator=(T* form)
    {
        form_ = form;
        if (form)
            QObject::connect(form, &QObject::destroyed, [this, form] {
                if (form_ == form)
                    form_ = nullptr;
            });
        return *this;
    }
    operator T*() const { return form_; }
    T* operator->() const { return form_; }
    T* data() const { return form_; }
    bool isNull() const { return form_ == nullptr; }

private:
    T* form_ = nullptr;
};

// Frees a form the one way (OnDestroy first): the deleter of a form held by a unique pointer.
struct FormDeleter {
    void operator()(Form* form) const
    {
        if (form)
            form->free();
    }
};
template <class T>
using FormPtr = std::unique_ptr<T, FormDeleter>;

} // namespace ui
KW_NS_END
