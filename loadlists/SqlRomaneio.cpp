/*
 * Composes the SQL of the two order grids: the orders still free to be added and the orders
 * already on a load list. Both take their columns, joins and order value from the same helpers, so
 * the grids describe an order alike, and the variant chooses the fragments that differ between the
 * two screens. The functions only return text with named parameters; the caller binds the values
 * and runs it. The helpers depend on each other's table aliases, above all PEDIDO, so an alias has
 * to be renamed in all of them together.
 */
#include "loadlists/SqlRomaneio.h"

KW_NS_BEGIN

namespace {

// The order's value: each item's value rounded to cents. The simple screen tells a weight unit by
// the product's weight unit (else its unit) and reads an empty shipped quantity as 0; the other
// screen looks at the unit alone and leaves an item with an empty shipped quantity out.
QString valorTotal(Variante variante)
{
    const bool simples = variante == Variante::Simples;
    // On the simple screen a product with weight unit 'KG' and another sales unit is still priced
    // by weight; on the other screen the sales unit itself must be 'KG'.
    const QString unidade = simples ? QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)")
                                    : QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA");
    // A shipped quantity of 0 means that the ordered quantity counts. On the other screen a null
    // falls through the DECODE and stays null, and SUM then skips that item.
    const QString expedido = simples ? QStringLiteral("DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO)")
                                     : QStringLiteral("DECODE(IT.QUANTIDADE_EXPEDIDO, 0, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO)");
    // An item of type 'U' with quantity 3, gross weight 1.2 and price 2.50 gives 3 * 1.2 * 2.50 =
    // 9.00 when the unit is 'KG'. With another unit and 2 shipped it gives 2 * 2.50 = 5.00. Other
    // types multiply the ordered quantity by the price. The subquery refers to the outer alias
    // PEDIDO, and an order without items gets null, which both callers handle.
    return QStringLiteral(
               "(SELECT SUM(ROUND(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN\n"
               "                           CASE WHEN %1 = 'KG' THEN IT.QUANTIDADE * PR.PESO_BRUTO * IT.VALOR_UNITARIO\n"
               "                                ELSE %2 * IT.VALOR_UNITARIO END\n"
               "                      ELSE IT.QUANTIDADE * IT.VALOR_UNITARIO END, 2))\n"
               "          FROM KORVO_VEN.ITEM_PEDIDO IT\n"
               "          JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
               "         WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)")
        .arg(unidade, expedido);
}

// An order of a Marchant agent: commission composition 'R' and the agent is the customer's own entity.
QString condicaoMarchant(const QString& pedido, const QString& representante, const QString& cliente)
{
    // The first argument is the alias of the outer order; the other two become aliases inside the
    // subquery and must not clash with it. The commission table's alias is the agent's plus a T,
    // so RM gives RMT.
    return QStringLiteral("EXISTS (SELECT 1 FROM KORVO_FIN.REPRESENTANTE %2\n"
                          "                 JOIN KORVO_FIN.TIPO_COMISSAO %2T ON %2T.ID_TIPO_COMISSAO = %2.ID_TIPO_COMISSAO\n"
                          "                 JOIN KORVO_FIN.CLIENTE %3 ON %3.CODIGO_CLIENTE = %1.CODIGO_CLIENTE\n"
                          "                WHERE %2.CODIGO_REPRESENTANTE = %1.CODIGO_REPRESENTANTE\n"
                          "                  AND %2T.COMPOSICAO = 'R' AND %2.ID_ENTIDADE = %3.ID_ENTIDADE)")
        .arg(pedido, representante, cliente);
}

// The order's columns with its customer, situation, price table, condition, agent, species,
// category, postal code, city, commission type, freight and delivery place.
QString colunasPedido()
{
    // Both selects wrap these columns in an inline view and read them with X.* or Y.*, so no two
    // may have the same name; that is why the descriptions carry aliases. The delivery place is
    // the order's own address when the LE join found one and otherwise the customer's. A freight
    // type other than 'C' or 'F' gives an empty text.
    return QStringLiteral(
        "PEDIDO.*, EN.CPF_CNPJ CGC_CLIENTE, EN.NOME RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA FANTASIA,\n"
        "       SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
        "       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
        "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
        "       REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       CAT.DESCRICAO DESCRICAO_CATEGORIA, CLIENTE.CEP, CID.DESCRICAO CIDADE, CID.UF, EN.BAIRRO,\n"
        "       TC.COMPOSICAO,\n"
        "       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB', '') FRETE,\n"
        "       CASE WHEN LE.CODIGO_CLIENTE IS NOT NULL THEN LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || LE.CIDADE\n"
        "            ELSE CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' ,' || CLIENTE.CIDADE END LOCAL_ENTREGA");
}

// The joins of colunasPedido; `juncao` is the join of the tables every listed order has.
QString juncoesPedido(const QString& juncao, const QString& juncaoSituacao)
{
    // With JOIN an order lacking one of these registrations drops out of the list; with LEFT JOIN
    // it stays, with empty columns. Postal code, city, commission type and delivery place are left
    // joins in either case. The city is reached through the customer's postal code, and the
    // delivery place must match both the customer and the place number.
    return QStringLiteral(
               "  FROM KORVO_VEN.PEDIDO PEDIDO\n"
               "  %1 KORVO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
               "  %1 KORVO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
               "  %1 KORVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
               "  %1 KORVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               "  %1 KORVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "  %1 KORVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
               "  %1 KORVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
               "  %2 KORVO_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE\n"
               "  LEFT JOIN KORVO_FIN.CEP CE ON CE.CEP = CLIENTE.CEP\n"
               "  LEFT JOIN KORVO_FIN.CIDADE CID ON CID.ID_CIDADE = CE.CODIGO_CIDADE\n"
               "  LEFT JOIN KORVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO\n"
               "  LEFT JOIN KORVO_FIN.LOCAL_ENTREGA LE ON LE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
               "                                     AND LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n")
        .arg(juncao, juncaoSituacao);
}

} // namespace

// The tag is an SQL comment, so it labels the statement without changing its result.
QString TagPrograma(Variante variante)
{
    return variante == Variante::Simples ? QStringLiteral("/*PRG# 0231*/") : QStringLiteral("/*PRG# 6544*/");
}

// The parameters to bind depend on the arguments. Company, DATA and DATA_FINAL are in every form,
// along with either the region or the sales-team code. FILTRAR_DATA appears only on the simple
// screen without the delivery filter, the two filter dates only with it, and
// VISUALIZA_PEDIDOS_USUARIO only on the simple screen.
QString SqlPedidosDisponiveis(Variante variante, Agrupamento agrupamento, bool filtroEntrega)
{
    const bool simples = variante == Variante::Simples;
    const bool regiao = agrupamento == Agrupamento::Regiao;

    // Marchant orders of the same company, grouping and emission date, not cancelled, on no load
    // list; the region templates (and every delivery-filter template) also compare the delivery
    // date, never on the screen with loading order.
    QString mesmoGrupo = regiao ? QStringLiteral("   AND NVL(M.SEQUENCIAL_REGIAO_VENDA, 0) = NVL(PEDIDO.SEQUENCIAL_REGIAO_VENDA, 0)\n")
                                : QStringLiteral("   AND NVL(M.ID_EQUIPE_VENDA, 0) = NVL(PEDIDO.ID_EQUIPE_VENDA, 0)\n");
    // Unlike the region and team, the delivery date is compared without NVL, so an order without a
    // delivery date matches none and its count is 0.
    if (simples && (regiao || filtroEntrega))
        mesmoGrupo += QStringLiteral("   AND TRUNC(M.DATA_ENTREGA) = TRUNC(PEDIDO.DATA_ENTREGA)\n");
    // From the few Marchant agents to their orders: the count stays cheap on a long list.
    const QString qtdeMarchant = QStringLiteral("(SELECT COUNT(1) FROM KORVO_FIN.TIPO_COMISSAO MT\n"
                                                "  CROSS JOIN KORVO_FIN.REPRESENTANTE MR\n"
                                                "  CROSS JOIN KORVO_VEN.PEDIDO M\n"
                                                "  JOIN KORVO_FIN.CLIENTE MC ON MC.CODIGO_CLIENTE = M.CODIGO_CLIENTE\n"
                                                "  WHERE MT.COMPOSICAO = 'R'\n"
                                                "    AND MR.ID_TIPO_COMISSAO = MT.ID_TIPO_COMISSAO\n"
                                                "    AND M.CODIGO_REPRESENTANTE = MR.CODIGO_REPRESENTANTE\n"
                                                "    AND MC.ID_ENTIDADE = MR.ID_ENTIDADE\n"
                                                "    AND M.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
                                                "    AND TRUNC(M.DATA_EMISSAO) = TRUNC(PEDIDO.DATA_EMISSAO)\n"
                                                "    AND M.SITUACAO <> 'C' AND M.SEQUENCIAL_ROMANEIO IS NULL\n"
                                                "%1)")
                                     .arg(mesmoGrupo);
    // The team table is joined only for the team filter, which is its one reader. Being a left
    // join, it keeps orders without a team in the list when all teams are asked for.
    const QString juncaoEquipe = regiao ? QString() : QStringLiteral("  LEFT JOIN KORVO_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n");
    // A region of 0 or a team code of '0' switches the filter off; region 5 lists the orders of
    // region 5 alone.
    const QString grupo = regiao ? QStringLiteral("   AND (:SEQUENCIAL_REGIAO_VENDA = 0 OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA)\n")
                                 : QStringLiteral("   AND (:CODIGO_EQUIPE_VENDA = '0' OR EQ.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)\n");
    // The simple screen also requires the order to be closed (FECHADO = 1). An order with a null
    // situation passes neither form, since comparing null is never true.
    const QString situacao = simples ? QStringLiteral("   AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E')\n   AND PEDIDO.FECHADO = 1\n")
                                     : QStringLiteral("   AND PEDIDO.SITUACAO <> 'C'\n");
    QString periodo;
    // Whole days are compared on both sides, so an order issued late on the final day is still
    // included. Only the form in the else branch can turn the emission period off, with
    // FILTRAR_DATA = 0.
    if (filtroEntrega || !simples)
        periodo = QStringLiteral("   AND TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)\n");
    else
        periodo = QStringLiteral("   AND (:FILTRAR_DATA = 0 OR TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL))\n");
    // Added to the emission period, not in place of it: an order must lie within both ranges.
    if (filtroEntrega)
        periodo += QStringLiteral("   AND TRUNC(PEDIDO.DATA_ENTREGA) BETWEEN TRUNC(:DATA_INICIAL_FILTRO) AND TRUNC(:DATA_FINAL_FILTRO)\n");
    // A null or 0 shows everybody's orders; another value leaves only those entered by the
    // connected database user.
    const QString meusPedidos = simples ? QStringLiteral("   AND (NVL(:VISUALIZA_PEDIDOS_USUARIO, 0) = 0 OR PEDIDO.USUARIO_DIGITACAO = USER)\n") : QString();
    // To the database this is just a comment, so the statement also runs unchanged. It stands at
    // the end of the inner WHERE clause, before its ORDER BY.
    const QString marcador = simples && !filtroEntrega ? QStringLiteral("/*FILTRO_PEDIDOS*/\n") : QString();
    // The sales-team templates list only orders whose customer has a situation; so does the
    // screen with loading order in both groupings.
    const QString juncaoSituacao = !regiao || !simples ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    // Reads COMPOSICAO from the inner select, so colunasPedido has to go on supplying it. A code
    // outside the four gives null.
    const QString composicao = simples ? QStringLiteral(",\n       DECODE(X.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', 'Margem') DESCRICAO_COMPOSICAO")
                                       : QString();

    // The inner select computes value, minimum and Marchant count so that the outer WHERE can use
    // them. With a minimum of 100, an order of 80 is listed only if its customer has exactly one
    // ESPECIE_COBRANCA_CLIENTE row; a null value always passes. The first arg call fills %1 to %11
    // in one pass, and the second fills the lowest marker left, which is %12. No fragment may
    // therefore bring a % marker of its own, as the second call would fill that one first.
    return QStringLiteral("SELECT %1 X.*%2,\n"
                          "       KORVO_VEN.CALCULA_PESO_ITENS_PEDIDO(X.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO\n"
                          "  FROM (SELECT 1 POSICAO, %3,\n"
                          "       %4 VALOR_TOTAL,\n"
                          "       NVL((SELECT MAX(ER.PEDIDO_MINIMO) FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES ER\n"
                          "             WHERE ER.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
                          "               AND ER.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
                          "       %5 QTDE_MARCHANT\n"
                          "%6%7"
                          " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
                          "   AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL\n"
                          "%8"
                          "   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "%9%10%11"
                          "   AND NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')\n"
                          "   AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)\n"
                          "%12"
                          " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO) X\n"
                          " WHERE (X.VALOR_TOTAL IS NULL OR X.VALOR_TOTAL >= X.PEDIDO_MINIMO\n"
                          "        OR (SELECT COUNT(1) FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE ECC WHERE ECC.CODIGO_CLIENTE = X.CODIGO_CLIENTE) = 1)\n"
                          "/* Clausula ORDER BY */\n"
                          " ORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA")
        .arg(TagPrograma(variante), composicao, colunasPedido(), valorTotal(variante), qtdeMarchant,
             juncoesPedido(QStringLiteral("JOIN"), juncaoSituacao), juncaoEquipe, situacao, grupo, periodo, meusPedidos)
        .arg(marcador);
}

// Binds CODIGO_EMPRESA and ROMANEIO. QUANTIDADE_REGISTROS and MARCHANT are window totals, so every
// row carries the number of orders and of Marchant orders on the whole load list. An order without
// items shows a value of 0.
QString SqlPedidosRomaneio(Variante variante)
{
    const bool simples = variante == Variante::Simples;
    // An order without a loading order goes after every numbered one on the simple screen.
    const QString ordem = simples ? QStringLiteral("DECODE(NVL(Y.ORDEM_CARREGAMENTO, 0), 0, 9999, Y.ORDEM_CARREGAMENTO)")
                                  : QStringLiteral("NVL(Y.ORDEM_CARREGAMENTO, 0)");
    // Settles ties between equal loading orders, which are normal where OrdensDoLote gives a whole
    // batch the same one. On the simple screen, loading orders 0, 2 and 1 sort as 9999, 2 and 1
    // and get positions 3, 2 and 1.
    const QString desempate = simples ? QStringLiteral("Y.NUMERO_PEDIDO, Y.DATA_EMISSAO, Y.VALOR_TOTAL, Y.CODIGO_CLIENTE, Y.LOCAL_ENTREGA")
                                      : QStringLiteral("Y.NUMERO_PEDIDO, Y.DATA_EMISSAO, Y.VALOR_TOTAL, Y.CODIGO_CLIENTE, Y.FANTASIA, Y.LOCAL_ENTREGA");
    // With two orders of 2 and 3 lot rows, the simple screen shows the load list's total of 5 on
    // both, while the other shows 2 and 3.
    const QString expedido = simples ? QStringLiteral("SUM(Y.ITEM_EXPEDIDO) OVER ()")
                                     : QStringLiteral("SUM(Y.ITEM_EXPEDIDO) OVER (PARTITION BY Y.SEQUENCIAL_PEDIDO)");
    // Every order of the load list is shown, whatever is missing of its registrations.
    return QStringLiteral("SELECT %1 Y.*, KORVO_VEN.CALCULA_PESO_ITENS_PEDIDO(Y.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,\n"
                          "       ROW_NUMBER() OVER (ORDER BY %2, %3) POSICAO,\n"
                          "       %4 QDTE_EXPEDIDO\n"
                          "  FROM (SELECT %5,\n"
                          "       NVL(%6, 0) VALOR_TOTAL,\n"
                          "       (SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO_LOTE L\n"
                          "          JOIN KORVO_VEN.ITEM_PEDIDO IL ON IL.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                          "         WHERE IL.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) ITEM_EXPEDIDO,\n"
                          "       COUNT(1) OVER () QUANTIDADE_REGISTROS,\n"
                          "       SUM(CASE WHEN %7 THEN 1 ELSE 0 END) OVER () MARCHANT\n"
                          "%8"
                          " WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "   AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO) Y\n"
                          "/* Clausula ORDER BY */\n"
                          " ORDER BY POSICAO")
        .arg(TagPrograma(variante), ordem, desempate, expedido, colunasPedido(), valorTotal(variante),
             condicaoMarchant(QStringLiteral("PEDIDO"), QStringLiteral("RM"), QStringLiteral("CM")),
             juncoesPedido(QStringLiteral("LEFT JOIN"), QStringLiteral("LEFT JOIN")));
}

KW_NS_END
