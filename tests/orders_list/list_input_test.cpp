// The order list worked as a clerk works it: drop-down lists opened and their items picked, text
// typed into the focused control, Enter and clicks. No widget is set through its API here.
#include "tests/orders_list/OrderListFixture.h"

#include "framework/C_FiltroGlobal2.h"
#include "host/input/UserInput.h"
#include "framework/C_PesquisaGlobal5.h"
#include "orders/PeriodoPedido.h"
#include "platform/grid/GridView.h"
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/HeaderStrip.h"

#include <QDir>
#include <QScreen>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

namespace kw::testing {
namespace {

// Real input through the shared library; a step that cannot be done fails the test.
void key(const char* name)
{
    // The input functions return an error text that is empty on success. A failed ASSERT leaves
    // only this helper, so the calling test runs on, already marked as failed.
    ASSERT_EQ(userinput::pressKey(QString::fromLatin1(name)), "");
}

void typeChars(const QString& text)
{
    // The characters go to whichever control has the focus, so the step before must have put it
    // where the text belongs.
    ASSERT_EQ(userinput::typeChars(text), "");
}

void click(QWidget* widget)
{
    // settle() follows so that what the click set off is done before the test looks at the result.
    ASSERT_EQ(userinput::click(widget), "");
    userinput::settle();
}

// Items are picked with the keyboard unless the caller asks for the mouse, so the tests cover both
// ways through a drop-down list.
void pick(QComboBox* combo, const QString& text, userinput::PickBy by = userinput::PickBy::Keys)
{
    ASSERT_EQ(userinput::pickComboItem(combo, text, by), "");
    userinput::settle();
}

// Unlike typeChars(), this names its target and does not depend on where the focus was left.
void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_EQ(userinput::typeText(edit, text), "");
}

using OrderListInputTest = OrderListTest;

// The alias keeps the fixture of the other list tests but reports these under a suite name of
// their own. Here each pick has to take effect without a handler being called by hand.
TEST_F(OrderListInputTest, APickActsOnTheItemPicked)
{
    TF_DigitacaoPedido& l = shownList();
    // The text is taken from the combo box by its index, so the test does not depend on the
    // wording of the item.
    const QString periodItem = l.ComboPeriodo->itemText(ppPersonalizado);
    ASSERT_FALSE(l.pnData->isVisibleTo(&l));
    pick(l.ComboPeriodo, periodItem);
    EXPECT_TRUE(l.pnData->isVisibleTo(&l)) << "the custom period opens its dates";
    // The start date gets the focus at once, so a clerk can go on typing after the pick.
    EXPECT_TRUE(l.Data->hasFocus());
    pick(l.ComboPeriodo, l.ComboPeriodo->itemText(ppHoje));
    EXPECT_FALSE(l.pnData->isVisibleTo(&l)) << "today closes them";

    pick(l.ComboCampo, QStringLiteral("Cliente"), userinput::PickBy::Mouse);
    EXPECT_TRUE(l.pnPesqCliente->isVisibleTo(&l)) << "the customer's lookup shows with the customer";
    pick(l.ComboCampo, QStringLiteral("Romaneio"));
    EXPECT_FALSE(l.pnPesqCliente->isVisibleTo(&l));

    // A company picked searches that company's orders.
    pick(l.ComboPeriodo, periodItem);
    customPeriod(l);
    // An item consists of the company's code with two digits in brackets and its legal name, so
    // the test builds the same text from the database.
    const QString company = QStringLiteral("(03) ") + scalar("SELECT RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3").toString();
    pick(l.ComboEmpresa, company);
    const QStringList companies = column("CODIGO_EMPRESA");
    // The pick alone must have searched, as no search button is clicked. An empty list would also
    // make the comparison below pass with 0 and 0.
    ASSERT_FALSE(companies.isEmpty());
    EXPECT_EQ(companies.count(QStringLiteral("3")), companies.size());
}

// The orders are deleted behind the open list. Any search made during the close would then find
// nothing, so an unchanged record count proves that none ran.
TEST_F(OrderListInputTest, ClosingTheListRunsNoSearch)
{
    TF_DigitacaoPedido& l = shownList();
    customPeriod(l);
    click(l.B_Localiza);
    const int listed = l.MainTable->recordCount();
    ASSERT_GT(listed, 0);
    // The items go first because they refer to the orders deleted next.
    exec("DELETE FROM KORVO_VEN.ITEM_PEDIDO");
    exec("DELETE FROM KORVO_VEN.PEDIDO");
    click(l.B_Sair);
    userinput::settle();
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(l.MainTable->recordCount(), listed) << "a search ran while the list closed";
}

// With the field's own operator, a search that finds one order by its number also opens it for
// change. With Contendo the same single hit only stays in the list.
TEST_F(OrderListInputTest, EnterInTheSearchTextSearchesAndOneOrderOpens)
{
    int opened = 0;
    // The hook counts instead of opening a screen. It is installed before the list is shown.
    TelasDoPedido().alteraPedido = [&](TF_DigitacaoPedido&) { ++opened; };
    // Of the last weeks' orders (the certificates' load lists are of June 2025).
    const QString number =
        scalar("SELECT MAX(NUMERO_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND ID_CONTRATO IS NULL AND DATA_EMISSAO > SYSDATE - 40").toString();
    TF_DigitacaoPedido& l = shownList();
    pick(l.ComboCampo, QStringLiteral("Número Pedido"));
    // The text below is typed blindly into the focused control, so the pick must have moved the
    // focus here.
    EXPECT_TRUE(l.Word_Search->hasFocus());
    typeChars(number);
    key("Enter");
    EXPECT_EQ(column("NUMERO_PEDIDO"), QStringList{number});
    EXPECT_EQ(opened, 1) << "one order found by its number opens for change";

    pick(l.ComboOperador, QStringLiteral("Contendo"));
    typeInto(l.Word_Search, number);
    key("Enter");
    EXPECT_EQ(column("NUMERO_PEDIDO"), QStringList{number});
    // The counter still stands at 1 from the first search; a second opening would make it 2.
    EXPECT_EQ(opened, 1) << "with Contendo the order is only listed";
}

// Each bad value is searched on a list that already has rows. The warning has to appear and the
// same orders have to stay listed in the same order.
TEST_F(OrderListInputTest, BadInputIsRefusedWithAShortWarningAndLeavesTheListAsItWas)
{
    TF_DigitacaoPedido& l = shownList();
    customPeriod(l);
    click(l.B_Localiza);
    const QStringList before = column("SEQUENCIAL_PEDIDO");
    ASSERT_FALSE(before.isEmpty());
    // A null typed text stands for the long one, which is built in the loop.
    struct Bad {
        const char* name;
        const char* field;
        const char* typed;
        QString message;
    };
    const Bad cases[] = {
        {"a team without digits", "Equipe de Venda", "ABC", "O valor \"ABC\" não é um número válido para a pesquisa por Equipe de Venda."},
        {"infinity for a number", "Cliente", "INF", "O valor \"INF\" não é um número válido para a pesquisa por Cliente."},
        {"not a number", "Categoria", "NAN", "O valor \"NAN\" não é um número válido para a pesquisa por Categoria."},
        {"a long text", "Cliente", nullptr,
         QStringLiteral("O valor \"%1...\" não é um número válido para a pesquisa por Cliente.").arg(QString(40, u'X'))},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        pick(l.ComboCampo, QString::fromUtf8(c.field));
        typeChars(c.typed ? QString::fromUtf8(c.typed) : QString(2000, u'X'));
        // The message is announced before the click, because the warning comes up while the click
        // is still being handled.
        dialogs->expect(c.message);
        click(l.B_Localiza);
        EXPECT_EQ(column("SEQUENCIAL_PEDIDO"), before);
    }
    // A day that does not exist is no open start of the period.
    pick(l.ComboCampo, QStringLiteral("Cliente"));
    // The eight digits fill the date as 31/02/2026, a day the calendar does not have. Taking it
    // for an empty date would search with no start and change the list.
    typeInto(l.Data, QStringLiteral("31022026"));
    dialogs->expect(QStringLiteral("'31/02/2026' não é uma data válida."));
    click(l.B_Localiza);
    EXPECT_EQ(column("SEQUENCIAL_PEDIDO"), before);

    // Leaving with a bad value not yet searched shows no warning: only a search does.
    pick(l.ComboCampo, QStringLiteral("Região de Venda"));
    typeChars(QStringLiteral("ABC"));
    // No warning is announced before this click, unlike the searches above.
    click(l.B_Sair);
    userinput::settle();
    EXPECT_FALSE(l.isVisible());
}

// Both times are given seconds that the grid must not show, so the cells end with the minute.
TEST_F(OrderListInputTest, CreationAndChangeDatesShowDayAndMinute)
{
    // Fractions of a day are added to the issue date: 0.5 is 12:00 and 17.0 / 86400 is 17 seconds,
    // 0.75 is 18:00 and 9.0 / 86400 is 9 seconds. The expected 12:00 and 18:00 hold because the
    // issue date carries no time of its own.
    exec("UPDATE KORVO_VEN.PEDIDO SET DATA_CRIACAO = DATA_EMISSAO + 0.5 + 17.0 / 86400, DATA_ALTERACAO = DATA_EMISSAO + 0.75 + 9.0 / 86400");
    TF_DigitacaoPedido& l = shownList();
    customPeriod(l);
    click(l.B_Localiza);
    ASSERT_GT(l.MainTable->recordCount(), 0);
    QAbstractItemModel* model = l.grd_Pedido->tree()->model();
    // When the grid shows its selection column, that column comes first in the tree's model and
    // moves the others one to the right.
    const int offset = l.grd_Pedido->model()->selectionColumnVisible() ? 1 : 0;
    // The expected day comes from the dataset's current record and is compared with row 0, so no
    // step in between may move the dataset.
    const QDate issued = l.MainTable->fieldByName(QStringLiteral("DATA_EMISSAO"))->asDateTime().date();
    const QString day = issued.toString(QStringLiteral("dd/MM/yyyy"));
    for (const auto& [fieldName, shown] : {std::pair{"DATA_CRIACAO_TRATADA", day + " 12:00"}, std::pair{"DATA_ALTERACAO", day + " 18:00"}}) {
        const int gridColumn = l.grd_Pedido->columnOfField(QString::fromLatin1(fieldName));
        ASSERT_GE(gridColumn, 0) << fieldName;
        EXPECT_EQ(model->index(0, gridColumn + offset).data(Qt::DisplayRole).toString(), shown) << fieldName;
    }
}

// The filter is entered in its own dialog and must leave exactly the cancelled orders, as many as
// were counted before.
TEST_F(OrderListInputTest, TheFilterDialogFiltersTheList)
{
    TF_DigitacaoPedido& l = shownList();
    customPeriod(l);
    click(l.B_Localiza);
    const QStringList situations = column("SITUACAO_PED");
    // There must be some cancelled orders and some others, or the filter could do nothing and
    // still pass.
    const qsizetype cancelled = situations.count(QStringLiteral("Cancelado"));
    ASSERT_GT(cancelled, 0);
    ASSERT_LT(cancelled, situations.size());
    // The criterion as a clerk makes it: "+", the column and the operator picked from their
    // lists, the value typed, "OK" clicked while the value's editor still has the focus.
    dialogs->answerModal("TF_FiltroGlobal2", [](ui::Form& form) {
        auto& dialog = static_cast<TF_FiltroGlobal2&>(form);
        dialog.showModeless();
        dialog.activateWindow();
        // EXPECT is used because an ASSERT would return without a value, which a function that
        // returns the modal result does not allow.
        EXPECT_TRUE(userinput::waitUntil([&] { return dialog.isActiveWindow(); }));
        click(dialog.DBNavigator1Insert);
        pick(dialog.DBComboBox1, QStringLiteral("SITUACAO_PED"), userinput::PickBy::Mouse);
        pick(dialog.DBComboBox2, QStringLiteral("IGUAL"));
        typeInto(dialog.DBEdit1, QStringLiteral("Cancelado"));
        click(dialog.B_OK);
        dialog.hide();
        return dialog.modalResult();
    });
    click(l.component<QWidget>(QStringLiteral("B_Filtro")));
    // The list must hold nothing but "Cancelado", repeated as often as counted, so both a lost
    // order and an extra one would show.
    EXPECT_EQ(column("SITUACAO_PED"), QStringList(cancelled, QStringLiteral("Cancelado")));
    // A title click sorts the filtered list.
    EXPECT_TRUE(l.MainTable->sql().text().contains(QStringLiteral("/* Clausula ORDER BY */")));
}

// Every shown column title of the grid reads whole: after the header's margin it ends inside its
// section.
void expectTitlesReadWhole(grid::GridView& grid)
{
    // A title 60 wide with a margin of 4 needs a section of at least 64. Hidden sections are
    // passed over, since Qt gives their size as 0.
    const QHeaderView* header = grid.tree()->header();
    const QFontMetrics titles(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
        if (!header->isSectionHidden(section)) {
            EXPECT_GE(header->sectionSize(section), margin + titles.horizontalAdvance(title)) << "title cut: " << title.toStdString();
        }
    }
}

// Besides their titles, the texts of the first rows read whole and the columns together fit the
// grid's view (nothing off to the right).
void expectColumnsReadWhole(grid::GridView& grid)
{
    // Checks at most the first 20 rows. A cell needs its text's width in the view's font plus 6,
    // so a text 50 wide asks for a section of 56.
    expectTitlesReadWhole(grid);
    QTreeView* view = grid.tree();
    QHeaderView* header = view->header();
    const QFontMetrics cells(view->font());
    for (int section = 0; section < header->count(); ++section)
        for (int row = 0; row < qMin(view->model()->rowCount(), 20) && !header->isSectionHidden(section); ++row) {
            const QString text = view->model()->index(row, section).data().toString();
            EXPECT_GE(header->sectionSize(section), cells.horizontalAdvance(text) + 6) << "cell cut: " << text.toStdString();
        }
    // The header's length is the sum of its visible sections, so a value above the viewport's
    // width would mean scrolling sideways.
    EXPECT_LE(header->length(), view->viewport()->width()) << "columns beyond the view";
}

// Pictures for the eye (QT_QPA_PLATFORM=offscreen): written to KW_SCREENSHOT_DIR when it is set.
void picture(QWidget& window, const char* name)
{
    // Without the variable nothing is written, so an ordinary run leaves no pictures behind.
    const QString dir = qEnvironmentVariable("KW_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Checks what a clerk can read without scrolling or enlarging anything: the list at 1000 by 600,
// the list at its smallest, and the three search forms opened from it.
TEST_F(OrderListInputTest, TheListAndItsSearchFormsAtTheirDesignSize)
{
    TF_DigitacaoPedido& l = shownList();
    expectOnScreen(l);
    EXPECT_EQ(l.size(), QSize(1000, 600));
    customPeriod(l);
    click(l.B_Localiza);
    picture(l, "order_list");
    // Unscrolled, the "Pedido" band shows whole between the fixed bands, its sums uncut.
    expectTitlesReadWhole(*l.grd_Pedido);
    QTreeView* tree = l.grd_Pedido->tree();
    ASSERT_EQ(tree->horizontalScrollBar()->value(), 0);
    // Starts at the full width, which means that no part fixed at the right was found; the ASSERT
    // below relies on this. A visible part that begins in the right half replaces it with its left
    // edge, less the frame, to compare with viewport positions.
    int fixedRightLeft = tree->viewport()->width();
    for (const auto* fixed : l.grd_Pedido->findChildren<grid::FrozenColumns*>())
        if (!fixed->view()->isHidden() && fixed->view()->x() > tree->viewport()->width() / 2)
            fixedRightLeft = fixed->view()->x() - tree->frameWidth();
    ASSERT_LT(fixedRightLeft, tree->viewport()->width()) << "no band fixed at the right";
    for (const char* field : {"SEQUENCIAL_CATEGORIA_PEDIDO", "NOME_CLIENTE", "VALOR_TOTAL_GRID"}) {
        // A column's right edge in the viewport is its position plus its size. If it lay beyond
        // the fixed part's left edge, that part would cover it.
        const int section = l.grd_Pedido->model()->modelColumn(l.grd_Pedido->columnOfField(QString::fromLatin1(field)));
        EXPECT_LE(tree->header()->sectionViewportPosition(section) + tree->header()->sectionSize(section), fixedRightLeft) << field;
    }
    const auto* footer = l.grd_Pedido->findChild<grid::GridFooter*>();
    // Each entry carries a text and a mark telling whether it was cut when drawn.
    for (const QVariant& text : footer->shownTexts())
        EXPECT_FALSE(text.toMap().value(QStringLiteral("cut")).toBool()) << text.toMap().value(QStringLiteral("text")).toString().toStdString();
    EXPECT_EQ(footer->shownTexts().size(), 5) << "Quantidade->, the count and three sums";
    // Nothing leaves a window made as small as it may be.
    l.resize(300, 200);
    EXPECT_GE(l.width(), l.minimumWidth());
    const QWidget* bottom = l.component<QWidget>(QStringLiteral("pnlBottom"));
    // The lower edge of the bottom panel is converted to the window's coordinates; if it were
    // greater than the window's height, the buttons would be cut off.
    EXPECT_LE(bottom->mapTo(&l, QPoint(0, bottom->height())).y(), l.height());
    l.resize(1000, 600);

    // Each lookup's search form: Enter searches and moves to the grid; every column title and the
    // rows' texts read whole at the form's design size.
    struct Lookup {
        const char* field;
        const char* button;
        const char* picture;
    };
    const Lookup lookups[] = {
        {"Cliente", "btnPesquisaCliente", "customer_search"},
        {"Equipe de Venda", "btnPesqEquipeVendas", "team_search"},
        {"Região de Venda", "btnPesqRegiaoVenda", "region_search"},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.field);
        // Counts how often the answer below ran. If the button opened no form, none of the checks
        // inside it would run, and only this counter would tell.
        int shown = 0;
        dialogs->answerModal("TF_PesquisaGlobal5", [&](ui::Form& form) {
            ++shown;
            form.showModeless();
            form.activateWindow();
            EXPECT_TRUE(userinput::waitUntil([&] { return form.isActiveWindow(); }));
            expectOnScreen(form);
            auto* search = form.component<QLineEdit>(QStringLiteral("Word_Search"));
            click(search);
            // The percent sign is the SQL wildcard for any text, so the search finds rows whatever
            // the demo data holds.
            typeChars(QStringLiteral("%"));
            key("Enter");
            auto* grid = form.component<grid::GridView>(QStringLiteral("DBGrid1"));
            // The focus lies on a widget inside the grid, not on the grid itself, so its ancestors
            // are asked.
            EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget())) << "the grid has the focus after the search";
            EXPECT_GT(grid->model()->rowCount(), 0);
            expectColumnsReadWhole(*grid);
            picture(form, lookup.picture);
            form.hide();
            // The form is left as cancelled, so the search ends without a choice.
            return int(ui::mrCancel);
        });
        // The field is picked first, because a lookup's button shows only together with its field.
        pick(l.ComboCampo, QString::fromUtf8(lookup.field));
        click(l.component<QWidget>(QString::fromLatin1(lookup.button)));
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
} // namespace kw::testing
