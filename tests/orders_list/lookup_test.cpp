// The lookup panels of the search field: which panel shows, the label the search text fills, and
// the shared search form behind the panels' buttons.
#include "tests/orders_list/OrderListFixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/ui/Controls.h"

#include <QLabel>

namespace kw::testing {
namespace {

// Drives the list form as a user would: a field is picked in the combo, text goes into
// Word_Search, and the close-up and exit handlers are called directly to switch the panel and fill
// its label. The last test takes the other way in, where a panel button opens the modal search and
// its choice comes back as search text. Database rows set beforehand decide which teams and
// regions the user may find.
TEST_F(OrderListTest, EachLookupFieldShowsItsPanelAndFillsItsLabel)
{
    TF_DigitacaoPedido& l = showList();
    struct LookupCase { int field; ui::Panel* panel; QLabel* label; const char* typed; QString expected; };
    // The client name is queried by the parameter that picks it, RAZAO_SOCIAL for 'R' and
    // NOME_FANTAZIA otherwise, so the test holds under either setting.
    const LookupCase cases[] = {
        {3, l.pnPesqCliente, l.lbCliente, "5",
         scalar("SELECT DECODE(P.TIPO_NOME_CLIENTE, 'R', C.RAZAO_SOCIAL, C.NOME_FANTAZIA) FROM KORVO_FIN.CLIENTE C, KORVO_VEN.PARAMETROS P"
              " WHERE C.CODIGO_CLIENTE = 5 AND P.CODIGO_EMPRESA = 1").toString()},
        {3, l.pnPesqCliente, l.lbCliente, "", QString()},
        {5, l.pnPesqEquipeVendas, l.lbEquipeVendas, "10", QStringLiteral("EQUIPE VAREJO")},
        {5, l.pnPesqEquipeVendas, l.lbEquipeVendas, "30", QString()},  // not a team of the user
        {6, l.pnPesqRegiaoVenda, l.lbRegiaoVenda, "2", QStringLiteral("SUDESTE")},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        l.ComboCampo->setCurrentIndex(c.field);
        l.ComboCampoCloseUp();
        for (ui::Panel* panel : {l.pnPesqCliente, l.pnPesqEquipeVendas, l.pnPesqRegiaoVenda})
            EXPECT_EQ(panel->isVisibleTo(&l), panel == c.panel) << panel->objectName().toStdString();
        // Stale text proves that the handler clears the label itself when nothing is found.
        c.label->setText(QStringLiteral("old"));
        l.Word_Search->setText(QString::fromUtf8(c.typed));
        l.Word_SearchExit();
        EXPECT_EQ(c.label->text(), c.expected);
    }
    // An empty name from the query would let the first case pass without a lookup.
    ASSERT_FALSE(cases[0].expected.isEmpty());
}

TEST_F(OrderListTest, AUserWhoSeesSomeRegionsFindsOnlyThose)
{
    exec("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = USER");
    exec("DELETE FROM KORVO_FIN.REGIAO_USUARIO WHERE USUARIO = USER AND SEQUENCIAL_REGIAO_VENDA <> 4");
    TF_DigitacaoPedido& l = showList();
    l.ComboCampo->setCurrentIndex(6);
    l.ComboCampoCloseUp();
    l.Word_SearchEnter();  // re-reads the rights
    // Region 2 gives SUDESTE in the test above; with its row deleted it gives an empty label, like
    // no text.
    const struct { const char* typed; const char* label; } cases[] = {{"4", "CAPITAL"}, {"2", ""}, {"", ""}};
    for (const auto& c : cases) {
        l.Word_Search->setText(QString::fromUtf8(c.typed));
        l.Word_SearchExit();
        EXPECT_EQ(l.lbRegiaoVenda->text(), QString::fromUtf8(c.label)) << c.typed;
    }
    l.Word_Search->setText(QStringLiteral("4X"));
    dialogs->expect(QStringLiteral("A região de venda \"4X\" não é um número inteiro."));
    l.Word_SearchExit();
    EXPECT_EQ(l.lbRegiaoVenda->text(), QString());
}

TEST_F(OrderListTest, TheTeamButtonPutsTheChosenTeamIntoTheSearch)
{
    TF_DigitacaoPedido& l = showList();
    l.ComboCampo->setCurrentIndex(5);
    l.ComboCampoCloseUp();
    QStringList offered;
    // Registered before the click, since the modal form runs inside the button handler; the lambda
    // fills offered by reference.
    dialogs->answerModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& form) {
        auto& search = static_cast<TF_PesquisaGlobal5&>(form);
        for (search.Query->first(); !search.Query->eof(); search.Query->next())
            offered << search.Query->field(1)->asString();
        // The loop above leaves the cursor at the end, so a row must be chosen again before OK.
        search.Query->setRecNo(2);  // ordered by description: "EQUIPE VAREJO"
        search.B_OK->click();
        return int(ui::mrOk);
    });
    l.btnPesqEquipeVendasClick();
    EXPECT_EQ(offered, (QStringList{"EQUIPE ATACADO", "EQUIPE VAREJO"}));
    EXPECT_EQ(l.Word_Search->text(), "10");
    EXPECT_EQ(l.lbEquipeVendas->text(), "EQUIPE VAREJO");
}

} // namespace
} // namespace kw::testing
