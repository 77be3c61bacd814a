// The price-release list and detail worked as a clerk does: a release asked for by an order item
// (filled from the item, only the price and the boxes open), the user's ranges and rights on that
// road too, a release changed from the order, and the list shown with its company and new release.
#include "tests/support/ScreenFixture.h"

#include "orders/ServicosPedido.h"
#include "release/U_LiberacaoPreco.h"
#include "release/U_LiberacaoPrecoDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "shell/LibraryQuery.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "tests/support/Utf8.h"

#include <QCheckBox>
#include <QLabel>

namespace kw::testing {
namespace {

// Demo: customer 1 (entity 1001) of agent 1 (entity 901), table 2 ("CA", number 102) listing
// condition 1 ("001") with a 5 % discount limit; product 1 priced 100 there, so 95 with condition 1.
// ADMIN releases up to 5 % and has no permission beyond.
class PriceReleaseTest : public ScreenTest {
protected:
    // The base fixture comes up first. The price, permission and range updates then give every
    // test in the class the same known starting point.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // ServicosDoPedido hands out one shared object by reference, so it is emptied before the
        // registration that liberacoes() relies on, and emptied again in TearDown. Without that a
        // registration would carry over into the next test.
        ServicosDoPedido() = ServicosPedido();
        RegistraLiberacaoPreco();
        // The figures 100 and 60 are what later expectations are worked from: 100 less the
        // condition's 5 % gives the previous price of 95, and 60 comes back as the previous cost.
        exec(U("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO = 100, PRECO_CUSTO = 60 WHERE SEQUENCIAL_TABELA_PRECO = 2 AND SEQUENCIAL_PRODUTO = 1"));
        // No WHERE clause: the permission is taken from the whole staff, and a test that needs it
        // grants it to ADMIN again.
        exec(U("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 0"));
        exec(U("DELETE FROM KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER WHERE ID_FAIXA_LIBERACAO_PRECO <> 1"));
        dono = std::make_unique<QWidget>();
    }
    // The service goes before the widget it was created with, and both go before the shared
    // services are emptied and the base fixture closes.
    void TearDown() override
    {
        servico.reset();
        dono.reset();
        ServicosDoPedido() = ServicosPedido();
        ScreenTest::TearDown();
    }

    // Customer and agent are given as entity codes, while table and condition carry both their
    // sequence and their visible number: 2 with 102, 1 with "001". The two halves of each pair
    // must be changed together. The fixed date and item 777 are there to be found again in the
    // saved row.
    TLiberacaoTelaPedido itemDoPedido(double preco) const
    {
        TLiberacaoTelaPedido r;
        r.CODIGO_CLIENTE = 1001;
        r.CODIGO_EMPRESA = 1;
        r.CODIGO_REPRESENTANTE = 901;
        r.SEQUENCIAL_TABELA_PRECO = 2;
        r.NUMERO_TABELA = 102;
        r.CODIGO_PRODUTO = scalar(U("SELECT CODIGO_PRODUTO FROM KORVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 1")).toDouble();
        r.PRECO_LIBERADO = preco;
        r.DATA = QDate(2026, 12, 18);
        r.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
        r.CODIGO_CONDICAO_PAGAMENTO = U("001");
        r.SEQUENCIAL_ITEM_PEDIDO = 777;
        return r;
    }

    // The service is made on first use, so a test can still set rights or rows before it exists.
    // Later calls return the same instance until TearDown or the test itself resets it.
    LiberacaoPrecoPedido& liberacoes()
    {
        if (!servico) servico = ServicosDoPedido().criaLiberacaoPreco(dono.get());
        return *servico;
    }

    // Call this before the action that opens the detail, because that action does not return until
    // the screen closes. The steps are copied into the callback, but the locals they capture by
    // reference must outlive the modal call, as they do when both stand in the same test.
    static void onDetail(std::function<void(TF_LiberacaoPrecoDetalhe&)> steps)
    {
        whenShownModally([] { return static_cast<QWidget*>(F_LiberacaoPrecoDetalhe.data()); },
                         [steps] { steps(*F_LiberacaoPrecoDetalhe); });
    }

    // The count covers the whole table, so an expected 0 also relies on no release being there
    // when the test begins.
    static int releaseCount() { return scalar(U("SELECT COUNT(*) FROM KORVO_VEN.LIBERACAO_PRECO")).toInt(); }

    // Declared before the service so that, even without TearDown, reverse destruction would
    // release the service first.
    std::unique_ptr<QWidget> dono;
    std::unique_ptr<LiberacaoPrecoPedido> servico;
};

TEST_F(PriceReleaseTest, AnItemsReleaseIsFilledFromTheItemAndSavesWithTheTablePriceAndTheUser)
{
    // Set inside the steps. If the screen never opened, none of the expectations in the lambda
    // would run, and only this flag would show it.
    bool viu = false;
    onDetail([&](TF_LiberacaoPrecoDetalhe& d) {
        viu = true;
        // Everything but the price and the boxes comes from the item.
        for (QWidget* chave : {static_cast<QWidget*>(d.DBEdit3), static_cast<QWidget*>(d.DBEdit1), static_cast<QWidget*>(d.DBEdit5),
                               static_cast<QWidget*>(d.DBEdit6), static_cast<QWidget*>(d.DBEdit2), static_cast<QWidget*>(d.AdrockDBDateTimeEdit1),
                               static_cast<QWidget*>(d.SpeedButton1), static_cast<QWidget*>(d.B_Novo)})
            EXPECT_FALSE(chave->isEnabled()) << chave->objectName().toStdString();
        EXPECT_TRUE(d.DBEdit4->isEnabled());
        EXPECT_TRUE(d.ckhLiberarRede->isEnabled());
        // The expected names are read from the database by the same codes the item carries, so the
        // test does not depend on the demo's wording.
        EXPECT_EQ(d.DBText1->text(), scalar(U("SELECT FANTASIA FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1001")).toString());
        EXPECT_EQ(d.DBText5->text(), scalar(U("SELECT DESCRICAO FROM KORVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = 102")).toString());
        EXPECT_EQ(d.DBEdit6->text(), U("001"));
        // The 95 comes from the table, 100 less 5 %, and not from the 93.5 that the item proposed.
        EXPECT_EQ(d.DBText4->text(), U("95,0000"));
        typeInto(d.DBEdit4, U("92"));  // 3.16 %: inside the user's 5 %
        saveScreenshot(d, U("price_release_from_order"));
        click(d.B_Grava);
    });
    // The steps above run within this call; when it returns, the screen has saved and closed and
    // the row can be read.
    liberacoes().NovaLiberacao(itemDoPedido(93.5));
    ASSERT_TRUE(viu) << "the release screen did not open";
    auto linha = libraryQuery(U("SELECT L.CODIGO_EMPRESA, L.CODIGO_CLIENTE, L.CODIGO_REPRESENTANTE, L.SEQUENCIAL_TABELA_PRECO,"
                                " L.SEQUENCIAL_CONDICAO_PAGAMENTO, L.SEQUENCIAL_PRODUTO, L.PRECO_ANTERIOR, L.PRECO_LIBERADO,"
                                " L.PRECO_CUSTO_ANTERIOR, L.LIBERADO_PRECO_FORA_ALCADA, L.SEQUENCIAL_ITEM_PEDIDO, L.USUARIO, L.REDE,"
                                " TO_CHAR(L.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA FROM KORVO_VEN.LIBERACAO_PRECO L"));
    linha->open();
    ASSERT_EQ(linha->recordCount(), 1);
    // Same order as the SELECT, one entry for each column. Entities 1001 and 901 are stored as
    // customer 1 and agent 1, the typed 92 replaces the item's 93.5, and the date is the item's
    // own. A column added to the query needs its value here, as the loop runs over the fields.
    const QStringList esperado = {"1", "1", "1", "2", "1", "1", "95", "92", "60", "0", "777", "ADMIN", "0", "18/12/2026"};
    for (int i = 0; i < linha->fieldCount(); ++i)
        EXPECT_EQ(linha->field(i)->asString(), esperado[i]) << linha->field(i)->fieldName().toStdString();
}

TEST_F(PriceReleaseTest, ADiscountBeyondTheUsersRangesWarnsOnLeavingThePriceAndTheSaveIsRefused)
{
    // Measured from the table price with the condition applied: (95 - 80) / 95 is 15.789 %, shown
    // with two places, against the 5 % the user may give.
    const QString recusa = U("Usuário não tem permissão de liberação de preço de 15,79%");
    onDetail([&](TF_LiberacaoPrecoDetalhe& d) {
        typeInto(d.DBEdit4, U("80"));
        dialogs->expect(recusa).expect(recusa);  // the price's exit warns, the save refuses
        click(d.B_Grava);
        EXPECT_TRUE(d.isVisible()) << "a refused save leaves the screen open";
        EXPECT_TRUE(d.DBEdit4->hasFocus());
        // Leaving from the price warns once more, then asks about the changes.
        dialogs->expect(recusa).expect(U("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        // Answering No drops the changes, which is why the count below is still 0.
        click(d.B_Sair);
    });
    // Queued before the screen opens, so it is met first. The steps add their own three refusals
    // later, while the screen is up.
    dialogs->expect(recusa);  // the item's price is checked as the screen fills it
    liberacoes().NovaLiberacao(itemDoPedido(80));
    EXPECT_EQ(releaseCount(), 0);
    // The refusal must carry the warning icon wherever it was raised: on filling, on leaving the
    // price or on saving.
    for (const auto& m : dialogs->messages()) {
        if (m.text == recusa) {
            EXPECT_EQ(m.icon, ui::MsgIcon::Warning);
        }
    }
    // With the permission to go beyond the ranges the same release saves, flagged.
    exec(U("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1 WHERE USERNAME = 'ADMIN'"));
    // Nothing is typed this time: the 80 that the item brings is saved as it stands, and no
    // warning is expected on the way.
    onDetail([&](TF_LiberacaoPrecoDetalhe& d) { click(d.B_Grava); });
    liberacoes().NovaLiberacao(itemDoPedido(80));
    EXPECT_EQ(scalar(U("SELECT LIBERADO_PRECO_FORA_ALCADA || '/' || PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO")).toString(), U("1/80"));
}

TEST_F(PriceReleaseTest, AUserWhoMayNotAddReleasesGetsNoneThroughAnOrder)
{
    // The right is withdrawn for the release list's program, so this shows that the order's road
    // obeys it as well. No steps are registered for the detail; the refusal is the one dialog
    // expected.
    setRights(1, 0, 0, U("TF_LIBERACAOPRECO"));
    dialogs->expect(U("Usuário sem permissão para incluir o registro!"));
    liberacoes().NovaLiberacao(itemDoPedido(90));
    EXPECT_EQ(releaseCount(), 0);
    // The rights of other programs are untouched once the release is done.
    EXPECT_EQ(scalar(U("SELECT NVL(KORVO.PKG_KORVO.GET_NO_INSERT, 0) FROM DUAL")).toInt(), 0);
}

TEST_F(PriceReleaseTest, AnItemsExistingReleaseOpensForChangeWithTheItemsPriceAndOnlyThePriceIsRewritten)
{
    // The stored values differ from what the change should write: price 94 becomes 93 and user
    // OUTRO becomes ADMIN. The previous price 95 and the quantity 12 must come through unchanged.
    exec(U("INSERT INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
           " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO,"
           " PRECO_CUSTO_ANTERIOR, REDE, USUARIO, PESO_MINIMO_LIBERACAO) VALUES (50, 1, 1, 1, 2, 1, 1, 95, 94, SYSDATE, 60, 0, 'OUTRO', 12)"));
    // A neighbour with the same header but product 2 and a date one day later. The list sorts
    // newest first, so this row stands ahead of release 50, and a change made to the first row
    // instead of the requested one would show here.
    exec(U("INSERT INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
           " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO,"
           " PRECO_CUSTO_ANTERIOR, REDE) VALUES (51, 1, 1, 1, 2, 1, 2, 95, 94, SYSDATE + 1, 60, 0)"));
    onDetail([&](TF_LiberacaoPrecoDetalhe& d) {
        EXPECT_EQ(d.DBEdit4->text(), U("93"));
        EXPECT_FALSE(d.B_Novo->isEnabled());
        click(d.B_Grava);
    });
    // The company comes first, then the release's ID. The item's 93 is about 2.1 % below 95,
    // inside the user's 5 %, so no dialog is expected.
    liberacoes().AlteraLiberacao(1, 50, itemDoPedido(93));
    // The order's quantity stays with the release, though its table has no quantity bands.
    EXPECT_EQ(scalar(U("SELECT PRECO_LIBERADO || '/' || PRECO_ANTERIOR || '/' || USUARIO || '/' || PESO_MINIMO_LIBERACAO"
                       " FROM KORVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 50"))
                  .toString(),
              U("93/95/ADMIN/12"));
    EXPECT_EQ(scalar(U("SELECT PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 51")).toDouble(), 94);

    // A release that is not among the company's is never swapped for the current row.
    dialogs->expect(U("Liberação de preço não encontrada!"));
    // Release 50 belongs to company 1, so asking for it under company 2 finds nothing. The price
    // of 10 would be easy to spot had it been written to some row.
    liberacoes().AlteraLiberacao(2, 50, itemDoPedido(10));
    EXPECT_EQ(scalar(U("SELECT PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 50")).toDouble(), 93);
}

TEST_F(PriceReleaseTest, TheDetailGoesWithItsList)
{
    // Called for its effect alone: creating the service also creates the hidden list and its
    // detail.
    liberacoes();
    // QPointer turns null when its object is destroyed, so the checks after the reset need not
    // touch a deleted screen.
    QPointer<TF_LiberacaoPrecoDetalhe> detalhe = F_LiberacaoPrecoDetalhe.data();
    QPointer<TF_LiberacaoPreco> lista = F_LiberacaoPreco.data();
    ASSERT_TRUE(detalhe);
    EXPECT_FALSE(lista->isVisible());
    servico.reset();
    EXPECT_TRUE(lista.isNull());
    EXPECT_TRUE(detalhe.isNull());
    EXPECT_TRUE(F_LiberacaoPrecoDetalhe.isNull());
}

} // namespace
} // namespace kw::testing

namespace kw::testing {
namespace {

// Here the list is opened as a screen of its own, without the order's service, on the prices and
// rights the base class sets up.
class PriceReleaseListTest : public PriceReleaseTest {
protected:
    // The list must close before the base class empties the services and takes down what lies
    // under it.
    void TearDown() override
    {
        lista.reset();
        PriceReleaseTest::TearDown();
    }
    // Tests put their releases and parameters in place before this call, so that the list finds
    // them when it opens.
    TF_LiberacaoPreco& abreLista()
    {
        lista.reset(ui::Form::create<TF_LiberacaoPreco>());
        activate(lista.get());
        return *lista;
    }
    // Only the ID, the company and the due date vary; the rest of the header is fixed. The date
    // must be written DD/MM/YYYY to match the TO_DATE mask.
    static void release(int id, int empresa, const char* data)
    {
        exec(U("INSERT INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
               " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO)"
               " VALUES (%1, %2, 1, 1, 2, 1, 1, 95, 94, TO_DATE('%3', 'DD/MM/YYYY'))")
                 .arg(id)
                 .arg(empresa)
                 .arg(U(data)));
    }
    ui::FormPtr<TF_LiberacaoPreco> lista;
};

TEST_F(PriceReleaseListTest, TheListShowsTheChosenCompanysReleasesNewestFirstAndItsParametersFollow)
{
    release(60, 1, "01/12/2026");
    release(61, 1, "05/12/2026");
    release(62, 2, "03/12/2026");
    // Gives 0 to company 1 and 1 to company 2, so the flag alone tells whose parameters the list
    // has loaded.
    exec(U("UPDATE KORVO_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = CODIGO_EMPRESA - 1"));
    auto& l = abreLista();
    EXPECT_EQ(columnValues(*l.MainTable, U("ID_LIBERACAO_PRECO")), (QStringList{U("61"), U("60")}));
    EXPECT_FALSE(l.tabelaPrecoDescentralizada());
    saveScreenshot(l, U("price_release_list"));
    pick(l.DBLookupComboBox1, l.DBLookupComboBox1->itemText(1));
    EXPECT_EQ(columnValues(*l.MainTable, U("ID_LIBERACAO_PRECO")), (QStringList{U("62")}));
    EXPECT_TRUE(l.tabelaPrecoDescentralizada());
    // Driven as an order screen drives it, the parameters follow the company too.
    l.DBLookupComboBox1->setKeyValue(1);
    // The search handler is called directly, since here the company was set by code and not picked
    // by a user.
    l.B_LocalizaClick();
    EXPECT_FALSE(l.tabelaPrecoDescentralizada());
}

TEST_F(PriceReleaseListTest, ANewReleaseTypedOnTheListTakesTheProposalsAndALockedConditionForAUnitTable)
{
    exec(U("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO = 100, PRECO_CUSTO = 60 WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 1"));
    const QString produto = scalar(U("SELECT CODIGO_PRODUTO FROM KORVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 1")).toString();
    auto& l = abreLista();
    bool viu = false;
    onDetail([&](TF_LiberacaoPrecoDetalhe& d) {
        viu = true;
        EXPECT_TRUE(d.DBEdit3->hasFocus());
        typeInto(d.DBEdit3, U("901"));
        // Moving to the customer is what makes the agent field lose the focus, and so look its
        // code up.
        typeInto(d.DBEdit1, U("1001"));  // leaving the agent names him
        EXPECT_EQ(d.DBText3->text(), scalar(U("SELECT FANTASIA FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 901")).toString());
        press(U("Tab"));  // the customer proposes his table and condition
        EXPECT_FALSE(d.DBEdit5->text().isEmpty());
        typeInto(d.DBEdit5, U("101"));  // a unit-priced table takes no condition
        // The lock on the condition is checked only after the product is typed, because the table
        // takes effect when its field is left.
        typeInto(d.DBEdit2, produto);
        EXPECT_TRUE(d.DBEdit6->isReadOnly());
        EXPECT_FALSE(d.SpeedButton4->isEnabled());
        EXPECT_TRUE(d.DBEdit6->text().isEmpty());
        press(U("Tab"));  // the product brings its previous price from the table
        // The full 100, not 95: with no condition there is no 5 % to take off. The 99 typed next
        // is 1 % below it, within the user's range.
        EXPECT_EQ(d.DBText4->text(), U("100,0000"));
        typeInto(d.DBEdit4, U("99"));
        click(d.B_Grava);
    });
    click(l.B_Novo);
    ASSERT_TRUE(viu);
    EXPECT_EQ(scalar(U("SELECT CODIGO_EMPRESA || '/' || SEQUENCIAL_TABELA_PRECO || '/' || NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, -1) || '/' ||"
                       " PRECO_ANTERIOR || '/' || PRECO_LIBERADO || '/' || USUARIO FROM KORVO_VEN.LIBERACAO_PRECO"))
                  .toString(),
              U("1/1/-1/100/99/ADMIN"));
    // The new row is in the list as soon as the detail closes, without another search.
    EXPECT_EQ(l.MainTable->recordCount(), 1);
}

TEST_F(PriceReleaseListTest, UnknownCodesAreRefusedOnLeavingTheirFields)
{
    auto& l = abreLista();
    onDetail([&](TF_LiberacaoPrecoDetalhe& d) {
        dialogs->expect(U("Representante não cadastrado!"));
        typeInto(d.DBEdit3, U("77777"));
        press(U("Tab"));
        // The focus returns to the field once the message has been answered, which may take a few
        // events, so it is waited for.
        ASSERT_TRUE(waitFor([&] { return d.DBEdit3->hasFocus(); }, "the focus back in the agent"));
        typeInto(d.DBEdit3, U("901"));
        dialogs->expect(U("Cliente não cadastrado!"));
        // Zero is refused here on leaving the field, whereas AplicaRegrasLiberacao lets a customer
        // entity of 0 pass unchecked.
        typeInto(d.DBEdit1, U("0"));
        press(U("Tab"));
        ASSERT_TRUE(waitFor([&] { return d.DBEdit1->hasFocus(); }, "the focus back in the customer"));
        typeInto(d.DBEdit1, U("1001"));  // a refused code is refused again on every way out
        dialogs->expect(U("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d.B_Sair);
    });
    click(l.B_Novo);
    EXPECT_EQ(releaseCount(), 0);
}

TEST_F(PriceReleaseListTest, WithTheBillingMethodCANewReleaseCopiesTheLatestReleasesHeader)
{
    release(60, 1, "01/12/2026");
    release(61, 1, "05/12/2026");
    // Sets the latest release, 61, apart from 60 by its table: 103 in the field means the header
    // came from 61, 102 that it came from 60.
    exec(U("UPDATE KORVO_VEN.LIBERACAO_PRECO SET SEQUENCIAL_TABELA_PRECO = 3 WHERE ID_LIBERACAO_PRECO = 61"));
    auto& l = abreLista();
    // Sets the method first, as the new release depends on it, then opens one, notes the table it
    // was given and leaves without saving. Each call therefore starts from the same two releases.
    const auto novo = [&](const char* metodo) {
        exec(U("UPDATE KORVO.CONFIG_KORVO SET CALCULO_FATURAMENTO = '%1'").arg(U(metodo)));
        QString tabela;
        onDetail([&](TF_LiberacaoPrecoDetalhe& d) {
            tabela = d.DBEdit5->text();
            EXPECT_TRUE(d.DBEdit2->text().isEmpty());  // never the product
            dialogs->expect(U("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d.B_Sair);
        });
        click(l.B_Novo);
        return tabela;
    };
    EXPECT_EQ(novo("METODO_C"), U("103"));
    // An empty field compares equal to a null QString in Qt, so this asserts that no table was
    // proposed.
    EXPECT_EQ(novo("METODO_A"), QString());
    // A cancelled latest table is passed over.
    exec(U("UPDATE KORVO_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 3"));
    // With table 3 cancelled, the search falls back to release 60 and its table 2, number 102.
    EXPECT_EQ(novo("METODO_C"), U("102"));
}

} // namespace
} // namespace kw::testing
