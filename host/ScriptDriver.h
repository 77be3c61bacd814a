#pragma once
// The host's script driver: runs script lines inside the host's event loop like a person at the
// keyboard, also while a modal screen or message box is open. A repeating timer steps through the
// lines; a line whose widget is not there yet is tried again on the next step until the wait
// times out; each action runs in a posted call of its own, so an action that opens a modal loop
// runs inside that call while the timer goes on stepping in the nested loop.
#include "host/ScriptLine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <ostream>
#include <vector>

namespace host {

class ScriptDriver : public QObject {
    Q_OBJECT
public:
    // Answers "expect-sql": the first column of the first row of a query on the host's session.
    using SqlValue = std::function<QString(const QString& sql)>;
    // Called once on a failed line, with "script line N: <line>: <what was found>".
    using FailureHandler = std::function<void(const QString& report)>;

    ScriptDriver(std::vector<ScriptLine> lines, int timeoutMs, std::ostream& out, SqlValue sqlValue, FailureHandler onFailure);

    void start();
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }

signals:
    // The script ran to its end or failed.
    void done();

private:
    // The outcome of trying one line now: not ready yet (what was found), failed, or an action.
    struct Attempt {
        enum Kind { Wait, Fail, Act } kind;
        QString found;
        std::function<void()> action;
    };
    static Attempt wait(const QString& found) { return {Attempt::Wait, found, {}}; }
    static Attempt failNow(const QString& found) { return {Attempt::Fail, found, {}}; }
    static Attempt act(std::function<void()> action) { return {Attempt::Act, {}, std::move(action)}; }

    void step();
    Attempt attempt(const ScriptLine& line);
    Attempt attemptOnWidget(const ScriptLine& line, QWidget* widget);
    Attempt attemptOnMessageBox(const ScriptLine& line);
    Attempt attemptAtEnd();
    void print(const ScriptLine& line, const QString& value);
    void fail(const ScriptLine* line, const QString& found);
    void finish();

    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    bool posted_ = false;
    bool finished_ = false;
    bool failed_ = false;
    int timeoutMs_;
    std::ostream& out_;
    SqlValue sqlValue_;
    FailureHandler onFailure_;
    QTimer timer_;
    QElapsedTimer waiting_;
};

} // namespace host
