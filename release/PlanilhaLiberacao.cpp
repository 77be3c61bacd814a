/*
 * Lists, saves and deletes the price releases of one combination of company, representative,
 * client, price table, payment condition and dates. The select, update and delete share the
 * condition text of DaCombinacao, and Parametros fills its parameters, so they agree on which
 * releases belong to the combination. Saving tries an update first and inserts when no row was
 * hit. It joins a transaction that is already open or else runs in its own, while the delete
 * starts none.
 */
#include "release/PlanilhaLiberacao.h"

#include "platform/text/Utf8.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

KW_NS_BEGIN

namespace {

using text::S;

// The releases of the combination valid on both dates; `lp` qualifies their columns ("LP." in a
// select; nothing in an update or delete, which name the table without an alias).
QString DaCombinacao(const QString& lp = QStringLiteral("LP."))
{
    // Both dates must lie within the release's period: one valid from day 1 to 31 is found for 5
    // to 10, but not for 25 to day 5 of the next month. A release without an end date is valid on
    // its first day only, and a null payment condition counts as 0.
    QString texto = S("LP.CODIGO_EMPRESA = :empresa AND LP.CODIGO_REPRESENTANTE = :representante AND LP.CODIGO_CLIENTE = :cliente"
                      " AND LP.SEQUENCIAL_TABELA_PRECO = :tabela_preco AND NVL(LP.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :condicao_pagamento"
                      " AND LP.DATA_VENCIMENTO <= :data_vencimento AND :data_vencimento <= NVL(LP.DATA_VENCIMENTO_FINAL, LP.DATA_VENCIMENTO)"
                      " AND LP.DATA_VENCIMENTO <= :data_vencimento_final"
                      " AND :data_vencimento_final <= NVL(LP.DATA_VENCIMENTO_FINAL, LP.DATA_VENCIMENTO)");
    return texto.replace(S("LP."), lp);
}

// Tests whether the product is listed in LIBERACAO_PRECO_PRODUTO. The surrounding query must name
// its product table P.
QString Padrao(bool padrao)
{
    return S(padrao ? "EXISTS" : "NOT EXISTS") +
           S(" (SELECT 1 FROM KORVO_VEN.LIBERACAO_PRECO_PRODUTO PP WHERE PP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)");
}

// The products with releases of the combination, one row per product, condition and forced sale.
QString ComLiberacao(bool padrao)
{
    // Each aggregate is taken on its own, so one row can mix several releases: prices 10 and 9.5
    // with commissions 2 and 1 give price 9.5 and commission 2. Expressions selected without an
    // aggregate must also stand in the GROUP BY.
    return S("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, MIN(LP.PRECO_ANTERIOR) PRECO_ANTERIOR,"
             " MIN(LP.PRECO_LIBERADO) PRECO_LIBERADO, MAX(LP.ALTERA_COMISSAO) ALTERA_COMISSAO, MAX(LP.COMISSAO) COMISSAO,"
             " MAX(LP.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO, NVL(LP.VENDA_LIBERADA, 0) VENDA_LIBERADA, ")
           + S(padrao ? "1" : "0")
           + S(" PADRAO FROM KORVO_VEN.LIBERACAO_PRECO LP JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LP.SEQUENCIAL_PRODUTO WHERE ")
           + DaCombinacao() + S(" AND ") + Padrao(padrao)
           + S(" GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(LP.SEQUENCIAL_CONDICAO_PAGAMENTO, 0), NVL(LP.VENDA_LIBERADA, 0)");
}

void Parametros(data::Query& q, const CombinacaoPlanilha& c)
{
    // Names the statement lacks are skipped, so one routine serves all the statements. The insert,
    // for example, has :condicao instead of :condicao_pagamento.
    const auto define = [&q](const char* nome, const data::Variant& valor) {
        if (q.params().find(QString::fromLatin1(nome)))
            q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    };
    define("empresa", c.empresa);
    define("representante", c.representante);
    define("cliente", c.cliente);
    define("tabela_preco", c.tabela);
    define("condicao_pagamento", c.condicao);
    // Both dates are bound at midnight, the final one too, and saving stores these same values.
    define("data_vencimento", QDateTime(c.inicio, QTime(0, 0)));
    define("data_vencimento_final", QDateTime(c.fim, QTime(0, 0)));
}

} // namespace

QString SqlProdutosPlanilha()
{
    // Listed products with no release for the combination. Their previous price is computed by the
    // database, and the release columns are filled with zeros.
    const QString semLiberacao =
        S("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO,"
          " KORVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente, :condicao_pagamento,"
          " :data_vencimento, P.SEQUENCIAL_LINHA, (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM KORVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente),"
          " :representante) PRECO_ANTERIOR, 0 PRECO_LIBERADO, 0 ALTERA_COMISSAO, 0 COMISSAO, 0 PESO_MINIMO_LIBERACAO, 0 VENDA_LIBERADA, 1 PADRAO"
          " FROM KORVO_VEN.PRODUTO P WHERE ")
        + Padrao(true) + S(" AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.LIBERACAO_PRECO LP WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND ")
        + DaCombinacao() + S(")");
    // The three parts exclude one another, so UNION ALL repeats no product between them: listed
    // with a release, listed without, and unlisted with one. Their columns are matched by position
    // and must keep the same order. ORDEM is a number, so 9 sorts before 10, which text order
    // would reverse.
    return S("SELECT /*PRG #6575*/ X.*, TO_NUMBER(SUBSTR(KORVO.SO_NUMERO(X.CODIGO_PRODUTO), 1, 50)) ORDEM FROM (\n") + ComLiberacao(true) +
           S("\nUNION ALL\n") + semLiberacao + S("\nUNION ALL\n") + ComLiberacao(false) + S("\n) X ORDER BY ORDEM");
}

// Has to be called before the query is opened, and again when the combination changes.
void ParametrosPlanilha(data::Query& produtos, const CombinacaoPlanilha& combinacao)
{
    Parametros(produtos, combinacao);
}

GravacaoPlanilha GravaLiberacaoPlanilha(const CombinacaoPlanilha& c, const LinhaPlanilha& l)
{
    // A zero price leaves an existing release as it is; removing one is the work of
    // ExcluiLiberacoesPlanilha.
    if (l.precoLiberado == 0)
        return GravacaoPlanilha::NadaGravado;
    data::Database& banco = libraryDatabase();
    // Remembers who opened the transaction, since only an own one may be committed or rolled back
    // here.
    const bool propria = !banco.inTransaction();
    if (propria)
        banco.startTransaction();
    try {
        // With the rede flag set, the minimum weight is saved as null whatever the row holds.
        const data::Variant peso = c.rede ? data::Variant() : l.pesoMinimo;
        // Shared by the update and the insert, so both must keep every parameter named here.
        const auto valores = [&](data::Query& q) {
            Parametros(q, c);
            q.paramByName(S("sequencial_produto")).setValue(l.sequencialProduto);
            q.paramByName(S("preco_anterior")).setValue(l.precoAnterior);
            q.paramByName(S("preco_liberado")).setValue(l.precoLiberado);
            q.paramByName(S("peso_minimo")).setValue(peso);
            q.paramByName(S("comissao")).setValue(l.comissao);
            q.paramByName(S("altera_comissao")).setValue(l.alteraComissao);
            q.paramByName(S("rede")).setValue(c.rede ? 1 : 0);
            q.paramByName(S("venda_liberada")).setValue(l.vendaLiberada);
            q.paramByName(S("fora_alcada")).setValue(l.foraDaAlcada);
            q.paramByName(S("usuario")).setValue(UsuarioAtual());
        };
        // The dates serve both as the condition and as the new values: a release from day 1 to 31
        // saved for 5 to 10 is found and then shortened to 5 to 10.
        auto atualiza = libraryQuery(
            S("UPDATE /*PRG #6575*/ KORVO_VEN.LIBERACAO_PRECO SET PRECO_ANTERIOR = :preco_anterior, PRECO_LIBERADO = :preco_liberado,"
              " PESO_MINIMO_LIBERACAO = :peso_minimo, DATA_VENCIMENTO = :data_vencimento, DATA_VENCIMENTO_FINAL = :data_vencimento_final,"
              " COMISSAO = :comissao, ALTERA_COMISSAO = :altera_comissao, REDE = :rede, VENDA_LIBERADA = :venda_liberada,"
              " LIBERADO_PRECO_FORA_ALCADA = :fora_alcada, USUARIO = :usuario WHERE SEQUENCIAL_PRODUTO = :sequencial_produto AND ")
            + DaCombinacao(QString()));
        valores(*atualiza);
        atualiza->execSQL();
        GravacaoPlanilha feito = GravacaoPlanilha::Atualizada;
        // No row hit means that the combination has no release covering both dates, so one is
        // added.
        if (atualiza->rowsAffected() == 0) {
            auto inclui = libraryQuery(
                S("INSERT /*PRG #6575*/ INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE,"
                  " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO,"
                  " DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, REDE, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, USUARIO)"
                  " VALUES (:id_liberacao_preco, :cliente, :empresa, :representante, :tabela_preco, :condicao, :sequencial_produto,"
                  " :preco_anterior, :preco_liberado, :peso_minimo, :data_vencimento, :data_vencimento_final, :comissao, :altera_comissao,"
                  " :rede, :venda_liberada, :fora_alcada, :usuario)"));
            valores(*inclui);
            // The id is requested only for an insert, so an update uses up no sequence number.
            inclui->paramByName(S("id_liberacao_preco")).setValue(ProximoSequencial(S("KORVO_VEN.SQ_LIBERACAO_PRECO")));
            // Condition 0 is stored as null, which the NVL in DaCombinacao reads as 0 again, so
            // the next save finds this row.
            inclui->paramByName(S("condicao")).setValue(c.condicao == 0 ? data::Variant() : data::Variant(c.condicao));
            inclui->execSQL();
            feito = GravacaoPlanilha::Incluida;
        }
        if (propria)
            banco.commit();
        return feito;
    } catch (...) {
        // The transaction may already have ended when the error arrives, hence the second test.
        // The error is passed on in either case, and a caller with its own transaction decides
        // what becomes of it.
        if (propria && banco.inTransaction())
            banco.rollback();
        throw;
    }
}

long long ExcluiLiberacoesPlanilha(const CombinacaoPlanilha& c, double sequencialProduto)
{
    // Removes whole releases, not just the days asked for: one from day 1 to 31 disappears
    // entirely when deleted for 5 to 10. The result is the number of rows removed, 0 when none
    // matched.
    auto exclui = libraryQuery(S("DELETE /*PRG #6575*/ FROM KORVO_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = :sequencial_produto AND ") +
                               DaCombinacao(QString()));
    Parametros(*exclui, c);
    exclui->paramByName(S("sequencial_produto")).setValue(sequencialProduto);
    exclui->execSQL();
    return exclui->rowsAffected();
}

KW_NS_END
