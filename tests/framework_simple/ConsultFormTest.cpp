// The query-screen base: the search button lets a pending edit finish first, and a title click
// re-sorts the grid's query through its marker lines.
#include "tests/support/ScreenFixture.h"

#include "framework/C_Consult_Form5.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/FormDesign.h"

#include <QHeaderView>
#include <QTreeView>

#include <memory>

namespace kw {
namespace {

using namespace kw::testing;

// A small screen built on the query-screen base. The base constructor gets the design name, and
// the components are then looked up by the names in the design text, so that text must be
// registered before a form is created. The design ties its events to slots by name: edFiltroExit
// is here, while CliqueTitulo comes from the base.
class TT_Consulta : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TT_Consulta(QWidget* owner = nullptr) : TF_Consult_Form5(owner, QStringLiteral("TT_Consulta"))
    {
        edFiltro = component<ui::Edit>(QStringLiteral("edFiltro"));
        grdConsulta = component<grid::GridView>(QStringLiteral("grdConsulta"));
        Q_Consulta = component<data::Query>(QStringLiteral("Q_Consulta"));
    }
    ui::Edit* edFiltro;
    grid::GridView* grdConsulta;
    data::Query* Q_Consulta;
    // Holds the slot names in the order they ran.
    QStringList calls;

public slots:
    void edFiltroExit() { calls << "edFiltroExit"; }
    // Logs only after the base handler has returned, so anything that handler triggers, such as
    // the exit of the edit, stands before "query".
    void B_LocalizaClick()
    {
        TF_Consult_Form5::B_LocalizaClick();
        calls << "query";
    }
};

// The grid classes are registered first because the design text uses DBGrid.
void registerDesign()
{
    grid::registerGridComponents();
    ui::registerDesignText(QStringLiteral("TT_Consulta"), R"(
form: TT_Consulta
inherits: TF_Consult_Form5
caption: "Consulta"
datasets:
  - {name: Q_Consulta, class: Query, databaseName: Data_Base}
  - {name: DS_Consulta, class: DataSource, dataSet: Q_Consulta}
components:
  - {name: edFiltro, class: Edit, left: 8, top: 48, width: 120, height: 22, events: {OnExit: edFiltroExit}}
  - {name: edOutro, class: Edit, left: 140, top: 48, width: 120, height: 22}
  - {name: grdConsulta, class: DBGrid, dataSource: DS_Consulta, left: 8, top: 80, width: 300, height: 120,
     events: {OnTitleClick: CliqueTitulo}}
)");
}

// Creates the screen and fills a table that both sort cases read.
class ConsultFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        nameServer();
        // Has to precede the create call below, which builds the form from this design.
        registerDesign();
        form.reset(ui::Form::create<TT_Consulta>());
        // The rows are out of order on purpose of the sort check, and the one with CHAVE 8 must be
        // kept out by the WHERE part.
        for (const char* row : {"(9, 3, 'A')", "(9, 1, 'C')", "(9, 2, 'B')", "(8, 0, 'Z')"})
            exec(QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES %1").arg(QString::fromLatin1(row)));
    }
    QStringList column(const QString& field) { return columnValues(*form->Q_Consulta, field); }
    ui::FormPtr<TT_Consulta> form;
};

// The edit has the focus when the button is clicked, so its OnExit is still due and has to run
// before the search.
TEST_F(ConsultFormTest, SearchButtonLetsThePendingEditFinishFirst)
{
    activate(form.get());
    ASSERT_TRUE(form->focusControl(form->edFiltro));
    form->B_Localiza->click();
    EXPECT_EQ(form->calls, QStringList({"edFiltroExit", "query"}));
    // Asks whether the button would show inside the form, whatever the state of the window itself.
    EXPECT_EQ(form->b_grafico->isVisibleTo(form.get()), false);
    EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a janela");
}

// Runs one query with both markers and one with none, each through a real title click on the grid.
TEST_F(ConsultFormTest, TitleClickSortsThroughTheMarkerLines)
{
    struct Case {
        const char* sql;
        const char* expectedSql;
    } cases[] = {
        // The sort part after the ORDER BY marker is replaced; no WHERE marker is added.
        {"SELECT NUMERO, CARACTER FROM KORVO.CLAUSULA_IN\n/* Clausula WHERE */\nWHERE CHAVE = 9\n/* Clausula ORDER BY */\nORDER BY CARACTER",
         "SELECT NUMERO, CARACTER FROM KORVO.CLAUSULA_IN\n/* Clausula WHERE */\nWHERE CHAVE = 9\n/* Clausula ORDER BY */\nORDER BY \"NUMERO\""},
        // Without an ORDER BY marker the WHERE marker comes first.
        {"SELECT NUMERO, CARACTER FROM KORVO.CLAUSULA_IN\nWHERE CHAVE = 9",
         "SELECT NUMERO, CARACTER FROM KORVO.CLAUSULA_IN\nWHERE CHAVE = 9\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NUMERO\""},
    };
    for (const Case& c : cases) {
        // The form is reused, so each case replaces the whole text and opens the query before
        // clicking.
        form->Q_Consulta->sql().setText(QString::fromUtf8(c.sql));
        form->Q_Consulta->open();
        activate(form.get());
        clickTitle(*form->grdConsulta, QStringLiteral("NUMERO"));
        // Trimmed because the text of the line list may end in a line break.
        EXPECT_EQ(form->Q_Consulta->sql().text().trimmed(), QString::fromUtf8(c.expectedSql)) << c.sql;
        EXPECT_TRUE(form->Q_Consulta->active());
        // Sorted by CARACTER the first query gives 3, 2, 1, so this order can only come from the
        // click.
        EXPECT_EQ(column(QStringLiteral("NUMERO")), QStringList({"1", "2", "3"})) << c.sql;
    }
}

} // namespace
} // namespace kw

#include "ConsultFormTest.moc"
