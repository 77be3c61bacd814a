// The order header's agent, sales team, category, price table, payment condition and species,
// delivery place and freight fields worked as a clerk works them: typing into the focused field and
// leaving it, F3 opening the search and a row picked, the boxes clicked. Accept and refuse paths
// with their exact messages.
#include "tests/order_screen/OrderScreenFixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "shell/U_KORVO.h"
#include "tests/support/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMultiMap>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QAbstractButton>

namespace kw::testing {
namespace {

class HeaderFields : public OrderScreenTest {
protected:
    QString valor(const char* coluna) const { return list->MainTable->fieldByName(QString::fromLatin1(coluna))->asString(); }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Types the value into the field and leaves it by Tab, the message (when given) expected on leaving.
    void enter(QWidget* campo, const char* texto, const QString& mensagem = {})
    {
        typeInto(campo, U(texto));
        if (!mensagem.isEmpty()) dialogs->expect(mensagem);
        press(QStringLiteral("Tab"));
    }

    // An order being typed, open for change: company 1, customer 161 (tables 101 and 102, species 1
    // and 3), its agent 60 (table 101; categories 1 and 2), category 1, table 102, condition "001",
    // species 1, no items.
    double openOrder()
    {
        exec("UPDATE KORVO_VEN.PEDIDO SET CODIGO_CLIENTE = 161, CODIGO_REPRESENTANTE = 60, SEQUENCIAL_CATEGORIA_PEDIDO = 1,"
             " SEQUENCIAL_TABELA_PRECO = 2, SEQUENCIAL_CONDICAO_PAGAMENTO = 1, ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_PEDIDO ="
             " (SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'E' AND FECHADO = 0)");
        const double pedido = demoOrder(QStringLiteral("P.SITUACAO = 'E' AND P.FECHADO = 0 AND P.CODIGO_CLIENTE = 161"));
        // Without items, so its condition is still open to change.
        exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
        return pedido;
    }

    // Leaves after a refusal: the refused value is typed over with the order's own, so leaving
    // asks only about what was really changed.
    void restoreAndLeave(TF_DigitacaoPedidoDetalhe& tela, QWidget* campo, const char* original)
    {
        enter(campo, original);
        leaveWithoutSaving(tela, list->MainTable->updatesPending() || RegistroAlterado(list->MainTable));
    }
};

const QString kEquipe = U("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");

TEST_F(HeaderFields, TheAgentIsOneOfTheUsersTeamsAndActive)
{
    exec("UPDATE KORVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 902");
    const QString fantasia901 = scalar("SELECT FANTASIA FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 901").toString();
    const QString fantasia902 = scalar("SELECT FANTASIA FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 902").toString();
    struct Case { const char* equipe; const char* agente; QString mensagem; QString nome; const char* equipeFinal; const char* foco; };
    const Case cases[] = {
        {"", "901", {}, fantasia901, "10", "DBEdit4"},  // the agent's only team of the user is filled in
        {"20", "901", kEquipe, {}, "20", "DBEdit1"},
        {"", "904", kEquipe, {}, "", "DBEdit1"},        // in none of the user's teams
        // Read before the activity check, which leaves the focus where it went.
        {"", "902", U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), fantasia902, "10", "DBEdit4"},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.equipe) + " " + c.agente);
        newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                      if (*c.equipe) enter(tela.dbEquipeVenda, c.equipe);
                      enter(tela.DBEdit1, c.agente, c.mensagem);
                      EXPECT_EQ(valor("NOME_FANTASIA_REPRESENTANTE"), c.nome);
                      EXPECT_EQ(valor("CODIGO_EQUIPE_VENDA"), U(c.equipeFinal));
                      EXPECT_EQ(tela.Agente_OK, c.mensagem.isEmpty());
                      EXPECT_EQ(focused(), U(c.foco));
                      if (c.mensagem.isEmpty()) {
                          saveScreenshot(tela, QStringLiteral("order_header_agent"));
                      }
                  },
                  [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    }
}

TEST_F(HeaderFields, F3InTheAgentFieldOffersTheUsersTeamsAgentsAndTakesThePickedOne)
{
    openList();
    QStringList oferecidos;
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  whenSearchShown([&](TF_PesquisaGlobal5& pesquisa) {
                      oferecidos = columnValues(*pesquisa.Query, pesquisa.Query->field(0)->fieldName());
                      oferecidos.sort();
                      typeInto(pesquisa.Word_Search, U("MARIA"));  // by name, "containing"
                      press(QStringLiteral("Enter"));               // a single match is confirmed at once
                  });
                  pressIn(tela.DBEdit1, QStringLiteral("F3"));
                  EXPECT_EQ(valor("CODIGO_ENTIDADE_REPRESENTANTE"), U("902"));
                  EXPECT_EQ(valor("CODIGO_REPRESENTANTE"), U("2"));
                  EXPECT_TRUE(tela.Agente_OK);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    EXPECT_EQ(oferecidos, (QStringList{"901", "902", "903", "9060", "9061"}));
}

TEST_F(HeaderFields, TheCategoryMustBeAnActiveOneOfTheAgentAndDecidesTheReturnInvoicePanel)
{
    exec("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET FATURAMENTO_PRODUTO_FALTA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (60, 3, 0)");
    const QString naoLocalizada = U("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!");
    struct Case { const char* categoria; QString mensagem; const char* descricao; bool painel; };
    const Case cases[] = {
        {"2", {}, "BONIFICACAO", true},
        {"3", naoLocalizada, "", false},  // the agent's, but inactive
        {"77", naoLocalizada, "", false},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categoria);
        changeOrder(openOrder(), {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                      enter(tela.DBEdit3, c.categoria, c.mensagem);
                                      EXPECT_EQ(valor("DESCRICAO_CATEGORIA"), U(c.descricao));
                                      EXPECT_EQ(tela.Categoria_OK, c.mensagem.isEmpty());
                                      EXPECT_EQ(tela.pnlNotaDevolucao->isVisible(), c.painel);
                                      EXPECT_EQ(tela.NotaDevolucao_Ok, !c.painel);
                                      if (!c.mensagem.isEmpty()) {
                                          EXPECT_EQ(focused(), U("DBEdit3"));  // the message shown once, the focus back
                                      }
                                  },
                                  [&](TF_DigitacaoPedidoDetalhe& tela) { restoreAndLeave(tela, tela.DBEdit3, "1"); }});
    }
}

// An order that bills missing goods cites its return invoice: an open entry note of an occurrence-
// report category, of the order's customer and company. The field is reached through the category
// that asks for it; F3 offers just the notes it accepts.
TEST_F(HeaderFields, TheReturnInvoiceIsAnOpenReturnNoteOfTheCustomer)
{
    exec("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET FATURAMENTO_PRODUTO_FALTA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    // key, note, dates (day numbers, later than the demo's), customer, situation, company, entry category
    // (1 asks for an occurrence report)
    exec("INSERT INTO KORVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ESPECIE, SERIE, NOTA_ENTRADA, DATA_EMISSAO, DATA_ENTRADA,"
         " CODIGO_CLIENTE, SITUACAO, CODIGO_EMPRESA, ID_CATEGORIA_NOTA_ENTRADA) VALUES"
         " (81, 'NFE', '2', 8001, 47000, 47002, 161, 'A', 1, 1),"
         " (82, 'NFE', '2', 8002, 47000, 47003, 161, 'F', 1, 1),"
         " (83, 'NFE', '2', 8003, 47000, 47004, 161, 'C', 1, 1),"
         " (84, 'NFE', '2', 8004, 47000, 47005, 161, 'A', 1, 2),"
         " (85, 'NFE', '2', 8005, 47000, 47006, 1, 'A', 1, 1),"
         " (86, 'NFE', '2', 8006, 47000, 47007, 161, 'A', 2, 1)");
    const QString recusada = U("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor Verifique!");
    struct Case { const char* chave; QString mensagem; const char* descricao; };
    const Case cases[] = {
        {"81", {}, "Nota: 8001 Série: 2"},
        {"82", recusada, ""},  // closed
        {"83", recusada, ""},  // cancelled
        {"84", recusada, ""},  // a purchase, no occurrence report
        {"85", recusada, ""},  // another customer's
        {"86", recusada, ""},  // another company's
        {"99", recusada, ""},  // no such note
    };
    const double pedido = openOrder();
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chave);
        changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                 enter(tela.DBEdit3, "2");
                                 ASSERT_TRUE(tela.pnlNotaDevolucao->isVisible());
                                 enter(tela.DBNotaDevolucao, c.chave, c.mensagem);
                                 EXPECT_EQ(valor("NOTA_DEVOLUCAO"), U(c.chave));  // a refused key stays in the field
                                 EXPECT_EQ(valor("DESC_ENTRADA_DEV"), U(c.descricao));
                                 EXPECT_EQ(tela.NotaDevolucao_Ok, c.mensagem.isEmpty());
                             },
                             [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, true); }});
    }

    QStringList oferecidos;
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             enter(tela.DBEdit3, "2");
                             whenSearchShown([&](TF_PesquisaGlobal5& pesquisa) {
                                 oferecidos = columnValues(*pesquisa.Query, pesquisa.Query->field(0)->fieldName());
                                 typeInto(pesquisa.Word_Search, U("8001"));
                                 press(QStringLiteral("Enter"));
                             });
                             pressIn(tela.DBNotaDevolucao, QStringLiteral("F3"));
                             EXPECT_EQ(valor("NOTA_DEVOLUCAO"), U("81"));
                             EXPECT_EQ(valor("NRO_NOTA_DEV"), U("8001"));
                             EXPECT_TRUE(tela.NotaDevolucao_Ok);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, true); }});
    // only what the field accepts: the customer's open return notes of the order's company
    EXPECT_EQ(oferecidos, QStringList{U("81")});
}

TEST_F(HeaderFields, TheConditionAndTheSpeciesAreCheckedWhenLeft)
{
    const QString naoAutorizada = U("Esta Condição de Pagamento não é autorizada para este Cliente!");
    exec("UPDATE KORVO_FIN.CONDICAO_SITUACAO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_SITUACAO_CLIENTE = 1 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 4");
    const bool condicao = true, especie = false;
    struct Case { bool campoCondicao; const char* texto; QString mensagem; const char* coluna; const char* esperado; };
    const Case cases[] = {
        {condicao, "003", {}, "DESCRICAO_CONDICAO_PAGAMENTO", "30/60 DIAS"},
        {condicao, "004", naoAutorizada, "SEQUENCIAL_CONDICAO_PAGAMENTO", "4"},  // written before the check
        {condicao, "999", naoAutorizada, "SEQUENCIAL_CONDICAO_PAGAMENTO", ""},
        {especie, "3", {}, "DESCRICAO_CARTAO_SITUACAO", "Aguardando geração do link."},  // a card
        {especie, "2", U("Essa Espécie Cobrança não é autorizada para este Cliente!"), "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
        {especie, "9", U("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"), "DESCRICAO_ESPECIE_COBRANCA", ""},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        changeOrder(openOrder(), {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                      enter(c.campoCondicao ? static_cast<QWidget*>(tela.DBEdit6) : tela.DBEdit11, c.texto, c.mensagem);
                                      EXPECT_EQ(valor(c.coluna), U(c.esperado));
                                      if (!c.mensagem.isEmpty()) {
                                          EXPECT_EQ(focused(), c.campoCondicao ? U("DBEdit6") : U("DBEdit11"));
                                      }
                                  },
                                  [&](TF_DigitacaoPedidoDetalhe& tela) {
                                      // an accepted value is left as it is (the species' exit moves on to the
                                      // delivery date, away from a field being restored)
                                      if (c.mensagem.isEmpty()) return leaveWithoutSaving(tela, true);
                                      if (c.campoCondicao) restoreAndLeave(tela, tela.DBEdit6, "001");
                                      else restoreAndLeave(tela, tela.DBEdit11, "1");
                                  }});
    }
}


TEST_F(HeaderFields, TheDeliveryBoxesExcludeEachOther)
{
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  enter(tela.DBEdit1, "9060");
                  enter(tela.DBEdit4, "9161");
                  EXPECT_EQ(valor("CODIGO_CLIENTE"), U("161"));
                  press(QStringLiteral("Alt+T"));
                  ASSERT_TRUE(tela.check_enderecoprincipal->isVisible());
                  // The customer's loading ticked the main address (the order has no other place).
                  EXPECT_TRUE(tela.check_enderecoprincipal->isChecked());
                  EXPECT_FALSE(tela.check_outro->isEnabled());
                  EXPECT_FALSE(tela.B_Local_Entrega->isEnabled());
                  click(tela.check_enderecoprincipal);  // cleared: the other place ticked
                  EXPECT_TRUE(tela.check_outro->isChecked());
                  EXPECT_TRUE(tela.check_outro->isEnabled());
                  EXPECT_TRUE(tela.B_Local_Entrega->isEnabled());
                  EXPECT_TRUE(tela.DBLookupComboBox2->isEnabled());
                  click(tela.check_outro);  // cleared: the main address again
                  EXPECT_TRUE(tela.check_enderecoprincipal->isChecked());
                  EXPECT_FALSE(tela.check_outro->isChecked());
                  EXPECT_FALSE(tela.B_Local_Entrega->isEnabled());
                  EXPECT_FALSE(tela.DBLookupComboBox2->isEnabled());
                  EXPECT_EQ(tela.lb_cidade_local_entrega->text(), QString());
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(HeaderFields, ThePriceTableOfANewOrderMustBeOpenAndTheCustomers)
{
    struct Case { const char* tabela; QString mensagem; const char* descricao; };
    const Case cases[] = {
        {"104", U("Não é possível realizar esta operação com uma Tabela Bloqueada!"), "TABELA CA 102"},
        {"103", U("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"), "TABELA CA 102"},
        {"101", {}, "TABELA UN 101"},  // the customer's other table
    };
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  enter(tela.DBEdit1, "9060");
                  enter(tela.DBEdit4, "9161");  // two tables: the marked one proposed, the field open
                  for (const Case& c : cases) {
                      SCOPED_TRACE(c.tabela);
                      enter(tela.DBEdit5, c.tabela, c.mensagem);
                      EXPECT_EQ(valor("NUMERO_TABELA"), U(c.tabela));  // a refused code stays in the field
                      EXPECT_EQ(valor("DESCRICAO_TABELA_PRECO"), U(c.descricao));
                      if (!c.mensagem.isEmpty()) {
                          EXPECT_EQ(focused(), U("DBEdit5"));
                      }
                  }
                  EXPECT_EQ(valor("TIPO_PRECO"), U("UN"));
                  EXPECT_TRUE(tela.TabelaPreco_OK);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}


// A new order of customer 161 (entity 9161) through agent 60 (entity 9060), typed in.
void typeAgentAndCustomer(TF_DigitacaoPedidoDetalhe& tela)
{
    typeInto(tela.DBEdit1, QStringLiteral("9060"));
    press(QStringLiteral("Tab"));
    typeInto(tela.DBEdit4, QStringLiteral("9161"));
    press(QStringLiteral("Tab"));
}

// Types into the search form's word box and confirms the single match with Enter.
void searchAndPick(QWidget* campo, const QString& palavra)
{
    whenSearchShown([palavra](TF_PesquisaGlobal5& pesquisa) {
        typeInto(pesquisa.Word_Search, palavra);
        press(QStringLiteral("Enter"));
    });
    pressIn(campo, QStringLiteral("F3"));
}

TEST_F(HeaderFields, AChosenSectionBringsItsPriceTableWithoutTheTablesChecks)
{
    // Table 103 is neither the customer's nor the agent's: the section's link decides.
    exec("INSERT INTO KORVO_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) VALUES (161, 1, 1)");
    exec("INSERT INTO KORVO_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) VALUES (161, 2, 3)");
    struct Case { const char* secao; const char* descricao; const char* tabela; const char* descricaoTabela; };
    const Case cases[] = {
        {"2", "FRIOS", "103", "TABELA CO 103"},
        {"1", "ACOUGUE", "101", "TABELA UN 101"},
        {"60", "ACOUGUE", "101", "TABELA UN 101"},  // another customer's section: nothing changes, no message
    };
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgentAndCustomer(tela);
                  ASSERT_TRUE(tela.Panel_Secao->isVisible());
                  EXPECT_EQ(focused(), U("DBEdit9"));  // the section is what the header still lacks
                  for (const Case& c : cases) {
                      SCOPED_TRACE(c.secao);
                      tela.TabelaPreco_OK = false;
                      enter(tela.DBEdit9, c.secao);
                      EXPECT_EQ(valor("DESCRICAO_SECAO_COMERCIAL"), U(c.descricao));
                      EXPECT_EQ(valor("NUMERO_TABELA"), U(c.tabela));
                      EXPECT_EQ(valor("DESCRICAO_TABELA_PRECO"), U(c.descricaoTabela));
                      EXPECT_EQ(tela.TabelaPreco_OK, c.secao != std::string("60"));
                  }
                  // F3 offers the customer's sections; the picked one's code goes in and is checked.
                  searchAndPick(tela.DBEdit9, U("FRI"));
                  EXPECT_EQ(valor("ID_SECAO_COMERCIAL"), U("2"));
                  EXPECT_EQ(valor("DESCRICAO_SECAO_COMERCIAL"), U("FRIOS"));
                  EXPECT_EQ(valor("NUMERO_TABELA"), U("103"));
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(HeaderFields, ThePortOfAnExportOrderIsTypedOrPicked)
{
    exec("UPDATE KORVO_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 161");
    struct Case { const char* porto; const char* descricao; };
    const Case cases[] = {{"2", "PORTO DE PARANAGUA"}, {"7", ""}, {"1", "PORTO DE SANTOS"}};  // an unknown port: no message
    const double pedido = openOrder();  // before the list reads it
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                  press(QStringLiteral("Alt+X"));
                                  ASSERT_EQ(tela.PageControl1->currentWidget(), tela.Tab_Exp);
                                  for (const Case& c : cases) {
                                      SCOPED_TRACE(c.porto);
                                      enter(tela.DBEdit14, c.porto);
                                      EXPECT_EQ(valor("DESCRICAO_PORTO"), U(c.descricao));
                                  }
                                  searchAndPick(tela.DBEdit14, U("PORTO DE P"));  // by description, "starting with"
                                  EXPECT_EQ(valor("SEQUENCIAL_PORTO"), U("2"));
                                  EXPECT_EQ(valor("DESCRICAO_PORTO"), U("PORTO DE PARANAGUA"));
                              },
                              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(HeaderFields, TheRemittanceCustomerIsOneOfTheAgents)
{
    exec("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    const auto nome = [](int cliente) {
        return scalar(QStringLiteral("SELECT E.NOME FROM KORVO_FIN.CLIENTE C, KORVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE"
                                     " AND C.CODIGO_CLIENTE = %1").arg(cliente)).toString();
    };
    const QString naoEncontrado = U("Cliente não Encontrado");
    struct Case { const char* cliente; QString mensagem; const char* codigo; QString razao; };
    const Case cases[] = {
        {"166", {}, "166", nome(166)},
        {"168", naoEncontrado, "", {}},   // another agent's customer: cleared, the clerk moves on
        {"9166", naoEncontrado, "", {}},  // an entity code is not a customer code
    };
    const double pedido = openOrder();  // before the list reads it
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                  ASSERT_TRUE(tela.PageControl1->isTabVisible(tela.PageControl1->indexOf(tela.tabRemessaContaOrdem)));
                                  clickTab(tela.PageControl1, tela.tabRemessaContaOrdem);
                                  for (const Case& c : cases) {
                                      SCOPED_TRACE(c.cliente);
                                      enter(tela.DBEdit15, c.cliente, c.mensagem);
                                      EXPECT_EQ(valor("CODIGO_CLIENTE_REMESSA"), U(c.codigo));
                                      EXPECT_EQ(valor("RAZAO_CLIENTE_REMESSA"), c.razao);
                                      EXPECT_NE(focused(), U("DBEdit15"));
                                  }
                                  // F3 offers the agent's customers by their customer code; the picked one passes the check.
                                  searchAndPick(tela.DBEdit15, U("HOTEL SEM CEP"));
                                  EXPECT_EQ(valor("CODIGO_CLIENTE_REMESSA"), U("165"));
                                  EXPECT_EQ(valor("RAZAO_CLIENTE_REMESSA"), nome(165));
                              },
                              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

// The freight and delivery pages are reached by keys of their own (Alt+F stays the toolbar's
// "&Fechar", Alt+E the items' "&Exclui").
TEST_F(HeaderFields, TheFreightAndDeliveryPagesByKeyboard)
{
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgentAndCustomer(tela);
                  press(QStringLiteral("Alt+R"));
                  ASSERT_EQ(tela.PageControl1->currentWidget(), tela.TabFretes);
                  saveScreenshot(tela, QStringLiteral("order_header_freight"));
                  press(QStringLiteral("Alt+T"));
                  ASSERT_EQ(tela.PageControl1->currentWidget(), tela.Tab_LocalEntrega);
                  saveScreenshot(tela, QStringLiteral("order_header_delivery"));
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

// Freight shows to a user who sees it in a company that charges it. The modality decides the charge
// box: "by the sender" (0) leaves it open; the box ticked opens the value; another modality clears
// and closes the box and zeroes the value.
TEST_F(HeaderFields, TheFreightModalityDecidesTheChargeAndItsValue)
{
    exec("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 1");
    const double pedido = openOrder();  // before the list reads it
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                  press(QStringLiteral("Alt+R"));
                                  ASSERT_EQ(tela.PageControl1->currentWidget(), tela.TabFretes);
                                  ASSERT_TRUE(tela.chkCobrarFrete->isVisible());
                                  ASSERT_TRUE(tela.edtValorFrete->isVisible());

                                  pick(tela.dblkModalidadeFrete, U("0 - POR CONTA DO EMITENTE"));
                                  EXPECT_EQ(valor("CODIGO_MODALIDADE_FRETE"), U("0"));
                                  ASSERT_TRUE(tela.chkCobrarFrete->isEnabled());
                                  EXPECT_TRUE(tela.edtValorFrete->isReadOnly());  // nothing charged yet

                                  click(tela.chkCobrarFrete);
                                  EXPECT_EQ(valor("COBRAR_FRETE_VENDA"), U("1"));
                                  ASSERT_FALSE(tela.edtValorFrete->isReadOnly());
                                  typeInto(tela.edtValorFrete, U("150"));
                                  press(QStringLiteral("Tab"));
                                  EXPECT_EQ(valor("VALOR_FRETE"), U("150"));

                                  struct Case { const char* modalidade; const char* codigo; };
                                  for (const Case& c : {Case{"1 - POR CONTA DO DESTINATARIO", "1"}, Case{"9 - SEM FRETE", "9"}}) {
                                      SCOPED_TRACE(c.codigo);
                                      pick(tela.dblkModalidadeFrete, U(c.modalidade));
                                      EXPECT_EQ(valor("CODIGO_MODALIDADE_FRETE"), U(c.codigo));
                                      EXPECT_FALSE(tela.chkCobrarFrete->isChecked());
                                      EXPECT_FALSE(tela.chkCobrarFrete->isEnabled());
                                      EXPECT_EQ(valor("COBRAR_FRETE_VENDA"), U("0"));
                                      EXPECT_EQ(valor("VALOR_FRETE"), U("0"));
                                      EXPECT_TRUE(tela.edtValorFrete->isReadOnly());
                                  }
                              },
                              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, true); }});
}

// Every key of the screen's mnemonics belongs to one control: an ambiguous one only moves between
// its owners, press by press, and never clicks a button.
TEST_F(HeaderFields, EveryMnemonicHasOneOwner)
{
    const double pedido = openOrder();  // before the list reads it
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                  QMultiMap<QChar, QString> donos;
                                  const auto anota = [&](const QString& texto, const QString& dono) {
                                      const qsizetype i = texto.indexOf(QLatin1Char('&'));
                                      if (i >= 0 && i + 1 < texto.size()) donos.insert(texto.at(i + 1).toUpper(), dono);
                                  };
                                  for (QAbstractButton* b : tela.findChildren<QAbstractButton*>()) anota(b->text(), b->objectName());
                                  for (QTabWidget* abas : tela.findChildren<QTabWidget*>())
                                      for (int i = 0; i < abas->count(); ++i) anota(abas->tabText(i), abas->widget(i)->objectName());
                                  for (QLabel* l : tela.findChildren<QLabel*>())
                                      if (l->buddy()) anota(l->text(), l->objectName());
                                  EXPECT_EQ(donos.values(QLatin1Char('F')), QStringList{U("B_FecharPedido")});
                                  EXPECT_EQ(donos.values(QLatin1Char('R')), QStringList{U("TabFretes")});
                                  for (const QChar tecla : donos.uniqueKeys())
                                      EXPECT_EQ(donos.count(tecla), 1) << "Alt+" << QString(tecla).toStdString() << ": "
                                                                       << donos.values(tecla).join(U(", ")).toStdString();
                              },
                              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

} // namespace
} // namespace kw::testing
