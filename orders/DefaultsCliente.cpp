/*
 * Looks up on the database what an order should propose for its customer: category, price table,
 * payment condition and espécie de cobrança. Each function opens its own query, reads the first
 * row or a row count, and returns a small result that stays as constructed when nothing can be
 * proposed. Price table and espécie look at the customer's own links first and turn to the agent's
 * only under stated conditions, while for categories a filter parameter decides whose links count.
 * Nothing is written here, and the decision to apply a category is kept apart from the query that
 * finds it.
 */
#include "orders/DefaultsCliente.h"

#include "shell/LibraryQuery.h"

#include "platform/data/Field.h"
#include "platform/text/FloatFormat.h"

#include <memory>

KW_NS_BEGIN

namespace {

using data::Variant;

// Reads the current row, so the query must be open and positioned on a record before this is
// called.
data::Variant valor(data::Query& query, const char* campo)
{
    return query.fieldByName(QString::fromUtf8(campo))->value();
}

// The agent's categories (R) and the customer's (C), each with its default mark.
const char* const kCategoriasRepresentante =
    "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, CPR.\"DEFAULT\" PADRAO, CP.CATEGORIA_DEFAULT, 'R' TIPO\n"
    "  FROM KORVO_VEN.CATEGORIA_PEDIDO CP\n"
    "  JOIN KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR ON CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n";
const char* const kCategoriasCliente =
    "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, CPC.\"DEFAULT\" PADRAO, CP.CATEGORIA_DEFAULT, 'C' TIPO\n"
    "  FROM KORVO_VEN.CATEGORIA_PEDIDO CP\n"
    "  JOIN KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE CPC ON CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE CPC.CODIGO_CLIENTE = :CLIENTE\n";

// Wraps the chosen candidate lists in one statement. Their text goes in twice, once to count and
// once to list, so a bind name may occur several times although the caller sets it once by name.
QString SqlCategorias(int filtroCategoria)
{
    QString candidatas;
    QString ordem;
    switch (filtroCategoria) {
    case 0:
        candidatas = QString::fromUtf8(kCategoriasRepresentante);
        break;
    case 1:
        candidatas = QString::fromUtf8(kCategoriasCliente);
        break;
    case 2:
    case 3:
        candidatas = QString::fromUtf8(kCategoriasRepresentante) + QStringLiteral(" UNION\n") + QString::fromUtf8(kCategoriasCliente);
        // TIPO sorts before the default marks: with filter 2 the agent's rows (R) come first, with
        // 3 the customer's (C). Under filter 2 an unmarked category of the agent therefore
        // precedes the customer's default one.
        ordem = filtroCategoria == 2 ? QStringLiteral("TIPO DESC, ") : QStringLiteral("TIPO, ");
        break;
    default:
        // A filter outside 0 to 3 stops here, before any query is created, instead of falling back
        // to one of the lists.
        throw FiltroCategoriaInvalido(
            QStringLiteral("O parâmetro de venda FILTRO_CATEGORIA_PEDIDO (%1) não é um filtro de categorias válido (0 a 3).").arg(filtroCategoria).toStdString());
    }
    // The UNION keeps a category twice when agent and customer both have it, because TIPO differs.
    // COUNT(DISTINCT) makes that a single category: code 5 in both lists gives two rows but a
    // count of 1. NVL in the ordering keeps null marks from sorting ahead of the 1s, since Oracle
    // puts nulls first in descending order.
    return QStringLiteral("SELECT /*PRG#270*/ K.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", K.DESCRICAO \"Descrição\", K.PADRAO \"Padrão\",\n"
                          "       K.CATEGORIA_DEFAULT \"Principal\", K.TIPO,\n"
                          "       (SELECT COUNT(DISTINCT X.SEQUENCIAL_CATEGORIA_PEDIDO) FROM (") +
           candidatas + QStringLiteral(") X) CATEGORIA_PEDIDO\n  FROM (") + candidatas + QStringLiteral(") K\n ORDER BY ") + ordem + QStringLiteral("NVL(K.PADRAO, 0) DESC, NVL(K.CATEGORIA_DEFAULT, 0) DESC");
}

// The values are matched to the struct by position, so this order must follow its fields, and
// every query passed in has to select these five columns.
TabelaPrecoSugerida LeTabela(data::Query& query)
{
    return {valor(query, "NUMERO_TABELA"), valor(query, "DESCRICAO"), valor(query, "TIPO_QTDE_NEGOCIADA"), valor(query, "VARIACAO_UNIDADE_VENDIDA"),
            valor(query, "SEQUENCIAL_TABELA_PRECO")};
}

// The last value is not a raw column but the display text for the minimum instalment, built from
// two columns that the query must also select.
EspecieSugerida LeEspecie(data::Query& query)
{
    return {valor(query, "ID_ESPECIE_COBRANCA"), valor(query, "DESCRICAO"), valor(query, "TIPO"),
            DescricaoValorMinimoParcela(valor(query, "VALIDA_MINIMO_PARCELAS"), valor(query, "VALOR_MINIMO_PARCELA"))};
}

// Goes to the last row before taking the count and returns to the first, because callers read that
// row right after counting. Any other position the query had is lost.
int ContaLinhas(data::Query& query)
{
    query.last();
    const int linhas = query.recordCount();
    query.first();
    return linhas;
}

}  // namespace

CategoriaSugerida CategoriaCandidata(int filtroCategoria, const data::Variant& codigoRepresentante, const data::Variant& codigoCliente)
{
    auto query = libraryQuery(SqlCategorias(filtroCategoria));
    // A parameter is set only when the chosen text contains it: filter 0 has no CLIENTE, filter 1
    // no REPRESENTANTE, and 2 and 3 have both.
    if (filtroCategoria != 1) query->paramByName(QStringLiteral("REPRESENTANTE")).setValue(codigoRepresentante);
    if (filtroCategoria != 0) query->paramByName(QStringLiteral("CLIENTE")).setValue(codigoCliente);
    query->open();
    CategoriaSugerida candidata;
    if (query->isEmpty()) return candidata;
    // Only the first row is read, so the ORDER BY picks the candidate; the count is the same on
    // all rows and tells whether there was a choice at all.
    candidata.quantidade = query->fieldByName(QStringLiteral("CATEGORIA_PEDIDO"))->asInteger();
    candidata.codigo = query->fieldByName(QStringLiteral("Código"))->value();
    candidata.descricao = query->fieldByName(QStringLiteral("Descrição"))->value();
    candidata.padrao = query->fieldByName(QStringLiteral("Padrão"))->asInteger() == 1;
    return candidata;
}

// A candidate is taken when it is the only one or carries the default mark, and never replaces the
// category of an order being edited. With three categories and an unmarked first one nothing is
// taken; a single unmarked one is.
bool TomaCategoria(const CategoriaSugerida& candidata, bool inserindo, bool temCategoria)
{
    return candidata.quantidade > 0 && (candidata.quantidade == 1 || candidata.padrao) && (inserindo || !temCategoria);
}

DefaultTabelaPreco TabelaPrecoPadrao(const data::Variant& codigoCliente, const data::Variant& codigoRepresentante,
                                     bool tabelaPorEmpresa, const data::Variant& empresa, bool temTabela)
{
    // Continues the WHERE clause of both queries below, so it has to be joined on before any ORDER
    // BY.
    const QString daEmpresa = tabelaPorEmpresa ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA\n") : QString();
    auto cliente = libraryQuery(QStringLiteral(
                                    "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA, T.SEQUENCIAL_TABELA_PRECO\n"
                                    "  FROM KORVO_FIN.CLIENTE_TABELA_PRECO C\n"
                                    "  JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                                    " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1\n") +
                                daEmpresa + QStringLiteral(" ORDER BY NVL(C.PADRAO, 0) DESC"));
    cliente->paramByName(QStringLiteral("CLIENTE")).setValue(codigoCliente);
    if (tabelaPorEmpresa) cliente->paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    cliente->open();
    DefaultTabelaPreco padrao;
    // Having any valid table of their own settles the matter for the customer, even when the order
    // already has a table. The first row is proposed whether marked as default or not, and the
    // choice is opened only from two tables up.
    if (!cliente->isEmpty()) {
        padrao.tabela = LeTabela(*cliente);
        padrao.habilita = ContaLinhas(*cliente) >= 2;
        return padrao;
    }
    // The agent's table is a weaker proposal: it only fills an order that has none yet.
    if (temTabela) return padrao;
    auto representante = libraryQuery(QStringLiteral(
                                          "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA, T.SEQUENCIAL_TABELA_PRECO,\n"
                                          "       COUNT(1) OVER () QTDE_TABELA\n"
                                          "  FROM KORVO_VEN.TABELA_PRECO T\n"
                                          "  JOIN KORVO_VEN.TABELA_PRECO_REPRESENTANTE TP ON TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                          " WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1\n") +
                                      daEmpresa);
    representante->paramByName(QStringLiteral("REPRESENTANTE")).setValue(codigoRepresentante);
    if (tabelaPorEmpresa) representante->paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    representante->open();
    // The window count is taken after the WHERE, so cancelled tables, and other companies' when
    // that filter is on, do not count. An agent with two tables, one of them cancelled, gets the
    // remaining one proposed; with two valid ones nothing is proposed.
    if (!representante->isEmpty() && representante->fieldByName(QStringLiteral("QTDE_TABELA"))->asInteger() == 1) {
        padrao.tabela = LeTabela(*representante);
        padrao.habilita = false;
    }
    return padrao;
}

bool ExibeQtdeNegociadaMix(const TabelaPrecoSugerida& tabela)
{
    return tabela.tipoQtdeNegociada.toString() == QLatin1String("P") && tabela.variacaoUnidadeVendida.toInt() == 1;
}

bool QtdeNegociadaPorItem(const TabelaPrecoSugerida& tabela)
{
    return tabela.tipoQtdeNegociada.toString() == QLatin1String("I") && tabela.variacaoUnidadeVendida.toInt() == 1;
}

// Proposes a condition that is linked to the customer's situation and also accepted by the price
// table. A sole candidate is proposed and locked; among several, only one marked as principal is
// proposed.
DefaultCondicao CondicaoPagamentoPadrao(const data::Variant& codigoCliente, const data::Variant& numeroTabela)
{
    const auto candidatas = [&](bool principal) {
        // How the table accepts a condition depends on its TIPO_PRECO: CA through its linked
        // conditions, CO through the conditions on its item prices, UN without restriction. A null
        // table number equals nothing in SQL, so it yields no candidates.
        auto query = libraryQuery(QStringLiteral(
                                      "SELECT /*PRG#270*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO, P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                      "  FROM KORVO_VEN.CONDICAO_PAGAMENTO P, KORVO_FIN.CLIENTE C, KORVO_FIN.CONDICAO_SITUACAO S\n"
                                      " WHERE C.CODIGO_CLIENTE = :CLIENTE\n"
                                      "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
                                      "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                      "   AND (EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO T\n"
                                      "                  JOIN KORVO_VEN.TABELA_PRECO_CONDICAO TC ON TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                      "                 WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND T.TIPO_PRECO = 'CA'\n"
                                      "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
                                      "        OR EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO T\n"
                                      "                     JOIN KORVO_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                      "                    WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND T.TIPO_PRECO = 'CO'\n"
                                      "                      AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
                                      "        OR EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND T.TIPO_PRECO = 'UN'))\n") +
                                  (principal ? QStringLiteral("   AND S.PRINCIPAL = 1\n") : QString()) +
                                  QStringLiteral(" ORDER BY P.CODIGO_CONDICAO_PAGAMENTO"));
        query->paramByName(QStringLiteral("CLIENTE")).setValue(codigoCliente);
        query->paramByName(QStringLiteral("NUMERO_TABELA")).setValue(numeroTabela);
        query->open();
        return query;
    };
    const auto le = [](data::Query& query) {
        return CondicaoSugerida{valor(query, "CODIGO_CONDICAO_PAGAMENTO"), valor(query, "DESCRICAO"), valor(query, "SEQUENCIAL_CONDICAO_PAGAMENTO")};
    };
    DefaultCondicao padrao;
    auto todas = candidatas(false);
    // Counting leaves the query on its first row, which is the one read next.
    if (!todas->isEmpty() && ContaLinhas(*todas) == 1) {
        padrao.condicao = le(*todas);
        padrao.trava = true;
        return padrao;
    }
    // Reached with no candidates or several. The principal rows are a subset of the same list, so
    // no candidates still gives nothing; with two principals the lower code wins, and the lock is
    // not set.
    auto principal = candidatas(true);
    if (!principal->isEmpty()) padrao.condicao = le(*principal);
    return padrao;
}

QString DescricaoValorMinimoParcela(const data::Variant& validaMinimoParcelas, const data::Variant& valorMinimoParcela)
{
    // The flag is compared as trimmed text, so only 1 enables the minimum; with any other content
    // the stored amount is ignored.
    if (validaMinimoParcelas.toString().trimmed() != QLatin1String("1")) return QStringLiteral("Não há");
    return text::formatFloat(QStringLiteral(",0.00"), valorMinimoParcela.toDouble());
}

// Returns no value when the id has no record, which includes a null id, as the equality in the SQL
// then matches nothing.
std::optional<EspecieSugerida> LeEspecieCobranca(const data::Variant& idEspecie)
{
    auto query = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA\n"
        "  FROM KORVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"));
    query->paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(idEspecie);
    query->open();
    if (query->isEmpty()) return std::nullopt;
    return LeEspecie(*query);
}

// Tells which espécie the registrations settle on, without regard to the payment condition. The
// customer's rows are examined first, then the search option, and the agent's rows last.
EspecieRegistrada EspecieRegistradaCliente(const data::Variant& codigoCliente, const data::Variant& codigoRepresentante,
                                           bool buscaEspecieCobranca)
{
    // No row and several rows both give no value, as neither identifies one espécie. Field 0 is
    // the id because the statement passed in selects that column alone.
    const auto unica = [](const QString& sql, const QString& parametro, const data::Variant& codigo) -> std::optional<data::Variant> {
        auto query = libraryQuery(sql);
        query->paramByName(parametro).setValue(codigo);
        query->open();
        if (query->isEmpty() || ContaLinhas(*query) != 1) return std::nullopt;
        return query->field(0)->value();
    };
    auto cliente = libraryQuery(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"));
    cliente->paramByName(QStringLiteral("CLIENTE")).setValue(codigoCliente);
    cliente->open();
    EspecieRegistrada registrada;
    // Any row of the customer ends the lookup: with one the id is returned, with two or more the
    // result stays as constructed and the agent is not consulted.
    if (!cliente->isEmpty()) {
        if (ContaLinhas(*cliente) == 1) registrada = {EspecieRegistrada::Unica, cliente->field(0)->value()};
        return registrada;
    }
    // With this option on, the caller is told to use the search, with an empty id, and the agent's
    // registration is not read.
    if (buscaEspecieCobranca) return {EspecieRegistrada::PelaBusca, {}};
    if (auto id = unica(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                        QStringLiteral("REPRESENTANTE"), codigoRepresentante))
        registrada = {EspecieRegistrada::Unica, *id};
    return registrada;
}

// Proposes an espécie among the customer's that the database package permits for the payment
// condition, and also returns the counts behind the decision. When two or more are marked as
// default, the counts come back without a proposal.
DefaultEspecie EspeciePorCondicao(const data::Variant& codigoCliente, const data::Variant& sequencialCondicao,
                                  const data::Variant& codigoRepresentante)
{
    auto cliente = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ COUNT(1) OVER () ESPECIE_COBRANCA, E.ID_ESPECIE_COBRANCA, E.DESCRICAO, EC.PADRAO, E.TIPO,\n"
        "       E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA, SUM(NVL(EC.PADRAO, 0)) OVER () TOTAL_PADRAO\n"
        "  FROM KORVO_FIN.ESPECIE_COBRANCA E\n"
        "  JOIN KORVO_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
        " WHERE EC.CODIGO_CLIENTE = :CLIENTE\n"
        "   AND KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1\n"
        " ORDER BY NVL(EC.PADRAO, 0) DESC, E.ID_ESPECIE_COBRANCA"));
    cliente->paramByName(QStringLiteral("CLIENTE")).setValue(codigoCliente);
    cliente->paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(sequencialCondicao);
    cliente->open();
    DefaultEspecie padrao;
    if (!cliente->isEmpty()) {
        // Both totals are window values repeated on every row, so the first row is enough. They
        // cover permitted espécies only: with three registered and one permitted, the count is 1
        // and that one is proposed.
        padrao.quantidade = cliente->fieldByName(QStringLiteral("ESPECIE_COBRANCA"))->asInteger();
        padrao.totalPadrao = cliente->fieldByName(QStringLiteral("TOTAL_PADRAO"))->asInteger();
    }
    if (padrao.quantidade == 1) {
        padrao.especie = LeEspecie(*cliente);
        padrao.unica = true;
        return padrao;
    }
    // The ordering puts marked rows first, so a total of 1 means the current row is the default:
    // marks 0, 1, 0 are read as 1, 0, 0.
    if (padrao.totalPadrao == 1) padrao.especie = LeEspecie(*cliente);
    // The agent is consulted only when the customer has a choice and no default in it, and then
    // only a sole registration is proposed. The counts returned remain the customer's.
    if (padrao.quantidade > 1 && padrao.totalPadrao == 0) {
        auto representante = libraryQuery(QStringLiteral(
            "SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA\n"
            "  FROM KORVO_FIN.ESPECIE_COBRANCA E\n"
            "  JOIN KORVO_FIN.ESPECIE_COBRANCA_REPRES ECR ON ECR.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
            " WHERE ECR.CODIGO_REPRESENTANTE = :REPRESENTANTE"));
        representante->paramByName(QStringLiteral("REPRESENTANTE")).setValue(codigoRepresentante);
        representante->open();
        if (!representante->isEmpty() && ContaLinhas(*representante) == 1) padrao.especie = LeEspecie(*representante);
    }
    return padrao;
}

KW_NS_END
