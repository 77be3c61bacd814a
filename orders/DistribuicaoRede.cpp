/*
 * Builds the SQL that creates, reads, fills and deletes an order's distribution rows, and does the
 * arithmetic that compares distributed quantities with the item's. The statements are only
 * returned as text; the caller binds and runs them. Rows must exist before anything is stored in
 * them: SqlCriaLinhasDistribuicao makes them, SqlLocalizaColuna and PrimeiraColunaLivre tell where
 * a store sits or can go, and SqlGravaLojaNaColuna writes it to the whole order. Quantities are
 * then changed row by row, and their totals are compared as integers.
 */
#include "orders/DistribuicaoRede.h"

#include <QStringList>

#include <cmath>
#include <stdexcept>

KW_NS_BEGIN

namespace {
QString colunaNumerada(const char* prefixo, int n)
{
    if (n < 1 || n > kColunasDistribuicao)
        throw std::out_of_range("distribution column out of range");
    return QLatin1String(prefixo) + QString::number(n);
}

// The items of the order and their distribution rows.
const char* const kLinhasDoPedido =
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Unit items: their quantity; weight items: their weight over the average weight of a unit (the
// item's, else the product's), at least 1.
const char* const kPesoMedio = "NVL(I.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0))";
} // namespace

QString ColunaClienteDistribuicao(int n) { return colunaNumerada("CODIGO_CLIENTE_", n); }
QString ColunaQuantidadeDistribuicao(int n) { return colunaNumerada("QUANTIDADE_", n); }
QString ColunaFantasiaDistribuicao(int n) { return colunaNumerada("NOME_FANTASIA_", n); }

int NumeroColunaQuantidade(const QString& campo)
{
    static const QLatin1String prefixo("QUANTIDADE_");
    if (!campo.startsWith(prefixo, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = campo.mid(prefixo.size()).toInt(&ok);
    // Comparing the suffix with the number printed again leaves one spelling per column: "7" gives
    // 7, while "07" and "+7" parse to 7 but return 0. QUANTIDADE_ITEM, which the grid's query also
    // returns, does not parse and gives 0 too.
    return ok && n >= 1 && n <= kColunasDistribuicao && campo.mid(prefixo.size()) == QString::number(n) ? n : 0;
}

QString MensagemDistribuicaoExcedida()
{
    return QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor verifique.");
}

// Rounding each value to an integer keeps sums exact: 0.1 and 0.2 become 100 and 200, equal to the
// 300 of 0.3, whereas the doubles add up to slightly more than 0.3.
qint64 EmMilesimos(double quantidade) { return std::llround(quantidade * 1000.0); }

qint64 TotalDistribuidoMilesimos(const std::function<data::Variant(int n)>& quantidade, int coluna, const data::Variant& novoValor)
{
    qint64 total = 0;
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        // The stored value of the replaced column is not read, so a new value can be tested before
        // it is stored. With 10 and 5 stored, coluna 2 and novoValor 7.5 give 10000 + 7500 =
        // 17500.
        const data::Variant v = n == coluna ? novoValor : quantidade(n);
        if (data::isNull(v) || v.toString().trimmed().isEmpty())
            continue;
        total += EmMilesimos(v.toDouble());
    }
    return total;
}

bool DistribuicaoCabe(qint64 totalMilesimos, double quantidadeItem) { return totalMilesimos <= EmMilesimos(quantidadeItem); }

QString LegendaLojaDistribuicao(const data::Variant& codigoCliente, const QString& fantasia)
{
    const double codigo = codigoCliente.toDouble();
    // Whole codes go through qint64 because QString::number on a double keeps six significant
    // digits: 1234567 would print as 1.23457e+06.
    const QString texto = codigo == std::floor(codigo) ? QString::number(static_cast<qint64>(codigo)) : QString::number(codigo);
    return texto + QChar(13) + fantasia.left(11);
}

int PrimeiraColunaLivre(const std::set<int>& ocupadas)
{
    // Gaps are reused: with 1, 2 and 4 occupied the answer is 3.
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        if (!ocupadas.count(n))
            return n;
    return 0;
}

QString SqlItemDistribuicaoRede()
{
    QStringList campos{QStringLiteral("D.ID_PEDIDO_DISTRIBUICAO_REDE")};
    QStringList total;
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        const QString cliente = ColunaClienteDistribuicao(n);
        // arg replaces the lowest marker, so %1 takes the column here and %2 stays open for the
        // name field that each later loja.arg call supplies.
        const QString loja = QStringLiteral("(SELECT %2 FROM KORVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.%1)").arg(cliente);
        campos << QStringLiteral("D.") + cliente;
        if (n <= 15)
            campos << loja.arg(QStringLiteral("C.RAZAO_SOCIAL")) + QStringLiteral(" RAZAO_SOCIAL_") + QString::number(n);
        campos << loja.arg(QStringLiteral("C.NOME_FANTAZIA")) + QLatin1Char(' ') + ColunaFantasiaDistribuicao(n);
        campos << QStringLiteral("D.") + ColunaQuantidadeDistribuicao(n);
        // Without NVL one empty column would turn the whole sum null.
        total << QStringLiteral("NVL(D.%1, 0)").arg(ColunaQuantidadeDistribuicao(n));
    }
    const QString pesoMedio = QLatin1String(kPesoMedio);
    // With EXPEDIDO = 1 a null or 0 in the first figure falls back to QUANTIDADE. Otherwise a 'U'
    // item of 10 with average weight 2.5 weighs 25, and a weight item of 25 counts as 10 units; a
    // quotient of 0.4 counts as 1.
    campos << total.join(QStringLiteral(" + ")) + QStringLiteral(" TOTAL_DISTRIBUIDO")
           << QStringLiteral("P.CODIGO_PRODUTO") << QStringLiteral("P.DESCRICAO")
           << QStringLiteral("CASE WHEN I.EXPEDIDO = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)"
                             " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * %1 ELSE I.QUANTIDADE END PESO_ITEM")
                  .arg(pesoMedio)
           << QStringLiteral("CASE WHEN I.EXPEDIDO = 1 THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), I.QUANTIDADE)"
                             " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 1)"
                             " WHEN %1 > 0 AND I.QUANTIDADE / %1 >= 1 THEN I.QUANTIDADE / %1 ELSE 1 END QUANTIDADE_ITEM")
                  .arg(pesoMedio)
           << QStringLiteral("I.QUANTIDADE")
           << QStringLiteral("CASE I.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' END TIPO_UNIDADE_MEDIDA");
    // The outer join keeps items that have no distribution row. Their key comes back null, so
    // SqlModificaItemDistribuicaoRede would match no row for them.
    return QStringLiteral("SELECT /*PRG#270*/ ") + campos.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  FROM KORVO_VEN.ITEM_PEDIDO I\n"
                          "  JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                          "  LEFT JOIN KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
                          " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                          " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
}

QString SqlModificaItemDistribuicaoRede()
{
    QStringList atribuicoes;
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        atribuicoes << QStringLiteral("%1 = :%1").arg(ColunaQuantidadeDistribuicao(n));
    return QStringLiteral("UPDATE KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE SET ") + atribuicoes.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE");
}

QString SqlLocalizaColuna(bool porCliente)
{
    QStringList partes;
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        const QString cliente = ColunaClienteDistribuicao(n);
        QString parte = QStringLiteral(
                            "SELECT D.%1 CODIGO_CLIENTE, %2 COLUNA FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
                            " WHERE D.ID_PEDIDO_DISTRIBUICAO_REDE = (SELECT MIN(D2.ID_PEDIDO_DISTRIBUICAO_REDE) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D2\n"
                            "   WHERE D2.%1 IS NOT NULL AND D2.SEQUENCIAL_ITEM_PEDIDO IN (%3))")
                            .arg(cliente, QString::number(n), QLatin1String(kLinhasDoPedido));
        // The test sits outside the MIN subquery: a column is first resolved to its earliest row
        // with a store, then compared. A customer found only in a later row of that column is not
        // reported.
        if (porCliente)
            parte += QStringLiteral("\n   AND D.%1 = :CODIGO_CLIENTE").arg(cliente);
        partes << parte;
    }
    return QStringLiteral("SELECT * FROM (\n") + partes.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\n) ORDER BY COLUNA");
}

QString SqlRedesLojas()
{
    // Takes the entry with the latest DATA and, among entries sharing that DATA, the highest id. A
    // customer without history counts as 'D'.
    const QString situacao = QStringLiteral(
        "NVL((SELECT H.TIPO FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        "      WHERE H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "              WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "                AND H2.DATA = (SELECT MAX(H3.DATA) FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))), 'D')");
    const QString marcado = QStringLiteral("CASE WHEN L.COLUNA IS NULL THEN 0 ELSE 1 END");
    // MIN(COLUNA) per customer keeps a store held in columns 2 and 5 from being listed and counted
    // twice. The windowed SUM repeats the total on each row: three placed stores give 3
    // everywhere.
    return QStringLiteral(
               "SELECT /*PRG#270*/ %1 SELECIONADO, %1 OLD_SELECAO, SUM(%1) OVER () QTDE_ADICIONADA,\n"
               "       L.COLUNA, C.CODIGO_CLIENTE, C.CGC, C.NOME_FANTAZIA, C.RAZAO_SOCIAL,\n"
               "       %2 SITUACAO_CLIENTE,\n"
               "       CASE WHEN %2 = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END DESCRICAO_SIT_CLIENTE\n"
               "  FROM KORVO_FIN.CLIENTE C\n"
               "  LEFT JOIN (SELECT CODIGO_CLIENTE, MIN(COLUNA) COLUNA FROM (%3) GROUP BY CODIGO_CLIENTE) L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
               " WHERE C.CGC_MATRIZ = (SELECT NVL(M.CGC_MATRIZ, M.CGC) FROM KORVO_VEN.PEDIDO P\n"
               "                         JOIN KORVO_FIN.CLIENTE M ON M.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "                        WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
               " ORDER BY CASE WHEN L.COLUNA IS NULL THEN 1 ELSE 0 END, L.COLUNA, C.RAZAO_SOCIAL, C.CODIGO_CLIENTE")
        .arg(marcado, situacao, SqlLocalizaColuna(false));
}

QString SqlCriaLinhasDistribuicao()
{
    // NOT EXISTS makes the statement repeatable: after items are added it creates just the missing
    // rows. It fills only key and item, so the stores still have to be written with
    // SqlGravaLojaNaColuna.
    return QStringLiteral(
        "INSERT INTO KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)\n"
        "SELECT KORVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO I\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)");
}

QString SqlGravaLojaNaColuna(int n)
{
    // One statement covers all rows of the order, which keeps the store column equal across items.
    // QUANTIDADE_n stays as it is, also when null clears the store.
    return QStringLiteral("UPDATE KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1 = :CODIGO_CLIENTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (%2)")
        .arg(ColunaClienteDistribuicao(n), QLatin1String(kLinhasDoPedido));
}

QString SqlExcluiLinhasDistribuicao()
{
    return QStringLiteral("DELETE FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN (%1)").arg(QLatin1String(kLinhasDoPedido));
}

KW_NS_END
