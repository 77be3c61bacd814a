/*
 * Answers dialogs from queues filled beforehand, so code that opens them can run without a user.
 * The chainable setters append to one queue per kind of dialog and the service methods take from
 * the front, so order matters within a kind but not between kinds. Message boxes and save requests
 * are also recorded for later checks. Except for modal forms, a missing answer goes through
 * fail(), and the method then returns a negative or empty result if the handler comes back.
 */
#include "platform/ui/ScriptedDialogs.h"

#include "platform/ui/Form.h"

#include <cstdio>
#include <cstdlib>

KW_NS_BEGIN
namespace ui {

int negativeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return mrOk;
    case MsgButtons::YesNo: return mrNo;
    case MsgButtons::YesNoCancel:
    case MsgButtons::OKCancel: return mrCancel;
    }
    return mrCancel;
}

QString describe(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning: return QStringLiteral("warning");
    case MsgIcon::Error: return QStringLiteral("error");
    case MsgIcon::Information: return QStringLiteral("information");
    case MsgIcon::Confirmation: return QStringLiteral("confirmation");
    }
    return {};
}

QString describe(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return QStringLiteral("OK");
    case MsgButtons::YesNo: return QStringLiteral("Yes|No");
    case MsgButtons::YesNoCancel: return QStringLiteral("Yes|No|Cancel");
    case MsgButtons::OKCancel: return QStringLiteral("OK|Cancel");
    }
    return {};
}

ScriptedDialogs::ScriptedDialogs(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedDialogs& ScriptedDialogs::answer(int button)
{
    // No expected text means that the answer fits whatever the box says.
    messageAnswers_.push_back({std::nullopt, button});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& text, int button)
{
    messageAnswers_.push_back({text, button});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(std::optional<QString> text)
{
    // The separate flag keeps an accepted empty text distinct from a cancelled box.
    inputAnswers_.push_back({!text.has_value(), text.value_or(QString())});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerSaveFile(const QString& path)
{
    saveAnswers_.push_back(path);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerModal(const QString& formName, ModalDriver driver)
{
    modalAnswers_.push_back({formName, std::move(driver)});
    return *this;
}

void ScriptedDialogs::fail(const QString& description) const
{
    // A handler may return, so callers of fail() still need a result to give back.
    if (onFailure_) {
        onFailure_(description);
        return;
    }
    std::fprintf(stderr, "ScriptedDialogs: %s\n", qPrintable(description));
    // Flushed by hand because abort() need not write out buffered output.
    std::fflush(stderr);
    std::abort();
}

int ScriptedDialogs::messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption)
{
    const QString shown = QStringLiteral("\"%1\" (%2, %3, caption \"%4\")")
                              .arg(text, describe(icon), describe(buttons), caption);
    // Stays the answer unless a scripted one fits.
    int button = negativeAnswer(buttons);
    if (messageAnswers_.empty()) {
        fail(QStringLiteral("message box not scripted: ") + shown);
    } else {
        MessageAnswer next = messageAnswers_.front();
        // The answer is used up even when its text differs, so the next box meets the next answer.
        // It leaves the queue before fail(), whose handler may throw.
        messageAnswers_.pop_front();
        if (next.expectedText && *next.expectedText != text)
            fail(QStringLiteral("expected message \"%1\", got ").arg(*next.expectedText) + shown);
        else
            button = next.button;
    }
    // Recorded with the answer really given, also after a failure, provided the handler returned.
    messages_.push_back({text, icon, buttons, caption, button});
    return button;
}

std::optional<QString> ScriptedDialogs::inputText(const QString& caption, const QString& prompt, const QString&)
{
    if (inputAnswers_.empty()) {
        fail(QStringLiteral("input box not scripted: \"%1\" / \"%2\"").arg(caption, prompt));
        return std::nullopt;
    }
    const InputAnswer next = inputAnswers_.front();
    inputAnswers_.pop_front();
    if (next.cancelled)
        return std::nullopt;
    return next.text;
}

QString ScriptedDialogs::saveFileName(const SaveFileRequest& request)
{
    // Recorded before the queue is checked, so an unscripted request is listed too.
    saveRequests_.push_back(request);
    if (saveAnswers_.empty()) {
        fail(QStringLiteral("save dialog not scripted: \"%1\"").arg(request.title));
        return {};
    }
    QString path = saveAnswers_.front();
    saveAnswers_.pop_front();
    return path;
}

int ScriptedDialogs::showModal(Form& form)
{
    // Only the front entry is compared. With answers queued for A and then B, showing B first runs
    // its real loop and leaves both entries waiting.
    if (!modalAnswers_.empty() && modalAnswers_.front().formName == form.objectName()) {
        // The driver is taken out and its entry removed before the call, because it may itself
        // show another modal form, which must find the next entry at the front.
        ModalDriver driver = std::move(modalAnswers_.front().driver);
        modalAnswers_.pop_front();
        return driver(form);
    }
    return form.runModalLoop();
}

QString ScriptedDialogs::unusedScript() const
{
    // Leftovers are listed by kind of dialog, not in the order they were scripted.
    QStringList unused;
    for (const auto& m : messageAnswers_)
        unused << QStringLiteral("message answer %1%2").arg(m.button).arg(m.expectedText ? " for \"" + *m.expectedText + "\"" : QString());
    for (const auto& i : inputAnswers_)
        unused << QStringLiteral("input answer \"%1\"").arg(i.cancelled ? QStringLiteral("<cancel>") : i.text);
    for (const auto& s : saveAnswers_)
        unused << QStringLiteral("save answer \"%1\"").arg(s);
    for (const auto& f : modalAnswers_)
        unused << QStringLiteral("modal answer for %1").arg(f.formName);
    return unused.join(QStringLiteral("; "));
}

} // namespace ui
KW_NS_END
