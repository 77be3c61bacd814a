// The dot-matrix order report: two orders on a sheet with a continued order (a golden text file),
// one order per sheet, cut lines and the unit-price precision.
#include "ReportTestSupport.h"

#include "orders/PedidoMatricial.h"
#include "platform/data/Field.h"
#include "platform/report/TextPrintJob.h"


namespace kw::report::testing {
namespace {

using data::FieldType;

// Column order is the contract here: rows are filled by position, so the values built in pedido()
// must follow these thirteen columns one for one. Adding or moving a column means changing both
// places together.
std::unique_ptr<data::MemTable> pedidos(const std::vector<QVariantList>& rows)
{
    return table({{"SEQUENCIAL_PEDIDO", FieldType::Integer}, {"NUMERO_PEDIDO", FieldType::Integer}, {"DATA_EMISSAO", FieldType::Date},
                  {"CODIGO_CLIENTE", FieldType::Integer}, {"NOME_CLIENTE", FieldType::String, 60},
                  {"NOME_FANTASIA_REPRESENTANTE", FieldType::String, 60}, {"CLIENTE_ENDERECO_NUMERO", FieldType::String, 80},
                  {"CLIENTE_BAIRRO", FieldType::String, 40}, {"CLIENTE_CIDADE", FieldType::String, 40}, {"CLIENTE_UF", FieldType::String, 2},
                  {"FONE_CLIENTE", FieldType::String, 20}, {"DESCRICAO_CONDICAO_PAGAMENTO", FieldType::String, 40},
                  {"ESPECIE_COBRANCA", FieldType::String, 10}},
                 rows);
}

// The sequence number ties an order to its items, while the order number is what the page tests
// look for in the print. The customer code is derived from the sequence, so order 1 gets customer
// 101. Everything else is the same for each order, accents included.
QVariantList pedido(int seq, int numero, const QString& cliente, const QString& vendedor)
{
    return {seq, numero, QDate(2024, 5, 6), 100 + seq, cliente, vendedor, "RUA DAS PALMEIRAS, 1200", "CENTRO", "CHAPECÓ", "SC",
            "(49) 3322-0000", "28 DIAS", "BOL"};
}

// Items of every order: SEQUENCIAL_PEDIDO selects them.
std::unique_ptr<data::MemTable> itens(const std::vector<QVariantList>& rows)
{
    // Seven columns, in the order in which nItens() fills them. QTDE_DECIMAL travels with each
    // item, so two orders in one table can differ in precision.
    return table({{"SEQUENCIAL_PEDIDO", FieldType::Integer}, {"CODIGO_PRODUTO", FieldType::Integer}, {"NOME", FieldType::String, 60},
                  {"TIPO_UNIDADE_MEDIDA_PRODUTO", FieldType::String, 4}, {"QUANTIDADE", FieldType::Float},
                  {"VALOR_UNITARIO", FieldType::Float}, {"QTDE_DECIMAL", FieldType::Integer}},
                 rows);
}

// Product codes count up from 5001, so the code tells an item's position: 5018 is the 18th item of
// its order. Codes repeat from order to order, and just the sequence number keeps them apart.
std::vector<QVariantList> nItens(int seq, int n, int decimals = 2)
{
    std::vector<QVariantList> rows;
    // The quantity grows with the item (item 2 has 21.0). The price 21.125 is used from three
    // decimals up, because its last digit would be lost at two; otherwise it is 21.5.
    for (int i = 1; i <= n; ++i)
        rows.push_back({seq, 5000 + i, QStringLiteral("CORTE BOVINO RESFRIADO Nº %1 À VÁCUO").arg(i), "KG", 10.5 * i,
                        decimals >= 3 ? 21.125 : 21.5, decimals});
    return rows;
}

// The callback narrows the items to the order on which ped stands at the moment it runs, for
// example "SEQUENCIAL_PEDIDO = 2" on the second order. The filter is not removed afterwards, so
// the item table comes back still filtered.
TextPrintJob print(FormatoMatricial formato, data::DataSet& ped, data::DataSet& it)
{
    TextPrintJob job;
    ImprimePedidosMatricial(job, formato, ped, it, [&] {
        it.setFilter(QStringLiteral("SEQUENCIAL_PEDIDO = %1").arg(ped.fieldByName("SEQUENCIAL_PEDIDO")->asInteger()));
        it.setFiltered(true);
    });
    return job;
}

TEST(PedidoMatricialTest, TwoOrdersASheetWithAContinuedOrder)
{
    // The first order has 20 items: 18 fit above its footer, the other two go on the next sheet,
    // which then takes the second order from line 35.
    auto ped = pedidos({pedido(1, 7001, QStringLiteral("AÇOUGUE E MERCEARIA SÃO JOÃO DA BOA VISTA LTDA"), QStringLiteral("ZÉ")),
                        pedido(2, 7002, QStringLiteral("CASA DE CARNES"), QStringLiteral("REPRESENTAÇÕES COMERCIAIS DO OESTE CATARINENSE"))});
    // Order 1 has two decimals and order 2 has three, so the one golden file covers both price
    // formats.
    auto rows = nItens(1, 20);
    for (auto& r : nItens(2, 2, 3))
        rows.push_back(r);
    auto it = itens(rows);
    const TextPrintJob job = print(FormatoMatricial::DoisPorPagina, *ped, *it);
    EXPECT_EQ(job.pageCount(), 2);
    EXPECT_TRUE(job.skippedCalls().empty());
    const QString text = job.renderText();
    EXPECT_EQ(text, golden(QStringLiteral("pedido_matricial_dois.txt"), text));
}

TEST(PedidoMatricialTest, PageRulesOfTheOrderArea)
{
    // Pages and lines count from 1, and the text is compared from the first column, so leading
    // blanks are part of the expectation.
    struct Case {
        const char* name;
        FormatoMatricial formato;
        std::vector<int> itemsPerOrder;
        int pages;
        // (page, line, text start) that must be there
        std::vector<std::tuple<int, int, QString>> lines;
    };
    const Case cases[] = {
        {"18 items fit one order's area", FormatoMatricial::UmPorPagina, {18}, 1,
         {{1, 28, " 5018"}, {1, 29, "  FAVOR CONFERIR"}, {1, 30, "  NAO ACEITAREMOS"}}},
        {"the 19th item goes on at line 12 of the next page", FormatoMatricial::UmPorPagina, {19}, 2,
         {{1, 29, QString(68, QLatin1Char(' ')) + "**Continua**"}, {2, 12, " 5019"}, {2, 29, "  FAVOR CONFERIR"}}},
        {"one order a sheet, no sheet after the last", FormatoMatricial::UmPorPagina, {1, 1}, 2,
         {{1, 2, " PEDIDO 7001"}, {2, 2, " PEDIDO 7002"}}},
        {"the second order of a sheet from line 36, footer 63 and 64", FormatoMatricial::DoisPorPagina, {1, 1, 1}, 2,
         {{1, 2, " PEDIDO 7001"}, {1, 36, " PEDIDO 7002"}, {1, 63, "  FAVOR CONFERIR"}, {1, 64, "  NAO ACEITAREMOS"},
          {2, 2, " PEDIDO 7003"}}},
    };
    for (const Case& c : cases) {
        // Puts the case name into each failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        std::vector<QVariantList> orderRows;
        std::vector<QVariantList> itemRows;
        for (std::size_t i = 0; i < c.itemsPerOrder.size(); ++i) {
            const int seq = int(i) + 1;
            orderRows.push_back(pedido(seq, 7000 + seq, QStringLiteral("CLIENTE"), QStringLiteral("VENDEDOR")));
            for (auto& r : nItens(seq, c.itemsPerOrder[i]))
                itemRows.push_back(r);
        }
        auto ped = pedidos(orderRows);
        auto it = itens(itemRows);
        const TextPrintJob job = print(c.formato, *ped, *it);
        EXPECT_EQ(job.pageCount(), c.pages);
        // A sheet for one order is 33 lines long, half of the 66 lines that hold two.
        EXPECT_EQ(job.TamanhoQteLinhas, c.formato == FormatoMatricial::UmPorPagina ? 33 : 66);
        for (const auto& [page, line, start] : c.lines) {
            const QStringList lines = job.pageLines(page);
            // Stops the test here if the page is too short, because the next line indexes the list
            // directly.
            ASSERT_GE(lines.size(), line);
            EXPECT_TRUE(lines[line - 1].startsWith(start)) << page << ":" << line << " [" << lines[line - 1].toStdString() << "]";
        }
    }
}

} // namespace
} // namespace kw::report::testing
