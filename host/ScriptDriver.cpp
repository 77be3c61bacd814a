/*
 * Plays script lines against the widgets of a running Qt application. start() queues the first
 * step(); a step tries the line at next_ through attempt(), which hands it by command to the
 * message box, widget or grid functions, and these answer wait, fail or act. On a wait the
 * deadline is armed and the event filter queues further tries; on an act a queued call moves next_
 * on and then runs the action. posted_, scheduled_ and actionModals_ keep a step from overtaking
 * an action, and finish() ends the run once, for success and failure alike.
 */
#include "host/ScriptDriver.h"

#include "host/GridReader.h"
#include "host/WidgetActions.h"
#include "host/WidgetFinder.h"
#include "host/input/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QMessageBox>
#include <QPointer>

#include <iostream>
#include <map>

namespace host {

namespace {

// Keys are in lower case because attemptOnMessageBox() lowers the script's word before it looks
// here: "Yes" and "YES" find the same button, but a key with a capital letter would not be found.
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

} // namespace

ScriptDriver::ScriptDriver(std::vector<ScriptLine> lines, int timeoutMs, std::ostream& out, SqlValue sqlValue, FailureHandler onFailure)
    : lines_(std::move(lines)), timeoutMs_(timeoutMs), out_(out), sqlValue_(std::move(sqlValue)), onFailure_(std::move(onFailure))
{
    // Once a single-shot timer has fired, isActive() is false, so step() can arm it again if the
    // line still has time left.
    deadline_.setSingleShot(true);
    // Only the variable's presence counts, not its value: KW_SCRIPT_TRACE=0 turns the trace on
    // too.
    trace_ = qEnvironmentVariableIsSet("KW_SCRIPT_TRACE");
    connect(&deadline_, &QTimer::timeout, this, &ScriptDriver::step);
}

ScriptDriver::~ScriptDriver()
{
    // qApp is null when the application object went first; there is no filter to take off then.
    if (qApp) qApp->removeEventFilter(this);
}

void ScriptDriver::start()
{
    // The first line's time counts from here, a later line's from the start of the action before
    // it.
    waiting_.start();
    qApp->installEventFilter(this);
    schedule();
}

// Only watches: the event goes on to its receiver, as the base class returns false. The filter
// sees an event before the receiver does, so it queues a step instead of trying the line here; the
// try then finds what the event has changed.
bool ScriptDriver::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever the application handles may be what the waiting line waits for; the driver's own
    // queued calls and its deadline are not.
    if (watched != this && watched != &deadline_ && !finished_ && !posted_ && !scheduled_ && event->type() != QEvent::DeferredDelete)
        schedule();
    return QObject::eventFilter(watched, event);
}

// However many events arrive while scheduled_ is set, they share one queued step.
void ScriptDriver::schedule()
{
    if (scheduled_ || finished_) return;
    scheduled_ = true;
    // The flag is cleared before step() runs, so events handled from then on can queue the next
    // try. As this object is the call's context, a call still queued when the driver is destroyed
    // is dropped.
    QMetaObject::invokeMethod(this, [this] {
        scheduled_ = false;
        step();
    }, Qt::QueuedConnection);
}

// Tries the current line once and never blocks; it is reached from the queued call and from the
// deadline. An action is only queued here, so that a modal loop it opens does not hold up step()
// itself.
void ScriptDriver::step()
{
    if (posted_ || finished_) return;
    // back() is the window that was modal when the innermost running action began. If the same one
    // is active, or there was none then and is none now, the action has opened nothing and the
    // next line must not overtake it. Once a message box opens, the active window differs and the
    // script goes on.
    if (!actionModals_.empty() && QApplication::activeModalWidget() == actionModals_.back()) return;  // an action is at work
    // A null line stands for the end of the script, here and in fail().
    const ScriptLine* line = next_ < lines_.size() ? &lines_[next_] : nullptr;
    Attempt a = line ? attempt(*line) : attemptAtEnd();
    switch (a.kind) {
    case Attempt::Wait: {
        // With a timeout of 5000 ms and 1200 ms gone, left is 3800 and the timer gets 3801, so
        // that it fires at 5001, where left is -1 and the line fails. Without the extra
        // millisecond it could fire with left at 0, which still counts as waiting. A timer that
        // fires early is simply armed again.
        const qint64 left = timeoutMs_ - waiting_.elapsed();
        if (left < 0) fail(line, QStringLiteral("timed out; found %1").arg(a.found));
        else if (!deadline_.isActive()) deadline_.start(static_cast<int>(left) + 1);
        return;
    }
    case Attempt::Fail:
        fail(line, a.found);
        return;
    case Attempt::Act:
        // A deadline left running would belong to the finished line; the next one must be able to
        // arm its own.
        deadline_.stop();
        if (!line) {
            finish();
            return;
        }
        // Blocks further steps until the queued call begins; otherwise an event in between could
        // queue the same action twice.
        posted_ = true;
        // The pointer to the line, like the references the actions hold, stays valid because
        // lines_ is not changed after construction.
        QMetaObject::invokeMethod(this, [this, line, action = std::move(a.action)] {
            if (trace_) std::cerr << "script line " << line->number << ": " << line->text.toStdString() << std::endl;
            posted_ = false;
            // The move to the next line and the reset of posted_ come before the action, because a
            // modal loop inside it runs steps of its own; they would otherwise be refused or would
            // try this line again.
            ++next_;
            waiting_.restart();
            // While the action runs, the driver waits for it, unless it opens a modal window: the
            // next lines then go on inside that window's loop.
            actionModals_.emplace_back(QApplication::activeModalWidget());
            try {
                if (action) action();
            } catch (const std::exception& e) {
                // Problems found while acting arrive here as ScriptError and fail the line that
                // acted, even if nested steps have moved next_ further on.
                fail(line, QString::fromUtf8(e.what()));
            }
            // Actions nest strictly: one started in a modal loop ends before the action that
            // opened the loop, so the last entry is the one this call added. Steps refused in the
            // meantime are not made up for by themselves, hence the schedule() after it.
            actionModals_.pop_back();
            schedule();
        }, Qt::QueuedConnection);
        return;
    }
}

// Ends the script only when no modal window is left. An open one makes this wait like a line does,
// so the script may still end well if the window closes before the timeout.
ScriptDriver::Attempt ScriptDriver::attemptAtEnd()
{
    // A modal window left open would keep the host inside the library's call for good.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            return wait(QStringLiteral("a message still open at the end of the script: \"%1\"").arg(box->text()));
        return wait(QStringLiteral("a modal window still open at the end of the script: %1").arg(describeWidget(modal)));
    }
    return act({});
}

// Picks the check by command. The words are indexed without a size test, relying on the counts
// parseScript() has checked; optional words are read with value(), which gives an empty string
// when they are missing.
ScriptDriver::Attempt ScriptDriver::attempt(const ScriptLine& line)
{
    const QString& command = line.words[0];
    if (command == u"expect-message" || command == u"answer") return attemptOnMessageBox(line);
    if (command == u"expect-no-message") {
        // An open box fails the line at once, without waiting for it to close.
        if (QMessageBox* box = openMessageBox()) return failNow(QStringLiteral("message \"%1\"").arg(box->text()));
        return act({});
    }
    if (command == u"expect-on-screen") {
        const QString off = windowsOffScreen(line.words.value(1));
        if (!off.isEmpty()) return wait(off);
        return act({});
    }
    if (command == u"expect-sql") {
        // The query runs again on each try, so a waiting line sees rows the application writes in
        // the meantime.
        const QString value = sqlValue_(line.words[1]);
        if (value != line.words[2]) return wait(QStringLiteral("\"%1\"").arg(value));
        return act({});
    }
    // The commands that may come without a word were dealt with above, so words[1] exists from
    // here on.
    QWidget* widget = findWidget(line.words[1]);
    if (command == u"wait-for") {
        if (!widget || !widget->isVisible()) return wait(describeWidget(widget));
        return act({});
    }
    if (command == u"expect-closed") {
        // A widget that does not exist counts as closed, just like a hidden one.
        if (widget && widget->isVisible()) return wait(QStringLiteral("%1 still shown").arg(describeWidget(widget)));
        return act({});
    }
    if (command == u"expect-focus") {
        if (!widget || !holdsFocus(widget))
            return wait(QStringLiteral("the focus on %1").arg(describeWidget(QApplication::focusWidget())));
        return act({});
    }
    // For the remaining commands a missing widget is a reason to wait, since an earlier action may
    // still be about to create it.
    if (!widget) return wait(QStringLiteral("no widget named %1").arg(line.words[1]));
    return attemptOnWidget(line, widget);
}

namespace {

// Actions run a moment later: the widget is checked again then, and a problem fails the line.
void require(const QString& problem)
{
    // The input helpers report a problem as text, with empty meaning success; this turns the text
    // into the exception that step() catches.
    if (!problem.isEmpty()) throw ScriptError(problem.toStdString());
}

// Binds an action to a widget that may be destroyed between the try and the queued call. The
// QPointer turns null in that case, and the line fails instead of using a dead pointer.
template <class Fn>
std::function<void()> on(QWidget* widget, Fn fn)
{
    return [target = QPointer<QWidget>(widget), fn] {
        if (!target) throw ScriptError("the widget went away");
        fn(target.data());
    };
}

// A missing word means a right click. An unknown one returns RightClick as well, so the caller has
// to look at ok and not at the result.
userinput::MenuBy menuBy(const QString& how, bool* ok)
{
    const QString h = how.toLower();
    *ok = true;
    if (h.isEmpty() || h == u"right-click") return userinput::MenuBy::RightClick;
    if (h == u"shift+f10") return userinput::MenuBy::ShiftF10;
    if (h == u"menu-key") return userinput::MenuBy::MenuKey;
    *ok = false;
    return userinput::MenuBy::RightClick;
}

} // namespace

// The order of the branches sets what a command demands: expect and print also work on a hidden
// widget, screenshot, close, menu and grid commands need it visible, and those after the grid
// branch need it enabled too. Moving a branch changes when its line waits.
ScriptDriver::Attempt ScriptDriver::attemptOnWidget(const ScriptLine& line, QWidget* widget)
{
    const QString& command = line.words[0];
    const QStringList& w = line.words;
    if (command == u"expect") {
        bool exists = false;
        const QString value = propertyText(widget, w[2], &exists);
        // A missing property fails at once, while a wrong value waits, since the value may still
        // change.
        if (!exists) return failNow(QStringLiteral("%1 has no property %2").arg(describeWidget(widget), w[2]));
        if (value != w[3]) return wait(QStringLiteral("%1 = \"%2\"").arg(w[2], value));
        return act({});
    }
    if (command == u"print") {
        bool exists = false;
        // This read only finds out whether the property exists; the printed value is read when the
        // action runs.
        propertyText(widget, w[2], &exists);
        if (!exists) return failNow(QStringLiteral("%1 has no property %2").arg(describeWidget(widget), w[2]));
        return act(on(widget, [this, &line, property = w[2]](QWidget* t) {
            bool found = false;
            print(line, propertyText(t, property, &found));
        }));
    }
    if (!widget->isVisible()) return wait(describeWidget(widget));
    if (command == u"screenshot")
        return act(on(widget, [file = w[2]](QWidget* t) {
            if (!t->grab().save(file)) throw ScriptError("cannot write " + file.toStdString());
        }));
    if (command == u"close") return act(on(widget, [](QWidget* t) { t->close(); }));
    if (command == u"menu" || command == u"menu-pick") {
        bool ok = false;
        // The way to open the menu is the word after the widget for menu, but after the item for
        // menu-pick: "menu Grid shift+f10" has it at 2, "menu-pick Grid Copy shift+f10" at 3.
        const userinput::MenuBy by = menuBy(w.value(command == u"menu" ? 2 : 3), &ok);
        if (!ok) return failNow(QStringLiteral("a menu opens by right-click, shift+f10 or menu-key"));
        if (command == u"menu")
            return act(on(widget, [this, &line, by](QWidget* t) {
                QStringList items;
                require(userinput::withContextMenu(t, by, [&items](QMenu* menu) {
                    // The texts are taken while the menu is still open; the print follows after it
                    // has closed.
                    items = userinput::menuTexts(menu);
                    menu->close();
                }));
                print(line, items.join(QStringLiteral(" | ")));
            }));
        return act(on(widget, [by, item = w[2]](QWidget* t) {
            QString problem;
            require(userinput::withContextMenu(t, by, [&problem, &item](QMenu* menu) {
                problem = userinput::pickMenuItem(menu, item);
                // An item that cannot be picked leaves the menu open, so it is closed here. The
                // problem is kept and raised after withContextMenu() has returned, not from inside
                // its callback.
                if (!problem.isEmpty()) menu->close();
            }));
            require(problem);
        }));
    }
    // Catches grid-rows and grid-cell by their start, click-cell and double-click-cell by their
    // end. A new command whose name fits either pattern goes to the grid function as well.
    if (command.startsWith(u"grid") || command.endsWith(u"-cell") || command == u"focus-row" || command == u"scroll" || command == u"footer"
        || command == u"cell-colors")
        return attemptOnGrid(line, widget);
    if (!widget->isEnabled()) return wait(QStringLiteral("%1, disabled").arg(describeWidget(widget)));
    if (command == u"set") return act(on(widget, [text = w[2]](QWidget* t) { require(userinput::typeText(t, text)); }));
    if (command == u"click") return act(on(widget, [](QWidget* t) { require(userinput::click(t, clickPoint(t))); }));
    if (command == u"double-click") return act(on(widget, [](QWidget* t) { require(userinput::doubleClick(t)); }));
    if (command == u"key") return act(on(widget, [key = w[2]](QWidget* t) { require(pressKeyIn(t, key)); }));
    if (command == u"choose") {
        auto* combo = qobject_cast<QComboBox*>(widget);
        if (!combo) return failNow(QStringLiteral("%1 is no combo box").arg(describeWidget(widget)));
        // The plain cast is enough: the type was tested on this same widget, and on() hands over
        // that widget or throws.
        return act(on(widget, [item = w[2]](QWidget* t) { require(userinput::pickComboItem(static_cast<QComboBox*>(t), item, userinput::PickBy::Keys)); }));
    }
    if (command == u"click-tab") {
        auto* pages = qobject_cast<QTabWidget*>(widget);
        if (!pages) return failNow(QStringLiteral("%1 has no tabs").arg(describeWidget(widget)));
        if (shownTab(pages, w[2]) < 0) return wait(QStringLiteral("no tab \"%1\"; tabs shown: %2").arg(w[2], shownTabCaptions(pages)));
        return act(on(widget, [caption = w[2]](QWidget* t) {
            auto* tabs = static_cast<QTabWidget*>(t);
            // The tab is looked up again by its caption, because tabs may have been added, removed
            // or hidden since the try and the old index could point at another one.
            const int index = shownTab(tabs, caption);
            if (index < 0) throw ScriptError("the tab went away");
            // tabRect() is in the tab bar's coordinates, so the click goes to the bar and not to
            // the tab widget.
            require(userinput::click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()));
        }));
    }
    if (command == u"click-item") {
        QAbstractButton* item = shownItem(widget, w[2]);
        if (!item) return wait(QStringLiteral("no item \"%1\"; items shown: %2").arg(w[2], shownItemCaptions(widget)));
        if (!item->isEnabled()) return wait(QStringLiteral("item \"%1\", disabled").arg(w[2]));
        return act(on(widget, [caption = w[2]](QWidget* t) {
            QAbstractButton* button = shownItem(t, caption);
            if (!button) throw ScriptError("the item went away");
            require(userinput::click(button, clickPoint(button)));
        }));
    }
    if (command == u"check") {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button || !button->isCheckable()) return failNow(QStringLiteral("%1 cannot be checked").arg(describeWidget(widget)));
        const QString state = w[2].toLower();
        if (state != u"on" && state != u"off") return failNow(QStringLiteral("check takes on or off"));
        const bool wanted = state == u"on";
        return act(on(widget, [wanted](QWidget* t) {
            // The state is compared only now, so a button that already has the wanted state is
            // left alone; a click would turn it the wrong way.
            if (static_cast<QAbstractButton*>(t)->isChecked() != wanted) require(userinput::click(t, clickPoint(t)));
        }));
    }
    // A command that is in the parser's table but has no branch in the driver ends here.
    return failNow(QStringLiteral("unknown command"));
}

// Rows and titles are checked now to decide between waiting and acting, and looked up again inside
// the action, because the model may change in between.
ScriptDriver::Attempt ScriptDriver::attemptOnGrid(const ScriptLine& line, QWidget* widget)
{
    const QString& command = line.words[0];
    const QStringList& w = line.words;
    QAbstractItemView* view = mainView(widget);
    if (!view || !view->model()) return failNow(QStringLiteral("%1 is no grid").arg(describeWidget(widget)));
    const int rows = view->model()->rowCount();
    if (command == u"grid-rows") {
        // Without an expected number the command prints the count; with one it becomes a check
        // that waits.
        if (w.size() == 2) return act(on(widget, [this, &line](QWidget* t) { print(line, QString::number(mainView(t)->model()->rowCount())); }));
        // Compared as text: "7" matches seven rows, "007" does not.
        if (QString::number(rows) != w[2]) return wait(QStringLiteral("%1 rows").arg(rows));
        return act({});
    }
    // Bound to the inner view rather than the named widget, so the line fails if that view is
    // replaced before the action runs.
    if (command == u"scroll") return act(on(view, [direction = w[2], amount = w.value(3)](QWidget* t) {
        require(scrollView(static_cast<QAbstractItemView*>(t), direction, amount));
    }));
    if (command == u"footer") {
        QString problem;
        if (!footerText(widget, w[2], &problem)) return wait(problem);
        return act(on(widget, [this, &line, column = w[2]](QWidget* t) {
            QString problem;
            const std::optional<QString> text = footerText(t, column, &problem);
            require(problem);
            print(line, *text);
        }));
    }
    if (command == u"grid-cell" && w[2].contains(u'/')) {
        QString problem;
        // A slash in the row, as in "2/0", asks for a detail cell. A problem that starts with
        // these words does not hold the line back; the action reads again with true as the last
        // argument. The words must stay in step with the message of detailCellText().
        if (!detailCellText(widget, w[2], w[3], &problem, false) && !problem.startsWith(u"the detail cell lies under")) return wait(problem);
        return act(on(widget, [this, &line, row = w[2], title = w[3]](QWidget* t) {
            QString problem;
            const std::optional<QString> text = detailCellText(t, row, title, &problem, true);
            require(problem);
            print(line, *text);
        }));
    }
    bool rowOk = false;
    const int row = w[2].toInt(&rowOk);
    // Text such as "x" or "-1" can never become a row and fails at once. With 5 rows, 4 is the
    // last valid number, and 5 waits because more rows may still arrive.
    if (!rowOk || row < 0) return failNow(QStringLiteral("a row is a number from 0"));
    if (row >= rows) return wait(QStringLiteral("%1 rows").arg(rows));
    // Has to return before the code below: focus-row comes with two words only, so w[3] does not
    // exist for it.
    if (command == u"focus-row") return act(on(widget, [row](QWidget* t) { require(focusRow(t, row)); }));
    // The cell under a shown title; found again when the action runs.
    auto withCell = [widget, row, column = w[3]](auto fn) {
        return on(widget, [row, column, fn](QWidget* t) {
            QString problem;
            const std::optional<ShownCell> cell = findCell(t, row, column, &problem);
            require(problem);
            fn(*cell);
        });
    };
    if (QString problem; !findTitle(widget, w[3], &problem)) return wait(problem);
    if (command == u"grid-cell") return act(withCell([this, &line](const ShownCell& cell) { print(line, cellText(cell)); }));
    if (command == u"cell-colors") return act(withCell([this, &line](const ShownCell& cell) { print(line, cellColors(cell)); }));
    if (command == u"click-cell") return act(withCell([](const ShownCell& cell) { require(userinput::click(cell.view->viewport(), clickPoint(cell))); }));
    // What is left is double-click-cell. Another "-cell" command without a branch above would
    // double-click too.
    return act(withCell([](const ShownCell& cell) { require(userinput::doubleClick(cell.view->viewport(), cell.at)); }));
}

// Works on the open message box without a widget name. A different text waits, as another box may
// follow; a button the box lacks fails at once.
ScriptDriver::Attempt ScriptDriver::attemptOnMessageBox(const ScriptLine& line)
{
    QMessageBox* box = openMessageBox();
    if (!box) return wait(QStringLiteral("no message box"));
    if (line.words[0] == u"expect-message") {
        if (box->text() != line.words[1]) return wait(QStringLiteral("message \"%1\"").arg(box->text()));
        return act({});
    }
    const auto it = buttonsByName().find(line.words[1].toLower());
    // An unknown word and a known button that this box does not have both end as null and share
    // one report.
    QAbstractButton* button = it == buttonsByName().end() ? nullptr : box->button(it->second);
    if (!button) return failNow(QStringLiteral("the box \"%1\" has no button %2; buttons: %3").arg(box->text(), line.words[1], buttonTexts(*box)));
    return act([button = QPointer<QAbstractButton>(button)] {
        if (!button) throw ScriptError("the message box went away");
        require(userinput::click(button));
    });
}

// Echoes the line before the value, as in "grid-rows Grid = 12", and flushes, so the output is
// there even while the script goes on.
void ScriptDriver::print(const ScriptLine& line, const QString& value)
{
    out_ << line.text.toStdString() << " = " << value.toStdString() << std::endl;
}

void ScriptDriver::fail(const ScriptLine* line, const QString& found)
{
    if (finished_) return;
    // Set before finish() emits done(), so a receiver can already ask failed().
    failed_ = true;
    const QString where = line ? QStringLiteral("script line %1: %2").arg(line->number).arg(line->text) : QStringLiteral("script end");
    finish();
    // Runs after done(), so the driver must outlive that signal. Both texts go in with a single
    // arg() call; a "%2" in the script's own line is therefore not taken for a place to fill.
    if (onFailure_) onFailure_(QStringLiteral("%1: %2").arg(where, found));
}

void ScriptDriver::finish()
{
    if (finished_) return;
    // Set before the signal, so that steps still queued, or started by a receiver of done(), do
    // nothing.
    finished_ = true;
    deadline_.stop();
    qApp->removeEventFilter(this);
    emit done();
}

// A name that matches no shown window gives an empty result too, just as when all windows fit.
QString windowsOffScreen(const QString& name)
{
    QStringList off;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || (!name.isEmpty() && window->objectName() != name) || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || !window->screen()) continue;
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        // Tests the frame with its title bar and borders. On an available area of 0,0 1920x1040, a
        // frame at 1700,100 sized 400x300 reaches x 2099 and is reported, although most of it can
        // be seen.
        if (screen.contains(frame)) continue;
        auto rect = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        off << QStringLiteral("%1 at %2 outside the screen %3").arg(describeWidget(window), rect(frame), rect(screen));
    }
    return off.join(QStringLiteral("; "));
}

} // namespace host
