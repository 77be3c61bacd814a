// Stand-ins of the KORVO_VEN packages: orders, items, price tables and discounts. Their rules are
// plausible simplifications of the ERP's; the callers depend only on the arguments and results.
#include "erp/ServerRoutines.h"

#include <QDate>
#include <QStringList>

KW_NS_BEGIN
namespace erp::routines {

namespace {

using Args = std::span<const Variant>;
using Out = std::vector<Variant>&;

// Weight of an order's items: weighed quantity when shipped, else quantity x average weight (or the
// product's net weight) for unit items, else the quantity.
const char* const kItemWeight =
    "CASE WHEN IT.EXPEDIDO = 1 AND COALESCE(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO"
    " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(IT.QUANTIDADE, 0) * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)"
    " ELSE COALESCE(IT.QUANTIDADE, 0) END";

// Value of an order's items as unit price x quantity (weight for unit items sold by weight).
const char* const kItemValue =
    "COALESCE(IT.VALOR_UNITARIO, 0) * CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'"
    " THEN COALESCE(IT.QUANTIDADE, 0) * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0) ELSE COALESCE(IT.QUANTIDADE, 0) END";

// Adds up an item expression over one order. The expression is pasted into the SQL, so it has to
// be a constant such as kItemWeight or kItemValue and may use just the aliases IT and PR. Items
// labelled CANCELADO are left out, and an order without items gives 0.
Variant orderSum(ServerContext& ctx, const char* expression, const Variant& order)
{
    return ctx.queryValue(std::string("SELECT COALESCE(SUM(") + expression + "), 0) FROM KORVO_VEN.ITEM_PEDIDO IT"
                          " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
                          " WHERE IT.SEQUENCIAL_PEDIDO = ?1 AND COALESCE(IT.ROTULO, ' ') <> 'CANCELADO'",
                          params({number(order)}));
}

// Returns null for an order that passes, otherwise the message of the first check that fails. The
// sequence of the checks therefore decides which message a user sees when several apply.
Variant validateOrder(ServerContext& ctx, Args a)
{
    const auto rows = ctx.queryRows("SELECT CODIGO_CLIENTE, SITUACAO, (SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I"
                                    " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE SEQUENCIAL_PEDIDO = ?1",
                                    params({number(a[0])}));
    // This check has to come first because the ones below read rows[0].
    if (rows.empty()) return QStringLiteral("Pedido não encontrado.");
    if (data::isNull(rows[0][0])) return QStringLiteral("Pedido sem cliente.");
    if (rows[0][1].toString() == QLatin1String("C")) return QStringLiteral("Pedido cancelado.");
    if (number(rows[0][2]) == 0) return QStringLiteral("Pedido sem itens.");
    return {};
}

// Due dates of the instalments of a payment condition counted from the delivery date.
Variant dueDates(ServerContext& ctx, Args a)
{
    // Without a delivery date there is nothing to count from, and number() would turn the null
    // into day 0.
    if (data::isNull(a[0])) return {};
    const double delivery = number(a[0]);
    const auto rows = ctx.queryRows("SELECT DIAS FROM KORVO_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = ?1 ORDER BY NUMERO_PARCELA",
                                    params({number(a[1])}));
    QStringList dates;
    // Delivery on 01/06/2025 with instalments at 28 and 35 days gives "29/06/2025 - 06/07/2025".
    for (const auto& r : rows)
        dates << data::dateTimeFromDayNumber(delivery + number(r[0])).date().toString(QStringLiteral("dd/MM/yyyy"));
    // A date takes 10 characters and a separator 3, so up to seven dates (88 characters) fit whole
    // within the limit of 100.
    return dates.join(QStringLiteral(" - ")).left(100);
}

// Arguments are order, cancellation date and reason; a null date becomes the server's present
// time. The update does not look at the order's current situation, so cancelling again replaces
// the date, reason and user.
void cancelOrder(ServerContext& ctx, Out a)
{
    ctx.exec("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = ?2, SEQUENCIAL_MOTIVO_CANCELAMENTO = ?3,"
             " USUARIO_CANCELAMENTO = ?4 WHERE SEQUENCIAL_PEDIDO = ?1",
             params({number(a[0]), data::isNull(a[1]) ? Variant(serverNow(ctx)) : a[1], a[2], sessionUser(ctx)}));
}

void moveOrderToCompany(ServerContext& ctx, Out a)
{
    const double order = number(a[0]);
    const double target = number(a[1]);
    // Checked before the update: raiseApplicationError throws, so an unknown target leaves the
    // order untouched.
    if (data::isNull(ctx.queryValue("SELECT 1 FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?1", params({target}))))
        raiseApplicationError(-20001, QStringLiteral("Empresa de destino não cadastrada."));
    // Order numbers run per company, so the moved order takes the target's highest number plus
    // one: 413 when the highest is 412, or 1 when the target has no orders. SEQUENCIAL_PEDIDO
    // stays the same, so the items still belong to the order.
    ctx.exec("UPDATE KORVO_VEN.PEDIDO SET CODIGO_EMPRESA = ?2, CODIGO_EMPRESA_DESTINO = ?2, DATA_DESTINO = ?3, USUARIO_DESTINO = ?4,"
             " NUMERO_PEDIDO = (SELECT COALESCE(MAX(NUMERO_PEDIDO), 0) + 1 FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = ?2)"
             " WHERE SEQUENCIAL_PEDIDO = ?1",
             params({order, target, serverNow(ctx), sessionUser(ctx)}));
}

// Moves an order one place up (-1) or down (+1) in its load list's loading order.
void shiftLoadingOrder(ServerContext& ctx, Out a, int direction)
{
    const double loadList = number(a[0]);
    const double order = number(a[1]);
    // The search needs both the order and the load list, so an order that sits on another list, or
    // has no loading position yet, is left alone.
    const Variant mine = ctx.queryValue("SELECT ORDEM_CARREGAMENTO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1 AND SEQUENCIAL_ROMANEIO = ?2",
                                        params({order, loadList}));
    if (data::isNull(mine)) return;
    // Picks the nearest neighbour in the given direction, so positions may have gaps. With orders
    // at 10, 20 and 40, moving the one at 20 down finds the one at 40.
    const std::string pick = direction < 0
        ? "SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = ?1 AND ORDEM_CARREGAMENTO < ?2 ORDER BY ORDEM_CARREGAMENTO DESC LIMIT 1"
        : "SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = ?1 AND ORDEM_CARREGAMENTO > ?2 ORDER BY ORDEM_CARREGAMENTO LIMIT 1";
    const auto other = ctx.queryRows(pick, params({loadList, mine}));
    // No neighbour means the order is already first or last, and nothing changes.
    if (other.empty()) return;
    const char* set = "UPDATE KORVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = ?2 WHERE SEQUENCIAL_PEDIDO = ?1";
    // The two orders swap positions, so the list keeps the same set of numbers. Both values were
    // read beforehand. Between the two updates both orders hold the same position, which a unique
    // constraint on that column would reject.
    ctx.exec(set, params({other[0][0], mine}));
    ctx.exec(set, params({order, other[0][1]}));
}

// The price-table row of a product: table price, minimum and maximum, and a valid release.
struct TablePrice {
    // The defaults stand for a product that is not in the table: not released for sale, with
    // prices of 0. The field liberado starts null, which means that no release was found.
    Variant venda_liberada = 0, preco = 0, minimo = 0, maximo = 0, liberado;
};

// The payment condition is a preference and not a filter: its own row sorts first, but another row
// of the same table and product serves when there is none. VALOR_UNITARIO_TABELA, PRECO_MINIMO and
// the price-table function share this lookup, so a change here reaches all three.
TablePrice tablePrice(ServerContext& ctx, const Variant& table, const Variant& product, const Variant& condition,
                      const Variant& customer, const Variant& date)
{
    TablePrice p;
    const auto rows = ctx.queryRows(
        "SELECT VENDA_LIBERADA, PRECO, PRECO_MINIMO, PRECO_MAXIMO FROM KORVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1"
        " AND SEQUENCIAL_PRODUTO = ?2 ORDER BY CASE WHEN SEQUENCIAL_CONDICAO_PAGAMENTO = ?3 THEN 0 ELSE 1 END LIMIT 1",
        params({number(table), number(product), number(condition)}));
    // A product missing from the table returns here, so a release is not looked up for it.
    if (rows.empty()) return p;
    p.venda_liberada = rows[0][0];
    p.preco = rows[0][1];
    p.minimo = rows[0][2];
    p.maximo = rows[0][3];
    // A release without a customer applies to all customers, and the one with the highest id wins.
    // Expiry is compared by whole days: one that expires on day 45810 still holds at 45810.75. A
    // null date means today, and a null customer is looked up as 0.
    p.liberado = ctx.queryValue(
        "SELECT PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_PRODUTO = ?2"
        " AND (CODIGO_CLIENTE IS NULL OR CODIGO_CLIENTE = ?3) AND (DATA_VENCIMENTO IS NULL OR CAST(DATA_VENCIMENTO AS INTEGER) >= CAST(?4 AS INTEGER))"
        " ORDER BY ID_LIBERACAO_PRECO DESC LIMIT 1",
        params({number(table), number(product), number(customer), data::isNull(date) ? Variant(serverNow(ctx)) : date}));
    return p;
}

// Returns one row, also when the product is not in the table. Its 14 values are matched by
// position to the column names registered for PPL_TABELA_PRECO, so both lists have to change
// together.
std::vector<std::vector<Variant>> priceTableRow(ServerContext& ctx, Args a)
{
    // (table, product, company, customer, condition, date, line, region, agent, species, section,
    //  weight, planned quantity, order item, FIFO campaign)
    const TablePrice p = tablePrice(ctx, a[0], a[1], a[4], a[3], a[5]);
    // With a table minimum of 8.00 and a release at 7.50, PRECO_MINIMO becomes 7.50 while
    // PRECO_MINIMO_TABELA stays 8.00.
    const Variant released = data::isNull(p.liberado) ? Variant(0) : p.liberado;
    // A release lets the customer buy down to the released price; the table's own minimum stays.
    const Variant minimum = number(released) > 0 ? released : p.minimo;
    // The stand-in's tables have no base table: its price, table, number and product are empty.
    return {{p.venda_liberada, p.preco, minimum, p.minimo, p.maximo, released, Variant(0), Variant(0), Variant(0), Variant(0),
             Variant(0), Variant(), Variant(), Variant(0)}};
}

// The column name is pasted into the SQL, so it has to come from the fixed list in addVenRoutines.
// A null in one of the four optional columns matches any value. Each filled column counts one
// point, with equal weight: a row for an agent and a customer (2) beats a row for the customer
// alone (1).
Variant discount(ServerContext& ctx, Args a, const char* column)
{
    // (company, agent, customer, billing species, payment condition): the most specific row wins.
    const std::string sql = std::string("SELECT COALESCE(") + column + ", 0) FROM KORVO_VEN.CONDICAO_DESCONTO WHERE CODIGO_EMPRESA = ?1"
        " AND (CODIGO_REPRESENTANTE IS NULL OR CODIGO_REPRESENTANTE = ?2) AND (CODIGO_CLIENTE IS NULL OR CODIGO_CLIENTE = ?3)"
        " AND (SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR SEQUENCIAL_ESPECIE_COBRANCA = ?4)"
        " AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = ?5)"
        " ORDER BY (CODIGO_CLIENTE IS NOT NULL) + (CODIGO_REPRESENTANTE IS NOT NULL) + (SEQUENCIAL_ESPECIE_COBRANCA IS NOT NULL)"
        " + (SEQUENCIAL_CONDICAO_PAGAMENTO IS NOT NULL) DESC LIMIT 1";
    const Variant v = ctx.queryValue(sql, params({number(a[0]), number(a[1]), number(a[2]), number(a[3]), number(a[4])}));
    // No matching row means no discount, the same result as a row whose discount is null.
    return data::isNull(v) ? Variant(0) : v;
}

// The gross weight is the returned weight scaled by the product's gross to net ratio: 100 returned
// of a product with 10.5 gross and 10 net counts as 105. A missing or zero net weight gives a
// ratio of 1.
void reinvoicingQuantities(ServerContext& ctx, Out a)
{
    // in: occurrence report, product, order to re-invoice, destination customer; out: quantity,
    // weight, gross weight still to re-invoice: what the report returned less what the other
    // re-invoiced orders of the report already hold of the product (an item sold by weight holds
    // its weight as quantity and its units as shipped quantity).
    const auto rows = ctx.queryRows(
        "SELECT COALESCE(SUM(I.QUANTIDADE), 0), COALESCE(SUM(I.PESO), 0),"
        " COALESCE(SUM(I.PESO * COALESCE(PR.PESO_BRUTO / NULLIF(PR.PESO_LIQUIDO, 0), 1)), 0)"
        " FROM KORVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I LEFT JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.ID_BOLETIM_OCORRENCIA_DEV = ?1 AND I.SEQUENCIAL_PRODUTO = ?2"
        " AND (?3 IS NULL OR COALESCE(I.CLIENTE_DESTINO_REFATURAMENTO, ?3) = ?3)",
        params({number(a[0]), number(a[1]), a[3]}));
    // The order being re-invoiced is excluded, otherwise the quantities it already holds would
    // reduce what it may still take.
    const auto held = ctx.queryRows(
        "SELECT COALESCE(SUM(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN COALESCE(IT.QUANTIDADE_EXPEDIDO, 0) ELSE IT.QUANTIDADE END), 0),"
        " COALESCE(SUM(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE ELSE COALESCE(IT.QUANTIDADE_PESO, 0) END), 0),"
        " COALESCE(SUM(COALESCE(IT.QUANTIDADE_PESO_BRUTO, 0)), 0)"
        " FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO B JOIN KORVO_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = ?1 AND IT.SEQUENCIAL_PRODUTO = ?2 AND B.SEQUENCIAL_PEDIDO <> ?3",
        params({number(a[0]), number(a[1]), number(a[2])}));
    // The columns of both queries line up as quantity, weight and gross weight, and go to
    // arguments 4 to 6. Both are sums without grouping, so each has exactly one row. A report of
    // 50 with 30 held elsewhere leaves 20.
    for (int i = 0; i < 3; ++i)
        a[4 + i] = number(rows[0][i]) - number(held[0][i]);
}

void updateCreditHistory(ServerContext& ctx, Out a)
{
    // (customer, in/out refreshed flag, local company)
    const double customer = number(a[0]);
    // Adds a new history row on each call, with the next free id and the customer's limit as it
    // stands now; earlier rows are kept.
    ctx.exec("INSERT INTO KORVO_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, CODIGO_EMPRESA,"
             " DATA_ATUALIZACAO, LIMITE_CREDITO, ATUALIZADO) VALUES ((SELECT COALESCE(MAX(ID_HISTORICO_LIMITE_CREDITO), 0) + 1"
             " FROM KORVO_VEN.HISTORICO_LIMITE_CREDITO_RPL), ?1, ?2, ?3, (SELECT LIMITE_CREDITO FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = ?1), 1)",
             params({customer, a[2], serverNow(ctx)}));
    // Tells the caller through the in/out argument that the history was refreshed.
    a[1] = 1;
}

} // namespace

// The number after a name is its argument count, and handlers index their arguments relying on it.
// With -1 the count is open, so those handlers check the size themselves. Arguments that a handler
// does not read still belong to the count.
void addVenRoutines(ServerCatalog& c)
{
    c.addFunction("KORVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", 1, validateOrder);
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE", 1, [](ServerContext& ctx, Out a) {
        ctx.exec("UPDATE KORVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = ?1", params({number(a[0])}));
    });
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE", 1, [](ServerContext& ctx, Out a) {
        ctx.exec("UPDATE KORVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 0 WHERE SEQUENCIAL_PEDIDO = ?1", params({number(a[0])}));
    });
    c.addFunction("KORVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", 3, dueDates);
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.CANCELAR", 3, cancelOrder);
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA", 2, moveOrderToCompany);
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO", 2, [](ServerContext& ctx, Out a) { shiftLoadingOrder(ctx, a, -1); });
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO", 2, [](ServerContext& ctx, Out a) { shiftLoadingOrder(ctx, a, +1); });
    c.addFunction("KORVO_VEN.PKG_PEDIDO.COMISSAO", 3, [](ServerContext& ctx, Args a) {
        return ctx.queryValue("SELECT COMISSAO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1", params({number(a[0])}));
    });
    // A unit item of 10 at 2.00 with an average weight of 18 is worth 2 x 10 x 18 = 360 when the
    // product's weight unit is KG, and 20 otherwise.
    c.addFunction("KORVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", 1, [](ServerContext& ctx, Args a) { return orderSum(ctx, kItemValue, a[0]); });
    // This routine and the next do nothing; they are registered so that calls to them find a
    // routine.
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", 1, [](ServerContext&, Out) {});
    c.addProcedure("KORVO_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", 1, [](ServerContext&, Out) {});

    // The same item weighs 180 until it is shipped; with a weighed quantity of 176.5 it then
    // counts 176.5.
    c.addFunction("KORVO_VEN.CALCULA_PESO_ITENS_PEDIDO", 1, [](ServerContext& ctx, Args a) { return orderSum(ctx, kItemWeight, a[0]); });
    c.addFunction("KORVO_VEN.PESO_BRUTO_PRODUTO", 4, [](ServerContext& ctx, Args a) -> Variant {
        // (product, weight, 0, quantity): the weight when given, else quantity x gross weight.
        if (number(a[1]) > 0) return number(a[1]);
        // A quantity of 4 at 10.5 gross gives 42. The net weight stands in when the gross is null,
        // and an unknown product gives 0.
        return number(a[3]) * number(ctx.queryValue("SELECT COALESCE(PESO_BRUTO, PESO_LIQUIDO) FROM KORVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = ?1",
                                                    params({number(a[0])})));
    });
    // A null in either price keeps an item out of the count, since the comparison is then not
    // true. A release counts by being tied to the item, whatever its price or expiry.
    c.addFunction("KORVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", -1, [](ServerContext& ctx, Args a) {
        // Items of the order sold below their table price without a release.
        return ctx.queryValue(
            "SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = ?1 AND IT.VALOR_UNITARIO < IT.VALOR_UNITARIO_TABELA"
            " AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.LIBERACAO_PRECO L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO)",
            params({number(a.empty() ? Variant() : a[0])}));
    });
    c.addFunction("KORVO_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO", 4, [](ServerContext& ctx, Args a) {
        return ctx.queryValue("SELECT PESO_LIQUIDO FROM KORVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = ?1", params({number(a[0])}));
    });
    c.addFunction("KORVO_VEN.PKG_ITEM_PEDIDO.VOLUMETOTALEXPEDIDO", 2, [](ServerContext& ctx, Args a) {
        // The argument only chooses between two fixed column names and is not itself put into the
        // SQL. Anything other than "U" sums the weight.
        const std::string column = a[1].toString() == QLatin1String("U") ? "QUANTIDADE" : "PESO";
        return ctx.queryValue("SELECT COALESCE(SUM(" + column + "), 0) FROM KORVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = ?1",
                              params({number(a[0])}));
    });
    c.addFunction("KORVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", 3, [](ServerContext& ctx, Args a) -> Variant {
        const Variant factor = ctx.queryValue("SELECT FATOR FROM KORVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ?1 AND SEQUENCIAL_PRODUTO = ?2 LIMIT 1",
                                              params({number(a[0]), number(a[1])}));
        // A missing row or null factor counts as 1 and leaves the value unchanged; 10 with a
        // factor of 1.2 gives 12.
        return number(a[2]) * number(factor, 1.0);
    });
    c.addTableFunction({"KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
                        {"VENDA_LIBERADA", "PRECO_TABELA", "PRECO_MINIMO", "PRECO_MINIMO_TABELA", "PRECO_MAXIMO", "PRECO_LIBERADO",
                         "PRECO_ACORDO", "PRECO_PROMOCAO", "PRECO_FIFO", "PRECO_BASE", "TABELA_PRECO_BASE", "NUMERO_TABELA_BASE",
                         "SEQUENCIAL_PRODUTO_BASE", "PESO_MINIMO_NEGOCIADO"},
                        15, priceTableRow});
    // Only the table price is used, which does not depend on customer or date, so a null date is
    // passed.
    c.addFunction("KORVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", 6, [](ServerContext& ctx, Args a) {
        // (table, product, line, condition, customer, region)
        return tablePrice(ctx, a[0], a[1], a[3], a[4], Variant()).preco;
    });
    // Gives the table's own minimum, which a release does not lower, unlike PRECO_MINIMO in the
    // price-table row. Fewer than six arguments give 0, because a[5] is read below.
    c.addFunction("KORVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", -1, [](ServerContext& ctx, Args a) -> Variant {
        // (table, product, company, customer, condition, first date, line, region[, agent])
        if (a.size() < 6) return 0;
        return tablePrice(ctx, a[0], a[1], a[4], a[3], a[5]).minimo;
    });
    // The six functions differ just in the column they read. Each lambda copies the pointer, which
    // stays valid after the loop because it points to a string literal.
    for (const char* column : {"DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL_ATE", "DESCONTO_ESPECIAL", "DESCONTO_ESPECIAL_ATE",
                               "DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO_ATE"}) {
        c.addFunction(std::string("KORVO_VEN.PKG_CONDICAO_DESCONTO.") + column, 5,
                      [column](ServerContext& ctx, Args a) { return discount(ctx, a, column); });
    }
    c.addProcedure("KORVO_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO", 7, reinvoicingQuantities);
    // Company, product and day select the quota; region, sector and campaign are not read. A quota
    // of 100 with 35 sold gives 65.
    c.addFunction("KORVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA", 6, [](ServerContext& ctx, Args a) {
        // (company, product, region, sector, date, campaign): the day's quota not yet sold.
        return ctx.queryValue(
            "SELECT COALESCE(SUM(COALESCE(DP.QUANTIDADE, 0) - COALESCE(DP.QUANTIDADE_VENDIDA, 0)), 0) FROM KORVO_VEN.DISPONIBILIDADE_VENDA DV"
            " JOIN KORVO_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA"
            " WHERE DV.CODIGO_EMPRESA = ?1 AND DP.SEQUENCIAL_PRODUTO = ?2 AND CAST(DV.DATA AS INTEGER) = CAST(?3 AS INTEGER)",
            params({number(a[0]), number(a[1]), number(a[4])}));
    });
    c.addFunction("KORVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", 1, [](ServerContext& ctx, Args) -> Variant {
        // The cast drops the time of day, so 45810.75 becomes 45810.
        return static_cast<double>(static_cast<long long>(serverNow(ctx)));
    });
    c.addProcedure("KORVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", 3, updateCreditHistory);
}

} // namespace erp::routines
KW_NS_END
