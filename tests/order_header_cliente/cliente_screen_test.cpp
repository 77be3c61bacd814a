// The customer field of the order screen worked as a clerk works it: a new order from the list's
// "&Novo", the agent and the customer typed and left with Tab, the search opened by F3 or its button
// and a customer chosen there, Esc back to the agent. Demo agent 60 (entity 9060) serves regions 1
// and 2; customers 160..168 (entities 9160..9168) are the demo's customer-entry cases.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/ClientePedido.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace kw::testing {
namespace {

class ClienteScreen : public OrderScreenTest {
protected:
    // The company's sales filter mode ("R" region, "E" team, anything else the plain agent mode).
    void filterMode(const char* modo)
    {
        exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1' WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(modo)));
    }

    data::Field* field(const char* nome) const { return list->MainTable->fieldByName(QString::fromLatin1(nome)); }
    QString text(const char* nome) const { return field(nome)->asString(); }

    // The agent field's exit belongs to the agent's area. Where the design wires none, the test
    // puts in what that exit does for the customer entry (the agent's code and flag from the
    // entity typed) and runs it where the exit would run.
    void agentExit(TF_DigitacaoPedidoDetalhe& tela)
    {
        if (tela.handler(tela.DBEdit1, QStringLiteral("OnExit")))
            return;
        standIn_ = true;
        tela.setHandler(tela.DBEdit1, QStringLiteral("OnExit"), ui::Handler::fromFunction(QStringLiteral("DBEdit1Exit"), [this, &tela](QObject*) {
            const data::Variant codigo = scalar(QStringLiteral("SELECT R.CODIGO_REPRESENTANTE FROM KORVO_FIN.REPRESENTANTE R JOIN KORVO_VEN.ENTIDADE E "
                                                               "ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = %1")
                                                    .arg(field("CODIGO_ENTIDADE_REPRESENTANTE")->asFloat()));
            field("CODIGO_REPRESENTANTE")->setValue(codigo);
            tela.Agente_OK = !data::isNull(codigo);
        }));
    }

    // The agent typed and left with Tab.
    void typeAgent(TF_DigitacaoPedidoDetalhe& tela, const QString& entidade)
    {
        agentExit(tela);
        typeInto(tela.DBEdit1, entidade);
        press("Tab");
        if (standIn_) tela.call(tela.DBEdit1, QStringLiteral("OnExit"));
    }

    bool standIn_ = false;

    // The customer typed and left with Tab (its exit runs as the focus leaves). When that completes
    // the header the first item's screen opens, and the clerk leaves it with Esc: true then.
    bool typeCustomer(TF_DigitacaoPedidoDetalhe& tela, const QString& entidade)
    {
        typeInto(tela.DBEdit4, entidade);
        return leavingTheItemScreen([&tela] { pressIn(tela.DBEdit4, "Tab"); });
    }

    static bool editable(const QWidget* w) { return w->isEnabled() && !(qobject_cast<const QLineEdit*>(w) && qobject_cast<const QLineEdit*>(w)->isReadOnly()); }
};

TEST_F(ClienteScreen, ANewOrderTakesTheCustomersDefaultsAndIsSaved)
{
    filterMode("A");
    openList();
    double chave = 0;
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  chave = field("SEQUENCIAL_PEDIDO")->asFloat();
                  typeAgent(tela, "9060");
                  EXPECT_TRUE(typeCustomer(tela, "9160")) << "the header complete, the first item is asked for";
                  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toInt(), 1)
                      << "the order is saved before its first item";
                  EXPECT_EQ(text("CODIGO_CLIENTE"), "160") << "the customer's code, not its entity's";
                  EXPECT_EQ(text("NOME_CLIENTE"), "SUPERMERCADO PADRAO UNICO LTDA");
                  EXPECT_EQ(text("REGIAO_VENDA"), "CENTRO-OESTE");
                  EXPECT_EQ(text("SEQUENCIAL_CATEGORIA_PEDIDO"), "1");
                  EXPECT_EQ(text("DESCRICAO_CATEGORIA"), "VENDA MERCADO INTERNO");
                  EXPECT_EQ(tela.DBEdit5->text(), "101");
                  EXPECT_EQ(text("DESCRICAO_TABELA_PRECO"), "TABELA UN 101");
                  EXPECT_EQ(tela.DBEdit6->text(), "001");
                  EXPECT_EQ(text("DESCRICAO_CONDICAO_PAGAMENTO"), "A VISTA");
                  EXPECT_EQ(tela.DBEdit11->text(), "2");
                  EXPECT_EQ(text("DESCRICAO_ESPECIE_COBRANCA"), "CARTEIRA");
                  EXPECT_EQ(text("DESCR_VALOR_MIN_PARCELA"), "Não há");
                  // Each value the only one possible: locked.
                  EXPECT_FALSE(tela.DBEdit5->isEnabled());
                  EXPECT_FALSE(tela.B_TabelaPreco->isEnabled());
                  EXPECT_FALSE(tela.DBEdit6->isEnabled());
                  EXPECT_FALSE(tela.DBEdit11->isEnabled());
                  EXPECT_TRUE(tela.Cliente_OK && tela.Secao_OK && tela.Categoria_OK && tela.TabelaPreco_OK && tela.CondicaoPagamento_OK &&
                              tela.EspeciePagamento_OK);
                  EXPECT_FALSE(tela.pnlSituacaoPagamento->isVisible());
                  saveScreenshot(tela, QStringLiteral("order_customer_defaults"));
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  click(tela.B_Grava);
              }});
    ASSERT_GT(chave, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE || '/' || SEQUENCIAL_REGIAO_VENDA || '/' || "
                                    "SEQUENCIAL_CATEGORIA_PEDIDO || '/' || SEQUENCIAL_TABELA_PRECO || '/' || SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || "
                                    "ID_ESPECIE_COBRANCA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(chave))
                  .toString(),
              "160/60/1/1/1/1/2");
}

TEST_F(ClienteScreen, DefaultsThatLeaveTheChoiceOpen)
{
    filterMode("A");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgent(tela, "9060");
                  // Two price tables, the marked one proposed; several conditions, the principal one;
                  // two species, the marked one. All still the user's to change.
                  typeCustomer(tela, "9161");
                  EXPECT_EQ(tela.DBEdit5->text(), "102");
                  EXPECT_TRUE(editable(tela.DBEdit5));
                  EXPECT_EQ(tela.DBEdit6->text(), "001");
                  EXPECT_TRUE(editable(tela.DBEdit6));
                  EXPECT_FALSE(tela.CondicaoPagamento_OK);
                  EXPECT_EQ(tela.DBEdit11->text(), "1");
                  EXPECT_EQ(text("DESCR_VALOR_MIN_PARCELA"), "300,00");
                  EXPECT_FALSE(tela.EspeciePagamento_OK);
                  EXPECT_EQ(tela.especie_pagamento_cliente, 2);
                  EXPECT_EQ(tela.especie_pagamento_cliente_padrao, 1);
                  // The condition still open: the focus goes to the field before it, the price table.
                  EXPECT_TRUE(tela.DBEdit5->hasFocus());
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgent(tela, "9060");
                  // No table of its own: the agent's only one, locked. Two unmarked species: the
                  // agent's only one, not flagged.
                  typeCustomer(tela, "9162");
                  EXPECT_EQ(tela.DBEdit5->text(), "101");
                  EXPECT_FALSE(tela.DBEdit5->isEnabled());
                  EXPECT_EQ(text("REGIAO_VENDA"), "SUDESTE");
                  EXPECT_EQ(tela.DBEdit11->text(), "2");
                  EXPECT_TRUE(editable(tela.DBEdit11));
                  EXPECT_FALSE(tela.EspeciePagamento_OK);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(ClienteScreen, ACustomerWithSectionsWaitsForItsSection)
{
    filterMode("A");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgent(tela, "9060");
                  typeCustomer(tela, "9166");
                  // Its price table comes with the section: the table is not proposed and stays locked.
                  EXPECT_TRUE(tela.Panel_Secao->isVisible());
                  EXPECT_FALSE(tela.DBEdit5->isEnabled());
                  EXPECT_TRUE(field("NUMERO_TABELA")->isNull());
                  EXPECT_FALSE(tela.Secao_OK);
                  EXPECT_TRUE(tela.DBEdit9->hasFocus()) << "the section still missing: its field next";
                  saveScreenshot(tela, QStringLiteral("order_customer_section"));
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(ClienteScreen, RefusalsWithTheirMessages)
{
    const QChar cr(13);
    struct Case {
        const char* name;
        const char* modo;
        const char* entidade;
        QString mensagem;
        const char* campoDepois;    // the customer field's text after the refusal
        const char* codigoCliente;  // CODIGO_CLIENTE left in the record
        bool focoNoCampo;           // the focus back in the customer field
    };
    const Case cases[] = {
        {"another agent's customer", "A", "9168", msg::ClienteNaoEDoRepresentante, "9168", "", true},
        {"region mode, outside the agent's regions", "R", "9167", msg::ClienteForaDaRegiao, "", "", true},
        {"no sales region", "A", "9163",
         QString(" Este cliente não tem uma região de venda cadastrada.") + cr + " Cadastre uma região para o cliente ou informe uma região " + cr +
             " na tela de seleção de pedidos.",
         "9163", "163", false},
        {"entity without postal code", "A", "9165",
         QString("Verifique o cadastro de entidade!") + cr + "CEP da entidade do cliente não informado!", "9165", "165", false},
        {"inactive customer", "A", "9164", msg::ClienteInativo, "9164", "164", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filterMode(c.modo);
        openList();
        newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                      typeAgent(tela, "9060");
                      dialogs->expect(c.mensagem);
                      typeCustomer(tela, c.entidade);
                      EXPECT_EQ(tela.DBEdit4->text(), QString::fromLatin1(c.campoDepois));
                      EXPECT_EQ(text("CODIGO_CLIENTE"), QString::fromLatin1(c.codigoCliente));
                      if (c.focoNoCampo) {
                          EXPECT_TRUE(tela.DBEdit4->hasFocus());
                      }
                  },
                  [&](TF_DigitacaoPedidoDetalhe& tela) {
                      // Leaving runs the field's exit again, and a refused code would be refused
                      // again: the clerk empties the field first.
                      typeInto(tela.DBEdit4, "");
                      leaveWithoutSaving(tela);
                  }});
        list.reset();
    }
}

TEST_F(ClienteScreen, TheInactiveCustomerKeepsWhatWasLoaded)
{
    filterMode("A");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgent(tela, "9060");
                  dialogs->expect(msg::ClienteInativo);
                  const size_t antes = dialogs->messages().size();
                  // Its header is complete, but a refused customer gets no first item (whose add would
                  // save the order and be refused again).
                  EXPECT_FALSE(typeCustomer(tela, "9164"));
                  ASSERT_EQ(dialogs->messages().size(), antes + 1) << "the refusal shows once";
                  ASSERT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Error);
                  EXPECT_TRUE(tela.Cliente_OK && tela.Categoria_OK && tela.TabelaPreco_OK && tela.CondicaoPagamento_OK && tela.EspeciePagamento_OK);
                  EXPECT_EQ(list->MainTable->state(), data::DataSetState::Insert) << "the order is not saved";
                  EXPECT_EQ(text("REGIAO_VENDA"), "CENTRO-OESTE");
                  EXPECT_EQ(tela.DBEdit5->text(), "101");
                  EXPECT_EQ(tela.DBEdit11->text(), "2");
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeInto(tela.DBEdit4, "");
                  leaveWithoutSaving(tela);
              }});
}

TEST_F(ClienteScreen, EmptyingTheFieldClearsTheCustomerOnly)
{
    filterMode("A");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgent(tela, "9060");
                  typeCustomer(tela, "9160");
                  ASSERT_EQ(text("CODIGO_CLIENTE"), "160");
                  typeInto(tela.DBEdit4, "");
                  pressIn(tela.DBEdit4, "Tab");
                  EXPECT_TRUE(field("CODIGO_CLIENTE")->isNull());
                  EXPECT_TRUE(field("NOME_CLIENTE")->isNull());
                  EXPECT_TRUE(tela.vUf_Cliente.isEmpty());
                  EXPECT_EQ(text("REGIAO_VENDA"), "CENTRO-OESTE") << "nothing else changes";
                  EXPECT_EQ(tela.DBEdit5->text(), "101");
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

TEST_F(ClienteScreen, SearchByKeyOrButton)
{
    filterMode("A");
    openList();
    // The search form: the text typed, Enter, and the one row found is taken.
    const auto chooseInSearch = [this](const QString& procura) {
        whenModal([procura] {
            QWidget* pesquisa = QApplication::activeModalWidget();
            ASSERT_TRUE(pesquisa);
            EXPECT_EQ(pesquisa->objectName(), "TF_PesquisaGlobal5");
            typeInto(pesquisa->findChild<QLineEdit*>(QStringLiteral("Word_Search")), procura);
            press("Enter");
        });
    };
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeAgent(tela, "9060");
                  chooseInSearch(QStringLiteral("DUAS TABELAS"));
                  pressIn(tela.DBEdit4, "F3");
                  EXPECT_EQ(tela.DBEdit4->text(), "9161");
                  EXPECT_EQ(text("CODIGO_CLIENTE"), "161");
                  EXPECT_EQ(text("REGIAO_VENDA"), "CENTRO-OESTE");
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  chooseInSearch(QStringLiteral("SEM TABELA"));
                  click(tela.B_Cliente);
                  EXPECT_EQ(tela.DBEdit4->text(), "9162");
                  EXPECT_EQ(text("CODIGO_CLIENTE"), "162");
                  EXPECT_EQ(text("REGIAO_VENDA"), "SUDESTE");
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  // The first customer's table stays, and leaving checks it against the new one's.
                  dialogs->expect(QString::fromUtf8("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
                  click(tela.B_Sair);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeInto(tela.DBEdit5, "101");  // the agent's, as the customer has none
                  leaveWithoutSaving(tela);
              }});
}

TEST_F(ClienteScreen, WithoutAnAgentTheOnlyAgentServingTheCustomerIsTakenAndTheCustomerLoadedOnce)
{
    filterMode("A");
    openList();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  agentExit(tela);
                  // The customer's address check refuses it: once, from the exit that the loading ran.
                  dialogs->expect(QString("Verifique o cadastro de entidade!") + QChar(13) + "CEP da entidade do cliente não informado!");
                  typeCustomer(tela, "9165");
                  EXPECT_EQ(tela.DBEdit1->text(), "9060");
                  EXPECT_EQ(text("CODIGO_REPRESENTANTE"), "60");
                  EXPECT_EQ(text("CODIGO_CLIENTE"), "165");
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    EXPECT_EQ(dialogs->messages().size(), 2u) << "the address message and the leaving question, nothing twice";
}

} // namespace
} // namespace kw::testing
