// Closing and reopening an order on its screen, as a clerk does it with the toolbar's button: the
// order is validated and marked closed in the database, a card order gets its payment link from
// the acquirer (a scripted peer on the loopback address) before it is marked, and the history
// button shows the card transactions. Reopening is refused with its reasons.
#include "tests/support/Printing.h"

#include "erp/ServerSession.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "tests/order_screen/OrderScreenFixture.h"
#include "tests/support/FakeHttpServer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

#include <sqlite3.h>

namespace kw::testing {
namespace {

// Runs the closing, reopening and history of an order on the real screens, with a scripted
// acquirer. The fixture picks one open order and prepares rights, team and terms so that closing
// it succeeds; each test then changes the one condition it is about. Work on the screen is passed
// to changeOrder as a list of steps, where a click ends one step and its effects are checked in
// the next. The database is read back through coluna, apart from what the screen shows.
class OrderClose : public OrderScreenTest {
protected:
    void SetUp() override
    {
        // Comes first because the module, session and database used below belong to the base
        // fixture.
        OrderScreenTest::SetUp();
        qputenv("KORVO_ROLE_PASSWORD", "papel-teste");
        qputenv("KORVO_CA_FILE", acquirer.certificateFile().toUtf8());
        // The parameters name the same database file and user as the session whose handle is bound
        // next.
        module->Database1->setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.path()), QStringLiteral("USER NAME=ADMIN"),
                                      QStringLiteral("PASSWORD=demo")});
        module->Database1->bindHandle(session->handle());
        // The stored token is valid for another day, so no token request is expected; the test
        // that counts all requests relies on this.
        exec(QStringLiteral("UPDATE KORVO_MAT.INTEGRACAO_API SET URL = '%1', USUARIO = 'loja', SENHA = 'segredo', TOKEN = 'tok', "
                            "VALIDADE_TOKEN = SYSDATE + 1 WHERE ID_INTEGRACAO_API = 1")
                 .arg(acquirer.url("/api")));
        // With minimum 0 the order's value does not block the closing, unless a test sets other
        // terms.
        exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 0");
        // Reopening needs this right; the refusal test takes it away again.
        exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'ADMIN'");
        // Leaves out orders that come from another order or are on a load list, which the
        // reopening could refuse, and asks for a sales team and an item.
        pedido = demoOrder("P.FECHADO = 0 AND P.SITUACAO = 'E' AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.ID_EQUIPE_VENDA IS NOT NULL "
                           "AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)");
        // Format f with no decimals writes the whole key; the default format would turn 1234567
        // into 1.23457e+06 and the SQL would miss the order.
        chave = QString::number(pedido, 'f', 0);
        // The order's agent belongs to its sales team, where the user enters orders: its save passes.
        exec("INSERT OR IGNORE INTO KORVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) "
             "SELECT ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave);
        exec("INSERT OR IGNORE INTO KORVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) "
             "SELECT ID_EQUIPE_VENDA, 'ADMIN' FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave);
        exec("INSERT OR IGNORE INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
             "SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave);
    }
    void TearDown() override
    {
        // The acquirer is stopped and the variables are removed before the base fixture takes down
        // its own part.
        acquirer.stop();
        qunsetenv("KORVO_ROLE_PASSWORD");
        qunsetenv("KORVO_CA_FILE");
        OrderScreenTest::TearDown();
    }

    // The customer has no payment species of its own: the order's species goes by its agent's terms,
    // with this minimum.
    void termosDoAgente(const QString& especie, double minimo)
    {
        // While the customer has species of its own, the minimum check is skipped and the terms
        // below would have no effect.
        exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO "
             "WHERE SEQUENCIAL_PEDIDO = " + chave + ")");
        const QString agente = coluna("CODIGO_REPRESENTANTE");
        // Removing the old terms first allows a plain INSERT, whether or not the agent already had
        // this species.
        exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = " + especie + " AND CODIGO_REPRESENTANTE = " + agente);
        // Two decimals in plain notation, so 99999999 is written as 99999999.00 and not in
        // exponent form.
        exec("INSERT INTO KORVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (" + especie + ", " +
             agente + ", " + QString::number(minimo, 'f', 2) + ")");
    }
    // The order paid by the integrated card species, allowed for its agent.
    void pagoComCartao()
    {
        // Clears the card situation and the link as well, so that what a test finds there later
        // comes from its own closing.
        exec("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, CARTAO_SITUACAO = NULL, ID_LINK = NULL WHERE SEQUENCIAL_PEDIDO = " + chave);
        termosDoAgente("3", 0);
        // The price is in cents: 98765 is shown as 987,65 in the history.
        acquirer.on("/api/links", FakeAnswer::text(201, R"({"id":"lnk-5","shortUrl":"https://pay.test/5","price":"98765"})"));
        // The answer for deleting the link, needed when the closing fails after the link exists.
        acquirer.on("/api/links/lnk-5", FakeAnswer::text(204, ""));
    }
    // A NULL column comes back as an empty text, which is how the tests recognise a cleared link.
    QString coluna(const char* nome)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QLatin1String(nome), chave)).toString();
    }
    // Goes straight to the session's SQLite handle; used for the trigger, which is written in
    // SQLite's own syntax.
    void sqlite(const char* sql) { ASSERT_EQ(sqlite3_exec(session->db(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(session->db()); }

    FakeHttpServer acquirer{QStringLiteral("127.0.0.1")};  // https: the credentials go only over it
    double pedido = 0;
    QString chave;
};

TEST_F(OrderClose, AnOpenOrderIsClosedAndReopenedWithTheToolbarButton)
{
    // The list must be open first, since changeOrder opens the order's screen from it.
    openList();
    // Three steps: close, check and reopen, check and leave. Each click is the last act of its
    // step, so the checks run after the button's handler has done its work.
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_EQ(tela.B_FecharPedido->text(), "&Fechar");
                             ASSERT_TRUE(tela.B_FecharPedido->isEnabled());
                             click(tela.B_FecharPedido);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_EQ(coluna("FECHADO"), "1");
                             // Closing sets this to 0 and reopening sets it to 1, so a reopened
                             // order is marked for validation again.
                             EXPECT_EQ(coluna("REVALIDAR_PEDIDO"), "0");
                             EXPECT_EQ(tela.B_FecharPedido->text(), "&Reabrir");
                             // The list behind the screen must show the new state too, not just
                             // the table in the database.
                             EXPECT_EQ(list->MainTable->fieldByName("FECHADO")->asInteger(), 1);
                             EXPECT_TRUE(acquirer.requests().empty()) << "no link for an order not paid by card";
                             click(tela.B_FecharPedido);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_EQ(coluna("FECHADO"), "0");
                             EXPECT_EQ(coluna("REVALIDAR_PEDIDO"), "1");
                             EXPECT_EQ(tela.B_FecharPedido->text(), "&Fechar");
                             EXPECT_TRUE(tela.DBMemo5->isEnabled()) << "the order can be typed again";
                             leaveWithoutSaving(tela);
                         }});
    // Closing and reopening must both go through without an error reaching the fixture.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrderClose, AnOrderBelowTheMinimumStaysOpen)
{
    // Keeps the order's own species, so the terms set next are the ones that apply to it and its
    // number can be expected in the message.
    const QString especie = coluna("ID_ESPECIE_COBRANCA");
    termosDoAgente(especie, 99999999);
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             // The expected dialog is registered before the click that brings it
                             // up.
                             dialogs->expect("O Valor do pedido está abaixo do valor mínimo ( 99.999.999,00 ) para a Espécie Pagamento ( " + especie + " )!");
                             click(tela.B_FecharPedido);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_EQ(coluna("FECHADO"), "0");
                             EXPECT_EQ(tela.B_FecharPedido->text(), "&Fechar");
                             // The closing flag must be back to false after a refusal, or the
                             // screen would still count as closing.
                             EXPECT_FALSE(tela.FechandoPedido);
                             // Leaving with a value below the minimum would raise the question for
                             // that case, so the minimum is lifted before the screen is left.
                             exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 0");
                             leaveWithoutSaving(tela, false);
                         }});
}

TEST_F(OrderClose, ReopeningIsRefusedWithItsReason)
{
    struct Case {
        const char* nome;
        // Runs after the order has been marked closed and adds the one condition that forbids the
        // reopening.
        std::function<void()> prepara;
        const char* mensagem;
    } cases[] = {
        {"no right", [&] { exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0 WHERE USERNAME = 'ADMIN'"); },
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {"card pre-authorization sent",
         [&] {
             // Has to come before the update below, because it resets CARTAO_SITUACAO to NULL and
             // would wipe out the P.
             pagoComCartao();
             exec("UPDATE KORVO_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = " + chave);
         },
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de Cartão de Crédito, porque já foi "
         "enviado Requisição de Pré-Autorização para a Operadora do Cartão!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Gives the right back for each case, since the first one removes it and the second must
        // be refused for the card alone.
        exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'ADMIN'");
        // Marks the order closed directly in the table, so no link is requested and the case does
        // not depend on the closing.
        exec("UPDATE KORVO_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = " + chave);
        c.prepara();
        // Opened after the changes, so the list reads the order as it has been prepared.
        openList();
        changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                 ASSERT_EQ(tela.B_FecharPedido->text(), "&Reabrir");
                                 dialogs->expect(QString::fromUtf8(c.mensagem));
                                 click(tela.B_FecharPedido);
                             },
                             [&](TF_DigitacaoPedidoDetalhe& tela) {
                                 // A refused reopening must leave both the database and the
                                 // caption as they were.
                                 EXPECT_EQ(coluna("FECHADO"), "1");
                                 EXPECT_EQ(tela.B_FecharPedido->text(), "&Reabrir");
                                 leaveWithoutSaving(tela, false);
                             }});
        // Frees the list so that the next case opens a new one on its own data.
        list.reset();
    }
}

TEST_F(OrderClose, ACardOrderGetsItsPaymentLinkWhenClosedAndShowsItInTheHistory)
{
    // Resets the order to the card species without a link, and scripts the acquirer's answers
    // before the closing asks for them.
    pagoComCartao();
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) { click(tela.B_FecharPedido); },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_EQ(coluna("FECHADO"), "1");
                             EXPECT_EQ(coluna("ID_LINK"), "lnk-5");
                             // P is the stored situation that the screen spells out as Aguardando
                             // Aprovação Financeira.
                             EXPECT_EQ(coluna("CARTAO_SITUACAO"), "P");
                             EXPECT_EQ(acquirer.requestCount("/api/links"), 1);
                             EXPECT_EQ(tela.dbCartaoSituacao->text(), "Aguardando Aprovação Financeira");
                             // Registered before the click, because the history is shown modally
                             // and the click does not return until it is closed.
                             whenShownModally([] { return F_HistoricoTransacaoPagamento.data(); },
                                              [&] {
                                                  TF_HistoricoTransacaoPagamento* h = F_HistoricoTransacaoPagamento.data();
                                                  EXPECT_EQ(h->windowTitle(), "Histórico Transação Pagamento");
                                                  grid::GridView* g = h->cxGrid1DBTableView1;
                                                  // Fatal, since the cells are read from row 0 below.
                                                  ASSERT_EQ(g->model()->rowCount(), 1);
                                                  // Finds the column by its field name, so the check
                                                  // does not depend on the order of the columns.
                                                  const auto celula = [g](const char* campo) {
                                                      return g->model()->index(0, g->columnOfField(QString::fromLatin1(campo))).data().toString();
                                                  };
                                                  EXPECT_EQ(celula("OPERACAO"), "Pré-Autorização Crédito");
                                                  EXPECT_EQ(celula("STATUS"), "Pendente");
                                                  EXPECT_EQ(celula("VALOR"), "987,65");
                                                  expectOnScreen(*h);
                                                  saveScreenshot(*h, QStringLiteral("card_history"));
                                                  // Closes the history, which lets the click on the
                                                  // history button return and the next step begin.
                                                  press("Escape");
                                              });
                             click(tela.btnSituacaoPagamento);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_EQ(F_HistoricoTransacaoPagamento.data(), nullptr) << "the history is freed when it closes";
                             // A card order whose pre-authorization was sent is never reopened.
                             dialogs->answer(ui::mrOk);
                             click(tela.B_FecharPedido);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             // The order stays closed: with the link issued, the situation is P
                             // and reopening is refused.
                             EXPECT_EQ(coluna("FECHADO"), "1");
                             leaveWithoutSaving(tela, false);
                         }});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrderClose, AClosingThatFailsAfterTheLinkWasCreatedDeletesTheLink)
{
    pagoComCartao();
    // The failure is expected here, so it is collected in errors and examined in the second step.
    recordHandlerErrors();
    // The database refuses to mark the order closed.
    sqlite("CREATE TRIGGER KORVO_VEN.RECUSA_FECHAMENTO BEFORE UPDATE OF FECHADO ON PEDIDO WHEN NEW.FECHADO = 1 "
           "BEGIN SELECT RAISE(ABORT, 'fechamento recusado'); END");
    // The trigger is already in place, so the acquirer creates the link normally and the closing
    // fails afterwards, when FECHADO is set to 1.
    openList();
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) { click(tela.B_FecharPedido); },
                         [&](TF_DigitacaoPedidoDetalhe& tela) {
                             // Exactly one error: undoing the link must not add another or hide
                             // the cause.
                             EXPECT_EQ(errors.size(), 1);
                             EXPECT_TRUE(errors.join(' ').contains("fechamento recusado")) << errors.join('\n').toStdString();
                             EXPECT_EQ(coluna("FECHADO"), "0");
                             EXPECT_EQ(tela.B_FecharPedido->text(), "&Fechar");
                             const auto pedidos = acquirer.requests();
                             // One request creates the link and one deletes it. A token request
                             // would make three, but the stored token is still valid.
                             ASSERT_EQ(pedidos.size(), 2u);
                             EXPECT_EQ(pedidos[1].method, "DELETE");
                             // The path ends in the id from the acquirer's answer, so the link
                             // just created is the one removed.
                             EXPECT_EQ(pedidos[1].path, "/api/links/lnk-5");
                             // The order keeps no reference to the deleted link, and its card
                             // situation becomes C instead of staying at P.
                             EXPECT_EQ(coluna("ID_LINK"), "");
                             EXPECT_EQ(coluna("CARTAO_SITUACAO"), "C");
                             leaveWithoutSaving(tela, false);
                         }});
}

TEST_F(OrderClose, TheHistoryShowsEveryTransactionOldestFirstAndUnknownStatusesAsChargeback)
{
    // Inserted first and with the lower key, but dated a day later than the next one. The expected
    // order therefore shows that the rows are sorted by date and not by key.
    exec("INSERT INTO KORVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VALOR, STATUS, MOTIVO) "
         "VALUES (901, " + chave + ", 'V', SYSDATE, SYSDATE, 1234.5, 9, '05')");
    // Has no MOTIVO, so its expected line ends with an empty last part. Its status 7 is shown as
    // Autorizado, while the 9 above falls to Chargeback.
    exec("INSERT INTO KORVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VALOR, STATUS) "
         "VALUES (902, " + chave + ", 'A', SYSDATE - 1, SYSDATE - 1, 10, 7)");
    // Each expected line is one grid row with its four cells joined by a bar. The second case asks
    // for the key after the order's and expects an empty grid.
    struct Caso {
        double pedido;
        QStringList linhas;
    } casos[] = {{pedido, {"Pré-Autorização Crédito|Autorizado|10,00|", "Captura de Valor|Chargeback|1.234,50|Não autorizada. Entre em contato com o banco emissor do cartão."}},
                 {pedido + 1, {}}};
    for (const Caso& c : casos) {
        ui::FormPtr<TF_HistoricoTransacaoPagamento> h(ui::Form::create<TF_HistoricoTransacaoPagamento>());
        // The order is set before the form is shown, so the grid has its rows when the steps run.
        h->SetSequencialPedido(c.pedido);
        // Only registers the steps; they run inside showModal below, which blocks until Escape
        // closes the form.
        whileShown(*h, {[&] {
                            grid::GridView* g = h->cxGrid1DBTableView1;
                            QStringList linhas;
                            for (int r = 0; r < g->model()->rowCount(); ++r) {
                                QStringList t;
                                // The cells are read as displayed text, so code 05 is compared as
                                // the sentence the clerk sees and 1234.5 as 1.234,50.
                                for (const char* campo : {"OPERACAO", "STATUS", "VALOR", "MOTIVO"})
                                    t << g->model()->index(r, g->columnOfField(QString::fromLatin1(campo))).data().toString();
                                linhas << t.join('|');
                            }
                            // Compares whole lists, so a missing row, an extra one or a wrong
                            // order fails as well as a wrong cell.
                            EXPECT_EQ(linhas, c.linhas);
                            press("Escape");
                        }});
        h->showModal();
    }
}

} // namespace
} // namespace kw::testing
