// The simple base forms: the tool-bar frame, closing by the exit button or Esc, and the Enter rule
// (next control from an edit, line break in a memo, next column in a grid).
#include "tests/support/ScreenFixture.h"

#include "framework/ActiveScreen.h"
#include "framework/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/FormDesign.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTreeView>

#include <memory>

namespace kw {
namespace {

using namespace kw::testing;

// A descendant as the screens make them: a few fields under the inherited tool bar.
class TT_SimpleDialog : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The class passes its own name as the design name, and each component() call looks up a part
    // by the name it has in that design. The design therefore has to be registered before the form
    // is created, and renaming a part means changing both places.
    explicit TT_SimpleDialog(QWidget* owner = nullptr) : TF_Single_Form5(owner, QStringLiteral("TT_SimpleDialog"))
    {
        edPrimeiro = component<ui::Edit>(QStringLiteral("edPrimeiro"));
        mmObs = component<QPlainTextEdit>(QStringLiteral("mmObs"));
        edUltimo = component<ui::Edit>(QStringLiteral("edUltimo"));
        grdItens = component<grid::GridView>(QStringLiteral("grdItens"));
    }
    ui::Edit* edPrimeiro;
    QPlainTextEdit* mmObs;
    ui::Edit* edUltimo;
    grid::GridView* grdItens;
};

// Registers the grid classes first, because the design below uses DBGrid, and then the design text
// under the name that the TT_SimpleDialog constructor passes to its base.
void registerDesigns()
{
    grid::registerGridComponents();
    ui::registerDesignText(QStringLiteral("TT_SimpleDialog"), R"(
form: TT_SimpleDialog
inherits: TF_Single_Form5
caption: "Diálogo"
datasets:
  - {name: MT_Itens, class: MemTable, fields: [{name: A, type: String, size: 5}, {name: B, type: String, size: 5}]}
  - {name: DS_Itens, class: DataSource, dataSet: MT_Itens}
components:
  - {name: edPrimeiro, class: Edit, left: 8, top: 48, width: 120, height: 22}
  - {name: mmObs, class: Memo, left: 8, top: 76, width: 120, height: 40}
  - {name: edUltimo, class: Edit, left: 8, top: 122, width: 120, height: 22}
  - {name: grdItens, class: DBGrid, dataSource: DS_Itens, left: 140, top: 48, width: 200, height: 100}
)");
}

class SingleFormTest : public DialogTest {
protected:
    // The base fixture comes up first and the designs are registered before create(), which builds
    // the form from them.
    void SetUp() override
    {
        DialogTest::SetUp();
        registerDesigns();
        form.reset(ui::Form::create<TT_SimpleDialog>());
    }
    // The form goes first and the events still queued are processed next, both while the base
    // fixture is still up.
    void TearDown() override
    {
        form.reset();
        QApplication::processEvents();
        DialogTest::TearDown();
    }
    ui::FormPtr<TT_SimpleDialog> form;
};

TEST_F(SingleFormTest, InheritsTheToolBarFrameAndTheExitButton)
{
    EXPECT_EQ(form->B_Sair->parent(), form->ToolBar1);
    EXPECT_EQ(form->ToolBar1->parentWidget(), form->Panel_ToolBar);
    EXPECT_EQ(form->Panel_ToolBar->height(), 37);
    EXPECT_EQ(form->B_Sair->text(), "&Sair");
    EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a tela");
    EXPECT_TRUE(form->B_Sair->font().bold());
    EXPECT_TRUE(form->keyPreview());
    EXPECT_EQ(form->windowTitle(), "Diálogo");
}

// Both ways of closing run on the same form object, so the second round also shows that a form
// closed once can be shown modally again.
TEST_F(SingleFormTest, ExitButtonAndEscCloseTheModalForm)
{
    for (const char* trigger : {"B_Sair", "Sair1"}) {
        // The action is queued before showModal() because that call returns only after the form
        // has closed; queued later, nothing would close it.
        whenModal([&, trigger] {
            if (QString::fromLatin1(trigger) == "B_Sair")
                form->B_Sair->click();
            else
                form->component<QAction>(QStringLiteral("Sair1"))->trigger();
        });
        EXPECT_EQ(form->showModal(), ui::mrCancel) << trigger;
        EXPECT_FALSE(form->isVisible()) << trigger;
    }
    EXPECT_EQ(form->component<QAction>(QStringLiteral("Sair1"))->shortcut(), QKeySequence(Qt::Key_Escape));
    // Shown modally twice, the form leaves no modal window behind (it would dangle once freed).
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
}

// The form must be active before focus can be checked. Enter takes the focus from edPrimeiro to
// mmObs, the next control in the design. A second Enter, between the typed "a" and "b", stays in
// the memo and becomes the line break in "a\nb".
TEST_F(SingleFormTest, EnterMovesFromAnEditAndBreaksTheLineInAMemo)
{
    activate(form.get());
    ASSERT_TRUE(form->focusControl(form->edPrimeiro));
    press(QStringLiteral("Enter"));
    EXPECT_EQ(QApplication::focusWidget(), form->mmObs);

    typeChars(QStringLiteral("a"));
    press(QStringLiteral("Enter"));
    typeChars(QStringLiteral("b"));
    EXPECT_EQ(QApplication::focusWidget(), form->mmObs);
    EXPECT_EQ(form->mmObs->toPlainText(), "a\nb");
    EXPECT_EQ(NomeTelaAtiva(), "TT_SimpleDialog");
}

TEST_F(SingleFormTest, EnterInTheGridMovesToTheNextColumnWrapping)
{
    auto* table = form->findChild<data::MemTable*>(QStringLiteral("MT_Itens"));
    ASSERT_NE(table, nullptr);
    // One posted row gives the grid a cell that can hold the focus.
    table->open();
    table->append();
    table->post();
    activate(form.get());
    // The keyboard focus sits on the tree view inside the GridView, not on the GridView itself, so
    // the test looks up that inner widget.
    auto* inGrid = form->grdItens->findChild<QTreeView*>();
    ASSERT_NE(inGrid, nullptr);
    inGrid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inGrid);
    // The starting column is read from the grid, not assumed. The dataset has two fields, A and B,
    // so the first Enter goes from A to B and the second wraps back to A.
    const int first = form->grdItens->focusedColumn();
    press(QStringLiteral("Enter"));
    EXPECT_EQ(QApplication::focusWidget(), inGrid);
    EXPECT_EQ(form->grdItens->focusedColumn(), first + 1);
    press(QStringLiteral("Enter"));
    EXPECT_EQ(form->grdItens->focusedColumn(), first);
}

} // namespace
} // namespace kw

#include "SingleFormTest.moc"
