#pragma once
// The dialog service: the one place through which the system shows message boxes, input boxes,
// save dialogs and modal forms. The Qt service shows real dialogs; tests install a scripted one
// (ScriptedDialogs.h) that records every message and answers from a script, so screens run headless.
// Each module carries its own copy of the code, so each module has its own installed service.
#include "platform/common/Namespace.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

KW_NS_BEGIN
namespace ui {

class Form;

enum class MsgIcon { Warning, Error, Information, Confirmation };

// Button sets of a message box.
enum class MsgButtons { OK, YesNo, YesNoCancel, OKCancel };

// Pressed-button codes, numbered as the ERP's message boxes number them.
enum MsgResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// A save-file dialog as the ERP states it: the filter is the ERP's "description|pattern|..." list;
// a non-empty default extension makes a name typed without extension take the selected filter's.
struct SaveFileRequest {
    QString title;
    QString filter;
    QString defaultExt;
    QString fileName;    // proposed name (may be empty)
    QString initialDir;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // Shows a message box and returns the pressed button (MsgResult). An empty caption stands for
    // the application's default caption.
    virtual int messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption = {}) = 0;

    // Free-text input box: the entered text, or nothing when the user cancels.
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial = {}) = 0;

    // Save-file dialog: the chosen path, or an empty text when the user cancels.
    virtual QString saveFileName(const SaveFileRequest& request) = 0;

    // Shows a form modally and returns its modal result (MsgResult codes; mrCancel when closed).
    virtual int showModal(Form& form) = 0;
};

// The service installed in this module (the Qt service until another is installed).
DialogService& dialogs();

// Installs a service for this module and returns the one it replaces (null when it was the
// built-in Qt service). Passing null restores the Qt service.
std::unique_ptr<DialogService> installDialogs(std::unique_ptr<DialogService> service);

// Installs a service for the lifetime of the guard and puts the previous one back afterwards.
template <class Service>
class ScopedDialogs {
public:
    template <class... Args>
    explicit ScopedDialogs(Args&&... args)
    {
        auto owned = std::make_unique<Service>(std::forward<Args>(args)...);
        service_ = owned.get();
        previous_ = installDialogs(std::move(owned));
    }
    ~ScopedDialogs() { installDialogs(std::move(previous_)); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

    Service& operator*() const { return *service_; }
    Service* operator->() const { return service_; }

private:
    Service* service_ = nullptr;
    std::unique_ptr<DialogService> previous_;
};

// Short forms used all over the screens.
int messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption = {});
inline void showMessage(const QString& text, MsgIcon icon = MsgIcon::Information, const QString& caption = {})
{
    messageBox(text, icon, MsgButtons::OK, caption);
}

} // namespace ui
KW_NS_END
