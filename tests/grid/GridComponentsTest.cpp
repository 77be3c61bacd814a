// The grid on a form built from design data: its class, keys, data source binding and events.
#include "GridFixture.h"

#include "host/input/UserInput.h"

#include "platform/data/MemTable.h"
#include "platform/grid/GridComponents.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/FormLoadError.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace kw::grid::testing {
namespace {

class TT_GridForm : public ui::Form {
    Q_OBJECT
public:
    // The design name is a parameter so that designs inheriting from TT_GridForm can be loaded
    // into this class or a descendant. They must keep the names MT_Pedido and grd_Pedido, which
    // are looked up here.
    explicit TT_GridForm(QWidget* owner = nullptr, const QString& design = "TT_GridForm") : ui::Form(owner, design)
    {
        MT_Pedido = component<data::MemTable>("MT_Pedido");
        grd_Pedido = component<GridView>("grd_Pedido");
    }
    data::MemTable* MT_Pedido;
    GridView* grd_Pedido;
    QStringList calls;

    // Orders 101.. with values 1000, 2000, ...
    void fill(int rows)
    {
        // With three rows this gives orders 101 to 103 and a total of 1000 + 2000 + 3000 = 6000.
        // Callers that need the first row current call first() afterwards.
        MT_Pedido->createDataSet();
        for (int i = 1; i <= rows; ++i) {
            MT_Pedido->append();
            MT_Pedido->fieldByName("NUMERO")->setValue(100 + i);
            MT_Pedido->fieldByName("VALOR")->setValue(i * 1000.0);
            MT_Pedido->post();
        }
    }

public slots:
    // The cast relies on the design connecting this slot to the grid alone; the sender is not
    // checked.
    void grd_PedidoTitleClick(QObject* sender) { calls << "title:" + static_cast<GridView*>(sender)->clickedTitleField(); }
    void grd_PedidoDblClick() { calls << "dbl:" + MT_Pedido->fieldByName("NUMERO")->asString(); }
    // The key comes by reference, so a handler swallows it by clearing it. Here the code is logged
    // before "x" is cleared, so the log shows swallowed keys as well.
    void grd_PedidoKeyPress(QObject*, QChar& key)
    {
        calls << "key:" + QString::number(key.unicode());
        if (key == u'x')
            key = QChar();
    }
    void grd_PedidoFocusedItemChanged(QObject* sender) { calls << "item:" + static_cast<GridView*>(sender)->focusedFieldName(); }
    void grd_PedidoExit() { calls << "exit"; }
};

// The event entries name slots of TT_GridForm and have to match them. With enterMovesFocus on,
// Enter would normally leave a control, which makes this form a real check that the grid keeps it.
// The edit gives the focus somewhere else to go.
constexpr const char* kDesign = R"(
form: TT_GridForm
enterMovesFocus: true
datasets:
  - {name: MT_Pedido, class: MemTable, fields: [{name: NUMERO, type: Integer}, {name: VALOR, type: Float}]}
  - {name: DS_Pedido, class: DataSource, dataSet: MT_Pedido}
components:
  - name: grd_Pedido
    class: Grid
    dataSource: DS_Pedido
    readOnly: true
    left: 0
    top: 0
    width: 300
    height: 200
    events: {OnTitleClick: grd_PedidoTitleClick, OnDblClick: grd_PedidoDblClick, OnKeyPress: grd_PedidoKeyPress,
             OnFocusedItemChanged: grd_PedidoFocusedItemChanged, OnExit: grd_PedidoExit}
    columns:
      - {field: NUMERO, caption: "Pedido"}
      - {field: VALOR, caption: "Valor", format: ",0.00", footer: {kind: sum, format: ",0.00"}}
  - {name: edObs, class: Edit, left: 0, top: 210, width: 100, height: 22}
)";

// Registers what each test needs before a form can be created: the grid classes and the base
// design that the other designs inherit. Errors raised in event handlers are recorded in errors,
// so a test can end by checking that there were none.
class GridFormTest : public kw::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        registerGridComponents();
        recordHandlerErrors();
        ui::registerDesignText("TT_GridForm", kDesign);
    }
};

TEST_F(GridFormTest, GridIsBuiltBoundAndWired)
{
    ui::FormPtr<TT_GridForm> form(ui::Form::create<TT_GridForm>());
    form->fill(3);
    GridView& grid = *form->grd_Pedido;
    EXPECT_EQ(ui::designClass(&grid), "Grid");
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.summaryText("VALOR"), "6.000,00");
    EXPECT_TRUE(grid.readOnly());
    EXPECT_NE(gridDataSource(grid), nullptr);

    // The header and tree signals are emitted directly, with no mouse involved. The header counts
    // in model columns, hence the mapping from the field name.
    emit grid.tree()->header()->sectionClicked(grid.model()->modelColumn(grid.columnOfField("VALOR")));
    const QModelIndex second = grid.model()->indexOfRow(1, 0);
    // Making row 1 current moves the dataset to order 102, which is the number the double-click
    // slot then reads from it.
    grid.tree()->setCurrentIndex(second);
    emit grid.tree()->doubleClicked(second);
    EXPECT_EQ(form->calls, (QStringList{"title:VALOR", "dbl:102"}));

    // Enter on the focused grid goes to the next column, not to the next control.
    form->show();
    QApplication::setActiveWindow(form.get());
    grid.setFocusedColumn(grid.columnOfField("NUMERO"));
    grid.tree()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid.tree());
    // Cleared here so that the entries compared below come only from the two keys and the change
    // of focus.
    form->calls.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(grid.tree(), &enter);
    EXPECT_EQ(grid.focusedFieldName(), "VALOR");

    // Key handlers see the keys first and may swallow them; leaving the grid fires its exit.
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(grid.tree(), &x);
    form->findChild<QWidget*>("edObs")->setFocus();
    // Enter reaches the key handler as code 13 before the column moves and "item:VALOR" is logged.
    // The "x" is 120, and focusing the edit adds the exit.
    EXPECT_EQ(form->calls, (QStringList{"key:13", "item:VALOR", "key:120", "exit"}));
    EXPECT_TRUE(errors.isEmpty());
}

// The grid form previewing keys, its grid with a key-down of its own: each step logs itself and the
// one named in consumeIn clears the key.
class TT_GridKeys : public TT_GridForm {
    Q_OBJECT
public:
    TT_GridKeys() : TT_GridForm(nullptr, "TT_GridKeys") {}
    QStringList log;
    QString consumeIn;

public slots:
    void FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) { down("form", key); }
    void grd_PedidoKeyDown(QObject*, int& key, Qt::KeyboardModifiers) { down("grid", key); }
    void FormKeyPress(QObject*, QChar& key) { press("form", key); }
    void grd_PedidoKeyPressLogged(QObject*, QChar& key) { press("grid", key); }

private:
    // The entry is logged before the comparison, so the step that takes the key still appears in
    // the log. Setting the key to 0 stops it from going further.
    void down(const char* who, int& key)
    {
        log << QStringLiteral("%1 down").arg(QLatin1String(who));
        if (consumeIn == log.back())
            key = 0;
    }
    // The log entry includes the character but the comparison leaves it out, so consumeIn "grid
    // press" works for a letter and for Enter alike. Enter arrives as a carriage return and is
    // logged by name to keep the expected lists readable.
    void press(const char* who, QChar& key)
    {
        log << QStringLiteral("%1 press %2").arg(QLatin1String(who), key == u'\r' ? QStringLiteral("Enter") : QString(key));
        if (consumeIn == QStringLiteral("%1 press").arg(QLatin1String(who)))
            key = QChar();
    }
};

TEST_F(GridFormTest, AKeyInTheGridReachesTheGridsKeyDownBeforeTheFormsKeyPress)
{
    // Inherits the grid form and restates only the grid's events: a key-down is added and the
    // key-press now goes to the logging slot. The form previews keys, so its handlers run ahead of
    // the grid's.
    ui::registerDesignText("TT_GridKeys", R"(
form: TT_GridKeys
inherits: TT_GridForm
width: 320
height: 260
keyPreview: true
events: {OnKeyDown: FormKeyDown, OnKeyPress: FormKeyPress}
components:
  - {name: grd_Pedido, events: {OnKeyDown: grd_PedidoKeyDown, OnKeyPress: grd_PedidoKeyPressLogged}}
)");
    // One row of the table: the key sent, the step that takes it (empty for none), the handlers
    // expected to run in order, and where the grid's focus ends.
    struct Case {
        const char* name;
        const char* key;
        const char* consumeIn;
        QStringList log;
        const char* focusedField;  // the grid's focused column afterwards
        int focusedRow;
    };
    // The full order is form down, grid down, form press, grid press. A key taken in a down step
    // produces no press at all, and an arrow has no press steps even when nobody takes it. The
    // grid's own action, a row or column move, comes last and happens only if the key survived.
    const Case cases[] = {
        {"a letter passes every step", "x", "", {"form down", "grid down", "form press x", "grid press x"}, "NUMERO", 0},
        {"the grid's key-down takes it before the form's key-press", "x", "grid down", {"form down", "grid down"}, "NUMERO", 0},
        {"the grid's key-down takes an arrow from the grid", "Down", "grid down", {"form down", "grid down"}, "NUMERO", 0},
        {"an arrow the grid lets pass moves its row", "Down", "", {"form down", "grid down"}, "NUMERO", 1},
        {"the form's key-press takes it before the grid's", "x", "form press", {"form down", "grid down", "form press x"}, "NUMERO", 0},
        {"Enter goes to the next column after every handler", "Enter", "", {"form down", "grid down", "form press Enter", "grid press Enter"}, "VALOR", 0},
        {"the grid's key-press takes Enter: no column move", "Enter", "grid press", {"form down", "grid down", "form press Enter", "grid press Enter"}, "NUMERO", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so no focus position or log entry carries over.
        ui::FormPtr<TT_GridKeys> form(ui::Form::create<TT_GridKeys>());
        form->fill(3);
        form->MT_Pedido->first();
        kw::testing::activate(form.get());
        // A click puts the focus on row 0 of the first column, the start that the expected
        // positions assume. The input helpers return an empty string on success, so a failure
        // prints its text.
        ASSERT_EQ(userinput::clickCell(form->grd_Pedido->tree(), 0, form->grd_Pedido->model()->modelColumn(0)), "");
        ASSERT_TRUE(form->grd_Pedido->tree()->hasFocus());
        // The log is emptied and the consuming step set only after the click, so the preparation
        // can't affect the case.
        form->log.clear();
        form->consumeIn = QString::fromLatin1(c.consumeIn);
        ASSERT_EQ(userinput::pressKey(QString::fromLatin1(c.key)), "");
        EXPECT_EQ(form->log, c.log);
        EXPECT_EQ(form->grd_Pedido->focusedFieldName(), QString::fromLatin1(c.focusedField));
        EXPECT_EQ(form->grd_Pedido->focusedRow(), c.focusedRow);
        EXPECT_TRUE(form->grd_Pedido->tree()->hasFocus()) << "Enter in the grid stays in the grid";
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GridFormTest, BadGridDesignNamesTheFormAndTheGrid)
{
    ui::registerDesignText("TT_GridBad", R"(
form: TT_GridBad
inherits: TT_GridForm
components:
  - {name: grd_Pedido, columns: [{field: VALOR, footer: {kind: median}}]}
)");
    // The message has to be examined, so the exception is caught here instead of using
    // EXPECT_THROW. It must hold both the grid's name and the rejected value, enough to find the
    // entry in the design.
    try {
        ui::FormPtr<TT_GridForm> form(ui::Form::create<TT_GridForm>(nullptr, "TT_GridBad"));
        ADD_FAILURE() << "the bad design was accepted";
    } catch (const ui::FormLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("grd_Pedido"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("median"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace kw::grid::testing

#include "GridComponentsTest.moc"
