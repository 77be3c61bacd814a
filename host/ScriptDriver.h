#pragma once
// The host's script driver: runs script lines inside the host's event loop like a person at the
// keyboard, also while a modal screen or message box is open. It steps on events, not on a clock:
// a line is tried once the previous action's events are processed (a queued call), and a line that
// waits (its widget not there yet, a value not reached) is tried again whenever the application
// handles an event, until its wait times out. Each action runs in a queued call of its own, so an
// action that opens a modal loop runs inside that call while the driver goes on in the nested loop.
#include "host/ScriptLine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <ostream>
#include <vector>

class QWidget;

namespace host {

class ScriptDriver : public QObject {
    Q_OBJECT
public:
    // Answers "expect-sql": the first column of the first row of a query on the host's session.
    using SqlValue = std::function<QString(const QString& sql)>;
    // Called once on a failed line, with "script line N: <line>: <what was found>".
    using FailureHandler = std::function<void(const QString& report)>;

    ScriptDriver(std::vector<ScriptLine> lines, int timeoutMs, std::ostream& out, SqlValue sqlValue, FailureHandler onFailure);
    ~ScriptDriver() override;

    void start();
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }

signals:
    // The script ran to its end or failed.
    void done();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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

    void schedule();
    void step();
    Attempt attempt(const ScriptLine& line);
    Attempt attemptOnWidget(const ScriptLine& line, QWidget* widget);
    Attempt attemptOnGrid(const ScriptLine& line, QWidget* widget);
    Attempt attemptOnMessageBox(const ScriptLine& line);
    Attempt attemptAtEnd();
    void print(const ScriptLine& line, const QString& value);
    void fail(const ScriptLine* line, const QString& found);
    void finish();

    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    bool posted_ = false;     // an action is queued or running
    bool scheduled_ = false;  // a step is queued
    bool finished_ = false;
    bool failed_ = false;
    bool trace_ = false;  // KW_SCRIPT_TRACE set: each line on stderr as it acts
    int timeoutMs_;
    std::ostream& out_;
    SqlValue sqlValue_;
    FailureHandler onFailure_;
    QTimer deadline_;  // the waiting line's timeout
    // The modal widget active when each running action began (actions nest inside modal loops).
    std::vector<QPointer<QWidget>> actionModals_;
    QElapsedTimer waiting_;
};

// The shown windows (not pop-ups; only those of that object name when one is given) that do not
// lie whole inside their screen's available area, as "Name (Class) at x,y wxh outside the screen
// x,y wxh"; empty when all fit.
QString windowsOffScreen(const QString& name = {});

} // namespace host
