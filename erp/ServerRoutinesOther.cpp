// Stand-ins of the KORVO_FIS, KORVO_MAT, KORVO_FRO and KORVO_PCP packages and of the job queue.
#include "erp/ServerRoutines.h"

KW_NS_BEGIN
namespace erp::routines {

namespace {

using Args = std::span<const Variant>;
using Out = std::vector<Variant>&;

// Stock of a material's products: boxes in stock (not shipped, not cancelled) less what open
// orders for delivery up to the date claim.
std::vector<std::vector<Variant>> availableStock(ServerContext& ctx, const Variant& company, const Variant& material, const Variant& date)
{
    return ctx.queryRows(
        "SELECT PR.SEQUENCIAL_PRODUTO, ?1,"
        " COALESCE((SELECT SUM(L.QUANTIDADE) FROM KORVO_PCP.LOTE_ENTRADA L WHERE L.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
        "   AND COALESCE(L.EXPEDIDO, 0) = 0 AND COALESCE(L.CANCELADO, 0) = 0), 0) AS ESTOQUE,"
        " COALESCE((SELECT SUM(IT.QUANTIDADE) FROM KORVO_VEN.ITEM_PEDIDO IT JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
        "   WHERE IT.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND P.SITUACAO IN ('E', 'A') AND COALESCE(IT.EXPEDIDO, 0) = 0"
        "   AND (?1 IS NULL OR P.CODIGO_EMPRESA = ?1) AND (?3 IS NULL OR P.DATA_ENTREGA < ?3 + 1)), 0) AS RESERVADO,"
        " COALESCE(PR.PESO_LIQUIDO, 0)"
        " FROM KORVO_VEN.PRODUTO PR WHERE PR.CODIGO_MATERIAL = ?2",
        params({company, number(material), date}));
}

std::vector<std::vector<Variant>> stockForProduction(ServerContext& ctx, Args a)
{
    // (company, warehouse, material, today[, shipping date])
    std::vector<std::vector<Variant>> out;
    for (const auto& r : availableStock(ctx, a[0], a[2], a.size() > 4 && !data::isNull(a[4]) ? a[4] : a[3])) {
        const double qty = number(r[2]) - number(r[3]);
        out.push_back({r[0], a[2], qty, qty * number(r[4])});
    }
    return out;
}

std::vector<std::vector<Variant>> commercialStock(ServerContext& ctx, Args a)
{
    // (warehouse, material, today, shipping date)
    std::vector<std::vector<Variant>> out;
    for (const auto& r : availableStock(ctx, Variant(), a[1], data::isNull(a[3]) ? a[2] : a[3])) {
        const double qty = number(r[2]) - number(r[3]);
        out.push_back({r[0], qty, qty * number(r[4])});
    }
    return out;
}

std::vector<std::vector<Variant>> stockForSales(ServerContext& ctx, Args a)
{
    // (material, today, delivery date): one row per product and company.
    std::vector<std::vector<Variant>> out;
    const auto companies = ctx.queryRows("SELECT CODIGO_EMPRESA FROM KORVO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    for (const auto& company : companies) {
        for (const auto& r : availableStock(ctx, company[0], a[0], data::isNull(a[2]) ? a[1] : a[2])) {
            const double stock = number(r[2]), reserved = number(r[3]), weight = number(r[4]);
            const double available = stock - reserved;
            out.push_back({r[0], company[0], stock * weight, stock, reserved * weight, reserved, Variant(0), Variant(0),
                           available * weight, available, Variant(0), Variant(0), available * weight, available});
        }
    }
    return out;
}

} // namespace

void addOtherRoutines(ServerCatalog& c)
{
    // Accounting inconsistencies: a failed posting leaves its findings in the session; recording
    // writes them to the table, resetting forgets them.
    c.addProcedure("KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, [](ServerContext& ctx, Out) {
        ctx.exec("INSERT INTO KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO,"
                 " DESCRICAO_ERRO, USUARIO) SELECT (SELECT COALESCE(MAX(ID_INCONSISTENCIA), 0) FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO)"
                 " + ROW_NUMBER() OVER (), CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, ?1"
                 " FROM temp.KW_INCONSISTENCIA_PENDENTE",
                 params({sessionUser(ctx)}));
        ctx.exec("DELETE FROM temp.KW_INCONSISTENCIA_PENDENTE");
    });
    c.addProcedure("KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, [](ServerContext& ctx, Out) {
        ctx.exec("DELETE FROM temp.KW_INCONSISTENCIA_PENDENTE");
    });
    // What a posting routine calls when it finds an inconsistency (company, date, key, species,
    // document, description).
    c.addProcedure("KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA", 6, [](ServerContext& ctx, Out a) {
        ctx.exec("INSERT INTO temp.KW_INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                 params({a[0], a[1], a[2], a[3], a[4], a[5]}));
    });

    c.addTableFunction({"KORVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
                        {"SEQUENCIAL_PRODUTO", "CODIGO_MATERIAL", "QTDE_DISPONIVEL_PRODUCAO", "PESO_DISPONIVEL_PRODUCAO"}, 5, stockForProduction});
    c.addTableFunction({"KORVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
                        {"SEQUENCIAL_PRODUTO", "QUANTIDADE_DISPONIVEL", "PESO_DISPONIVEL"}, 4, commercialStock});
    c.addTableFunction({"KORVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL_VENDAS",
                        {"SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA", "PESO_ESTOQUE", "QUANTIDADE_ESTOQUE", "PESO_RESERVADO_PRODUTO",
                         "QUANTIDADE_RESERVADA_PRODUTO", "PESO_DIA", "QUANTIDADE_DIA", "PESO_DISPONIVEL", "QUANTIDADE_DISPONIVEL",
                         "QUANTIDADE_BLOQUEADA", "PESO_BLOQUEADO", "PESO_DISPONIVEL_PRODUCAO", "QTDE_DISPONIVEL_PRODUCAO"},
                        3, stockForSales});

    c.addFunction("KORVO_FRO.DESCRICAO_EQUIPAMENTO", 1, [](ServerContext& ctx, Args a) {
        return ctx.queryValue("SELECT DESCRICAO FROM KORVO_FRO.EQUIPAMENTO WHERE CODIGO_VEICULO = ?1", params({a[0]}));
    });
    c.addProcedure("KORVO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO", 0, [](ServerContext&, Out) {
        // Stock here is computed when asked for: nothing to refresh.
    });
    c.addProcedure("SYS.DBMS_IJOB.RUN", 2, [](ServerContext& ctx, Out a) {
        ctx.exec("UPDATE main.DBA_JOBS SET LAST_DATE = ?2 WHERE JOB = ?1", params({number(a[0]), serverNow(ctx)}));
    });
}

} // namespace erp::routines
KW_NS_END
