/*
 * Checks an order against the customer's credit and limits, and builds the Oracle queries that
 * supply such figures. The checks work on plain numbers, while the Sql functions only return text
 * with named binds and run nothing. Both credit queries are assembled from the same fragments, so
 * the customer columns keep the same names whether the figures are computed live or read from the
 * replicated history. SqlValorItem is likewise shared by the queries that total order items.
 */
#include "orders/LimitesPedido.h"

#include "platform/text/Utf8.h"

#include <QString>

KW_NS_BEGIN

bool PagoComCartao(const QString& tipoEspecieCobranca) { return tipoEspecieCobranca == QLatin1String("CT"); }

bool UltrapassaCredito(int bloqueioPorLimiteCategoria, int bloqueioLimiteCliente, double disponivel, double valorPendente)
{
    // Both flags must be 1 for the block to apply, and a pending value equal to the available
    // credit still passes.
    return bloqueioPorLimiteCategoria == 1 && bloqueioLimiteCliente == 1 && valorPendente > disponivel;
}

double LimitePorPedido(double limiteCliente, double limiteRede)
{
    // The customer's own limit comes first, and the network's is used only when that one is
    // exactly 0. A negative customer limit returns 0 without looking at the network, and 0
    // switches off the two checks below.
    if (limiteCliente > 0) return limiteCliente;
    if (limiteCliente == 0 && limiteRede > 0) return limiteRede;
    return 0;
}

bool UltrapassaLimitePedido(double limite, double totalPedido, double valorPendente)
{
    // With a limit of 1000 and a total of 900, a pending value of 100 passes and 100.01 exceeds
    // it.
    return limite > 0 && limite < totalPedido + valorPendente;
}

bool UltrapassaLimiteDia(double limite, double totalOutrosPedidosDia, double totalPedido, double valorPendente)
{
    if (limite <= 0) return false;
    const double valor = totalPedido + valorPendente;
    // An order that adds nothing is not blocked, even if the day's other orders already used up
    // the limit. With a limit of 1000 and 700 in other orders, a value of 300 passes and 301 does
    // not.
    return valor > 0 && limite - totalOutrosPedidosDia < valor;
}

namespace {

using text::S;

// The columns both credit texts share: the customer, its situation, its limits and the category's tolerance.
QString ColunasCliente(const QString& limiteCredito)
{
    // The argument is an SQL expression, not a number, and may use the aliases of the query it is
    // placed in. A credit limit of 5000 with a tolerance of 10 gives 5000 * 10 / 100 = 500, and a
    // missing category counts as 0. MAX keeps the network subquery to one row. The list ends
    // without a comma, so the text that follows must bring its own.
    return S("UPPER(TRIM(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', ''))) INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA,"
             " S.DESCRICAO DESCRICAO_SITUACAO, C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
             " NVL(%1, 0) * NVL((SELECT CP.TOLERANCIA FROM KORVO_VEN.CATEGORIA_PEDIDO CP"
             " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100 VALOR_TOLERANCIA_CTG,"
             " NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM KORVO_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE,"
             " C.FORMA_ANALISE_CREDITO, C.CODIGO_CLIENTE")
        .arg(limiteCredito);
}

QString Vencimentos()
{
    return S("SUBSTR(KORVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:data_entrega, :sequencial_condicao_pagamento, :codigo_empresa), 1, 100) VENCIMENTOS");
}

QString Situacao()
{
    // The outer join keeps a customer that has no situation row. The fragment stops before WHERE,
    // which lets the replicated query append another join to it.
    return S(" FROM KORVO_FIN.CLIENTE C LEFT JOIN KORVO_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE");
}

} // namespace

QString SqlValorItem(const QString& unidadeProduto)
{
    const QString kg = S("I.TIPO_UNIDADE_MEDIDA = 'U' AND %1 = 'KG'").arg(unidadeProduto);
    // A shipped item is valued by its shipped weight or units, falling back to the ordered
    // quantity when that figure is 0 or null. Ten units of a KG product with net weight 2.5 at
    // price 4 are worth 10 * 2.5 * 4 = 100 before shipping, and 104 once shipped with a weight of
    // 26.
    return S("CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN"
             " CASE WHEN %1 THEN (CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0)"
             " ELSE I.QUANTIDADE_PESO END) * NVL(I.VALOR_UNITARIO, 0)"
             " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN (CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN NVL(I.QUANTIDADE, 0)"
             " ELSE I.QUANTIDADE_EXPEDIDO END) * NVL(I.VALOR_UNITARIO, 0)"
             " ELSE (CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN NVL(I.QUANTIDADE, 0) ELSE I.QUANTIDADE_PESO END) * NVL(I.VALOR_UNITARIO, 0) END"
             " ELSE CASE WHEN %1 THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) * NVL(I.VALOR_UNITARIO, 0)"
             " ELSE NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) END END")
        .arg(kg);
}

QString SqlCreditoCliente()
{
    // The outer SELECT is needed because Oracle cannot use a column alias within the same select
    // list that defines it. Credit of 10000 with tolerance 500, financial debt 3000 and pending
    // orders 2000 leaves 5500 available. The two constant columns give this result the same update
    // fields as the replicated query.
    return S("SELECT /*PRG#270*/ X.*, X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_TOTAL,"
             " X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL,"
             " X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO - X.VALOR_DEBITO_PED_EXIBICAO VALOR_DISPONIVEL_EXIBICAO,"
             " ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO FROM (SELECT ") +
           ColunasCliente(S("KORVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE)")) +
           S(", NVL(KORVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) VALOR_CREDITO_TOTAL,"
             " NVL(KORVO_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) VALOR_DEBITO_FINANCEIRO,"
             " NVL(KORVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DEBITO_PEDIDOS_PENDENTES,"
             " NVL(KORVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DEBITO_PED_EXIBICAO, ") +
           Vencimentos() + Situacao() + S(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");
}

QString SqlCreditoClienteReplicado()
{
    // The customer's latest history row: of its latest update date, the highest id.
    const QString historico = S(" LEFT JOIN KORVO_VEN.HISTORICO_LIMITE_CREDITO_RPL H ON H.ID_HISTORICO_LIMITE_CREDITO ="
                                " (SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO) FROM KORVO_VEN.HISTORICO_LIMITE_CREDITO_RPL H2"
                                " WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO)"
                                " FROM KORVO_VEN.HISTORICO_LIMITE_CREDITO_RPL H3 WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))");
    // Figures come from the stored history row, not from the live package functions. The total
    // debt has the value of the order on screen taken out, whereas the available amount is the
    // stored balance plus tolerance, without that adjustment. A customer with no history still
    // returns a row, with zero amounts, the outdated-limit text and update status 0. The order's
    // value counts only if the order belongs to the same customer, and is 0 when none is found.
    return S("SELECT X.*, X.VALOR_DEBITO_HISTORICO - X.VALOR_PEDIDO_TELA VALOR_DEBITO_TOTAL,"
             " X.SALDO_HISTORICO + X.VALOR_TOLERANCIA_CTG VALOR_DISPONIVEL, X.SALDO_HISTORICO + X.VALOR_TOLERANCIA_CTG VALOR_DISPONIVEL_EXIBICAO"
             " FROM (SELECT ") +
           ColunasCliente(S("H.LIMITE_CREDITO")) +
           S(", NVL(H.LIMITE_CREDITO, 0) VALOR_CREDITO_TOTAL, NVL(H.VALOR_DEBITO, 0) VALOR_DEBITO_FINANCEIRO,"
             " NVL(H.PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES, NVL(H.PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,"
             " NVL(H.VALOR_DEBITO, 0) + NVL(H.PEDIDOS_PENDENTES, 0) VALOR_DEBITO_HISTORICO, NVL(H.SALDO_CREDITO, 0) SALDO_HISTORICO,"
             " NVL(H.OBSERVACAO, 'LIMITE DESATUALIZADO!!!') OBSERVACAO_ATUALIZACAO, NVL(H.ATUALIZADO, 0) SITUACAO_ATUALIZACAO,"
             " NVL((SELECT SUM(") +
           SqlValorItem(S("PR.CODIGO_UNIDADE_MEDIDA")) +
           S(") FROM KORVO_VEN.PEDIDO P JOIN KORVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
             " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             " WHERE P.SEQUENCIAL_PEDIDO = :sequencial_pedido AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE), 0) VALOR_PEDIDO_TELA, ") +
           Vencimentos() + Situacao() + historico +
           S(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");
}

QString SqlPedidosDia()
{
    // Each item is rounded to 2 decimals before the sum, so rounding only the total could give a
    // different figure. The order on screen is left out because UltrapassaLimiteDia adds its total
    // separately. TRUNC drops the time, so orders of the same calendar day match. The sign of
    // LIMITE_REDE activates one half of the UNION: up to 0 selects just the customer, above 0
    // selects the customers sharing its CGC_MATRIZ and the one whose own CGC is that number.
    return S("SELECT NVL(SUM(ROUND(") + SqlValorItem(S("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)")) +
           S(", 2)), 0) VALOR_TOTAL FROM KORVO_VEN.PEDIDO P JOIN KORVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
             " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             " WHERE P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO AND TRUNC(P.DATA_EMISSAO) = TRUNC(:P_DATA_EMISSAO) AND P.SITUACAO <> 'C'"
             " AND P.CODIGO_CLIENTE IN (SELECT C.CODIGO_CLIENTE FROM KORVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"
             " AND NVL(:LIMITE_REDE, 0) <= 0"
             " UNION SELECT R.CODIGO_CLIENTE FROM KORVO_FIN.CLIENTE C, KORVO_FIN.CLIENTE R WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"
             " AND NVL(:LIMITE_REDE, 0) > 0 AND ((R.CGC_MATRIZ = C.CGC_MATRIZ AND R.CGC <> C.CGC_MATRIZ) OR R.CGC = C.CGC_MATRIZ))");
}

KW_NS_END
