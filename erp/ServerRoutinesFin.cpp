// Stand-ins of the KORVO_FIN packages: customers' names, addresses and credit, billing species and
// working-day due dates.
#include "erp/ServerRoutines.h"

#include <QDate>

KW_NS_BEGIN
namespace erp::routines {

namespace {

using Args = std::span<const Variant>;

// Without a parameter row for the company in a[1] the legal name is used. A missing trade name
// also falls back to the legal name.
Variant customerName(ServerContext& ctx, Args a)
{
    // The company's sales parameters choose the legal name ('R') or the trade name.
    return ctx.queryValue(
        "SELECT SUBSTR(CASE WHEN COALESCE((SELECT TIPO_NOME_CLIENTE FROM KORVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = ?2), 'R') = 'R'"
        " THEN C.RAZAO_SOCIAL ELSE COALESCE(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END, 1, 60) FROM KORVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = ?1",
        params({number(a[0]), number(a[1])}));
}

// Null parts become empty text because one null would make the whole concatenation null. The
// separators stay even when the parts around them are empty.
Variant deliveryPlace(ServerContext& ctx, Args a)
{
    return ctx.queryValue(
        "SELECT COALESCE(ENDERECO, '') || ', ' || COALESCE(NUMERO, '') || ' - ' || COALESCE(BAIRRO, '') || ' - ' || COALESCE(CIDADE, '')"
        " || '/' || COALESCE(UF, '') FROM KORVO_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = ?1 AND SEQUENCIAL_LOCAL_ENTREGA = ?2",
        params({number(a[0]), number(a[1])}));
}

// Value of the customer's open orders (typed or approved, not yet invoiced).
Variant pendingOrders(ServerContext& ctx, Args a)
{
    // Takes quantity times unit price whatever the item's unit: 10 at 4.50 adds 45. Of the three
    // registered arguments only the customer is read.
    return ctx.queryValue(
        "SELECT COALESCE(SUM(COALESCE(IT.QUANTIDADE, 0) * COALESCE(IT.VALOR_UNITARIO, 0)), 0) FROM KORVO_VEN.PEDIDO P"
        " JOIN KORVO_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE = ?1 AND P.SITUACAO IN ('E', 'A')",
        params({number(a[0])}));
}

// Moves a Saturday or Sunday to the following Monday and leaves other days as they are. The date
// is the second argument; the first is not read.
Variant nextWorkingDay(ServerContext&, Args a)
{
    if (data::isNull(a[1])) return {};
    double day = number(a[1]);
    for (int i = 0; i < 7; ++i) {
        const int weekday = data::dateTimeFromDayNumber(day).date().dayOfWeek();
        // dayOfWeek counts Monday as 1 and Sunday as 7. A Saturday (6) goes to Sunday (7), then to
        // Monday (1), where the loop ends.
        if (weekday < 6) break;
        day += 1;
    }
    return day;
}

} // namespace

void addFinRoutines(ServerCatalog& c)
{
    c.addFunction("KORVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", 2, customerName);
    c.addFunction("KORVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", 2, deliveryPlace);
    // COALESCE covers a null limit but not a missing row, so an unknown customer gives null and
    // not 0.
    c.addFunction("KORVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", 1, [](ServerContext& ctx, Args a) {
        return ctx.queryValue("SELECT COALESCE(LIMITE_CREDITO, 0) FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = ?1", params({number(a[0])}));
    });
    // A receivable counts as debt while DATA_BAIXA is null; a customer with none gives 0.
    c.addFunction("KORVO_FIN.PKG_CLIENTE.VALOR_DEBITO", 1, [](ServerContext& ctx, Args a) {
        return ctx.queryValue("SELECT COALESCE(SUM(VALOR), 0) FROM KORVO_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = ?1 AND DATA_BAIXA IS NULL",
                              params({number(a[0])}));
    });
    c.addFunction("KORVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", 3, pendingOrders);
    c.addFunction("KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", 2, [](ServerContext& ctx, Args a) -> Variant {
        // Allowed when both exist; a card species only with a condition of a single instalment.
        const auto rows = ctx.queryRows(
            "SELECT E.TIPO, (SELECT COUNT(*) FROM KORVO_VEN.PARCELA_CONDICAO P WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = ?2),"
            " (SELECT COUNT(*) FROM KORVO_VEN.CONDICAO_PAGAMENTO C WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = ?2)"
            " FROM KORVO_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = ?1",
            params({number(a[0]), number(a[1])}));
        // No row means the species does not exist, and a zero in the third column means the
        // condition does not.
        if (rows.empty() || number(rows[0][2]) == 0) return 0;
        // A CT species with 3 instalments gives 0, with 1 instalment it gives 1.
        if (rows[0][0].toString() == QLatin1String("CT") && number(rows[0][1]) > 1) return 0;
        return 1;
    });
    c.addFunction("KORVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", 2, nextWorkingDay);
}

} // namespace erp::routines
KW_NS_END
