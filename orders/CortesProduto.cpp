/*
 * Lists the quantities cut from a customer's order items and runs the changes that cut, discard or
 * reclaim them. The state lives in the item rows: QUANTIDADE_CORTE grows with each cut,
 * QUANTIDADE_RESGATADA with each reclaim, and their difference is what is still pending. The two
 * Sql functions only build query texts, through sqlCortes, while the three changing functions each
 * do their work inside allOrNothing. Cut, discard and reclaim marks are written in replication
 * mode, whereas the ordinary item quantities are written outside it. Discarding and reclaiming
 * pass their chosen items through the same IN-list key, kClausulaInCortes.
 */
#include "orders/CortesProduto.h"

#include "platform/data/Field.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QtGlobal>

#include <functional>

KW_NS_BEGIN

namespace {

const QLatin1String kItem("SEQUENCIAL_ITEM_PEDIDO");

// Whole thousandths of a quantity: quantities are compared this way, never as doubles.
qint64 milesimos(double quantidade) { return qRound64(quantidade * 1000); }

// A cut quantity `q` of an item of unit type `tipo` ("P" kilograms, else units) with the average
// weight `media`, in kilograms and in units. Without an average (null or 0) a conversion gives 0.
QString sqlPeso(const QString& tipo, const QString& q, const QString& media)
{
    // The arguments are SQL expressions or parameter names, not values. A cut of 3 units with an
    // average weight of 2.5 gives 7.5 kilograms; a cut already in kilograms passes unchanged.
    return QStringLiteral("CASE WHEN %1 = 'P' THEN %2 ELSE ROUND(%2 * NVL(%3, 0), 3) END").arg(tipo, q, media);
}
QString sqlQtde(const QString& tipo, const QString& q, const QString& media)
{
    // Adding 0.499 before rounding counts a started unit as a whole one: 10 kg at 4 kg each is
    // 2.5, then 2.999, so 3 units, while 8 kg is 2.499 and stays at 2. The NVL test comes before
    // the division, so a null or zero average never becomes a divisor.
    return QStringLiteral("CASE WHEN %1 = 'U' THEN %2 WHEN NVL(%3, 0) > 0 THEN ROUND(%2 / %3 + 0.499) ELSE 0 END").arg(tipo, q, media);
}

// What of an item's cut is still to reclaim, in the item's unit.
const QString kPendente = QStringLiteral("ROUND(NVL(IT.QUANTIDADE_CORTE, 0) - NVL(IT.QUANTIDADE_RESGATADA, 0), 3)");

// A cut not discarded: neither its discard date nor its user.
const QString kNaoDescartado = QStringLiteral("IT.DATA_DESCARTE IS NULL AND IT.USUARIO_DESCARTE IS NULL");

// The derived values of a cut item IT, from what is left of its cut.
QString pesoCorte() { return sqlPeso(QStringLiteral("IT.TIPO_UNIDADE_MEDIDA"), kPendente, QStringLiteral("IT.PESO_MEDIO_ESTOQUE")); }
QString qtdeCorte() { return sqlQtde(QStringLiteral("IT.TIPO_UNIDADE_MEDIDA"), kPendente, QStringLiteral("IT.PESO_MEDIO_ESTOQUE")); }

// Today's stock of the item's product for its order's company: a column of the stock function's
// row for the product (or 1 to ask whether there is one).
QString sqlEstoque(const QString& coluna)
{
    // The text names P, PR and IT, so it works only inside a query that defines those aliases. Its
    // own parentheses let it stand as a column or directly after EXISTS; as a column it may yield
    // no more than one row per item.
    return QStringLiteral("(SELECT %1 FROM TABLE(KORVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, "
                          "TRUNC(SYSDATE), NULL)) S WHERE S.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO)")
        .arg(coluna);
}

// The cut items IT of the customer's orders (or of one order), with their order P and product PR;
// `%PESO_CORTE%` and `%QTDE_CORTE%` in the columns stand for the derived values, `condicao` chooses
// pending or discarded ones.
QString sqlCortes(QString colunas, const QString& condicao, const QString& ordem)
{
    // The named markers are replaced before the template's arg call, which then sees only %1 to
    // %3. The closing percent sign keeps %PESO% from matching inside %PESO_CORTE%.
    colunas.replace(QStringLiteral("%PESO_CORTE%"), pesoCorte())
        .replace(QStringLiteral("%QTDE_CORTE%"), qtdeCorte())
        .replace(QStringLiteral("%CAIXA%"), sqlEstoque(QStringLiteral("S.QTDE_DISPONIVEL_PRODUCAO")))
        .replace(QStringLiteral("%PESO%"), sqlEstoque(QStringLiteral("S.PESO_DISPONIVEL_PRODUCAO")));
    // The caller has to bind three parameters: the customer, LISTA_PEDIDOS and SEQUENCIAL_PEDIDO.
    // LISTA_PEDIDOS at 0 lists the cuts of all the customer's orders; another value keeps only the
    // given order. TO_NUMBER sorts product code 9 before 10, and needs product codes that are
    // numeric.
    return QStringLiteral(
               "SELECT /*PRG #8959*/ %1,\n"
               "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END CODIGO_UNIDADE_MEDIDO\n"
               "  FROM KORVO_VEN.ITEM_PEDIDO IT\n"
               "  JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
               "  JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
               " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
               "   AND (:LISTA_PEDIDOS = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
               "   AND %2\n"
               " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO), %3")
        .arg(colunas, condicao, ordem);
}

// The cut bookkeeping runs in the ERP's replication mode, switched off again also when it fails.
void emModoReplicacao(const std::function<void()>& trabalho)
{
    executeOnLibraryDatabase(QStringLiteral("BEGIN KORVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    // Only the work is inside the try, so a failure in the final switch-off doesn't trigger a
    // second one. The exception is rethrown so that the allOrNothing around it learns of the
    // failure.
    try {
        trabalho();
    } catch (...) {
        executeOnLibraryDatabase(QStringLiteral("BEGIN KORVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        throw;
    }
    executeOnLibraryDatabase(QStringLiteral("BEGIN KORVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
}

using Parametros = std::initializer_list<std::pair<const char*, data::Variant>>;

// The query comes back bound but not opened, leaving the caller to open or execute it. Parameters
// are set by name, so one used twice in the text, such as :CORTE, is listed once.
std::unique_ptr<data::Query> comParametros(const QString& sql, Parametros parametros)
{
    auto q = libraryQuery(sql);
    for (const auto& [nome, valor] : parametros)
        q->paramByName(QString::fromLatin1(nome)).setValue(valor);
    return q;
}

void executa(const QString& sql, Parametros parametros) { comParametros(sql, parametros)->execSQL(); }

double numero(data::Query& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo))->asFloat(); }

} // namespace

QString SqlCortesPendentes()
{
    // The line total follows the product's unit, not the item's: 12.5 kg at 8.00 gives 100.00 for
    // a 'KG' product, and for others the units are multiplied. An item is listed only while
    // something of its cut is pending and the stock function has a row for its product today.
    // Within a product the oldest cut comes first.
    return sqlCortes(QStringLiteral("0 FLAG, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO,\n"
                                    "       P.NUMERO_PEDIDO, %QTDE_CORTE% QTDE_CORTE, %PESO_CORTE% PESO_CORTE, IT.VALOR_UNITARIO,\n"
                                    "       ROUND(CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN %PESO_CORTE% ELSE %QTDE_CORTE% END * "
                                    "NVL(IT.VALOR_UNITARIO, 0), 2) VALOR_TOTAL_ITEM,\n"
                                    "       %CAIXA% DISPONIVEL_CAIXA, %PESO% DISPONIVEL_PESO,\n"
                                    "       IT.DATA_CORTE, IT.USUARIO_CORTE, IT.JUSTIFICATIVA_CORTE, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE,\n"
                                    "       IT.SEQUENCIAL_ITEM_PEDIDO"),
                     QStringLiteral("%1 AND NVL(IT.QUANTIDADE_CORTE, 0) > 0 AND %2 > 0 AND EXISTS %3")
                         .arg(kNaoDescartado, kPendente, sqlEstoque(QStringLiteral("1"))),
                     QStringLiteral("IT.DATA_CORTE"));
}

QString SqlCortesDescartados()
{
    // Both discard marks must be filled here, and both empty in the pending list, so the two lists
    // can't share an item. The quantities shown are what was still pending of the cut, without the
    // part already reclaimed.
    return sqlCortes(QStringLiteral("PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, P.NUMERO_PEDIDO, %PESO_CORTE% PESO_CORTE, %QTDE_CORTE% QTDE_CORTE,\n"
                                    "       IT.VALOR_UNITARIO, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE"),
                     QStringLiteral("IT.DATA_DESCARTE IS NOT NULL AND IT.USUARIO_DESCARTE IS NOT NULL"), QStringLiteral("IT.DATA_DESCARTE DESC"));
}

bool CortaItemPedido(const data::Variant& sequencialItem, double corte, const QString& justificativa)
{
    // Becomes true only after both updates have run, so a cut refused for its limit returns false
    // with nothing written.
    bool cortou = false;
    allOrNothing("KW_CORTE_PRODUTO", [&] {
        // The limit and the new quantity come from the item as stored, not as a screen last read it.
        auto limite = comParametros(QStringLiteral("SELECT /*PRG #8960*/ NVL(QUANTIDADE_ORIGINAL, 0) - NVL(QUANTIDADE_CORTE, 0)\n"
                                                   "  FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                                    {{"SEQUENCIAL_ITEM_PEDIDO", sequencialItem}});
        // Both terms are wrapped in NVL, so a null can't come from an existing item: it means that
        // no row was found.
        const data::Variant podeCortar = firstValue(*limite);
        // With 10 ordered originally and 4 already cut, up to 6 may be cut: 6.0004 is 6000
        // thousandths and passes, 6.001 is 6001 and is refused. The return leaves only the lambda.
        if (data::isNull(podeCortar) || milesimos(corte) > milesimos(podeCortar.toDouble()))
            return;
        const data::Variant quantidade(corte);
        // The limit is measured from the original quantity, so the current quantity can be smaller
        // than the cut. It then stops at 0: cutting 6 from a current 5 leaves 0, not -1.
        executa(QStringLiteral("UPDATE /*PRG #8960*/ KORVO_VEN.ITEM_PEDIDO\n"
                               "   SET QUANTIDADE = CASE WHEN NVL(QUANTIDADE, 0) - :CORTE < 0 THEN 0 ELSE ROUND(NVL(QUANTIDADE, 0) - :CORTE, 3) END\n"
                               " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                {{"CORTE", quantidade}, {"SEQUENCIAL_ITEM_PEDIDO", sequencialItem}});
        emModoReplicacao([&] {
            // Has to run after the update above, because EXPEDIDO is decided from the quantity
            // that update left: 1 when nothing remains, 0 otherwise. The cut quantity accumulates
            // over several cuts, while date, user and justification keep only the latest one.
            executa(QStringLiteral("UPDATE /*PRG #8960*/ KORVO_VEN.ITEM_PEDIDO\n"
                                   "   SET DATA_CORTE = SYSDATE, USUARIO_CORTE = USER,\n"
                                   "       QUANTIDADE_CORTE = ROUND(NVL(QUANTIDADE_CORTE, 0) + :CORTE, 3),\n"
                                   "       JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,\n"
                                   "       EXPEDIDO = CASE WHEN NVL(QUANTIDADE, 0) = 0 THEN 1 ELSE 0 END\n"
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                    {{"CORTE", quantidade}, {"JUSTIFICATIVA", data::Variant(justificativa)}, {"SEQUENCIAL_ITEM_PEDIDO", sequencialItem}});
        });
        cortou = true;
    });
    return cortou;
}

void DescartaCortes(const std::vector<data::Variant>& itens)
{
    allOrNothing("KW_DESCARTE_CORTES", [&] {
        // The key is emptied first; numbers left from an earlier discard or reclaim would
        // otherwise be discarded too.
        LimpaClausulaIn(kClausulaInCortes);
        InsereClausulaIn(kClausulaInCortes, itens);
        emModoReplicacao([] {
            // Date and user are written together because the pending and discarded lists test both
            // columns.
            executa(QStringLiteral("UPDATE /*PRG #8959*/ KORVO_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER\n"
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = :CHAVE)"),
                    {{"CHAVE", kClausulaInCortes}});
        });
    });
}

int RecuperaCortes(const std::vector<data::Variant>& itens, const data::Variant& sequencialPedido, const data::Variant& codigoCliente)
{
    // Counts the origins that really gave something back; those skipped by a continue below are
    // not included, so the result can be lower than the number of items passed in.
    int recuperados = 0;
    allOrNothing("KW_RECUPERA_CORTES", [&] {
        LimpaClausulaIn(kClausulaInCortes);
        InsereClausulaIn(kClausulaInCortes, itens);
        // The join drops listed numbers that have no item row. The ordering matters when stock is
        // short: the lowest item sequential claims it first.
        auto origens = comParametros(QStringLiteral("SELECT /*PRG #8959*/ IT.SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO IT\n"
                                                    "  JOIN KORVO.CLAUSULA_IN CI ON CI.CHAVE = :CHAVE AND CI.NUMERO = IT.SEQUENCIAL_ITEM_PEDIDO\n"
                                                    " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"),
                                     {{"CHAVE", kClausulaInCortes}});
        // The keys are all read out before the first change, since the loop below inserts into and
        // updates the same table this query reads.
        std::vector<data::Variant> chaves;
        for (origens->open(); !origens->eof(); origens->next())
            chaves.push_back(origens->fieldByName(kItem)->value());
        for (const data::Variant& origem : chaves) {
            // Read one origin at a time: the stock counts what the items added before it claim.
            auto corte = comParametros(
                QStringLiteral("SELECT /*PRG #8959*/ IT.SEQUENCIAL_PRODUTO, IT.TIPO_UNIDADE_MEDIDA, IT.PESO_MEDIO_ESTOQUE, IT.VALOR_UNITARIO,\n"
                               "       IT.MODO_EMBARQUE, IT.VALOR_UNITARIO_TABELA, %1 CORTE_PENDENTE,\n"
                               "       %2 DISPONIVEL_CAIXA, %3 DISPONIVEL_PESO\n"
                               "  FROM KORVO_VEN.ITEM_PEDIDO IT\n"
                               "  JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
                               "  JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                               " WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                               "   AND %4")
                    .arg(kPendente, sqlEstoque(QStringLiteral("S.QTDE_DISPONIVEL_PRODUCAO")), sqlEstoque(QStringLiteral("S.PESO_DISPONIVEL_PRODUCAO")), kNaoDescartado),
                {{"SEQUENCIAL_ITEM_PEDIDO", origem}, {"CODIGO_CLIENTE", codigoCliente}});
            corte->open();
            // An origin that belongs to another customer, or that has been discarded, gives no row
            // and is passed over without stopping the others.
            if (corte->isEmpty())
                continue;
            // Whatever isn't 'P' is treated as units, so the conversions below, which test for 'P'
            // or for 'U', get one of the two.
            const QString tipo = corte->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString() == QLatin1String("P") ? QStringLiteral("P")
                                                                                                                               : QStringLiteral("U");
            const double caixas = numero(*corte, "DISPONIVEL_CAIXA");
            const double peso = numero(*corte, "DISPONIVEL_PESO");
            const double pendente = numero(*corte, "CORTE_PENDENTE");
            // Both stock figures must be positive, although only the one in the origin's unit sets
            // the limit: 3 boxes with 0 kg on hand reclaim nothing. Rounding to thousandths also
            // ignores leftovers too small to store.
            if (milesimos(caixas) <= 0 || milesimos(peso) <= 0 || milesimos(pendente) <= 0)
                continue;
            // What comes back now, in the origin's unit: the pending cut, as far as the stock goes.
            const double disponivel = tipo == QLatin1String("P") ? peso : caixas;
            // With 12.5 kg pending and 8 kg in stock, 8 come back now and 4.5 stay pending for a
            // later call.
            const double volta = milesimos(disponivel) < milesimos(pendente) ? disponivel : pendente;
            const data::Variant produto = corte->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value();
            const data::Variant media = corte->fieldByName(QStringLiteral("PESO_MEDIO_ESTOQUE"))->value();

            // Among the items of this product that aren't cancelled, the oldest sequential is
            // chosen. NVL keeps items without a label, since comparing null with 'CANCELADO' would
            // drop them. The item found can be the origin itself when the cut was made in this
            // same order.
            auto destino = comParametros(QStringLiteral("SELECT /*PRG #8959*/ MIN(SEQUENCIAL_ITEM_PEDIDO) SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO\n"
                                                        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
                                                        "   AND NVL(ROTULO, ' ') <> 'CANCELADO'"),
                                         {{"SEQUENCIAL_PEDIDO", sequencialPedido}, {"SEQUENCIAL_PRODUTO", produto}});
            const data::Variant item = firstValue(*destino);
            // MIN without a matching item still returns one row, holding null, so the test is on
            // the value and not on the row.
            if (data::isNull(item)) {
                // The new item copies the origin's prices, shipping mode, unit type and average
                // weight. The returned amount becomes both its current and its original quantity,
                // and CortaItemPedido later measures its limit from the latter.
                executa(QStringLiteral("INSERT /*PRG #8959*/ INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO,\n"
                                       "       QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA,\n"
                                       "       PESO_MEDIO_ESTOQUE, EXPEDIDO)\n"
                                       "VALUES (KORVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE, :QUANTIDADE,\n"
                                       "       :VALOR_UNITARIO, :MODO_EMBARQUE, :VALOR_UNITARIO_TABELA, :TIPO_UNIDADE_MEDIDA, :PESO_MEDIO_ESTOQUE, 0)"),
                        {{"SEQUENCIAL_PRODUTO", produto},
                         {"SEQUENCIAL_PEDIDO", sequencialPedido},
                         {"QUANTIDADE", data::Variant(volta)},
                         {"VALOR_UNITARIO", corte->fieldByName(QStringLiteral("VALOR_UNITARIO"))->value()},
                         {"MODO_EMBARQUE", corte->fieldByName(QStringLiteral("MODO_EMBARQUE"))->value()},
                         {"VALOR_UNITARIO_TABELA", corte->fieldByName(QStringLiteral("VALOR_UNITARIO_TABELA"))->value()},
                         {"TIPO_UNIDADE_MEDIDA", data::Variant(tipo)},
                         {"PESO_MEDIO_ESTOQUE", media}});
            } else {
                // The order's item of the product takes what comes back once, in its own unit.
                auto acrescimo = comParametros(QStringLiteral("SELECT /*PRG #8959*/ CASE WHEN TIPO_UNIDADE_MEDIDA = 'P' THEN %1 ELSE %2 END\n"
                                                              "  FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO")
                                                   .arg(sqlPeso(QStringLiteral(":TIPO"), QStringLiteral(":VOLTA"), QStringLiteral(":MEDIA")),
                                                        sqlQtde(QStringLiteral(":TIPO"), QStringLiteral(":VOLTA"), QStringLiteral(":MEDIA"))),
                                               {{"TIPO", data::Variant(tipo)}, {"VOLTA", data::Variant(volta)}, {"MEDIA", media}, {"SEQUENCIAL_ITEM_PEDIDO", item}});
                // The conversion uses the origin's average weight. For example, 8 kg at 2.5 kg
                // each, added to an item in units, is 3.2, which rounds up to 4 units.
                const double soma = firstValue(*acrescimo).toDouble();
                // A conversion without an average weight gives 0. The origin is then left as it
                // was, with its cut still pending, and isn't counted.
                if (milesimos(soma) <= 0)
                    continue;
                // Inside one UPDATE, QUANTIDADE still reads as the old value, so the sum is
                // repeated in the EXPEDIDO test. Unlike the insert, this leaves
                // QUANTIDADE_ORIGINAL unchanged.
                executa(QStringLiteral("UPDATE /*PRG #8959*/ KORVO_VEN.ITEM_PEDIDO\n"
                                       "   SET QUANTIDADE = ROUND(NVL(QUANTIDADE, 0) + :SOMA, 3),\n"
                                       "       EXPEDIDO = CASE WHEN ROUND(NVL(QUANTIDADE, 0) + :SOMA, 3) = 0 THEN 1 ELSE 0 END\n"
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                        {{"SOMA", data::Variant(soma)}, {"SEQUENCIAL_ITEM_PEDIDO", item}});
            }
            emModoReplicacao([&] {
                // Reached only after the destination item has been written. It adds the amount in
                // the origin's own unit, not the converted one, because the pending cut is
                // measured in that unit; adding the converted sum would mix kilograms with units.
                // QUANTIDADE_CORTE stays as the record of what was cut.
                executa(QStringLiteral("UPDATE /*PRG #8959*/ KORVO_VEN.ITEM_PEDIDO\n"
                                       "   SET QUANTIDADE_RESGATADA = ROUND(NVL(QUANTIDADE_RESGATADA, 0) + :VOLTA, 3)\n"
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                        {{"VOLTA", data::Variant(volta)}, {"SEQUENCIAL_ITEM_PEDIDO", origem}});
            });
            ++recuperados;
        }
    });
    return recuperados;
}

KW_NS_END
