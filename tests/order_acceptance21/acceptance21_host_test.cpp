// Acceptance: the order list's actions and an item's pallet reservation through the host stand-in
// and libpedidoext, as a clerk works them. From the list an open order is cancelled (both questions,
// a reason picked from the combo's list, confirmed) and a closed order is moved to the third company;
// then an order's item is opened and a pallet of its product reserved from the item screen's
// shipping page. The host's printed values and the database tell what happened.
#include "erp/DemoData.h"
#include "erp/ServerSession.h"
#include "tests/support/ErpHostRun.h"
#include "tests/support/Utf8.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::outputPicture;
using kw::testing::printedValues;
using kw::testing::runErpHost;
using kw::testing::U;

QString valor(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " in " << sql.toStdString();
    QString v;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return v;
}

void executa(sqlite3* db, const QString& sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " in " << sql.toStdString();
}

// The first value the run printed for a reading line, "<not read>" when it printed none.
QString lido(const HostRun& run, const QString& comando) { return printedValues(run, comando).value(0, QStringLiteral("<not read>")).trimmed(); }

TEST(OrderActionsHost, AnOrderCancelledAnotherMovedAndAPalletReservedForAnItem)
{
    QTemporaryDir dir;
    const std::string banco = dir.filePath("erp.db").toStdString();
    kw::erp::createDemoDatabase(banco, kw::erp::DemoOptions());
    // Open orders of the first company on no load list, paid by bank slip, with items: the first is
    // cancelled; the item of one whose agent works in a sales team, whose customer may use its
    // condition and whose price table takes any condition gets a pallet (the company enters orders by team: the order is set to the agent's
    // team and the agent linked to the customer, as the clerk's office keeps them). A closed order
    // is moved.
    const QString abertos = QStringLiteral("SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND P.FECHADO = 0"
                                           " AND P.SITUACAO = 'E' AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL"
                                           " AND P.ID_ESPECIE_COBRANCA = 1"
                                           " AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) AND %1");
    const QString daEquipe = QStringLiteral(
        "P.CODIGO_REPRESENTANTE IN (SELECT M.CODIGO_REPRESENTANTE FROM KORVO_VEN.EQUIPE_VENDA_MEMBRO M)"
        " AND EXISTS (SELECT 1 FROM KORVO_FIN.CONDICAO_SITUACAO CS JOIN KORVO_FIN.CLIENTE C ON CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)"
        " AND P.SEQUENCIAL_TABELA_PRECO IN (SELECT T.SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN')");
    QString cancelado, reservado, movido, item, pallet;
    const auto numero = [&](sqlite3* db, const QString& pedido) {
        return valor(db, QStringLiteral("SELECT NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    };
    QString nCancelado, nReservado, nMovido;
    {
        auto sessao = kw::erp::ServerSession::open(banco, QStringLiteral("ADMIN"), 1);
        sqlite3* db = sessao->db();
        reservado = valor(db, abertos.arg(daEquipe));
        ASSERT_FALSE(reservado.isEmpty());
        cancelado = valor(db, abertos.arg(QStringLiteral("P.SEQUENCIAL_PEDIDO <> ") + reservado));
        movido = valor(db, "SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND P.FECHADO = 1 AND P.SITUACAO <> 'C'"
                           " AND P.SEQUENCIAL_ROMANEIO IS NULL");
        ASSERT_FALSE(cancelado.isEmpty() || movido.isEmpty());
        executa(db, QStringLiteral("INSERT OR IGNORE INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
                                   " SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(reservado));
        executa(db, QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_EQUIPE_VENDA = (SELECT MIN(M.ID_EQUIPE_VENDA) FROM KORVO_VEN.EQUIPE_VENDA_MEMBRO M"
                                   " WHERE M.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE) WHERE SEQUENCIAL_PEDIDO = %1").arg(reservado));
        item = valor(db, QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(reservado));
        pallet = valor(db, QStringLiteral("SELECT MIN(L.ID_PALLET) FROM KORVO_PCP.LOTE_ENTRADA L JOIN KORVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
                                          " WHERE I.SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
        ASSERT_FALSE(pallet.isEmpty()) << "the demo keeps the item's product on a pallet";
        nCancelado = numero(db, cancelado);
        nReservado = numero(db, reservado);
        nMovido = numero(db, movido);
    }

    const QString motivo = QStringLiteral("TF_DigitacaoPedidoCancelamento");
    const QString mover = QStringLiteral("TF_DigitacaoPedidoMover");
    const QString tela = QStringLiteral("TF_DigitacaoPedidoDetalhe");
    const QString produto = QStringLiteral("TF_DigitacaoPedidoDetalheProduto");
    const QString selecao = QStringLiteral("TF_DigitacaoPedidoDetalheReservaPallet");
    const QString foto = outputPicture(QStringLiteral("order_acceptance21_pallet.png"));
    // The list searched by the order's number: a single order found opens on its screen, which the
    // clerk leaves to act on the order from the list.
    const auto procura = [&tela](const QString& n) {
        return QStringLiteral("set Word_Search %1\n"
                              "key Word_Search Enter\n"
                              "wait-for %2\n")
            .arg(n, tela);
    };
    const auto deixa = [&tela] { return QStringLiteral("click %1.B_Sair\nexpect-closed %1\n").arg(tela); };
    const QString script =
        QStringLiteral("wait-for grd_Pedido\n") + procura(nCancelado) + deixa()
        + QStringLiteral("click B_Cancela\n"
                         "expect-message \"Deseja cancelar o pedido selecionado ?\"\n"
                         "answer Yes\n"
                         "wait-for %1\n"
                         "choose %1.cmbMotivo \"FALTA DE PRODUTO\"\n"
                         "click %1.btnConfirmar\n"
                         "expect-closed %1\n"
                         "grid-cell grd_Pedido 0 \"Nº Pedido\"\n"
                         "grid-cell grd_Pedido 0 \"Situação\"\n")
              .arg(motivo)
        + procura(nMovido) + deixa()
        + QStringLiteral("click B_MoverPedido\n"
                         "wait-for %1\n"
                         "choose %1.ComboEmpresa \"(03) CARNES DO VALE COMERCIO LTDA\"\n"
                         "click %1.B_Confirmar\n"
                         "expect-message \"O Pedido %2 será cancelado na Empresa 1 e será movido para a Empresa 3. Confirma a operação?\"\n"
                         "answer Yes\n"
                         "expect-closed %1\n")
              .arg(mover, nMovido)
        + procura(nReservado)
        + QStringLiteral("double-click-cell %1.cxGridItens 0 \"Produto\"\n"
                         "expect-no-message\n"
                         "wait-for %2\n"
                         "click-tab %2.PageControl1 \"Critério Expedição\"\n"
                         "click %2.btnReservaPallet\n"
                         "wait-for %3\n"
                         "set %3.Word_Search %4\n"
                         "click %3.B_Pesquisa\n"
                         "grid-rows %3.view_Selecao 1\n"
                         "grid-cell %3.view_Selecao 0 \"Pallet\"\n"
                         "click-cell %3.view_Selecao 0 \"Sel.\"\n"
                         "click %3.B_Grava\n"
                         "expect-message \"Deseja incluir os Pallet's selecionados na reserva?\"\n"
                         "answer Yes\n"
                         "expect-closed %3\n"
                         "grid-rows %2.DBGridResrvaPallet 1\n"
                         "grid-cell %2.DBGridResrvaPallet 0 \"Pallet\"\n"
                         "grid-cell %2.DBGridResrvaPallet 0 \"Reserva\"\n"
                         "expect-on-screen %2\n"
                         "screenshot %2 \"%5\"\n"
                         "click %2.B_Sair\n"
                         "expect-closed %2\n")
              .arg(tela, produto, selecao, pallet, foto)
        + deixa() + QStringLiteral("close TF_DigitacaoPedido\n");
    const HostRun run = runErpHost(dir, script, {"--screen", "1366x768", "--entry", "Ex_F_DigitacaoPedido", "--modal"});
    ASSERT_EQ(run.exitCode, 0) << run.err << "\n" << run.out;

    // What the clerk read on the screens.
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell grd_Pedido 0 \"Nº Pedido\"")), nCancelado);
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell grd_Pedido 0 \"Situação\"")), U("Cancelado"));
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell %1.view_Selecao 0 \"Pallet\"").arg(selecao)), pallet);
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell %1.DBGridResrvaPallet 0 \"Pallet\"").arg(produto)), pallet);
    // What the database holds.
    auto sessao = kw::erp::ServerSession::open(banco, QStringLiteral("ADMIN"), 1);
    sqlite3* db = sessao->db();
    EXPECT_EQ(valor(db, QStringLiteral("SELECT P.SITUACAO || '/' || M.DESCRICAO FROM KORVO_VEN.PEDIDO P JOIN KORVO_VEN.MOTIVO_CANCELAMENTO M"
                                       " ON M.SEQUENCIAL_MOTIVO_CANCELAMENTO = P.SEQUENCIAL_MOTIVO_CANCELAMENTO WHERE P.SEQUENCIAL_PEDIDO = %1").arg(cancelado)),
              U("C/FALTA DE PRODUTO"));
    EXPECT_EQ(valor(db, QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(movido)), U("3"));
    const QString reserva = valor(db, QStringLiteral("SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA || ':' || USUARIO_RESERVA FROM KORVO_VEN.ITEM_RESERVA_PALLET"
                                                     " WHERE SEQUENCIAL_ITEM_PEDIDO = %1 AND DATA_CANCELAMENTO IS NULL").arg(item));
    EXPECT_TRUE(reserva.startsWith(pallet + U(":"))) << reserva.toStdString();
    EXPECT_EQ(lido(run, QStringLiteral("grid-cell %1.DBGridResrvaPallet 0 \"Reserva\"").arg(produto)), reserva.section(U(":"), 1, 1));
    EXPECT_EQ(valor(db, QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SITUACAO = 'C' AND SEQUENCIAL_PEDIDO IN (%1, %2)").arg(reservado, movido)),
              U("0"))
        << "only the cancelled order is cancelled";
}

} // namespace
