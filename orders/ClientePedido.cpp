/*
 * Decides which customers an order may take and what still blocks its header. It builds the
 * customer search, checks a typed customer against the agent and region, checks address and active
 * state, and finds the agents of a customer. Refusals go back to the caller as values; nothing is
 * shown here. The search and the check share the agent's regions through the rows of
 * KORVO.CLAUSULA_IN under kChaveRegioesAgente. Those rows must be filled before a statement that
 * reads them runs: the check does so itself, while the search only reports the need in
 * usaRegioesAgente.
 */
#include "orders/ClientePedido.h"

#include "orders/CabecalhoPedido.h"

#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include "platform/data/Field.h"

#include <cmath>
#include <utility>
#include <vector>

KW_NS_BEGIN

namespace msg {
const QString ClienteNaoEDoRepresentante = QStringLiteral("Este Cliente não é deste Representante!");
const QString ClienteForaDaRegiao =
    QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!");
const QString ClienteSemRegiao = LinhasMensagem({QStringLiteral(" Este cliente não tem uma região de venda cadastrada."),
                                                 QStringLiteral(" Cadastre uma região para o cliente ou informe uma região "),
                                                 QStringLiteral(" na tela de seleção de pedidos.")});
const QString ClienteInativo =
    QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString SemRepresentanteParaCliente = QStringLiteral("Não existe Representante relacionado com este cliente!");
}  // namespace msg

namespace {

// Reads the rows that PreencheRegioesAgente wrote, and needs KORVO_FIN.CLIENTE under the alias C
// in the statement it is added to.
const QString kRegiaoNasRegioesAgente =
    QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = %1) ").arg(kChaveRegioesAgente);

// The links that are not deleted.
const QString kVinculoAtivo = QStringLiteral(" AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL ");

}  // namespace

// The comparison is exact: an empty parameter, a lower-case "r" or any other text falls to the
// agent mode.
FiltroDigitacao FiltroDigitacaoPedido(const QString& parametro)
{
    if (parametro == QLatin1String("R")) return FiltroDigitacao::Regiao;
    if (parametro == QLatin1String("E")) return FiltroDigitacao::Equipe;
    return FiltroDigitacao::Agente;
}

// The lines are parted by a carriage return alone, with none after the last.
QString LinhasMensagem(const QStringList& linhas)
{
    return linhas.join(QChar(13));
}

// Null and 0 both mean that the order has no region; the search and the check then fall back to
// the agent's regions.
bool RegiaoInformada(const data::Variant& regiao)
{
    return !data::isNull(regiao) && regiao.toDouble() != 0;
}

// Replaces the whole list under the key with the regions of this agent, so the rows serve one
// agent at a time. A second call for another agent changes what an earlier search text finds when
// it runs again.
void PreencheRegioesAgente(const data::Variant& codigoRepresentante)
{
    const std::vector<double> numeros =
        NumerosDaConsulta(QStringLiteral("SELECT DISTINCT /*PRG#270*/ SEQUENCIAL_REGIAO_VENDA FROM KORVO_FIN.REGIAO_REPRESENTANTE\n"
                                         " WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE AND SEQUENCIAL_REGIAO_VENDA IS NOT NULL"),
                          {{QStringLiteral("REPRESENTANTE"), codigoRepresentante}});
    std::vector<data::Variant> regioes(numeros.begin(), numeros.end());
    // An agent without regions still gets one entry, 0, so the insert has a value to write and the
    // condition looks for region 0.
    if (regioes.empty()) regioes.emplace_back(0.0);
    // Clear before inserting: regions left from the previous agent would let his customers
    // through.
    LimpaClausulaIn(kChaveRegioesAgente);
    InsereClausulaIn(kChaveRegioesAgente, regioes);
}

// In the agent and team modes the agent's code, when there is one, is the only restriction. In the
// region mode the agent's entity decides: without it the text stays unrestricted, with it both the
// agent and a region condition are added, and executaSaida is set.
PesquisaCliente MontaPesquisaCliente(FiltroDigitacao filtro, const data::Variant& entidadeRepresentante,
                                     const data::Variant& codigoRepresentante, const data::Variant& regiao)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT /*PRG#270*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
        "  FROM KORVO_FIN.CLIENTE C, KORVO_FIN.CLIENTE_REPRESENTANTE CR, KORVO_VEN.V_ENTIDADE E\n"
        " WHERE C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND C.ID_ENTIDADE = E.ID_ENTIDADE\n");
    // The code is written into the text through NumeroInteiro, so a null code becomes 0 here
    // rather than broken SQL.
    const QString doRepresentante = kVinculoAtivo + QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = ") + NumeroInteiro(codigoRepresentante) +
                                    QLatin1Char('\n');
    PesquisaCliente pesquisa;
    if (filtro != FiltroDigitacao::Regiao) {
        if (!data::isNull(codigoRepresentante)) sql += doRepresentante;
    } else if (!data::isNull(entidadeRepresentante)) {
        sql += doRepresentante;
        // With region 12 on the order the text ends in "= 12"; with null or 0 it reads the agent's
        // list instead.
        if (RegiaoInformada(regiao)) {
            sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = ") + NumeroInteiro(regiao) + QLatin1Char('\n');
        } else {
            sql += kRegiaoNasRegioesAgente + QLatin1Char('\n');
            // The text does not fill the list. The flag tells the caller that
            // PreencheRegioesAgente has to run before the search opens.
            pesquisa.usaRegioesAgente = true;
        }
        pesquisa.executaSaida = true;
    }
    // With SELECT DISTINCT, Oracle sorts only by selected expressions, so E.FANTASIA must stay
    // among the columns.
    pesquisa.sql = sql + QStringLiteral(" ORDER BY E.FANTASIA ");
    return pesquisa;
}

// Passes when one undeleted link joins the agent to the customer's entity and, in the region mode,
// the customer's region fits too. The refusal's text mentions the region only in that mode.
std::optional<RecusaAgente> VerificaClienteDoRepresentante(FiltroDigitacao filtro, const data::Variant& codigoRepresentante,
                                                           const data::Variant& entidadeCliente, const data::Variant& regiao,
                                                           bool regiaoMantida)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG#270*/ CR.CODIGO_CLIENTE\n"
        "  FROM KORVO_FIN.CLIENTE_REPRESENTANTE CR\n"
        "  JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
        "  JOIN KORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND E.CODIGO_ENTIDADE = :ENTIDADE_CLIENTE\n") +
                  kVinculoAtivo;
    const bool porRegiao = filtro == FiltroDigitacao::Regiao;
    // The order's own region counts only while regiaoMantida holds. Region 12 kept demands a
    // customer of region 12; region 12 not kept, or region 0, accepts any region of the agent.
    const bool naRegiaoDoPedido = porRegiao && RegiaoInformada(regiao) && regiaoMantida;
    if (naRegiaoDoPedido) {
        sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO");
    } else if (porRegiao) {
        // Must run before the query opens, since the condition added next reads these rows.
        PreencheRegioesAgente(codigoRepresentante);
        sql += kRegiaoNasRegioesAgente;
    }
    auto query = libraryQuery(sql);
    query->paramByName(QStringLiteral("REPRESENTANTE")).setValue(codigoRepresentante);
    query->paramByName(QStringLiteral("ENTIDADE_CLIENTE")).setValue(entidadeCliente);
    // The text names :REGIAO only in this case, so the binding follows the same test.
    if (naRegiaoDoPedido) query->paramByName(QStringLiteral("REGIAO")).setValue(regiao);
    query->open();
    if (!query->isEmpty()) return std::nullopt;
    if (porRegiao) return RecusaAgente{msg::ClienteForaDaRegiao, true};
    return RecusaAgente{msg::ClienteNaoEDoRepresentante, false};
}

// Closes the caller's query first, so that it runs again for the new customer and company instead
// of keeping the rows of the previous one.
void AbreCliente(data::Query& query, const data::Variant& entidadeCliente, const data::Variant& empresa)
{
    query.close();
    query.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(entidadeCliente);
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    query.open();
}

// Takes two look-ups: the customer's region code, then that region's name. A customer without a
// region stops after the first and gives nothing.
std::optional<RegiaoVenda> RegiaoCliente(const data::Variant& codigoCliente)
{
    const data::Variant regiao = BuscaValorCampo(QStringLiteral("KORVO_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                                 QStringLiteral("CODIGO_CLIENTE"), codigoCliente);
    if (data::isNull(regiao)) return std::nullopt;
    return RegiaoVenda{regiao, BuscaValorCampo(QStringLiteral("KORVO_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                               QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao)};
}

namespace {

// The address check of one query: its last row's postal code, city and IBGE code, in that order.
std::optional<QString> VerificaEndereco(data::Query& query, const QStringList& semCep, const QString& semCidade)
{
    query.open();
    // No row means there is no address to judge, so the check passes.
    if (query.isEmpty()) return std::nullopt;
    query.last();
    const auto campo = [&](const char* nome) { return query.fieldByName(QString::fromLatin1(nome)); };
    // The order follows the joins: the city is found through the postal code and the IBGE code
    // through the city. Testing the city first would report a missing city when the postal code
    // itself is absent.
    if (campo("CEP")->isNull()) return LinhasMensagem(semCep);
    // Reached when the postal code has no row in KORVO_FIN.CEP or its row leads to no city; the
    // outer joins leave ID_CIDADE null in both cases.
    if (campo("ID_CIDADE")->isNull())
        return LinhasMensagem({QStringLiteral("Verifique o cadastro de CEP!"), semCidade, QStringLiteral("CEP: ") + campo("CEP")->asString()});
    if (campo("CODIGO_MUNICIPIO_IBGE")->isNull())
        return LinhasMensagem({QStringLiteral("Verifique o cadastro de cidade!"), QStringLiteral("Código do município no IBGE não informado!"),
                               QStringLiteral("Cidade: ") + campo("ID_CIDADE")->asString() + QStringLiteral(" - ") + campo("DESCRICAO")->asString()});
    return std::nullopt;
}

}  // namespace

// Checks two addresses, the entity's and then the customer's own, and returns the first complaint;
// the second query does not run when the first address is refused.
std::optional<QString> VerificaEnderecoCliente(const data::Variant& entidadeCliente, const data::Variant& codigoCliente)
{
    // The entity is the customer's own: found by the entity code the order carries.
    auto entidade = libraryQuery(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
        "  FROM KORVO_VEN.ENTIDADE E\n"
        "  JOIN KORVO_FIN.CLIENTE CL ON CL.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "  LEFT JOIN KORVO_FIN.CEP CE ON CE.CEP = E.CEP\n"
        "  LEFT JOIN KORVO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE AND CL.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    entidade->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(entidadeCliente);
    entidade->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigoCliente);
    if (auto recusa = VerificaEndereco(*entidade, {QStringLiteral("Verifique o cadastro de entidade!"), QStringLiteral("CEP da entidade do cliente não informado!")},
                                       QStringLiteral("Cidade não informada para o CEP da entidade do cliente!")))
        return recusa;
    // The postal code is selected from KORVO_FIN.CEP here, not from the customer as in the
    // entity's query, so a code without a row in that table reads as null and stops at the first
    // test.
    auto cliente = libraryQuery(QStringLiteral(
        "SELECT CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, CE.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
        "  FROM KORVO_FIN.CLIENTE CL\n"
        "  LEFT JOIN KORVO_FIN.CEP CE ON CE.CEP = CL.CEP\n"
        "  LEFT JOIN KORVO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    cliente->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigoCliente);
    return VerificaEndereco(*cliente, {QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!"), QStringLiteral("CEP do cliente não informado!")},
                            QStringLiteral("Cidade não informada para o CEP do cliente!"));
}

// The active state belongs to the entity, so the customer is first resolved to its ID_ENTIDADE; a
// null one is passed on as 0.
bool ClienteAtivo(const data::Variant& codigoCliente)
{
    const data::Variant entidade =
        BuscaValorCampo(QStringLiteral("KORVO_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_CLIENTE"), codigoCliente);
    return EntidadeAtiva(entidade.toDouble()) != 0;
}

AgentesCliente AgentesDoCliente(const data::Variant& entidadeCliente, const data::Variant& regiao)
{
    // The inner DISTINCT reduces repeated links to one row per agent before COUNT(1) OVER ()
    // counts them; counting in the inner query would count joined rows instead. An agent qualifies
    // through an undeleted link to the customer and a link to the given region, which must have at
    // least one user.
    auto query = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ A.CODIGO_ENTIDADE, A.ENTIDADE_REPRESENTANTE, COUNT(1) OVER () QTDE_AGENTE\n"
        "  FROM (SELECT DISTINCT E.CODIGO_ENTIDADE, ER.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE\n"
        "          FROM KORVO_VEN.ENTIDADE E\n"
        "          JOIN KORVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "          JOIN KORVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "          JOIN KORVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
        "          JOIN KORVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "          JOIN KORVO_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
        "          JOIN KORVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
        "         WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE\n"
        "           AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA\n"
        "           AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
        "           AND EXISTS (SELECT 1 FROM KORVO_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)) A\n"
        " ORDER BY A.ENTIDADE_REPRESENTANTE"));
    query->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(entidadeCliente);
    query->paramByName(QStringLiteral("REGIAO_VENDA")).setValue(regiao);
    query->open();
    AgentesCliente agentes;
    if (query->isEmpty()) return agentes;
    // Each row carries the full count, so the first is enough. Sorting by the agent's entity makes
    // it the lowest one: agents 40 and 15 give quantity 2 and entity 15. The entity is the
    // customer's sole agent in the region only when the quantity is 1.
    agentes.quantidade = query->fieldByName(QStringLiteral("QTDE_AGENTE"))->asInteger();
    agentes.entidadeRepresentante = query->fieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE"))->value();
    return agentes;
}

// A true flag means that the field is settled. The result is the first unsettled one, or nothing
// when the header is complete.
std::optional<FlagCabecalho> PrimeiraPendencia(const FlagsCabecalho& f)
{
    // The array's order is the priority: with the customer settled but section and price table
    // both open, the section is returned. A new flag needs a place here, or it would never be
    // reported.
    const std::pair<bool, FlagCabecalho> ordem[] = {
        {f.cliente, FlagCabecalho::Cliente},
        {f.secao, FlagCabecalho::Secao},
        {f.categoria, FlagCabecalho::Categoria},
        {f.tabelaPreco, FlagCabecalho::TabelaPreco},
        {f.condicaoPagamento, FlagCabecalho::CondicaoPagamento},
        {f.especiePagamento, FlagCabecalho::EspeciePagamento},
        {f.notaDevolucao, FlagCabecalho::NotaDevolucao},
        {f.dataEntrega, FlagCabecalho::DataEntrega},
        {f.quantidadePrevista, FlagCabecalho::QuantidadePrevista},
    };
    for (const auto& [ok, flag] : ordem)
        if (!ok) return flag;
    return std::nullopt;
}

KW_NS_END
