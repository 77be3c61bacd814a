#pragma once
// The dialog service for tests: records every message box and answers each kind of dialog from its
// own queue, in order. A message that comes with no scripted answer, or whose text differs from the
// expected one, is reported to the failure handler (by default: printed, then the process aborts,
// so the test fails clearly); the box is then answered with its "negative" button (OK, No, Cancel).
// A modal form with no scripted answer runs its real modal loop (tests drive it by posted actions).
#include "platform/ui/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

KW_NS_BEGIN
namespace ui {

class ScriptedDialogs : public DialogService {
public:
    struct Message {
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        QString caption;
        int answer;
    };
    using FailureHandler = std::function<void(const QString& description)>;
    using ModalDriver = std::function<int(Form& form)>;

    explicit ScriptedDialogs(FailureHandler onFailure = {});

    // The next message box is answered with this button, whatever its text.
    ScriptedDialogs& answer(int button);
    // The next message box must show this text; it is answered with this button.
    ScriptedDialogs& expect(const QString& text, int button = mrOk);
    // The next input box returns this (nothing = the user cancelled).
    ScriptedDialogs& answerInput(std::optional<QString> text);
    // The next save dialog returns this path (empty = the user cancelled).
    ScriptedDialogs& answerSaveFile(const QString& path);
    // The next modal show of the form with this object name runs the driver instead of a modal
    // loop; the driver's return value is the modal result.
    ScriptedDialogs& answerModal(const QString& formName, ModalDriver driver);

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<SaveFileRequest>& saveRequests() const { return saveRequests_; }
    QString lastText() const { return messages_.empty() ? QString() : messages_.back().text; }
    // What of the script was not used (empty when every answer was consumed).
    QString unusedScript() const;

    int messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial) override;
    QString saveFileName(const SaveFileRequest& request) override;
    int showModal(Form& form) override;

private:
    struct MessageAnswer {
        std::optional<QString> expectedText;
        int button;
    };
    struct ModalAnswer {
        QString formName;
        ModalDriver driver;
    };
    void fail(const QString& description) const;

    FailureHandler onFailure_;
    std::deque<MessageAnswer> messageAnswers_;
    struct InputAnswer {
        bool cancelled;
        QString text;
    };
    std::deque<InputAnswer> inputAnswers_;
    std::deque<QString> saveAnswers_;
    std::deque<ModalAnswer> modalAnswers_;
    std::vector<Message> messages_;
    std::vector<SaveFileRequest> saveRequests_;
};

// The answer a box gets when nobody chose: OK for a lone OK button, otherwise No or Cancel.
int negativeAnswer(MsgButtons buttons);
QString describe(MsgIcon icon);
QString describe(MsgButtons buttons);

} // namespace ui
KW_NS_END
