#include "host/ScriptDriver.h"

#include "host/WidgetActions.h"
#include "host/WidgetFinder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <map>

namespace host {

namespace {

constexpr int kStepMs = 10;

const std::map<QString, QMessageBox::StandardButton>& buttonsByName()
{
    static const std::map<QString, QMessageBox::StandardButton> table = {
        {QStringLiteral("yes"), QMessageBox::Yes},     {QStringLiteral("no"), QMessageBox::No},
        {QStringLiteral("ok"), QMessageBox::Ok},       {QStringLiteral("cancel"), QMessageBox::Cancel},
        {QStringLiteral("abort"), QMessageBox::Abort}, {QStringLiteral("retry"), QMessageBox::Retry},
        {QStringLiteral("ignore"), QMessageBox::Ignore},
    };
    return table;
}

QString buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    return texts.join(QStringLiteral(", "));
}

// A grid column by number (from 0) or by header text.
int columnOf(const QAbstractItemModel& model, const QString& column)
{
    bool isNumber = false;
    const int number = column.toInt(&isNumber);
    if (isNumber) return number;
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == column) return c;
    return -1;
}

} // namespace

ScriptDriver::ScriptDriver(std::vector<ScriptLine> lines, int timeoutMs, std::ostream& out, SqlValue sqlValue, FailureHandler onFailure)
    : lines_(std::move(lines)), timeoutMs_(timeoutMs), out_(out), sqlValue_(std::move(sqlValue)), onFailure_(std::move(onFailure))
{
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &ScriptDriver::step);
}

void ScriptDriver::start()
{
    waiting_.start();
    timer_.start();
}

void ScriptDriver::step()
{
    if (posted_ || finished_) return;
    const ScriptLine* line = next_ < lines_.size() ? &lines_[next_] : nullptr;
    Attempt a = line ? attempt(*line) : attemptAtEnd();
    switch (a.kind) {
    case Attempt::Wait:
        if (waiting_.elapsed() > timeoutMs_) fail(line, QStringLiteral("timed out; found %1").arg(a.found));
        return;
    case Attempt::Fail:
        fail(line, a.found);
        return;
    case Attempt::Act:
        if (!line) {
            finish();
            return;
        }
        posted_ = true;
        QTimer::singleShot(0, this, [this, line, action = std::move(a.action)] {
            posted_ = false;
            ++next_;
            waiting_.restart();
            try {
                if (action) action();
            } catch (const std::exception& e) {
                fail(line, QString::fromUtf8(e.what()));
            }
        });
        return;
    }
}

ScriptDriver::Attempt ScriptDriver::attemptAtEnd()
{
    // A modal window left open would keep the host inside the library's call for good.
    if (QWidget* modal = QApplication::activeModalWidget())
        return wait(QStringLiteral("a modal window still open at the end of the script: %1").arg(describeWidget(modal)));
    return act({});
}

ScriptDriver::Attempt ScriptDriver::attempt(const ScriptLine& line)
{
    const QString& command = line.words[0];
    if (command == u"expect-message" || command == u"answer") return attemptOnMessageBox(line);
    if (command == u"expect-sql") {
        const QString value = sqlValue_(line.words[1]);
        if (value != line.words[2]) return wait(QStringLiteral("\"%1\"").arg(value));
        return act({});
    }
    QWidget* widget = findWidget(line.words[1]);
    if (command == u"wait-for") {
        if (!widget || !widget->isVisible()) return wait(describeWidget(widget));
        return act({});
    }
    if (!widget) return wait(QStringLiteral("no widget named %1").arg(line.words[1]));
    return attemptOnWidget(line, widget);
}

ScriptDriver::Attempt ScriptDriver::attemptOnWidget(const ScriptLine& line, QWidget* widget)
{
    const QString& command = line.words[0];
    const QStringList& w = line.words;
    // Actions run a moment later: the widget is checked again then.
    auto done = [](const QString& problem) {
        if (!problem.isEmpty()) throw ScriptError(problem.toStdString());
    };
    auto on = [target = QPointer<QWidget>(widget)](auto fn) {
        return [target, fn] {
            if (!target) throw ScriptError("the widget went away");
            fn(target.data());
        };
    };
    if (command == u"expect") {
        bool exists = false;
        const QString value = propertyText(widget, w[2], &exists);
        if (!exists) return failNow(QStringLiteral("%1 has no property %2").arg(describeWidget(widget), w[2]));
        if (value != w[3]) return wait(QStringLiteral("%1 = \"%2\"").arg(w[2], value));
        return act({});
    }
    if (command == u"grid-rows" || command == u"grid-cell") {
        QAbstractItemView* view = itemViewOf(widget);
        if (!view || !view->model()) return failNow(QStringLiteral("%1 is no grid").arg(describeWidget(widget)));
        const QAbstractItemModel& model = *view->model();
        QPointer<QAbstractItemView> guard(view);
        auto model_ = [guard] {
            if (!guard || !guard->model()) throw ScriptError("the grid went away");
            return guard->model();
        };
        if (command == u"grid-rows") return act([this, &line, model_] { print(line, QString::number(model_()->rowCount())); });
        bool rowOk = false;
        const int row = w[2].toInt(&rowOk);
        const int column = columnOf(model, w[3]);
        if (!rowOk || row < 0 || row >= model.rowCount() || column < 0 || column >= model.columnCount())
            return wait(QStringLiteral("%1 rows, %2 columns").arg(model.rowCount()).arg(model.columnCount()));
        return act([this, &line, model_, row, column] { print(line, model_()->index(row, column).data().toString()); });
    }
    if (!widget->isVisible()) return wait(describeWidget(widget));
    if (command == u"set") return act(on([text = w[2], done](QWidget* t) { done(setWidgetText(t, text)); }));
    if (command == u"click") {
        if (!widget->isEnabled()) return wait(QStringLiteral("%1, disabled").arg(describeWidget(widget)));
        return act(on([done](QWidget* t) { done(clickWidget(t)); }));
    }
    if (command == u"key") return act(on([key = w[2], done](QWidget* t) { done(sendKey(t, key)); }));
    if (command == u"choose") return act(on([item = w[2], done](QWidget* t) { done(chooseItem(t, item)); }));
    if (command == u"check") {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button || !button->isCheckable()) return failNow(QStringLiteral("%1 cannot be checked").arg(describeWidget(widget)));
        const QString state = w[2].toLower();
        if (state != u"on" && state != u"off") return failNow(QStringLiteral("check takes on or off"));
        const bool wanted = state == u"on";
        return act(on([wanted, done](QWidget* t) {
            if (static_cast<QAbstractButton*>(t)->isChecked() != wanted) done(clickWidget(t));
        }));
    }
    if (command == u"screenshot")
        return act(on([file = w[2]](QWidget* t) {
            if (!t->grab().save(file)) throw ScriptError("cannot write " + file.toStdString());
        }));
    if (command == u"close") return act(on([](QWidget* t) { t->close(); }));
    return failNow(QStringLiteral("unknown command"));
}

ScriptDriver::Attempt ScriptDriver::attemptOnMessageBox(const ScriptLine& line)
{
    QMessageBox* box = openMessageBox();
    if (!box) return wait(QStringLiteral("no message box"));
    if (line.words[0] == u"expect-message") {
        if (box->text() != line.words[1]) return wait(QStringLiteral("message \"%1\"").arg(box->text()));
        return act({});
    }
    const auto it = buttonsByName().find(line.words[1].toLower());
    QAbstractButton* button = it == buttonsByName().end() ? nullptr : box->button(it->second);
    if (!button) return failNow(QStringLiteral("the box \"%1\" has no button %2; buttons: %3").arg(box->text(), line.words[1], buttonTexts(*box)));
    return act([button = QPointer<QAbstractButton>(button)] {
        if (!button) throw ScriptError("the message box went away");
        button->click();
    });
}

void ScriptDriver::print(const ScriptLine& line, const QString& value)
{
    out_ << line.text.toStdString() << " = " << value.toStdString() << std::endl;
}

void ScriptDriver::fail(const ScriptLine* line, const QString& found)
{
    if (finished_) return;
    failed_ = true;
    const QString where = line ? QStringLiteral("script line %1: %2").arg(line->number).arg(line->text) : QStringLiteral("script end");
    finish();
    if (onFailure_) onFailure_(QStringLiteral("%1: %2").arg(where, found));
}

void ScriptDriver::finish()
{
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    emit done();
}

} // namespace host
