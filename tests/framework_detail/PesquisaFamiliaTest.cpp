/*
 * Drives the family's other search forms as a user would, against a table holding three known
 * payment terms. Each modal test first queues its clicks with whileShown and then calls Open,
 * which returns once a step or the form itself has closed it. The first fixture seeds the table.
 * The second, for TF_PesquisaGlobal, also sets the form's SQL and result column beforehand,
 * because that form's Open takes no arguments.
 */
#include "tests/support/ScreenFixture.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobalXE.h"

#include <QRadioButton>

namespace kw::framework_testing {
namespace {

using namespace kw::testing;

const QString kTable = QStringLiteral("KORVO_VEN.CONDICAO_PAGAMENTO");

class PesquisaFamiliaTest : public kw::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        recordHandlerErrors();
        exec("DELETE FROM " + kTable);
        // The texts are already SQL literals, quotes included, and go into the VALUES list as they
        // stand.
        const char* rows[][3] = {{"1", "'30'", "'TRINTA DIAS'"}, {"2", "'60'", "'SESSENTA DIAS'"}, {"3", "'90'", "'NOVENTA DIAS'"}};
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO %1 (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (%2, %3, %4)")
                     .arg(kTable, r[0], r[1], r[2]));
    }
};

// No step closes the form: Open returns only because "sessenta", upper-cased, matches one row.
// Result column 1 of that row is 2.
TEST_F(PesquisaFamiliaTest, EnterInTheSearchTextOfTheSharedFormSearches)
{
    ui::FormPtr<TF_PesquisaGlobal5> form(ui::Form::create<TF_PesquisaGlobal5>());
    whileShown(*form, {[&] {
        form->RadioMaiuscula->setChecked(true);
        form->Word_Search->setText("sessenta");
        pressIn(form->Word_Search, QStringLiteral("Enter"));
    }});
    EXPECT_EQ(form->Open("SELECT * FROM " + kTable, 1, 3, 3, pgWordSearch, QString()).toInt(), 2);
}

TEST_F(PesquisaFamiliaTest, SecondFormWaitsForOkOnASingleMatchAndOffersRowId)
{
    ui::FormPtr<TF_PesquisaGlobal2> form(ui::Form::create<TF_PesquisaGlobal2>());
    QStringList offered;
    // Stays -1 if the second step never runs, so a form that closed itself after the search would
    // fail the test.
    int found = -1;
    whileShown(*form, {[&] {
                           for (int i = 0; i < form->ComboBox1->count(); ++i)
                               offered << form->ComboBox1->itemText(i);
                           EXPECT_EQ(form->ComboBox2->currentText(), "Contendo");
                           EXPECT_FALSE(form->B_Pesquisa->isEnabled());
                           form->Word_Search->setText("noventa");
                           EXPECT_TRUE(form->B_Pesquisa->isEnabled());
                           form->B_Pesquisa->click();
                       },
                       [&] {
                           found = form->Query->recordCount();
                           form->B_OK->click();
                       }});
    // Column numbers start at 1 and count ROWID, so result column 2 is the code, "90", and search
    // column 3 is DESCRICAO.
    const QVariant result = form->Open("SELECT ROWID, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO FROM " + kTable, 2, 3, 1, pgWordSearch);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(result.toString(), "90");
    EXPECT_EQ(offered, (QStringList{"ROWID", "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO"}));
}

// Searches column 2 for exactly "60" and returns column 3 of the single match, again without a
// closing step.
TEST_F(PesquisaFamiliaTest, FormOfTheSecondAccessStackSearchesAsTheSharedOne)
{
    ui::FormPtr<TF_PesquisaGlobalXE> form(ui::Form::create<TF_PesquisaGlobalXE>());
    whileShown(*form, {[&] {
        form->Word_Search->setText("60");
        form->ComboBox2->setCurrentText("=");
        form->B_Localiza->click();
    }});
    EXPECT_EQ(form->Open("SELECT * FROM " + kTable, 3, 2, 4, pgWordSearch, QString()).toString(), "SESSENTA DIAS");
}

class PesquisaGlobalTest : public PesquisaFamiliaTest {
protected:
    void SetUp() override
    {
        PesquisaFamiliaTest::SetUp();
        form.reset(ui::Form::create<TF_PesquisaGlobal>());
        // The parameter has to be called WordSearch, the name under which the form binds the
        // search text.
        form->Query->sql().setText("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM " + kTable + " WHERE DESCRICAO LIKE :WordSearch");
        form->ResultField = 2;
    }
    void TearDown() override
    {
        // The form goes first, while the base fixture it was made under is still up.
        form.reset();
        PesquisaFamiliaTest::TearDown();
    }
    ui::FormPtr<TF_PesquisaGlobal> form;
};

// "Iniciado" turns " tri " into "TRI%": trimmed, upper-cased, with the wildcard at the end only.
// The single match leaves this form open, so a second step confirms it.
TEST_F(PesquisaGlobalTest, OpenKeepsEveryColumnOfTheChosenRow)
{
    int shownRows = 0;
    whileShown(*form, {[&] {
                           shownRows = form->Query->recordCount();  // opened on show with "%%"
                           form->RadioIniciado->setChecked(true);
                           form->Word_Search->setText(" tri ");
                           pressIn(form->Word_Search, QStringLiteral("Enter"));
                       },
                       [&] { form->B_OKClick(); }});
    EXPECT_EQ(form->Open().toString(), "TRINTA DIAS");
    EXPECT_EQ(shownRows, 3);
    EXPECT_EQ(form->Query->params().byName("WordSearch").value().toString(), "TRI%");
    EXPECT_EQ(form->GetResults(1).toInt(), 1);
    // The statement selects two columns, so a third has no value and reads as null.
    EXPECT_TRUE(form->GetResults(3).isNull());

    // A cancelled showing must also drop the row kept from the confirmed one before it.
    whileShown(*form, {[&] { form->B_CancelaClick(); }});
    EXPECT_TRUE(form->Open().isNull());
    EXPECT_TRUE(form->GetResults(1).isNull());
}

TEST_F(PesquisaGlobalTest, TitleClickSortsAscendingThenDescendingAndABadSortIsUndone)
{
    // The form is not shown here, so the test binds the parameter and opens the query itself.
    form->Query->paramByName("WordSearch").setAsString("%");
    form->Query->open();
    form->OrdenaPorColuna("DESCRICAO");
    EXPECT_TRUE(form->Query->sql().text().endsWith(" order by \"DESCRICAO\" ASC /* ORDER ASC */"));
    EXPECT_EQ(form->Query->fieldByName("DESCRICAO")->asString(), "NOVENTA DIAS");
    form->OrdenaPorColuna("DESCRICAO");
    EXPECT_TRUE(form->Query->sql().text().endsWith(" order by \"DESCRICAO\" DESC /* ORDER DESC */"));
    EXPECT_EQ(form->Query->fieldByName("DESCRICAO")->asString(), "TRINTA DIAS");

    // Sorting by an unknown column reports the error, puts the previous statement back and leaves
    // the query open. The dialog has to be scripted before the call that raises it.
    const QString before = form->Query->sql().text();
    dialogs->expect("Erro no filtro!");
    form->OrdenaPorColuna("SEM_COLUNA");
    EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Error);
    EXPECT_EQ(form->Query->sql().text(), before);
    EXPECT_TRUE(form->Query->active());
}

} // namespace
} // namespace kw::framework_testing
