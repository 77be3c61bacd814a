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

// Boxes of a material's products in stock at one company: a lot lies in the warehouse of its
// address, or in its material's own warehouse when it has none; the warehouse names the company.
// The day's production is what was produced today; what open orders due by the date claim is
// reserved.
std::vector<std::vector<Variant>> companyStock(ServerContext& ctx, const Variant& company, const Variant& material, const Variant& today,
                                               const Variant& date)
{
    return ctx.queryRows(
        "SELECT PR.SEQUENCIAL_PRODUTO,"
        " COALESCE(SUM(L.QUANTIDADE), 0),"
        " COALESCE(SUM(CASE WHEN L.DATA_PRODUCAO >= ?3 THEN L.QUANTIDADE END), 0),"
        " COALESCE((SELECT SUM(IT.QUANTIDADE) FROM KORVO_VEN.ITEM_PEDIDO IT JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
        "   WHERE IT.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND P.SITUACAO IN ('E', 'A') AND COALESCE(IT.EXPEDIDO, 0) = 0"
        "   AND P.CODIGO_EMPRESA = ?1 AND (?4 IS NULL OR P.DATA_ENTREGA < ?4 + 1)), 0),"
        " COALESCE(PR.PESO_LIQUIDO, 0)"
        " FROM KORVO_VEN.PRODUTO PR"
        " JOIN KORVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
        " LEFT JOIN KORVO_PCP.LOTE_ENTRADA L ON L.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
        "   AND COALESCE(L.EXPEDIDO, 0) = 0 AND COALESCE(L.CANCELADO, 0) = 0"
        "   AND (SELECT A.CODIGO_EMPRESA FROM KORVO_MAT.ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = COALESCE("
        "        (SELECT E.CODIGO_ALMOXARIFADO FROM KORVO_MAT.ENDERECO_ALMOXARIFADO E WHERE E.ID_ENDERECO_ALMOXARIFADO = L.ID_ENDERECO_ALMOXARIFADO),"
        "        M.CODIGO_ALMOXARIFADO)) = ?1"
        " WHERE PR.CODIGO_MATERIAL = ?2"
        " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.PESO_LIQUIDO",
        params({company, number(material), today, date}));
}

std::vector<std::vector<Variant>> stockForSales(ServerContext& ctx, Args a)
{
    // (material, today, delivery date): one row per product and company.
    std::vector<std::vector<Variant>> out;
    const auto companies = ctx.queryRows("SELECT CODIGO_EMPRESA FROM KORVO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    const Variant date = data::isNull(a[2]) ? a[1] : a[2];
    for (const auto& company : companies) {
        for (const auto& r : companyStock(ctx, company[0], a[0], a[1], date)) {
            const double stock = number(r[1]), today = number(r[2]), reserved = number(r[3]), weight = number(r[4]);
            // Available without the day's production, and with it.
            const double available = stock - today - reserved, withToday = stock - reserved;
            out.push_back({r[0], company[0], stock * weight, stock, reserved * weight, reserved, today * weight, today,
                           available * weight, available, Variant(0), Variant(0), withToday * weight, withToday});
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
    // The stock update as the sales screens ask for it: runs the queued job of the automatic stock
    // update now and stamps its last run. No such job, or a job marked broken, raises an error the
    // caller sees.
    c.addProcedure("KORVO_PCP.PKG_CONTA_CORRENTE_LOTE.EXECUTA_ATUALIZACAO_ESTOQUE", 0, [](ServerContext& ctx, Out) {
        const auto jobs = ctx.queryRows("SELECT JOB, COALESCE(BROKEN, 'N') FROM main.DBA_JOBS"
                                        " WHERE UPPER(WHAT) LIKE '%KORVO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%' ORDER BY JOB LIMIT 1");
        if (jobs.empty())
            raiseApplicationError(-20010, QStringLiteral("Job de atualização do estoque não cadastrado."));
        const Variant job = jobs.front()[0];
        if (jobs.front()[1].toString() == QLatin1String("Y"))
            raiseApplicationError(-20011, QStringLiteral("Job de atualização do estoque suspenso por falhas (job %1).").arg(number(job)));
        // The stock itself is computed when asked for: the update only records its run.
        ctx.exec("UPDATE main.DBA_JOBS SET LAST_DATE = ?2 WHERE JOB = ?1", params({job, serverNow(ctx)}));
    });
}

} // namespace erp::routines
KW_NS_END
