// The release sheet worked as a clerk does: the customer brings agent, table and condition; a
// price typed in a product's row writes its release at once, after the user's ranges; a zero
// price tells the clerk nothing was written; deleting an unsaved new row touches no release.
#include "tests/support/ScreenFixture.h"

#include "release/U_LiberacaoPrecoProduto.h"
#include "shell/LibraryQuery.h"

#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TNumEdit.h"
#include "tests/support/Utf8.h"

#include <QCheckBox>
#include <QLabel>

namespace kw::testing {
namespace {

class ReleaseSheetScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Table 2 ("CA", number 102): minimum price 100 for the standard products 1..3. ADMIN
        // releases up to 5 % and has no permission beyond.
        exec(U("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO_MINIMO = 100 WHERE SEQUENCIAL_TABELA_PRECO = 2 AND SEQUENCIAL_PRODUTO <= 3"));
        exec(U("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 0"));
        exec(U("DELETE FROM KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER WHERE ID_FAIXA_LIBERACAO_PRECO <> 1"));
        exec(U("DELETE FROM KORVO_VEN.LIBERACAO_PRECO"));
        planilha.reset(ui::Form::create<TF_LiberacaoPrecoProduto>());
        activate(planilha.get());
    }
    void TearDown() override
    {
        planilha.reset();
        ScreenTest::TearDown();
    }

    // Types a value into the row's cell of the field and confirms it with Enter.
    void typeInCell(int row, const char* field, const QString& text)
    {
        grid::GridView& g = *planilha->cxGrid3;
        clickCell(g.tree(), row, g.columnOfField(U(field)));
        typeChars(text);
        press(U("Enter"));
    }

    int rowOfProduct(int produto)
    {
        data::Query& q = *planilha->Q_Produtos;
        for (int i = 0; i < q.recordCount(); ++i) {
            q.setRecNo(i + 1);
            if (q.fieldByName(U("SEQUENCIAL_PRODUTO"))->asFloat() == produto) return i;
        }
        return -1;
    }

    void chooseCustomerAndTable()
    {
        typeInto(planilha->NumEdit2, U("1001"));
        press(U("Tab"));
        typeInto(planilha->NumEdit3, U("102"));
        press(U("Tab"));
    }

    static QString releases()
    {
        auto q = libraryQuery(U("SELECT SEQUENCIAL_PRODUTO || '=' || PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO ORDER BY 1"));
        QStringList texto;
        for (q->open(); !q->eof(); q->next()) texto << q->field(0)->asString();
        return texto.join(U(" "));
    }

    ui::FormPtr<TF_LiberacaoPrecoProduto> planilha;
};

TEST_F(ReleaseSheetScreenTest, TheCustomerBringsAgentTableAndConditionAndTheRowsOpen)
{
    TF_LiberacaoPrecoProduto& p = *planilha;
    EXPECT_FALSE(p.cxGrid3->isEnabled());
    EXPECT_EQ(columnValues(*p.Q_Produtos, U("SEQUENCIAL_PRODUTO")), (QStringList{U("1"), U("2"), U("3")}));
    typeInto(p.NumEdit2, U("1001"));
    press(U("Tab"));
    EXPECT_EQ(p.Label5->text(), scalar(U("SELECT FANTASIA FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1001")).toString());
    EXPECT_EQ(p.NumEdit1->value(),
              scalar(U("SELECT MAX(E.CODIGO_ENTIDADE) FROM KORVO_FIN.CLIENTE_REPRESENTANTE CR JOIN KORVO_FIN.REPRESENTANTE R"
                       " ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE JOIN KORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
                       " WHERE CR.CODIGO_CLIENTE = 1 AND CR.DATA_EXCLUSAO IS NULL"))
                  .toDouble());
    EXPECT_EQ(p.NumEdit3->text(), U("101"));  // the agent's first table: unit-priced, no condition
    EXPECT_FALSE(p.NumEdit4->isEnabled());
    EXPECT_TRUE(p.cxGrid3->isEnabled());
    typeInto(p.NumEdit3, U("102"));
    press(U("Tab"));
    EXPECT_TRUE(p.NumEdit4->isEnabled());
    EXPECT_EQ(p.NumEdit4->text(), U("001"));
    EXPECT_FALSE(p.Label9->text().isEmpty());
    EXPECT_EQ(p.Q_Produtos->fieldByName(U("PRECO_ANTERIOR"))->asFloat(), 100);
    saveScreenshot(p, U("price_release_sheet"));
}

TEST_F(ReleaseSheetScreenTest, APriceTypedInARowIsReleasedAtOnceWithinTheUsersRanges)
{
    chooseCustomerAndTable();
    typeInCell(rowOfProduct(1), "PRECO_LIBERADO", U("97"));
    EXPECT_EQ(releases(), U("1=97"));
    EXPECT_EQ(scalar(U("SELECT CODIGO_EMPRESA || '/' || CODIGO_CLIENTE || '/' || SEQUENCIAL_TABELA_PRECO || '/' || SEQUENCIAL_CONDICAO_PAGAMENTO"
                       " || '/' || PRECO_ANTERIOR || '/' || USUARIO || '/' || LIBERADO_PRECO_FORA_ALCADA FROM KORVO_VEN.LIBERACAO_PRECO"))
                  .toString(),
              U("1/1/2/1/100/ADMIN/0"));

    // A discount beyond the user's ranges is refused and writes nothing.
    dialogs->expect(U("Usuário não tem permissão de liberação de preço de 50%"));
    typeInCell(rowOfProduct(3), "PRECO_LIBERADO", U("50"));
    EXPECT_EQ(releases(), U("1=97"));

    // A zero price writes nothing, and the clerk is told.
    dialogs->expect(U("Preço Liberado igual a zero: nenhuma liberação foi gravada para o produto."));
    typeInCell(rowOfProduct(2), "PRECO_LIBERADO", U("0"));
    EXPECT_EQ(releases(), U("1=97"));

    // A new price for a released product updates its release.
    typeInCell(rowOfProduct(1), "PRECO_LIBERADO", U("96"));
    EXPECT_EQ(releases(), U("1=96"));
}

TEST_F(ReleaseSheetScreenTest, DeletingAnUnsavedNewRowRemovesNoRelease)
{
    chooseCustomerAndTable();
    typeInCell(rowOfProduct(1), "PRECO_LIBERADO", U("97"));
    click(planilha->B_Adiciona);
    ASSERT_EQ(planilha->Q_Produtos->state(), data::DataSetState::Insert);
    dialogs->expect(U("Deseja excluir registro?"), ui::mrYes);
    click(planilha->B_Exclui);
    EXPECT_EQ(releases(), U("1=97"));
    EXPECT_EQ(columnValues(*planilha->Q_Produtos, U("SEQUENCIAL_PRODUTO")), (QStringList{U("1"), U("2"), U("3")}));
}

} // namespace
} // namespace kw::testing
