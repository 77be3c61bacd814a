/*
 * Turns the order header's payment condition and payment species into SQL texts, lookups and
 * refusals. A typed condition code goes through BuscaCondicao, whose result CondicaoSegue and
 * VerificaCondicao need; the condition's sequential then drives the species lookup, search and
 * default. The checks return an empty Verificacao when they accept and a Recusa with its message
 * when they don't. Nothing is kept between calls, so each answer depends on the arguments and on
 * what the database holds at that moment. The search and the check of a condition share
 * AceitaPelaTabela, and the species queries share kPermitida, so what a search offers and what a
 * check accepts follow the same rules.
 */
#include "orders/CondicaoPagamentoPedido.h"

#include "orders/DefaultsCliente.h"

#include "platform/data/Field.h"
#include "platform/text/Utf8.h"

#include <array>
#include <utility>

KW_NS_BEGIN

namespace {

using text::S;

// Both the SQL CASE and DescricaoTipoEspecie read this table, so a new type is one more row and a
// larger array size. The captions go between single quotes in SQL as they are, so one with an
// apostrophe would break the species search.
const std::array<std::pair<const char*, const char*>, 5> kTiposEspecie{{
    {"CO", "Cobrança"}, {"CA", "Carteira"}, {"CH", "Cheque-Pré"}, {"AV", "À Vista"}, {"CT", "Cartão de Crédito"}}};

// The species type's caption in SQL, from the same table as DescricaoTipoEspecie.
QString CasoTipoEspecie(const QString& coluna)
{
    QString sql = S("CASE");
    // For the column C.tipo the first pass adds " WHEN C.tipo = 'CO' THEN 'Cobrança'". The
    // three-argument arg replaces its markers in one pass, so inserted text is not scanned for
    // markers again.
    for (const auto& [tipo, descricao] : kTiposEspecie) sql += S(" WHEN %1 = '%2' THEN '%3'").arg(coluna, S(tipo), S(descricao));
    // A type outside the table shows as its own code, as in DescricaoTipoEspecie.
    return sql + S(" ELSE %1 END").arg(coluna);
}

// The price tables with the typed number, read with the number bound.
std::vector<double> TabelasComNumero(const data::Variant& numeroTabela)
{
    // One number may belong to several tables, so the result is a list of sequentials.
    return NumerosDaConsulta(S("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA"),
                             {{S("NUMERO_TABELA"), numeroTabela}});
}

// The condition P accepted by a price table TP chosen by the given condition.
QString AceitaPelaTabela(const QString& tabela)
{
    // A 'CA' table accepts the conditions linked to it, a 'CO' table those that have an item price
    // in it, and a 'UN' table accepts whichever condition is asked about. The one arg call fills
    // all three %1 markers, so the given text must refer to the table as TP, and the surrounding
    // query must name the condition P.
    return S("(EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO TP, KORVO_VEN.TABELA_PRECO_CONDICAO TC WHERE %1 AND TP.TIPO_PRECO = 'CA'"
             " AND TC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)"
             " OR EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO TP, KORVO_VEN.ITEM_PRECO IP WHERE %1 AND TP.TIPO_PRECO = 'CO'"
             " AND IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)"
             " OR EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO TP WHERE %1 AND TP.TIPO_PRECO = 'UN'))")
        .arg(tabela);
}

// Called with a species and a condition, and compared with 1 in the species lookup, the search and
// the customer's default.
const char* kPermitida = "KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA";

} // namespace

QString SqlPesquisaCondicao(const ContextoCondicao& c)
{
    // The finished text carries no parameters, so the customer and company are written as whole
    // numbers. The typed table number never enters it: TabelasComNumero resolves it first and only
    // the sequentials found are listed. A situation row without a company holds for whichever
    // company the order has, and DISTINCT keeps a condition from showing twice when it has both a
    // general row and one for the company.
    return S("SELECT /*PRG#270*/ DISTINCT P.descricao \"Descrição\", P.Codigo_Condicao_Pagamento \"Código\""
             " FROM KORVO_VEN.Condicao_Pagamento P, KORVO_FIN.Cliente C, KORVO_FIN.Condicao_Situacao S"
             " WHERE S.Sequencial_Situacao_Cliente = C.Sequencial_Situacao_Cliente AND S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento"
             " AND C.Codigo_Cliente = ")
           + NumeroInteiro(c.cliente)
           + S(" AND EXISTS (SELECT 1 FROM KORVO_VEN.Parcela_Condicao PC WHERE PC.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento)"
               " AND (S.codigo_empresa IS NULL OR S.codigo_empresa = ")
           + NumeroInteiro(c.empresa) + S(") AND ")
           + AceitaPelaTabela(S("TP.SEQUENCIAL_TABELA_PRECO IN (%1)").arg(ListaNumeros(TabelasComNumero(c.numeroTabela))));
}

CondicaoPagamento BuscaCondicao(const QString& codigoCondicao)
{
    auto query = ConsultaCabecalho(S("SELECT /*PRG#270*/ SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM KORVO_VEN.CONDICAO_PAGAMENTO"
                                     " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO"),
                                   {{S("CODIGO_CONDICAO_PAGAMENTO"), codigoCondicao}});
    query->open();
    // An unknown code gives a null sequential, which CondicaoSegue tests.
    if (query->isEmpty()) return {};
    return {query->field(0)->value(), query->field(1)->asString()};
}

bool CondicaoSegue(const QString& texto, const CondicaoPagamento& condicao)
{
    const QString codigo = texto.trimmed();
    // Blank text stops here, and so does "0" when no condition has that code. An unknown "99" goes
    // on, so that VerificaCondicao can refuse it with a message.
    return !codigo.isEmpty() && (!data::isNull(condicao.sequencial) || codigo != QLatin1String("0"));
}

Verificacao VerificaCondicao(const ContextoCondicao& c, const QString& codigoCondicao, const CondicaoPagamento& condicao)
{
    // The checks stop at the first refusal, so their order decides which message the user sees. A
    // null sequential from an unknown code equals no row in SQL, so it is refused here as not
    // authorized for the customer.
    if (!ExisteLinha(S("SELECT /*PRG# 270*/ 1 FROM KORVO_FIN.CONDICAO_SITUACAO S, KORVO_FIN.CLIENTE C"
                       " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"
                       " AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CLIENTE"
                       " AND EXISTS (SELECT 1 FROM KORVO_VEN.Parcela_Condicao PC WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)"
                       " AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
                     {{S("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao.sequencial}, {S("CLIENTE"), c.cliente}, {S("CODIGO_EMPRESA"), c.empresa}}))
        return Recusa{TipoMensagem::Erro, S("Esta Condição de Pagamento não é autorizada para este Cliente!"), true};
    if (!ExisteLinha(S("SELECT /*PRG#270*/ C.Sequencial_Condicao_Pagamento FROM KORVO_VEN.Parcela_Condicao P, KORVO_VEN.Condicao_Pagamento C"
                       " WHERE P.Sequencial_Condicao_Pagamento = C.Sequencial_Condicao_Pagamento"
                       " AND C.Codigo_Condicao_Pagamento = :CODIGO_CONDICAO_PAGAMENTO"),
                     {{S("CODIGO_CONDICAO_PAGAMENTO"), codigoCondicao.trimmed()}}))
        return Recusa{TipoMensagem::Aviso, S("Esta Condição de Pagamento não possui parcelas cadastradas !"), true};
    // The same acceptance rule as in the search, but with the typed table number bound. The
    // parameter occurs three times in the text, once per kind of table, and is given once by name.
    if (!ExisteLinha(S("SELECT /*PRG#270*/ 1 FROM KORVO_VEN.CONDICAO_PAGAMENTO P WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO AND ")
                         + AceitaPelaTabela(S("TP.NUMERO_TABELA = :NUMERO_TABELA")),
                     {{S("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao.sequencial}, {S("NUMERO_TABELA"), c.numeroTabela}}))
        return Recusa{TipoMensagem::Aviso, S("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), true};
    return std::nullopt;
}

bool CondicaoPagamentoEditavel(int quantidadeItens) { return quantidadeItens <= 0; }

QString DescricaoTipoEspecie(const QString& tipo)
{
    // The match is exact, including upper and lower case.
    for (const auto& [codigo, descricao] : kTiposEspecie)
        if (tipo == QLatin1String(codigo)) return S(descricao);
    return tipo;
}

bool PainelCartaoVisivel(const QString& tipoEspecie) { return tipoEspecie == QLatin1String("CT"); }

std::optional<Especie> EspeciePermitida(const data::Variant& idEspecie, double sequencialCondicao)
{
    // No row comes back either when the species doesn't exist or when the condition doesn't permit
    // it. The caller can't tell the two apart, which is why the text of RecusaEspecieNaoPermitida
    // covers both.
    auto query = LinhaDaConsulta(S("SELECT /*PRG#270*/ DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA FROM KORVO_FIN.ESPECIE_COBRANCA"
                                   " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND %1(ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1")
                                     .arg(S(kPermitida)),
                                 {{S("ID_ESPECIE_COBRANCA"), idEspecie}, {S("SEQUENCIAL_CONDICAO_PAGAMENTO"), sequencialCondicao}});
    if (!query) return std::nullopt;
    // The fields are read by position, so their numbers must follow the order of the SELECT list.
    return Especie{idEspecie, query->field(0)->asString(), query->field(1)->asString(),
                   DescricaoValorMinimoParcela(query->field(2)->value(), query->field(3)->value())};
}

Recusa RecusaEspecieNaoPermitida()
{
    return {TipoMensagem::Aviso, S("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"), true};
}

Verificacao VerificaEspecieDoClienteOuRepresentante(const data::Variant& idEspecie, int especiePagamentoCliente,
                                                     const data::Variant& cliente, const data::Variant& representante)
{
    // With the flag set, only the customer's list counts: a species missing there is refused even
    // if the agent has it.
    if (especiePagamentoCliente != 0) {
        if (ExisteLinha(S("SELECT /*PRG#270*/ 1 FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                          " AND CODIGO_CLIENTE = :CLIENTE"),
                        {{S("ID_ESPECIE_COBRANCA"), idEspecie}, {S("CLIENTE"), cliente}}))
            return std::nullopt;
        return Recusa{TipoMensagem::Aviso, S("Essa Espécie Cobrança não é autorizada para este Cliente!"), true};
    }
    if (ExisteLinha(S("SELECT /*PRG#270*/ 1 FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                      " AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                    {{S("ID_ESPECIE_COBRANCA"), idEspecie}, {S("REPRESENTANTE"), representante}}))
        return std::nullopt;
    return Recusa{TipoMensagem::Aviso, S("Essa Espécie Cobrança não é deste Representante!"), true};
}

PesquisaEspecie MontaPesquisaEspecie(int especiePagamentoCliente, double sequencialCondicao, const data::Variant& cliente,
                                     const data::Variant& representante)
{
    const bool doCliente = especiePagamentoCliente != 0;
    // The flag picks both the joined table and the closing filter, and the two must agree because
    // the filter uses that table's alias, EC or CR. The arg call applies only to the permission
    // piece, not to the whole concatenated text.
    const QString sql =
        S("SELECT /*PRG#270*/ DISTINCT C.descricao \"Descrição\", C.id_especie_cobranca \"Código\", ") + CasoTipoEspecie(S("C.tipo"))
        + S(" \"Tipo\" FROM KORVO_FIN.Especie_Cobranca C, ")
        + (doCliente ? S("KORVO_FIN.Especie_Cobranca_Cliente EC WHERE EC.id_especie_cobranca = C.id_especie_cobranca")
                     : S("KORVO_FIN.Especie_Cobranca_Repres CR WHERE CR.id_especie_cobranca = C.id_especie_cobranca"))
        + S(" AND %1(C.ID_ESPECIE_COBRANCA, %2) = 1").arg(S(kPermitida), NumeroInteiro(sequencialCondicao))
        + (doCliente ? S(" AND EC.Codigo_Cliente = ") + NumeroInteiro(cliente) : S(" AND CR.Codigo_Representante = ") + NumeroInteiro(representante));
    // The search text itself is run to see whether it lists anything, so the refusal can't
    // disagree with the list. The text is returned in both cases.
    if (ExisteLinha(sql)) return {sql, std::nullopt};
    return {sql, Recusa{TipoMensagem::Aviso,
                        doCliente ? S("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!")
                                  : S("As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!"),
                        true}};
}

double BuscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria, double sequencialCondicao,
                                  const data::Variant& especiePadraoEmpresa)
{
    // Species marked as default come first, then the lowest id. With species 3 unmarked and
    // species 7 marked 1, 7 wins; with neither marked, 3 does.
    const data::Variant doCliente =
        PrimeiroValor(S("SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA FROM KORVO_FIN.ESPECIE_COBRANCA E, KORVO_FIN.ESPECIE_COBRANCA_CLIENTE EC"
                        " WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND %1(E.ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"
                        " AND EC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY NVL(EC.PADRAO, 0) DESC, E.ID_ESPECIE_COBRANCA")
                          .arg(S(kPermitida)),
                      {{S("SEQUENCIAL_CONDICAO_PAGAMENTO"), sequencialCondicao}, {S("CODIGO_CLIENTE"), codigoCliente}});
    double especie = ComoNumero(doCliente);
    // Past orders are consulted only when the customer has no permitted species of its own.
    if (data::isNull(doCliente)) {
        // The outer query and the MAX subquery use this same text, so the latest date is taken
        // from exactly the orders that are searched. With different filters the date could belong
        // to an order the outer query leaves out.
        const QString pedidos = S(" FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"
                                    " AND P.SITUACAO = 'F' AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        especie = ComoNumero(PrimeiroValor(S("SELECT P.ID_ESPECIE_COBRANCA") + pedidos
                                               + S(" AND P.DATA_CRIACAO = (SELECT MAX(P.DATA_CRIACAO)") + pedidos + QLatin1Char(')'),
                                           {{S("CODIGO_CLIENTE"), codigoCliente},
                                            {S("SEQUENCIAL_CATEGORIA_PEDIDO"), codigoCategoria},
                                            {S("CODIGO_EMPRESA"), codigoEmpresa}}));
    }
    // Zero stands for no species, so a zero from the customer or from the past order also falls
    // through to the company's default.
    return especie != 0 ? especie : ComoNumero(especiePadraoEmpresa);
}

KW_NS_END
