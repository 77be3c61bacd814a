// The order screen's item query on a demo database: every derived column of a row by its unit type
// and shipping state, and the totals over the rows that are not cancelled.
#include "tests/support/ScreenFixture.h"

#include <QFile>

#include <cmath>

namespace kw::testing {
namespace {

// The SQL is read at run time from a path under the source directory compiled into the test, so
// the source tree must be present when the test runs.
QString itemQuerySql()
{
    // The statement the order screen's design embeds, read from the source tree.
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../forms/sql/TF_DigitacaoPedidoDetalhe.Q_Item_Pedido.sql"));
    // EXPECT stands here because ASSERT cannot be used in a function that returns a value. After a
    // failed open the function still returns, with an empty statement.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

class ItemQueryTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        pedido = scalar("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO").toDouble();
        tabelaPedido = scalar(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toDouble();
        outraTabela = scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TABELA_PRECO) FROM KORVO_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO <> %1")
                                 .arg(tabelaPedido))
                          .toDouble();
        // The order's own items go first, so that the rows, their line numbers and the totals come
        // from the inserted items alone.
        exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
        // 9001 weighed in KG, 2 kg a unit; 9002 sold in boxes of 5 units, 8 kg a box.
        exec("INSERT INTO KORVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO, QUANTIDADE_EMBALAGEM) VALUES (9001, '9001', 'PESADO', 'KG', 'UN', 2, 4)");
        exec("INSERT INTO KORVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO, QUANTIDADE_EMBALAGEM) VALUES (9002, '9002', 'CAIXA', NULL, 'CX', 8, 5)");
        // Only 9001 gets a price factor here, so its 3 units count as 6. Product 9002 gets none,
        // and its 2 units count as 2.
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONDICAO_PAGAMENTO, FATOR) "
                            "VALUES (%1, 9001, 0, 2)").arg(tabelaPedido));
    }

    // An empty QString or a null rotulo is stored as NULL. expedido fills the item's EXPEDIDO
    // column, which the query returns as EXPEDIDO_ITEM, while lotes is a number of batch rows,
    // which the query returns as EXPEDIDO.
    struct Item {
        const char* what;
        double produto;
        const char* tipo;
        int expedido;
        QString quantidade, valorUnitario, quantidadePeso, quantidadeExpedido, pesoMedio;
        const char* rotulo;
        int lotes;
        // expected
        double valorTotal, pesoItem, quantidadeItem, fator;
    };

    // Keys grow with n, and the test expects the rows back in that order. An odd n also sets
    // PERMITE_CARREGAR_PRODUCAO_DIA to 1, and a tabela of 0 stores NULL as the item's price table.
    void insert(int n, const Item& i, double tabela = 0)
    {
        auto v = [](const QString& s) { return s.isEmpty() ? QStringLiteral("NULL") : s; };
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
                            "EXPEDIDO, QUANTIDADE, VALOR_UNITARIO, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, PESO_MEDIO_ESTOQUE, ROTULO, "
                            "SEQUENCIAL_TABELA_PRECO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9, %10, %11, %12, %13)")
                 .arg(900000 + n).arg(pedido).arg(i.produto).arg(QLatin1String(i.tipo)).arg(i.expedido)
                 .arg(v(i.quantidade), v(i.valorUnitario), v(i.quantidadePeso), v(i.quantidadeExpedido), v(i.pesoMedio),
                      i.rotulo ? QStringLiteral("'%1'").arg(QLatin1String(i.rotulo)) : QStringLiteral("NULL"),
                      tabela ? QString::number(tabela) : QStringLiteral("NULL"), QString::number(n % 2)));
        // Batch keys leave ten numbers to an item: n = 5 with 2 batches gives 800050 and 800051.
        // An eleventh batch would take a key of the next item.
        for (int k = 0; k < i.lotes; ++k)
            exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (%1, %2)")
                     .arg(800000 + n * 10 + k).arg(900000 + n));
    }

    // Every call runs the statement anew, so it sees what exec changed before it.
    std::unique_ptr<data::Query> open(const data::Variant& indiceDolar = {})
    {
        auto q = std::make_unique<data::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->sql().setText(itemQuerySql());
        q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        q->paramByName(QStringLiteral("V_INDICE_DOLAR")).setValue(indiceDolar);
        q->open();
        return q;
    }

    double pedido = 0, tabelaPedido = 0, outraTabela = 0;
};

TEST_F(ItemQueryTest, DerivedColumnsByUnitTypeAndShippingAndTheTotals)
{
    // Row 0 is worth 3 x 2.5 kg x 10 = 75; row 1 has no stock average and takes the net weight, 3
    // x 2 x 10 = 60. A shipped weight is rounded for the value only: 9.8765 gives 9.877 x 10 =
    // 98.77, while PESO_ITEM keeps 9.8765. With 4 of 5 boxes shipped the value is 4 x 10 = 40, but
    // the weight still follows the quantity ordered, 5 x 8 = 40.
    const Item items[] = {
        {"unit of a KG product: stock average weight", 9001, "U", 0, "3", "10", "", "", "2.5", nullptr, 0, 75, 7.5, 3, 6},
        {"unit of a KG product: net weight", 9001, "U", 0, "3", "10", "", "", "", nullptr, 0, 60, 6, 3, 6},
        {"unit of a box product", 9002, "U", 0, "2", "10", "", "", "", nullptr, 0, 20, 16, 2, 2},
        {"weight: items are quantity / weight", 9002, "P", 0, "12.5", "10", "", "", "", nullptr, 0, 125, 12.5, 1.5625, 1.5625},
        {"weight below one item counts one", 9002, "P", 0, "4", "10", "", "", "", nullptr, 0, 40, 4, 1, 0.5},
        {"shipped unit of a KG product: shipped weight", 9001, "U", 1, "3", "10", "7.0004", "", "", nullptr, 2, 70, 7.0004, 3, 6},
        {"shipped weight that rounds to 0: net weight", 9001, "U", 1, "3", "10", "0.0004", "", "", nullptr, 0, 60, 0.0004, 3, 6},
        {"shipped unit: shipped quantity", 9002, "U", 1, "5", "10", "", "4", "", nullptr, 1, 40, 40, 4, 4},
        {"shipped weight rounded to 3 decimals", 9002, "P", 1, "10", "10", "9.8765", "", "", nullptr, 0, 98.77, 9.8765, 10, 10},
        {"the database rounds halves away from zero", 9002, "U", 0, "1", "0.125", "", "", "", nullptr, 0, 0.13, 8, 1, 1},
        {"no unit price", 9002, "U", 0, "1", "", "", "", "", nullptr, 0, 0, 8, 1, 1},
        {"cancelled: out of the totals", 9002, "U", 0, "1", "1000", "", "", "", "CANCELADO", 0, 1000, 8, 1, 1},
    };
    const int n = int(std::size(items));
    // Item 2 has another price table, item 3 names the order's own and the others have none. The
    // query must return the item's table when there is one and the order's otherwise.
    for (int k = 0; k < n; ++k) insert(k, items[k], k == 2 ? outraTabela : k == 3 ? tabelaPedido : 0);

    auto q = open();
    double totalValor = 0, totalFator = 0;
    int k = 0;
    for (q->first(); !q->eof(); q->next(), ++k) {
        // Stops before items[k] reads past the array if the query returns too many rows; the count
        // after the loop catches too few.
        ASSERT_LT(k, n);
        const Item& i = items[k];
        SCOPED_TRACE(i.what);
        auto f = [&](const char* name) { return q->fieldByName(QLatin1String(name)); };
        EXPECT_NEAR(f("VALOR_TOTAL")->asFloat(), i.valorTotal, 1e-9);
        EXPECT_NEAR(f("PESO_ITEM")->asFloat(), i.pesoItem, 1e-9);
        EXPECT_NEAR(f("QUANTIDADE_ITEM")->asFloat(), i.quantidadeItem, 1e-9);
        EXPECT_NEAR(f("QUANTIDADE_ITEM_FATOR")->asFloat(), i.fator, 1e-9);
        EXPECT_EQ(f("TIPO_UNIDADE_MEDIDA")->asString(), QLatin1String(i.tipo) == QLatin1String("U") ? "UN" : "KG");
        EXPECT_EQ(f("DESC_UNIDADE")->asString(), QLatin1String(i.tipo) == QLatin1String("U") ? "UNIDADE" : "QUILOS");
        EXPECT_EQ(f("EXPEDIDO")->asFloat(), i.lotes);
        EXPECT_EQ(f("EXPEDIDO_ITEM")->asFloat(), i.expedido);
        EXPECT_EQ(f("NUM_LINHA")->asFloat(), k);
        EXPECT_EQ(f("PRECO_MINIMO")->asString(), "0,0000"); // the session's decimal separator
        EXPECT_EQ(f("SITUACAO_PERMITE_CARREGAR")->asString(), k % 2 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        // The box product's 8 kg are divided by its 5 units, 1.6. The KG product keeps its 2 kg,
        // although its package count is 4.
        EXPECT_NEAR(f("PESO_BRUTO")->asFloat(), i.produto == 9001 ? 2 : 1.6, 1e-9);
        EXPECT_EQ(f("SEQUENCIAL_TABELA_PRECO")->asFloat(), k == 2 ? outraTabela : tabelaPedido);
        // The rows that are not cancelled add up to 588.90 in value and 44.0625 in factor units;
        // the cancelled one would add 1000 and 1.
        if (!i.rotulo) {
            totalValor += i.valorTotal;
            totalFator += i.fator;
        }
    }
    EXPECT_EQ(k, n);
    // The loop left the query past its last row, and the totals are columns of the rows.
    q->first();
    EXPECT_NEAR(q->fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat(), totalValor, 1e-9);
    EXPECT_NEAR(q->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat(), totalFator, 1e-9);
}

TEST_F(ItemQueryTest, TheForeignCurrencyOfCountry5860RoundsTheQuantityFirst)
{
    // The unrounded value is 1.00049 x 1000 = 1000.49. With the quantity rounded to 1 before the
    // multiplication it is 1000.00. The expected values in the item stay 0 because this test has
    // its own.
    insert(1, {"", 9002, "U", 0, "1.00049", "1000", "", "", "", nullptr, 0, 0, 0, 0, 0});
    exec("UPDATE KORVO.CONFIG_KORVO SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_ESTRANGEIRA1 = 220");
    struct Case { const char* what; data::Variant indice; double total; };
    const Case cases[] = {
        {"no index", {}, 1000.49},
        {"another index", 221.0, 1000.49},
        {"the foreign currency", 220.0, 1000.0},
    };
    for (const Case& c : cases) {
        auto q = open(c.indice);
        EXPECT_NEAR(q->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(), c.total, 1e-9) << c.what;
        // The QUANTIDADE column comes back rounded in all three cases, so only VALOR_TOTAL shows
        // which quantity was multiplied.
        EXPECT_NEAR(q->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat(), 1.0, 1e-9) << c.what;
    }
    // The index still matches the foreign currency, so the change of country alone must bring the
    // unrounded value back.
    exec("UPDATE KORVO.CONFIG_KORVO SET CODIGO_PAIS_EMPRESA = 1058");
    EXPECT_NEAR(open(220.0)->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(), 1000.49, 1e-9);
}

} // namespace
} // namespace kw::testing
