/*
 * Runs a test's input inside Qt's event loop while a modal form or dialog blocks the test's own
 * code. Scripted steps and window polls are posted as timers before the blocking call, and the
 * modal loop then fires them. SetUp makes the application first, since timers, filters and widgets
 * depend on it; a screen test then opens its database session and binds the data module to it. The
 * input helpers turn the error text of the userinput functions into test failures, and grid
 * helpers first find the view that really draws a column.
 */
#include "tests/support/ScreenFixture.h"

#include "erp/DatabaseConnector.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Form.h"
#include "shell/LibraryQuery.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <memory>
#include <vector>

namespace kw::testing {

namespace {

// Fails the running test with the input's reason; true when the input was given.
bool given(const QString& error, const char* action)
{
    // An empty text means the input was given; anything else is the reason it was not. The failure
    // is non-fatal, so callers use the result to skip input that depends on this one.
    if (error.isEmpty()) return true;
    ADD_FAILURE() << action << ": " << error.toStdString();
    return false;
}

} // namespace

void ensureApplication()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals of this call.
    static int argc = 1;
    static char name[] = "kw_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

ui::ScriptedDialogs::FailureHandler failTest()
{
    return [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
}

void expectOnScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    // A fatal assertion returns from this function only; the test that called it goes on.
    ASSERT_NE(screen, nullptr) << window.objectName().toStdString();
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    // The size is cut to the screen's, the position is not. On an 800x600 area at (0,0), a
    // 1000x600 frame at (0,0) counts as 800x600 and passes; at (10,0) it would reach past the
    // right edge and fails.
    const QRect fits(frame.topLeft(), frame.size().boundedTo(area.size()));
    EXPECT_TRUE(area.contains(fits)) << window.objectName().toStdString() << " shown at (" << frame.x() << "," << frame.y()
                                     << ") " << frame.width() << "x" << frame.height();
}

namespace {

// Checks each form that becomes visible as a window, after its show has placed it.
class PlacementCheck : public QObject {
public:
    // Installed on the application, so it sees the events of every object; it returns false to let
    // each one go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* form = dynamic_cast<ui::Form*>(watched);
            if (form && form->isWindow()) {
                QPointer<QWidget> window(form);
                // The check is posted because the show event arrives before placement is finished.
                // The form may be closed or deleted by then, hence the guarded pointer; with the
                // filter as context, a check still pending when TearDown deletes the filter is
                // dropped.
                QTimer::singleShot(0, this, [window] {
                    if (window && window->isVisible())
                        expectOnScreen(*window);
                });
            }
        }
        return false;
    }
};

} // namespace

void DialogTest::SetUp()
{
    ensureApplication();
    placementCheck_ = std::make_unique<PlacementCheck>();
    qApp->installEventFilter(placementCheck_.get());
}

void DialogTest::TearDown()
{
    placementCheck_.reset();
    // The recording handler captures this fixture, so the earlier handler must be back before the
    // fixture is destroyed.
    if (recording_) ui::setExceptionHandler(previousHandler_);
    recording_ = false;
    EXPECT_EQ(dialogs->unusedScript().toStdString(), "");
}

void DialogTest::recordHandlerErrors()
{
    ui::ExceptionHandler previous =
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    // Only the first call saves what it replaced. A second call gets the recording handler itself
    // back, and saving that would make TearDown restore a handler bound to a dead fixture.
    if (!recording_) previousHandler_ = std::move(previous);
    recording_ = true;
}

void ScreenTest::SetUp()
{
    DialogTest::SetUp();
    grid::registerGridComponents();
    data::Database::setConnector(erp::databaseConnector());
    session = database.open();
    // The module borrows the session's handle. Members are destroyed in reverse order of
    // declaration, so the module goes first, then the session, then the database.
    module = std::make_unique<TDataModule_Library>();
    module->Database1->bindHandle(session->handle());
}

void ScreenTest::nameServer()
{
    module->Database1->setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.path())});
    module->Database1->bindHandle(session->handle());
}

void ScreenTest::exec(const QString& sql)
{
    executeOnLibraryDatabase(sql);
}

data::Variant ScreenTest::scalar(const QString& sql)
{
    const auto query = libraryQuery(sql);
    return firstValue(*query);
}

// Old rows are deleted before the insert, so repeated calls do not pile up. setRights(1, 0, 0)
// removes all of ADMIN's rows and adds ('*', 1, 0, 0); a call for a single program replaces that
// program's row and leaves a '*' row in place.
void ScreenTest::setRights(int noInsert, int noUpdate, int noDelete, const QString& program)
{
    // Rights on every program replace any the user had on single programs.
    exec(program == u"*" ? QStringLiteral("DELETE FROM KORVO.KW_USER_RIGHT WHERE USERNAME = 'ADMIN'")
                         : QStringLiteral("DELETE FROM KORVO.KW_USER_RIGHT WHERE USERNAME = 'ADMIN' AND PROGRAMA = '%1'").arg(program));
    exec(QStringLiteral("INSERT INTO KORVO.KW_USER_RIGHT (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE)"
                        " VALUES ('ADMIN', '%1', %2, %3, %4)").arg(program).arg(noInsert).arg(noUpdate).arg(noDelete));
}

void DialogTest::whileShown(ui::Form& form, std::deque<std::function<void()>> steps)
{
    // Each call takes a new number and only the chain with the latest one runs. If a form closes
    // with steps left and whileShown is called again, the old chain carries 1 while showings_ is
    // 2, and it stops.
    const int showing = ++showings_;
    // Call this before the form's modal loop starts: the post fires in that loop, and a form that
    // is not modal by then ends the chain without running a step. The form is the timer's context,
    // so deleting it drops the pending step.
    QTimer::singleShot(0, &form, [this, &form, showing, steps = std::move(steps)]() mutable { step(form, showing, std::move(steps)); });
}

// A step left over from an earlier showing (its form closed) does nothing.
void DialogTest::step(ui::Form& form, int showing, std::deque<std::function<void()>> steps)
{
    if (!form.isModal() || showing != showings_) return;
    // A user acts on a form once it is shown: a step waits while the show handler still runs.
    if (form.property("kwShowing").toBool()) {
        // Posts the same chain again with no step consumed, which lets the show handler finish
        // between tries.
        QTimer::singleShot(0, &form, [this, &form, showing, steps = std::move(steps)]() mutable { step(form, showing, std::move(steps)); });
        return;
    }
    if (steps.empty()) {
        ADD_FAILURE() << "the screen is still open after the last step";
        // Both handlers are taken away first, so that neither can refuse the close or open another
        // dialog and keep the test blocked in the modal loop.
        form.setHandler(&form, QStringLiteral("OnClose"), ui::Handler());
        form.setHandler(&form, QStringLiteral("OnCloseQuery"), ui::Handler());
        form.closeForm();
        return;
    }
    // The window system gives the activation back to the screen when a list or menu closed.
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != &form) {
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    }
    // The step leaves the queue before it runs, and the next one is posted only after it returns.
    // A step that opens a nested modal loop therefore holds back the rest; one that closes the
    // form leaves a post that ends at the modality check.
    auto next = std::move(steps.front());
    steps.pop_front();
    next();
    QTimer::singleShot(0, &form, [this, &form, showing, steps = std::move(steps)]() mutable { step(form, showing, std::move(steps)); });
}

QStringList columnValues(data::DataSet& ds, const QString& field)
{
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.fieldByName(field)->asString();
    return values;
}

void whenModal(std::function<void()> action)
{
    // Fires on the next pass of any event loop, so nothing that processes events should come
    // between this call and the modal one.
    QTimer::singleShot(0, qApp, std::move(action));
}

void saveScreenshot(QWidget& widget, const QString& name)
{
    const QImage picture = widget.grab().toImage();
    // The widget is rendered and checked even when no directory is set; only the saving depends on
    // the variable.
    EXPECT_FALSE(picture.isNull()) << name.toStdString();
    if (const QString dir = qEnvironmentVariable("KW_SCREENSHOT_DIR"); !dir.isEmpty())
        picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

namespace {

// Polls for the window; once it shows modally the poll stops and the steps run on it.
QTimer* pollForModal(std::function<QWidget*()> window, std::function<void()> steps, QObject* parent)
{
    auto* poll = new QTimer(parent);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, window = std::move(window), steps = std::move(steps)] {
        QWidget* w = window();
        if (!w || !w->isVisible() || !w->isModal())
            return;
        // Stopped before the steps run, because they process events and a live timer would start
        // them again inside themselves. The inactive timer also tells the end-of-test check that
        // the window did open.
        poll->stop();
        activate(w);
        steps();
    });
    poll->start();
    return poll;
}

// The windows a test still waits for; one that never opened fails its test and stops polling there,
// not in the tests that follow.
std::vector<QPointer<QTimer>>& awaitedWindows()
{
    static std::vector<QPointer<QTimer>> polls;
    return polls;
}

// Runs after the fixture is gone but while the test is still current, so the failure counts
// against the test that waited.
struct AwaitedWindowCheck : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const QPointer<QTimer>& poll : awaitedWindows()) {
            if (!poll) continue;
            if (poll->isActive()) ADD_FAILURE() << "a window the test waited for never opened";
            delete poll.data();
        }
        awaitedWindows().clear();
    }
};

// The initializer registers the listener before main runs; GoogleTest takes ownership of it. The
// comma expression only gives the constant a value.
[[maybe_unused]] const bool awaitedWindowCheck =
    (::testing::UnitTest::GetInstance()->listeners().Append(new AwaitedWindowCheck), true);

} // namespace

void whenShownModally(std::function<QWidget*()> window, std::function<void()> steps)
{
    awaitedWindows().emplace_back(pollForModal(std::move(window), std::move(steps), qApp));
}

bool whenShownModallyDuring(std::function<QWidget*()> window, std::function<void()> steps, const std::function<void()>& input)
{
    bool shown = false;
    // The timer has no parent and dies with this call, so its reference to the local flag stays
    // valid. Polling happens only while the input processes events.
    const std::unique_ptr<QTimer> poll(pollForModal(std::move(window), [&shown, steps = std::move(steps)] {
        shown = true;
        steps();
    }, nullptr));
    input();
    return shown;
}

void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    // The window system gets 200 ms to grant the activation; after that Qt is told directly, for
    // platforms that do not grant it.
    if (!userinput::waitUntil([window] { return window->isActiveWindow(); }, 200))
        QApplication::setActiveWindow(window);
    userinput::settle();
    EXPECT_TRUE(window->isActiveWindow()) << "the window does not become active";
}

void click(QWidget* widget) { given(userinput::click(widget), "click"); }
void doubleClick(QWidget* widget) { given(userinput::doubleClick(widget), "double click"); }
void press(const QString& key) { given(userinput::pressKey(key), "key"); }
void pressIn(QWidget* widget, const QString& key)
{
    // Without the focus the key would go to whichever widget has it, so it is not sent.
    if (given(userinput::focus(widget), "focus")) press(key);
}
void typeChars(const QString& text) { given(userinput::typeChars(text), "typing"); }
void typeInto(QWidget* edit, const QString& text) { given(userinput::typeText(edit, text), "typing"); }
void typeAtEnd(QWidget* edit, const QString& text)
{
    // In a multi-line edit End stops at the end of the current line; Ctrl+End reaches the end of
    // the text.
    const bool memo = qobject_cast<QPlainTextEdit*>(edit) || qobject_cast<QTextEdit*>(edit);
    if (given(userinput::focus(edit), "focus") && given(userinput::pressKey(memo ? QStringLiteral("Ctrl+End") : QStringLiteral("End")), "key"))
        typeChars(text);
}
void pick(QComboBox* combo, const QString& item, userinput::PickBy by) { given(userinput::pickComboItem(combo, item, by), "pick"); }
void clickCell(QAbstractItemView* view, int row, int column) { given(userinput::clickCell(view, row, column), "click on a cell"); }
void doubleClickCell(QAbstractItemView* view, int row, int column)
{
    given(userinput::doubleClickCell(view, row, column), "double click on a cell");
}

void clickTitle(grid::GridView& grid, const QString& field)
{
    QHeaderView* header = grid.tree()->header();
    const int section = grid.model()->modelColumn(grid.columnOfField(field));
    // The middle of the title in viewport coordinates: a section at 120 that is 80 wide gives 160.
    // A title whose middle is scrolled out of view cannot be clicked and fails the test.
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    if (header->isSectionHidden(section) || x < 0 || x >= header->viewport()->width()) {
        ADD_FAILURE() << "the title of " << field.toStdString() << " is not shown";
        return;
    }
    // The title is clicked where it is drawn: a band of fixed columns may draw it over the header.
    QWidget* viewport = header->viewport();
    QWidget* top = viewport->window();
    // The point is mapped to the window so that childAt can find the topmost widget there, then
    // mapped back into that widget for the click.
    const QPoint inTop = viewport->mapTo(top, QPoint(x, viewport->height() / 2));
    QWidget* target = top->childAt(inTop);
    if (!target) target = viewport;
    given(userinput::click(target, target->mapFrom(top, inTop)), "click on a title");
}

void toggleCheck(grid::GridView& grid, int row, const QString& field)
{
    const int column = grid.model()->modelColumn(grid.columnOfField(field));
    QAbstractItemView* view = grid.tree();
    // A visible band that holds the column takes the click in place of the grid's own tree. The
    // same row and column serve both views.
    for (const grid::FrozenColumns* fixed : grid.findChildren<grid::FrozenColumns*>())
        if (!fixed->view()->isHidden() && fixed->isFixed(column))
            view = fixed->view();
    given(userinput::clickCell(view, row, column), "click on a check-box cell");
    given(userinput::pressKey(QStringLiteral("Space")), "Space on a check-box cell");
}

void pickColumnFilter(grid::GridView& grid, const QString& field, const QString& item)
{
    const int section = grid.model()->modelColumn(grid.columnOfField(field));
    // The title is where it is drawn: a band of fixed columns shows its titles over the grid's own.
    std::vector<QTreeView*> views;
    // Bands come before the grid's tree, so a title drawn twice is used where it covers the other.
    for (const auto* fixed : grid.findChildren<grid::FrozenColumns*>())
        views.push_back(fixed->view());
    views.push_back(grid.tree());
    for (QTreeView* view : views) {
        auto* header = qobject_cast<grid::FilterHeader*>(view->header());
        if (!view->isVisible() || !header || header->isSectionHidden(section))
            continue;
        const QRect button = header->filterButtonRect(section);
        // The whole button must be visible. In a viewport 300 wide the last pixel is 299, so a
        // button whose right edge is 300 is passed over and the next view is tried.
        if (button.isEmpty() || button.left() < 0 || button.right() >= header->viewport()->width())
            continue;
        given(userinput::hover(header->viewport(), button.center()), "mouse over a title");
        given(userinput::click(header->viewport(), button.center()), "click on a filter button");
        QMenu* list = nullptr;
        // The menu may open only after further events, so it is looked up until it appears; the
        // condition keeps the pointer for the pick.
        if (waitFor([&] { return (list = userinput::openMenu()) != nullptr; }, "the column's filter list")) {
            saveScreenshot(*list, QStringLiteral("filter_list_") + field);
            given(userinput::pickMenuItem(list, item), "pick in the filter list");
        }
        userinput::settle();
        // The first view with a usable button is the only one tried, even if its list did not open
        // or lacked the item; that failure is already reported.
        return;
    }
    ADD_FAILURE() << "no filter button shown for " << field.toStdString();
}

bool waitFor(const std::function<bool()>& condition, const char* what, int timeoutMs)
{
    // The condition is called repeatedly and may have side effects, such as storing what it found.
    // On a timeout the result lets the caller skip what depended on it.
    if (userinput::waitUntil(condition, timeoutMs)) return true;
    ADD_FAILURE() << "still waiting for " << what;
    return false;
}

} // namespace kw::testing
