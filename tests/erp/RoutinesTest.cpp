// Package routines of the ERP stand-in, called as the system's SQL calls them.
#include "ErpTestSupport.h"

#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/ServerCatalog.h"

#include <gtest/gtest.h>

using namespace erptest;
namespace erp = kw::erp;

namespace {

using ErpRoutines = AdminSessionTest;

TEST_F(ErpRoutines, ErrorMessageDropsCodesAndCallStack)
{
    struct Case { const char* raw; const char* user; };
    // Lines that only tell where an error happened, ORA-06512 and ORA-04088 here, are dropped
    // wherever they stand. Codes before the remaining text go too, even two in a row as in
    // "ORA-20005: ORA-20002: Valor inválido", and a text without any code comes back unchanged.
    const Case cases[] = {
        {"ORA-20001: Cliente bloqueado!", "Cliente bloqueado!"},
        {"ORA-20001: Pedido sem itens.\nORA-06512: at \"KORVO_VEN.PKG_PEDIDO\", line 12\nORA-06512: at line 1", "Pedido sem itens."},
        {"ORA-06512: at line 3\nORA-01400: cannot insert NULL into (\"KORVO_VEN\".\"PEDIDO\".\"CODIGO_CLIENTE\")",
         "cannot insert NULL into (\"KORVO_VEN\".\"PEDIDO\".\"CODIGO_CLIENTE\")"},
        {"ORA-04088: error during execution of trigger 'X'\nORA-20005: ORA-20002: Valor inválido", "Valor inválido"},
        {"UNIQUE constraint failed: PEDIDO.SEQUENCIAL_PEDIDO", "UNIQUE constraint failed: PEDIDO.SEQUENCIAL_PEDIDO"},
    };
    for (const Case& c : cases) {
        // Bound as a parameter, so the quotes and line breaks in the messages need no escaping
        // inside the SQL.
        const Variant raw = QString::fromUtf8(c.raw);
        const Variant user = kw::data::sqlite::ServerContext(h()).queryValue(
            kw::data::sqlite::translateOracle("SELECT KORVO.PKG_ERRO.MENSAGEM_ERRO(:1) mensagem FROM DUAL"), std::span(&raw, 1));
        EXPECT_EQ(user.toString(), QString::fromUtf8(c.user)) << c.raw;
    }
}

TEST_F(ErpRoutines, SoNumeroKeepsDigitsOnly)
{
    EXPECT_EQ(scalar(h(), "SELECT KORVO.SO_NUMERO('12.345.678/0001-90') FROM DUAL").toString(), QStringLiteral("12345678000190"));
    EXPECT_EQ(scalar(h(), "SELECT KORVO.SO_NUMERO('A-7B') FROM DUAL").toString(), QStringLiteral("7"));
    // Without any digit the result is NULL and not an empty text, in keeping with Oracle, which
    // treats the two alike.
    EXPECT_TRUE(kw::data::isNull(scalar(h(), "SELECT KORVO.SO_NUMERO('ABC') FROM DUAL")));
}

// Counted in days and not months: 1 March plus 30 days is 31 March, plus 60 days is 30 April.
TEST_F(ErpRoutines, DueDatesCountFromDelivery)
{
    // Condition 3 of the demo: 30 and 60 days.
    EXPECT_EQ(scalar(h(), "SELECT KORVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(TO_DATE('01/03/2026','DD/MM/YYYY'), 3, 1) FROM DUAL").toString(),
              QStringLiteral("31/03/2026 - 30/04/2026"));
}

TEST_F(ErpRoutines, CancelMarksTheOrderWithReasonAndUser)
{
    // Picks an order in situation E, so that the C read afterwards must come from the call.
    const int order = scalar(h(), "SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE SITUACAO = 'E'").toInt();
    run(h(), "BEGIN KORVO_VEN.PKG_PEDIDO.CANCELAR(" + std::to_string(order) + ", SYSDATE, 3); END;");
    // scalar() returns a single value, so the three columns are joined into one text. The 3 is the
    // reason passed to the call; the user is not passed and has to come from the session.
    EXPECT_EQ(scalar(h(), "SELECT SITUACAO || '/' || SEQUENCIAL_MOTIVO_CANCELAMENTO || '/' || USUARIO_CANCELAMENTO FROM KORVO_VEN.PEDIDO"
                          " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(order)).toString(),
              QStringLiteral("C/3/ADMIN"));
}

TEST_F(ErpRoutines, MovingAnOrderRenumbersItInTheTargetCompany)
{
    const int order = scalar(h(), "SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1").toInt();
    // Read before the move, because afterwards the moved order itself holds the highest number of
    // company 2.
    const int lastOfTwo = scalar(h(), "SELECT MAX(NUMERO_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2").toInt();
    run(h(), "BEGIN KORVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(" + std::to_string(order) + ", 2); END;");
    EXPECT_EQ(scalar(h(), "SELECT CODIGO_EMPRESA || '/' || NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(order)).toString(),
              QStringLiteral("2/%1").arg(lastOfTwo + 1));
    // An unknown target company must be reported as an application error; ORA-20001 lies in the
    // range Oracle leaves to such errors.
    EXPECT_NE(errorOf(h(), "BEGIN KORVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(" + std::to_string(order) + ", 99); END;").find("ORA-20001"), std::string::npos);
}

TEST_F(ErpRoutines, CardSpeciesIsAllowedOnlyForSingleInstalments)
{
    // Species 3 is accepted with 1 and refused with 3, while species 1 is accepted with 3. The
    // answer thus depends on the pair and not on one argument alone.
    EXPECT_EQ(scalar(h(), "SELECT KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(3, 1) FROM DUAL").toInt(), 1);
    EXPECT_EQ(scalar(h(), "SELECT KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(3, 3) FROM DUAL").toInt(), 0);
    EXPECT_EQ(scalar(h(), "SELECT KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 3) FROM DUAL").toInt(), 1);
    // The same species 1 is refused with 99, so accepting it above was not unconditional.
    EXPECT_EQ(scalar(h(), "SELECT KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 99) FROM DUAL").toInt(), 0);
}

TEST_F(ErpRoutines, PriceTableRowGivesTablePriceAndRelease)
{
    // Kept in a variable because the same question is asked again after the release has been
    // inserted.
    const std::string query = "SELECT PRECO_TABELA, PRECO_MINIMO, PRECO_LIBERADO FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO("
                              "1, 1, 1, 5, 1, SYSDATE, 1, 1, 1, 1, 0, 0, 0, 0, 0))";
    const auto rows = kw::data::sqlite::ServerContext(h()).queryRows(kw::data::sqlite::translateOracle(query));
    // The checks below index the first row, so the test must stop when there is none.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0][0].toDouble(), 69.90);
    // The minimum is nine tenths of the table price, about 62.91. Floating-point arithmetic rarely
    // gives that exactly, hence the comparison with a small tolerance.
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 69.90 * 0.9);
    // Without a release the column is 0 and not NULL.
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 0.0);
    // The release is for customer 5 and product 1 and expires tomorrow, so it is still in force
    // when the query runs again and turns the 0 into 60.
    run(h(), "INSERT INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
             "SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 1, 5, 1, 1, 60, SYSDATE + 1)");
    EXPECT_DOUBLE_EQ(kw::data::sqlite::ServerContext(h()).queryRows(kw::data::sqlite::translateOracle(query))[0][2].toDouble(), 60.0);
}

TEST_F(ErpRoutines, InconsistenciesAreRecordedOrForgotten)
{
    // Registering alone does not write to the table. The entry waits between the calls until
    // GRAVA_INCONSISTENCIA stores it or ZERA_INCONSISTENCIA discards it, so the order of the
    // blocks matters and all of them run on the same session.
    const std::string registra = "BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, SYSDATE, 'K1', 'NFE', '123', 'Conta sem rateio'); END;";
    run(h(), registra);
    run(h(), "BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; END;");
    run(h(), "BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
    // Storing after the reset must find nothing left to write. This also leaves the table empty
    // for the second half, which reads its only row.
    EXPECT_EQ(scalar(h(), "SELECT COUNT(*) FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);
    run(h(), registra);
    run(h(), "BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
    EXPECT_EQ(scalar(h(), "SELECT DESCRICAO_ERRO FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO").toString(), QStringLiteral("Conta sem rateio"));
}

TEST_F(ErpRoutines, CustomerNameIsCutToSixty)
{
    // RPAD makes a name of 80 characters, longer than the limit, so a result of 60 shows that the
    // routine cuts it.
    run(h(), "UPDATE KORVO_FIN.CLIENTE SET RAZAO_SOCIAL = RPAD('X', 80, 'Y') WHERE CODIGO_CLIENTE = 1");
    EXPECT_EQ(scalar(h(), "SELECT KORVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(1, 1) FROM DUAL").toString().size(), 60);
    // An unknown customer gives NULL and not an error, so the routine can stand in a query's
    // select list.
    EXPECT_TRUE(kw::data::isNull(scalar(h(), "SELECT KORVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(999, 1) FROM DUAL")));
}

} // namespace

namespace {

// Loading order of a load list: moving up or down swaps with the neighbour; the ends stay put.
TEST_F(ErpRoutines, LoadingOrderMovesOnePlace)
{
    // A list with an order in place 3 is chosen because the swaps below need three places.
    const std::string loadList = scalar(h(), "SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KORVO_VEN.PEDIDO WHERE ORDEM_CARREGAMENTO = 3").toString().toStdString();
    // Lists the places by order key and not by place; sorted by place the text would read 1,2,3
    // after every swap and show nothing.
    const auto sequence = [&] {
        return scalar(h(), "SELECT GROUP_CONCAT(ORDEM_CARREGAMENTO) FROM (SELECT ORDEM_CARREGAMENTO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " +
                               loadList + " ORDER BY SEQUENCIAL_PEDIDO)").toString();
    };
    // Looks up which order holds a place at the moment of the call, so after a swap the same place
    // gives another order.
    const auto orderAt = [&](int place) {
        return scalar(h(), "SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + loadList +
                               " AND ORDEM_CARREGAMENTO = " + std::to_string(place)).toString().toStdString();
    };
    const auto move = [&](const char* procedure, int place) {
        run(h(), std::string("BEGIN KORVO_VEN.PKG_PEDIDO.") + procedure + "(" + loadList + ", " + orderAt(place) + "); END;");
    };
    const QString start = sequence();  // "1,2,3..." by order key
    ASSERT_TRUE(start.startsWith(QStringLiteral("1,2,3")));
    move("ADIANTA_ORDEM_CARREGAMENTO", 1);  // first cannot move up
    EXPECT_EQ(sequence(), start);
    // The third order moves to place 2 and the second to place 3, so by order key the places read
    // 1,3,2.
    move("ADIANTA_ORDEM_CARREGAMENTO", 3);
    EXPECT_TRUE(sequence().startsWith(QStringLiteral("1,3,2"))) << sequence().toStdString();
    // Place 2 now belongs to the order moved up before. Moving it down again undoes the swap,
    // which also shows that the two procedures are each other's inverse.
    move("RETARDA_ORDEM_CARREGAMENTO", 2);
    EXPECT_EQ(sequence(), start);
}

} // namespace

namespace {

// Stock for sales: boxes in stock less what open orders claim up to the delivery date.
TEST_F(ErpRoutines, StockForSalesFallsWithAnOpenOrder)
{
    const std::string available = "SELECT QUANTIDADE_DISPONIVEL FROM TABLE(KORVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL_VENDAS(1, TRUNC(SYSDATE), "
                                  "TRUNC(SYSDATE) + 1)) WHERE SEQUENCIAL_PRODUTO = 1 AND CODIGO_EMPRESA = 3";
    // Only the difference to this value is checked, so the test need not know how much stock the
    // demo data holds.
    const double before = scalar(h(), available).toDouble();
    // Delivery is today, inside the period queried, which ends tomorrow; the situation E makes the
    // order an open one.
    run(h(), "INSERT INTO KORVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_ENTREGA) "
             "VALUES (90001, 90001, 3, 'E', TRUNC(SYSDATE))");
    // The item claims 7 and is not shipped yet, so exactly 7 must be missing from the quantity
    // available.
    run(h(), "INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, EXPEDIDO) "
             "VALUES (90001, 90001, 1, 7, 0)");
    EXPECT_DOUBLE_EQ(scalar(h(), available).toDouble(), before - 7);
    // Only the order changes and its item stays, so the quantity returns because the situation of
    // the order is taken into account.
    run(h(), "UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 90001");
    EXPECT_DOUBLE_EQ(scalar(h(), available).toDouble(), before);
}

} // namespace
