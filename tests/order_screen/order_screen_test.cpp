// The order screen opened from the order list as a clerk opens it (Novo, Altera, a double click,
// Enter on an order number) and worked through real input: what a new order starts with, what each
// state of an order leaves editable, saving, a refused save and leaving without a trace.
#include "tests/order_screen/OrderScreenFixture.h"

#include "framework/C_Login_Confirmacao.h"
#include "framework/C_MotivoSintegra.h"
#include "orders/PesquisaPedido.h"
#include "orders/SituacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErpColor.h"
#include "shell/U_KORVO.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace kw::testing {
namespace {

// A field can refuse typing in two ways, by being disabled or by being read-only, so both are
// checked.
bool editavel(const QLineEdit* edit) { return edit->isEnabled() && !edit->isReadOnly(); }
// Reads the colour from the widget's palette, under the Window role, for comparison with what
// CorSituacao gives for the same situation text.
QColor fundo(const QWidget* w) { return w->palette().color(QPalette::Window); }

class OrderScreen : public OrderScreenTest {};

TEST_F(OrderScreen, ANewOrderStartsWithTodayTheCompanyAndItsNumber)
{
    openList();
    const int antes = orderCount();
    // The date comes from the server's clock, as the screen's emission date may differ from the
    // date of the machine that runs the test. The format is the one the field displays.
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString empresa = scalar("SELECT RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    // Reading the sequence moves it on: the new order takes the number after this one.
    const QString proximo = QString::number(ProximoSequencial(QStringLiteral("KORVO_VEN.SQ_PEDIDO")) + 1, 'f', 0);
    // The steps run in turn on the same open screen, so the second one starts from the focus the
    // first one found in the sales team field. The last step closes the screen, as newOrder
    // requires.
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  expectOnScreen(tela);
                  EXPECT_EQ(tela.windowTitle(), "Detalhe Pedido");
                  EXPECT_EQ(tela.size(), QSize(1000, 700));
                  EXPECT_EQ(tela.dbDataEmissao->text(), hoje);
                  EXPECT_TRUE(tela.dbEmpresa->text().contains(empresa)) << tela.dbEmpresa->text().toStdString();
                  EXPECT_EQ(tela.dbNumeroPedido->text(), proximo);
                  EXPECT_EQ(tela.txtSituacaoPedido->text(), "Incompleto");
                  EXPECT_EQ(fundo(tela.txtSituacaoPedido), CorSituacao(QStringLiteral("Incompleto")));
                  // The demo company enters orders by sales team: the team comes first.
                  EXPECT_TRUE(tela.Panel_EquipeVenda->isVisible());
                  EXPECT_TRUE(tela.dbEquipeVenda->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
                  EXPECT_TRUE(editavel(tela.DBEdit1));
                  EXPECT_TRUE(editavel(tela.DBEdit4));
                  EXPECT_EQ(tela.B_FecharPedido->text(), "&Fechar");
                  EXPECT_TRUE(tela.B_FecharPedido->isEnabled());
                  EXPECT_FALSE(tela.Tab_Produto->isHidden());
                  EXPECT_EQ(tela.PageControl1->currentWidget(), tela.Tab_Produto);
                  saveScreenshot(tela, QStringLiteral("order_screen_new"));
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  // Enter moves on in the header's reading order (search buttons take no focus).
                  const QList<QWidget*> ordem = {tela.DBEdit1, tela.DBEdit4, tela.DBEdit3, tela.DBEdit5, tela.DBEdit6, tela.DBEdit11};
                  // The first Enter leaves the sales team field for DBEdit1, and each further one
                  // must land on the next field of the list. A wrong stop makes the later
                  // comparisons fail too, so the message names the widget that really had the
                  // focus.
                  for (QWidget* proximo : ordem) {
                      press("Enter");
                      EXPECT_TRUE(proximo->hasFocus()) << proximo->objectName().toStdString() << " after Enter: "
                                                       << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
                  }
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    EXPECT_EQ(orderCount(), antes);
    EXPECT_TRUE(list->novo);
    // Browse shows that the insert begun by "&Novo" was cancelled and no half-made record is left
    // in the list's table.
    EXPECT_EQ(list->MainTable->state(), data::DataSetState::Browse);
}

TEST_F(OrderScreen, LeavingANewOrderLeavesNothingBehind)
{
    openList();
    const int antes = orderCount();
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  // The text serves as a marker: the query after the screen closes looks for it to
                  // prove that the observation did not reach the database.
                  typeInto(tela.DBMemo5, "ENTREGAR PELA MANHA");
                  typeInto(tela.DBEdit4, "12");
              },
              [&](TF_DigitacaoPedidoDetalhe&) {
                  // Esc is the screen's way out.
                  dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                  press("Escape");
              }});
    EXPECT_EQ(orderCount(), antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE OBSERVACAO_PEDIDO = 'ENTREGAR PELA MANHA'").toInt(), 0);
    // Beyond the stored rows, these checks cover what a cancelled order could leave in memory or
    // on the connection: pending updates, an observation query still in edit and an open
    // transaction.
    EXPECT_FALSE(list->MainTable->updatesPending());
    EXPECT_FALSE(list->Q_Observacoes->isEditing());
    EXPECT_FALSE(module->Database1->inTransaction());
}

TEST_F(OrderScreen, SavingWritesTheOrderWithItsObservations)
{
    openList();
    double chave = 0;
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  // The key is read while the new record is the current one of the list's table.
                  // Once the screen has closed, the list may stand on another order.
                  chave = list->MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asFloat();
                  typeCustomer(tela);
                  typeInto(tela.DBMemo5, "CLIENTE NOVO");
                  // Answering No saves the order without closing it, which is why FECHADO is
                  // expected to be 0 below.
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  click(tela.B_Grava);
              }});
    // Stops the test here if the step never ran; with a key of 0 the queries below would look for
    // an order that does not exist.
    ASSERT_GT(chave, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toString(),
              "CLIENTE NOVO");
    // Joining the two columns checks them with one comparison: "A0" means SITUACAO is 'A' and
    // FECHADO is 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO || FECHADO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toString(), "A0");
    EXPECT_FALSE(module->Database1->inTransaction());
}

TEST_F(OrderScreen, SaveAndNewStoresTheOrderAndStartsTheNextOne)
{
    openList();
    const int antes = orderCount();
    QString primeiro;
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  primeiro = tela.dbNumeroPedido->text();
                  typeCustomer(tela);
                  typeInto(tela.DBMemo5, "PRIMEIRO");
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  // This is the button on the order screen and not the one on the list: it saves
                  // the order and starts another without leaving the screen, so the next step runs
                  // on the same window.
                  click(tela.B_Novo);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  EXPECT_TRUE(tela.isModal());
                  // The table is inserting again, so the second order exists in memory alone. The
                  // count below grows by one for the first order and must not grow again when this
                  // one is abandoned.
                  EXPECT_EQ(list->MainTable->state(), data::DataSetState::Insert);
                  EXPECT_NE(tela.dbNumeroPedido->text(), primeiro);
                  EXPECT_EQ(tela.DBMemo5->toPlainText().trimmed(), "") << "the next order starts without the last one's observation";
                  EXPECT_TRUE(editavel(tela.DBEdit4));
                  EXPECT_EQ(orderCount(), antes + 1);
                  leaveWithoutSaving(tela);
              }});
    EXPECT_EQ(orderCount(), antes + 1);
    // Finds the first order by the number remembered before the save, since by then the screen
    // shows the number of the next one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = '%1'").arg(primeiro)).toString(), "PRIMEIRO");
}

TEST_F(OrderScreen, ASaveACheckRefusesChangesNothingAndKeepsTheScreenInEdit)
{
    openList();
    const int antes = orderCount();
    // Replaces the check that runs before a save with one that refuses: it shows its message and
    // then calls Abort(), which ends the save at that point. The refusal thus does not depend on
    // the data typed into the order.
    TelasDoPedido().verificaGravacao = [](TF_DigitacaoPedido&) {
        ui::messageBox(QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."), ui::MsgIcon::Information,
                       ui::MsgButtons::OK);
        Abort();
    };
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  typeInto(tela.DBMemo5, "RECUSADO");
                  // Both answers are scripted before the click: the question about closing the
                  // order comes first, then the refusal from the check.
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  dialogs->expect(QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."));
                  click(tela.B_Grava);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  EXPECT_TRUE(tela.isModal());
                  // No customer was typed, so the header was never complete and the order never
                  // stored. The refused save must leave it as an unsaved insert with its typed
                  // text, ready for another attempt.
                  EXPECT_EQ(list->MainTable->state(), data::DataSetState::Insert);
                  EXPECT_EQ(tela.DBMemo5->toPlainText(), "RECUSADO");
                  EXPECT_EQ(orderCount(), antes);
                  EXPECT_FALSE(module->Database1->inTransaction());
                  leaveWithoutSaving(tela);
              }});
    EXPECT_EQ(orderCount(), antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE OBSERVACAO_PEDIDO = 'RECUSADO'").toInt(), 0);
}

TEST_F(OrderScreen, ADeliveryDateBeyondTheCompanysLimitStopsTheSave)
{
    // Sets a limit of 3 calendar days for company 1 before the list is opened. With an emission on
    // March 1 the last accepted delivery would be March 4, whatever the weekdays.
    exec("UPDATE KORVO_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 3, TIPO_DIAS_MAXIMO_ENTREGA = 'C' WHERE CODIGO_EMPRESA = 1");
    openList();
    const int antes = orderCount();
    const QDate hoje = DataHoraServidor().date();
    const QString recusa = QStringLiteral("Data de Entrega ultrapassou o limite permitido de 3 dias! Verificar o Parametro \"Dias Máximo Entrega\" "
                                          "nos cadastro de Parametro Comercial!");
    double chave = 0;
    newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                  chave = list->MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asFloat();
                  // The complete header saved the order as its first item was asked for.
                  EXPECT_TRUE(typeCustomer(tela));
                  // The date field can be typed into once its box is checked, so the box comes
                  // before the date.
                  click(tela.CheckBox1);
                  // One day past the limit, typed as bare digits: March 5, 2024 is entered as
                  // 05032024.
                  typeInto(tela.AdrockDBDateTimeEdit1, hoje.addDays(4).toString(QStringLiteral("ddMMyyyy")));
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  dialogs->expect(recusa);
                  click(tela.B_Grava);
              },
              [&](TF_DigitacaoPedidoDetalhe& tela) {
                  EXPECT_TRUE(tela.isModal());
                  // Edit and not Insert, because typeCustomer already had the order saved. This is
                  // also why the count is one higher although the save with the date was refused.
                  EXPECT_EQ(list->MainTable->state(), data::DataSetState::Edit);
                  EXPECT_EQ(orderCount(), antes + 1);
                  EXPECT_TRUE(data::isNull(scalar(QStringLiteral("SELECT DATA_ENTREGA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave))))
                      << "the refused date is not stored";
                  // Exactly on the limit, which is still accepted. The same screen is used again,
                  // so this also shows that a refused save can be corrected and repeated.
                  typeInto(tela.AdrockDBDateTimeEdit1, hoje.addDays(3).toString(QStringLiteral("ddMMyyyy")));
                  dialogs->expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
                  click(tela.B_Grava);
              }});
    EXPECT_EQ(orderCount(), antes + 1);
    // Subtracting the dates gives the days between them, so the check holds whatever day the test
    // runs on.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_ENTREGA - DATA_EMISSAO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toInt(), 3);
}

// What each state of a demo order leaves to the user.
struct CasoEstado {
    const char* nome;
    // A condition on row P of KORVO_VEN.PEDIDO; demoOrder takes the first demo order that meets
    // it.
    const char* condicao;     // picks the demo order
    const char* preparo;      // statement run on it first (%1 = its key), or null
    const char* situacao;     // SITUACAO_PED shown
    const char* legenda;      // caption of the close button
    bool cabecalhoEditavel;   // category field
    bool grava;               // B_Grava
    bool habilitaPedido;      // btnHabilitaPedido
    const char* mensagem;     // message shown when the screen opens, or null
};

TEST_F(OrderScreen, EachStateOfAnOrderLeavesItsOwnControls)
{
    // Three rows select by the same condition, an open order with SITUACAO 'E', and two of them
    // then alter the order they get. Those changes stay in the database for the rest of the loop,
    // so the untouched "open" row has to come before them.
    const CasoEstado casos[] = {
        {"open", "P.FECHADO = 0 AND P.SITUACAO = 'E'", nullptr, "Incompleto", "&Fechar", true, true, false, nullptr},
        {"closed, approved", "P.FECHADO = 1 AND P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NULL", nullptr, "Aprovado", "&Reabrir", false, false,
         false, nullptr},
        {"invoiced", "P.SITUACAO = 'F'", nullptr, "Faturado", "&Reabrir", false, false, false, nullptr},
        {"cancelled", "P.SITUACAO = 'C'", nullptr, "Cancelado", "&Reabrir", false, false, false, nullptr},
        {"taxpayer-blocked", "P.FECHADO = 0 AND P.SITUACAO = 'E'", "UPDATE KORVO_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = %1",
         "Incompleto", "&Fechar", true, true, true, nullptr},
        {"made by a transfer order", "P.FECHADO = 0 AND P.SITUACAO = 'E'",
         "INSERT INTO KORVO_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, %1)", "Incompleto", "&Fechar", false,
         false, false,
         "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar os dados"},
    };
    for (const CasoEstado& c : casos) {
        SCOPED_TRACE(c.nome);
        const double chave = demoOrder(QString::fromLatin1(c.condicao));
        // Runs before the list is opened, so that the search already reads the changed data. The
        // %1 in the statement is replaced by the key of the chosen order.
        if (c.preparo)
            exec(QString::fromLatin1(c.preparo).arg(chave));
        openList();
        // The message appears while the screen is opening, before the first step could script an
        // answer, so it has to be expected ahead of changeOrder.
        if (c.mensagem)
            dialogs->expect(QString::fromUtf8(c.mensagem));
        changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                EXPECT_EQ(tela.dbNumeroPedido->text(), list->MainTable->fieldByName("NUMERO_PEDIDO")->asString());
                                EXPECT_EQ(tela.txtSituacaoPedido->text(), QString::fromUtf8(c.situacao));
                                EXPECT_EQ(fundo(tela.txtSituacaoPedido), CorSituacao(QString::fromUtf8(c.situacao)));
                                EXPECT_EQ(tela.B_FecharPedido->text(), QString::fromLatin1(c.legenda));
                                EXPECT_EQ(editavel(tela.DBEdit3), c.cabecalhoEditavel);
                                // What cannot be typed into shows so.
                                EXPECT_EQ(tela.DBEdit6->palette().color(QPalette::Base),
                                          ui::erpColor(editavel(tela.DBEdit6) ? QStringLiteral("clWindow") : QStringLiteral("clMenu")));
                                EXPECT_EQ(tela.B_Categoria->isEnabled(), c.cabecalhoEditavel);
                                EXPECT_EQ(tela.B_Grava->isEnabled(), c.grava);
                                // The observation can be typed exactly when the order can be
                                // saved, so both share the column grava.
                                EXPECT_EQ(tela.DBMemo5->isEnabled(), c.grava);
                                EXPECT_EQ(tela.btnHabilitaPedido->isEnabled(), c.habilitaPedido);
                                // An existing order keeps its agent and customer.
                                EXPECT_FALSE(editavel(tela.DBEdit4));
                                EXPECT_FALSE(tela.B_Cliente->isEnabled());
                                EXPECT_TRUE(tela.B_Sair->isEnabled());
                                // Only the invoiced row leaves a picture, so one file is written
                                // and the other rows do not overwrite it.
                                if (QString::fromLatin1(c.nome) == QLatin1String("invoiced"))
                                    saveScreenshot(tela, QStringLiteral("order_screen_invoiced"));
                            },
                            [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
        // An expected message that never appeared remains in the script. Without this check, a
        // transfer order opening silently would pass.
        EXPECT_TRUE(dialogs->unusedScript().isEmpty()) << dialogs->unusedScript().toStdString();
    }
}

TEST_F(OrderScreen, AnInvoicedOrderWhoseInvoiceWasDeniedTakesACorrectedObservationOnly)
{
    // This test saves the order, so it takes one prepared to pass the checks of its parties;
    // demoOrder promises only a row that meets the condition.
    const double chave = demoTeamOrder("P.SITUACAO = 'F'");
    // Marks the invoices reached through the order's outgoing notes as denied with 'D'. The order
    // itself stays invoiced, a state in which the table above expects saving to be disabled.
    exec(QStringLiteral("UPDATE KORVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE SEQUENCIAL_NOTA IN "
                        "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = %1)")
             .arg(chave));
    openList();
    // One step is enough, since a successful save closes the screen. No answer to the closing
    // question is scripted, unlike in the saves of open orders.
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            EXPECT_TRUE(tela.B_Grava->isEnabled());
                            EXPECT_TRUE(tela.DBMemo5->isEnabled());
                            // The other observation and the header stay locked: the denied invoice
                            // opens DBMemo5 and the save button, not the whole order.
                            EXPECT_FALSE(tela.DBMemo2->isEnabled());
                            EXPECT_FALSE(editavel(tela.DBEdit6));
                            EXPECT_FALSE(tela.B_Novo->isEnabled());
                            typeInto(tela.DBMemo5, "ENDERECO DE ENTREGA CORRIGIDO");
                            click(tela.B_Grava);
                        }});
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toString(),
              "ENDERECO DE ENTREGA CORRIGIDO");
}

TEST_F(OrderScreen, AnOrderGeneratedFromAnotherChangesOnlyItsDeliveryDate)
{
    const double origem = demoOrder("P.SITUACAO = 'F'");
    const double chave = demoOrder("P.FECHADO = 0 AND P.SITUACAO = 'E'");
    // Any other order serves as the origin; the link alone changes how the screen treats this one.
    // The first %1 takes the origin and %2 the order being changed.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = %1 WHERE SEQUENCIAL_PEDIDO = %2").arg(origem).arg(chave));
    openList();
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            EXPECT_FALSE(editavel(tela.DBEdit3));
                            EXPECT_FALSE(tela.B_FecharPedido->isEnabled());
                            EXPECT_TRUE(tela.CheckBox1->isEnabled());
                            // Asks the screen itself whether the order may be changed. The answer
                            // is no even though the delivery date box above is enabled, as the
                            // date is an exception to the lock.
                            EXPECT_FALSE(tela.alterarPedido());
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

TEST_F(OrderScreen, ADoubleClickAndEnterOnAnOrderNumberOpenTheOrder)
{
    const double chave = demoOrder("P.FECHADO = 0 AND P.SITUACAO = 'E'");
    openList();
    ASSERT_TRUE(list->MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave));
    // recNo() counts from 1 and the rows of the grid from 0, so the fifth record is row 4.
    const int linha = list->MainTable->recNo() - 1;
    QString aberto;
    // The number shown is kept in a variable and compared after the screen has closed, since the
    // screen can be used only while a step runs.
    const auto registra = [&](TF_DigitacaoPedidoDetalhe& tela) { aberto = tela.dbNumeroPedido->text(); };
    const auto sai = [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); };
    // ASSERT stops the test when no screen opened; the comparison below would otherwise report
    // only an empty number.
    ASSERT_TRUE(onScreen([&] { doubleClickCell(list->grd_Pedido->tree(), linha, list->grd_Pedido->columnOfField(QStringLiteral("NOME_CLIENTE"))); }, {registra, sai}));
    EXPECT_EQ(aberto, list->MainTable->fieldByName("NUMERO_PEDIDO")->asString());

    const QString numero = scalar(QStringLiteral("SELECT NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toString();
    // Cleared so that the number left by the double click cannot satisfy the second comparison.
    aberto.clear();
    pick(list->ComboCampo, QStringLiteral("Número Pedido"));
    // With the order number chosen as the search field, Enter in the search box opens the order
    // found without a click on the grid.
    ASSERT_TRUE(onScreen([&] { typeInto(list->Word_Search, numero); press("Enter"); }, {registra, sai}));
    EXPECT_EQ(aberto, numero);
}

TEST_F(OrderScreen, WithoutTheRightAShippedOrderDoesNotOpen)
{
    // Takes the right from the user before the list is opened, so that the screens read the
    // changed value.
    exec("UPDATE KORVO_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'ADMIN'");
    const double chave = demoOrder("P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.SITUACAO = 'A'");
    openList();
    ASSERT_TRUE(list->MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), chave));
    // locate() moves the table without a click on the row, so the list's handler for a newly
    // focused record is called directly to bring its buttons up to date.
    list->view_PedidoFocusedRecordChanged();
    dialogs->expect(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!"));
    // The step is not expected to run. It is there so that a screen opened by mistake gets closed
    // and the test fails on the result instead of waiting on an open window.
    const bool abriu = onScreen([&] { click(list->B_Altera); }, {[&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    EXPECT_FALSE(abriu);
    EXPECT_FALSE(list->B_Altera->isEnabled());
}

TEST_F(OrderScreen, AnOrderTheTaxpayerCheckBlockedIsEnabledByAConfirmedUserWithAReason)
{
    nameServer();
    // Enabling the order also saves it, so the order must be one that passes the checks of its
    // parties.
    const double chave = demoTeamOrder("P.FECHADO = 0 AND P.SITUACAO = 'E'");
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = %1").arg(chave));
    // Counted beforehand because the demo database may already hold occurrences; the test then
    // expects exactly one more.
    const int ocorrencias = scalar("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE").toInt();
    openList();
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            EXPECT_EQ(tela.txtSituacaoConsultaSefaz->text(), "Não foi possível consultar...");
                            // Both handlers are registered before the click, because the click
                            // returns only after the two dialogs have been dealt with. The user is
                            // confirmed first and the reason is asked for next.
                            whenShownModally([] { return modalForm("TF_Login_Confirmacao"); }, [] {
                                auto* login = static_cast<TF_Login_Confirmacao*>(modalForm("TF_Login_Confirmacao"));
                                typeInto(login->Senha, QStringLiteral("demo"));
                                press(QStringLiteral("Enter"));
                            });
                            whenShownModally([] { return modalForm("TF_MotivoSintegra"); }, [] {
                                // The cast relies on modalForm having matched the class by name;
                                // the handler runs once that form is the modal window.
                                auto* motivo = static_cast<TF_MotivoSintegra*>(modalForm("TF_MotivoSintegra"));
                                typeInto(motivo->Memo1, QStringLiteral("CADASTRO CONFERIDO NA SEFAZ"));
                                click(motivo->B_Sair);
                            });
                            click(tela.btnHabilitaPedido);
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) {
                            EXPECT_EQ(tela.txtSituacaoConsultaSefaz->text(), "HABILITADO PELO USUÁRIO");
                            EXPECT_FALSE(tela.btnHabilitaPedido->isEnabled());
                            // The order was saved by the button itself and opened for editing
                            // again, so leaving right after it raises no question about unsaved
                            // changes.
                            EXPECT_EQ(list->MainTable->state(), data::DataSetState::Edit) << "saved and back in edit";
                            leaveWithoutSaving(tela, false);
                        }});
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO_SINTEGRA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave)).toString(), "F");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE").toInt(), ocorrencias + 1);
    // The highest key picks the occurrence just written. The joined text shows that it holds the
    // reason typed in the dialog, the consultation type 'O' and the confirmed user.
    EXPECT_EQ(scalar("SELECT HISTORICO || '/' || TIPO_CONSULTA || '/' || USUARIO FROM KORVO_FIN.OCORRENCIA_CLIENTE "
                     "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = (SELECT MAX(SEQUENCIAL_OCORRENCIA_CLIENTE) FROM KORVO_FIN.OCORRENCIA_CLIENTE)")
                  .toString(),
              "CADASTRO CONFERIDO NA SEFAZ/O/ADMIN");
}

TEST_F(OrderScreen, EnablingIsRefusedToAUserWithoutTheRightAndForAnOrderAlreadyChecked)
{
    const double chave = demoOrder("P.FECHADO = 0 AND P.SITUACAO = 'E'");
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = %1").arg(chave));
    // The order is blocked, so the button is enabled, but the user lacks the right: the refusal
    // comes on the click and not from a disabled button.
    exec("UPDATE KORVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME = 'ADMIN'");
    openList();
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            dialogs->expect(QStringLiteral("Usuário sem permissão para Habilitar o Pedido"));
                            click(tela.btnHabilitaPedido);
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) {
                            // After the refusal the block is unchanged: the button can still be
                            // used by someone with the right, and the field keeps its 'N'. Nothing
                            // was modified, so leaving asks no question.
                            EXPECT_TRUE(tela.btnHabilitaPedido->isEnabled());
                            EXPECT_EQ(list->MainTable->fieldByName("SITUACAO_SINTEGRA")->asString(), "N");
                            leaveWithoutSaving(tela, false);
                        }});
}

TEST_F(OrderScreen, ClearingTheDeliveryDateBoxClearsTheDate)
{
    // The order must have a delivery date, or the box would start unchecked and the first click
    // would set a date instead of clearing it.
    const double chave = demoOrder("P.FECHADO = 0 AND P.SITUACAO = 'E' AND P.DATA_ENTREGA IS NOT NULL");
    openList();
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            EXPECT_TRUE(tela.CheckBox1->isChecked());
                            EXPECT_TRUE(tela.AdrockDBDateTimeEdit1->isEnabled());
                            // Unchecking acts on the record at once: the field becomes null and
                            // the date can no longer be typed. The second click makes it available
                            // again.
                            click(tela.CheckBox1);
                            EXPECT_TRUE(list->MainTable->fieldByName("DATA_ENTREGA")->isNull());
                            EXPECT_FALSE(tela.AdrockDBDateTimeEdit1->isEnabled());
                            click(tela.CheckBox1);
                            EXPECT_TRUE(tela.AdrockDBDateTimeEdit1->isEnabled());
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    // The date was cleared in the edited record alone. Leaving with No to the unsaved-changes
    // question discards that, so the stored date must still be there.
    EXPECT_FALSE(data::isNull(scalar(QStringLiteral("SELECT DATA_ENTREGA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave))));
}

TEST_F(OrderScreen, ASpeciesTheCustomerMayNotUseIsRefusedOnceWhenTheOrderOpens)
{
    const double chave = demoOrder("P.FECHADO = 0 AND P.SITUACAO = 'E'");
    // Together the three statements leave the order with species 2 while its customer may use
    // species 1 alone. The old permissions are deleted first, as one of them could have allowed
    // species 2.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_PEDIDO = %1").arg(chave));
    exec(QStringLiteral("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = "
                        "(SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)").arg(chave));
    exec(QStringLiteral("INSERT INTO KORVO_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) "
                        "SELECT 1, CODIGO_CLIENTE, 1 FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(chave));
    openList();
    // Scripted once, before the screen opens, because the species is checked on opening without
    // any input from the clerk.
    dialogs->expect(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"));
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            // The refused species can be corrected straight away: its field is
                            // editable and already has the focus, and its search button works.
                            EXPECT_TRUE(editavel(tela.DBEdit11));
                            EXPECT_TRUE(tela.DBEdit11->hasFocus());
                            EXPECT_TRUE(tela.B_EspeciePagamento->isEnabled());
                            // Coming back to the screen does not repeat the refusal for the same species.
                            QApplication::setActiveWindow(list.get());
                            // Activating the list and then the screen again imitates the clerk
                            // switching windows, which gives the check a chance to run a second
                            // time.
                            QApplication::setActiveWindow(&tela);
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    // Counts the messages shown during the whole test, so a repeated refusal would make it 2 and
    // fail here.
    EXPECT_EQ(dialogs->messages().size(), 1u);
}

} // namespace
} // namespace kw::testing
