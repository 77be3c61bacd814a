/*
 * Judges whether a price release may be saved and fills in the values that depend on other tables.
 * AplicaRegrasLiberacao drives the save: it checks the entities and required fields, sends a
 * lowered price through the user's ranges, finds the price table, refreshes the previous prices
 * and ends with the payment condition and quantity. The range walk in AvaliaFaixas works on its
 * arguments alone, while VerificaAlcada reads the database for it. The single-condition check, the
 * condition list and the search statement share one SELECT, so they accept the same conditions.
 */
#include "release/RegrasLiberacao.h"

#include "platform/text/Utf8.h"
#include "shell/LibraryQuery.h"
#include "shell/Rotinas.h"
#include "shell/U_KORVO.h"

#include "platform/data/Field.h"
#include "platform/text/FloatFormat.h"

#include <cmath>

KW_NS_BEGIN

namespace {

using text::S;

// The database's ROUND(value, places): halves away from zero.
double ArredondaBanco(double valor, int casas)
{
    // The scaling moves the wanted places in front of the point, where std::round sends halves
    // away from zero: 0.125 with 2 places becomes 12.5, then 13, then 0.13, and -0.125 gives
    // -0.13.
    const double escala = std::pow(10.0, casas);
    return std::round(valor * escala) / escala;
}

// The conditions of the customer's situation that the table accepts; `extra` narrows them further.
QString SqlCondicoesPermitidas(const QString& extra)
{
    // TP is tied to the other tables only by its key, and its TIPO_PRECO picks the branch that
    // applies, so a type other than UN, CA or CO gives no rows. `extra` lands between the closing
    // parenthesis and the ORDER BY and must therefore start with " AND". Because of the DISTINCT,
    // a new sort column would have to be selected as well.
    return S("SELECT DISTINCT P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO"
             " FROM KORVO_VEN.CONDICAO_PAGAMENTO P, KORVO_FIN.CLIENTE C, KORVO_FIN.CONDICAO_SITUACAO S, KORVO_VEN.TABELA_PRECO TP"
             " WHERE C.CODIGO_CLIENTE = :CLIENTE AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
             " AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO AND TP.SEQUENCIAL_TABELA_PRECO = :TABELA"
             " AND (TP.TIPO_PRECO = 'UN'"
             " OR (TP.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM KORVO_VEN.TABELA_PRECO_CONDICAO TC"
             " WHERE TC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))"
             " OR (TP.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PRECO IP"
             " WHERE IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)))")
           + extra + S(" ORDER BY P.CODIGO_CONDICAO_PAGAMENTO");
}

const char* kClienteInativo = "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* kAgenteInativo = "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// An entity code given on the release must name an active entity; an unknown code is refused
// as not registered rather than read as entity 0.
std::optional<RecusaLiberacao> VerificaEntidade(const data::Variant& codigo, const char* naoCadastrado, const char* inativo)
{
    // A null or zero code means that no entity was given, which passes. Otherwise the code is
    // first turned into the entity's id, because EntidadeAtiva is asked by id and not by code.
    if (data::isNull(codigo) || ComoNumero(codigo) == 0) return std::nullopt;
    const data::Variant id = BuscaValorCampo(S("korvo_ven.entidade"), S("id_entidade"), S("codigo_entidade"), NumeroInteiro(codigo));
    if (data::isNull(id)) return RecusaLiberacao{TipoMensagem::Erro, S(naoCadastrado)};
    if (EntidadeAtiva(ComoNumero(id)) == 0) return RecusaLiberacao{TipoMensagem::Erro, S(inativo)};
    return std::nullopt;
}

} // namespace

std::vector<FaixaLiberacao> FaixasDoUsuario(const QString& usuario)
{
    // The fields are read by position, so the column order must match minimum, maximum, kind. The
    // sort also matters to AvaliaFaixas, whose refusal takes its wording from the last range.
    auto query = ConsultaCabecalho(
        S("SELECT F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA FROM KORVO_VEN.FAIXA_LIBERACAO_PRECO F,"
          " KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER U WHERE U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO"
          " AND TRIM(U.USUARIO) = TRIM(:USUARIO) ORDER BY F.PERCENTUAL_MINIMO"),
        {{S("USUARIO"), usuario}});
    std::vector<FaixaLiberacao> faixas;
    for (query->open(); !query->eof(); query->next())
        faixas.push_back({query->field(0)->asFloat(), query->field(1)->asFloat(), query->field(2)->asString()});
    return faixas;
}

bool PermiteForaDaFaixa(const QString& usuario)
{
    return ComoNumero(PrimeiroValor(S("SELECT PERMITE_PREC_FORA_FX_LIBERACAO FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = TRIM(:USUARIO)"),
                                    {{S("USUARIO"), usuario}}))
           != 0;
}

ResultadoFaixas AvaliaFaixas(const std::vector<FaixaLiberacao>& faixas, double anterior, double liberado, bool permiteForaDaFaixa)
{
    // With a released price of zero or more, passing this line means that `anterior` is above
    // zero, so the percentage below has a valid divisor.
    if (!(anterior > liberado)) return {};
    // Both measures are taken once, since ranges of the two kinds can be mixed: from 80 to 70 the
    // percentage is 12.5 and the amount 10, so a 'V' range of 0 to 10 authorises while a
    // percentage range of 0 to 10 does not.
    const double percentual = ArredondaCasas((anterior - liberado) / anterior * 100, 2);
    const double valor = ArredondaCasas(anterior - liberado, 2);
    for (const FaixaLiberacao& faixa : faixas) {
        const double medida = faixa.tipo == S("V") ? valor : percentual;
        // Both bounds belong to the range. Ranges may leave gaps: with 0 to 5 and 10 to 15
        // percent, a price going from 80 to 74 is a discount of 7.5 percent and fits neither.
        if (faixa.minimo <= medida && medida <= faixa.maximo) return {};
    }
    // This comes before the test for an empty list, so a user with the permission but without
    // ranges is still authorised, marked as outside them.
    if (permiteForaDaFaixa) return {true, true, {}};
    if (faixas.empty()) return {false, false, S("Usuário não tem permissão para liberação de preço.")};
    const QString prefixo = S("Usuário não tem permissão de liberação de preço de ");
    if (faixas.back().tipo == S("V")) return {false, false, prefixo + text::formatFloat(S("R$ ##,###,##0.0000"), liberado)};
    // Format 'g' drops trailing zeros, so the text shows 12,5% or 10% rather than a fixed number
    // of places.
    return {false, false, prefixo + QString::number(percentual, 'g', 15).replace(u'.', u',') + S("%")};
}

ResultadoFaixas VerificaAlcada(double anterior, double liberado)
{
    // Repeats the first test of AvaliaFaixas so that a price that does not fall costs no reads of
    // ranges and permission.
    if (!(anterior > liberado)) return {};
    const QString usuario = UsuarioAtual();
    const std::vector<FaixaLiberacao> faixas = FaixasDoUsuario(usuario);
    return AvaliaFaixas(faixas, anterior, liberado, PermiteForaDaFaixa(usuario));
}

std::optional<PrecoTabela> BuscaPrecoTabela(const data::Variant& tabela, const data::Variant& produto, const data::Variant& condicao,
                                            double quantidade)
{
    // The condition is matched in the ON clause, not in the WHERE, so a product keeps its price
    // when the table has no row for that condition or the condition is null. The NVLs then turn
    // surcharge, precision and discount limit into 0.
    auto linha = LinhaDaConsulta(
        S("SELECT V.PRECO, V.DESCONTO, NVL(V.PERMITE_DESCONTO, 0) PERMITE_DESCONTO, NVL(V.PRECO_CUSTO, 0) PRECO_CUSTO,"
          " NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO, V.VENDA_LIBERADA,"
          " V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,"
          " V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2, V.VLR_DESCONTO_FAIXA3, V.VLR_DESCONTO_FAIXA4, V.VLR_DESCONTO_FAIXA5,"
          " V.VLR_DESCONTO_FAIXA6, NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.PRECISAO, 0) PRECISAO, NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO"
          " FROM KORVO_VEN.V_TABELA_PRECO_VARIACAO V LEFT JOIN KORVO_VEN.TABELA_PRECO_CONDICAO TC"
          " ON TC.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
          " WHERE V.SEQUENCIAL_TABELA_PRECO = :TABELA AND V.SEQUENCIAL_PRODUTO = :PRODUTO"),
        {{S("TABELA"), tabela}, {S("PRODUTO"), produto}, {S("CONDICAO"), condicao}});
    if (!linha) return std::nullopt;
    auto valor = [&](const char* campo) { return linha->fieldByName(S(campo))->asFloat(); };
    auto nulo = [&](const char* campo) { return linha->fieldByName(S(campo))->isNull(); };

    const double original = valor("PRECO");
    double preco = original;
    if (valor("VARIACAO") == 1) {
        const double base = valor("PERMITE_DESCONTO") == 1 ? original - original * valor("DESCONTO") / 100 : original;
        // The first band whose upper bound holds the quantity, or whose next band is not set.
        const char* limites[] = {"FAIXA1", "FAIXA2", "FAIXA3", "FAIXA4", "FAIXA5"};
        const char* proximos[] = {"FAIXA2", "FAIXA3", "FAIXA4", "FAIXA5", "FAIXA6"};
        const char* acrescimos[] = {"VLR_DESCONTO_FAIXA", "VLR_DESCONTO_FAIXA2", "VLR_DESCONTO_FAIXA3", "VLR_DESCONTO_FAIXA4",
                                    "VLR_DESCONTO_FAIXA5", "VLR_DESCONTO_FAIXA6"};
        // Index 5, the sixth band, remains when the quantity is above FAIXA5 and FAIXA6 is set;
        // the value of FAIXA6 is not compared. With FAIXA1 = 10, FAIXA2 = 50 and FAIXA3 null, a
        // quantity of 30 stops at index 1 by its bound, and 80 stops there too because no next
        // band is set.
        int faixa = 5;
        for (int i = 0; i < 5; ++i) {
            if ((!nulo(limites[i]) && quantidade <= valor(limites[i])) || nulo(proximos[i])) {
                faixa = i;
                break;
            }
        }
        // The band's value is added, so it lowers the price only when negative: 100 with a
        // permitted discount of 10 percent gives a base of 90, and a band value of -5 makes it 85.
        preco = base + valor(acrescimos[faixa]);
    }
    const int precisao = static_cast<int>(valor("PRECISAO"));
    const double acrescimo = valor("ACRESCIMO");
    const double limiteDesconto = valor("LIMITE_DESCONTO");
    double resultado = preco;
    // Surcharge and reduction are both computed from `preco`, so they do not compound: 200 with 5
    // and 2 percent gives 200 + 10 - 4 = 206. Each amount is rounded on its own; the final price
    // is not rounded again.
    if (acrescimo != 0) resultado += ArredondaBanco(preco * acrescimo / 100, precisao);
    if (limiteDesconto != 0) resultado -= ArredondaBanco(preco * limiteDesconto / 100, precisao);
    return PrecoTabela{resultado, valor("PRECO_CUSTO"), static_cast<int>(valor("VENDA_LIBERADA"))};
}

bool CondicaoPermitida(const data::Variant& cliente, const data::Variant& tabela, const data::Variant& condicao)
{
    // A null condition equals no row in SQL and is therefore not permitted.
    return ExisteLinha(SqlCondicoesPermitidas(S(" AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO")),
                       {{S("CLIENTE"), cliente}, {S("TABELA"), tabela}, {S("CONDICAO"), condicao}});
}

std::vector<CondicaoLiberacao> CondicoesPermitidas(const data::Variant& cliente, const data::Variant& tabela, bool somentePrincipal)
{
    auto query = ConsultaCabecalho(SqlCondicoesPermitidas(somentePrincipal ? S(" AND S.PRINCIPAL = 1") : QString()),
                                   {{S("CLIENTE"), cliente}, {S("TABELA"), tabela}});
    std::vector<CondicaoLiberacao> condicoes;
    for (query->open(); !query->eof(); query->next())
        condicoes.push_back({query->field(0)->asFloat(), query->field(1)->asString(), query->field(2)->asString()});
    return condicoes;
}

QString SqlPesquisaCondicoesPermitidas(const data::Variant& cliente, const data::Variant& tabela)
{
    QString sql = SqlCondicoesPermitidas(QString());
    // The search form receives finished text, so both markers are replaced by numbers here. A
    // marker added to the shared SELECT would need its own replacement.
    sql.replace(S(":CLIENTE"), NumeroInteiro(cliente)).replace(S(":TABELA"), NumeroInteiro(tabela));
    return S("SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM (") + sql + S(")");
}

bool TabelaPrecoDescentralizada(const data::Variant& empresa)
{
    return ComoNumero(PrimeiroValor(S("SELECT TABELA_PRECO_DESCENTRALIZADA FROM KORVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                    {{S("EMPRESA"), empresa}}))
           == 1;
}

// The release is changed while the checks run, so a refusal near the end can leave the flag, user
// or previous prices already rewritten.
std::optional<RecusaLiberacao> AplicaRegrasLiberacao(Liberacao& l, const Liberacao* anterior)
{
    if (auto recusa = VerificaEntidade(l.entidadeCliente, "Cliente não cadastrado!", kClienteInativo)) return recusa;
    if (auto recusa = VerificaEntidade(l.entidadeRepresentante, "Representante não cadastrado!", kAgenteInativo)) return recusa;
    if (data::isNull(l.sequencialProduto))
        return RecusaLiberacao{TipoMensagem::Erro, S("Não foi informado o produto. Por favor, verifique!"), CampoLiberacao::Produto};
    if (data::isNull(l.precoLiberado))
        return RecusaLiberacao{TipoMensagem::Erro, S("Não foi informado o Preço Liberado. Por favor, verifique!"),
                               CampoLiberacao::PrecoLiberado};

    // Cleared first so that an edited release loses an earlier mark once its price falls within a
    // range or is no longer lowered.
    l.foraDaAlcada = 0;
    const double precoAnterior = ComoNumero(l.precoAnterior);
    const double precoLiberado = ComoNumero(l.precoLiberado);
    if (precoAnterior > precoLiberado) {
        const ResultadoFaixas alcada = VerificaAlcada(precoAnterior, precoLiberado);
        if (!alcada.autorizado) return RecusaLiberacao{TipoMensagem::Aviso, alcada.mensagem};
        l.usuario = UsuarioAtual();
        l.foraDaAlcada = alcada.foraDaAlcada ? 1 : 0;
    }

    // The company's own parameter decides, whichever company the list last showed.
    QString sqlTabela = S("SELECT SEQUENCIAL_TABELA_PRECO, TIPO_PRECO FROM KORVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO");
    // An empty number is bound as null, which matches no table, and so ends in the refusal below.
    ParametrosConsulta parametros{{S("NUMERO"), Vazio(l.numeroTabela) ? data::Variant() : data::Variant(l.numeroTabela.toString().trimmed())}};
    if (TabelaPrecoDescentralizada(l.codigoEmpresa)) {
        sqlTabela += S(" AND CODIGO_EMPRESA = :EMPRESA");
        parametros.push_back({S("EMPRESA"), l.codigoEmpresa});
    }
    auto tabela = LinhaDaConsulta(sqlTabela, parametros);
    if (!tabela)
        return RecusaLiberacao{TipoMensagem::Erro, S("Tabela de Preço não existente ou não permitida para a empresa selecionada! ")};
    const QString tipoPreco = tabela->field(1)->asString();

    const bool variacao = ComoNumero(l.variacaoUnidadeVendida) == 1;
    // The keys are compared as numbers, so the same key held in another variant type is no change.
    // A change of condition or quantity alone keeps the previous prices.
    const bool mudouChave = anterior
                            && (ComoNumero(anterior->sequencialProduto) != ComoNumero(l.sequencialProduto)
                                || ComoNumero(anterior->sequencialTabela) != ComoNumero(l.sequencialTabela));
    if (!anterior || mudouChave) {
        // If the table has no price for the product, the previous prices stay as they came and the
        // save goes on.
        if (auto preco = BuscaPrecoTabela(l.sequencialTabela, l.sequencialProduto, l.sequencialCondicao,
                                          variacao ? ComoNumero(l.pesoMinimo) : 0)) {
            l.precoAnterior = preco->preco;
            l.precoCustoAnterior = preco->precoCusto;
        }
    }

    // The condition is emptied only after the price lookup, which still receives it as given.
    // Other table types must pass the check against the customer's situation.
    if (tipoPreco == S("UN")) {
        l.sequencialCondicao = data::Variant();
    } else if (!CondicaoPermitida(l.codigoCliente, l.sequencialTabela, l.sequencialCondicao)) {
        return RecusaLiberacao{TipoMensagem::Aviso,
                               S("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !")};
    }
    if (variacao && !(ComoNumero(l.pesoMinimo) > 0))
        return RecusaLiberacao{TipoMensagem::Erro,
                               S("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.")};
    return std::nullopt;
}

KW_NS_END
