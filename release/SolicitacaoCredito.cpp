/*
 * Supplies the texts, statements and checks behind customer credit requests. Two code tables feed
 * both the C++ lookups and the SQL CASE expressions, so a status or origin reads the same in a
 * list and in a new request. A request starts from DefaultsSolicitacao, and its amount and reason
 * are judged by VerificaSolicitacao; a separate check covers the company's parameter and the
 * user's permission. The customer's credit position is computed inside one statement, and
 * LeSituacaoCredito copies its columns into a struct.
 */
#include "release/SolicitacaoCredito.h"

#include "platform/text/Utf8.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include "platform/data/Field.h"

#include <array>
#include <utility>

KW_NS_BEGIN

namespace {

using text::S;

using Tabela = std::pair<const char*, const char*>;
// The texts are placed between single quotes in SQL by Caso, so an entry must not contain an
// apostrophe. The array size has to follow the number of entries: a spare slot would hold null
// pointers.
const std::array<Tabela, 4> kSituacoes{{{"P", "Pendente"}, {"E", "Em Avaliação"}, {"A", "Aprovada"}, {"C", "Recusada"}}};
const std::array<Tabela, 7> kOrigens{{{"MA", "Manual"},
                                       {"TE", "Telemarketing"},
                                       {"EN", "Entidade Novo"},
                                       {"ES", "Entidade Solicitação"},
                                       {"PD", "Pedido Desktop"},
                                       {"PW", "Pedido Web"},
                                       {"FC", "Perfil Cliente"}}};

template <std::size_t N>
QString Texto(const std::array<Tabela, N>& tabela, const QString& codigo)
{
    // The match is exact, including case and blanks; an unknown code gives an empty text.
    for (const auto& [chave, texto] : tabela)
        if (codigo == S(chave)) return S(texto);
    return {};
}

template <std::size_t N>
QString Caso(const std::array<Tabela, N>& tabela, const QString& coluna)
{
    // For L.SITUACAO this builds CASE WHEN L.SITUACAO = 'P' THEN 'Pendente' and so on up to END.
    // There is no ELSE, so an unknown code gives NULL. `coluna` goes in as SQL text, not as a
    // parameter, and must be a column or expression valid in the surrounding statement.
    QString sql = S("CASE");
    for (const auto& [chave, texto] : tabela) sql += S(" WHEN %1 = '%2' THEN '%3'").arg(coluna, S(chave), S(texto));
    return sql + S(" END");
}

} // namespace

QString TextoSituacaoSolicitacao(const QString& codigo) { return Texto(kSituacoes, codigo); }
QString TextoOrigemSolicitacao(const QString& codigo) { return Texto(kOrigens, codigo); }
QString SqlTextoSituacao(const QString& coluna) { return Caso(kSituacoes, coluna); }
QString SqlTextoOrigem(const QString& coluna) { return Caso(kOrigens, coluna); }

QString SqlListaSolicitacoes()
{
    // A customer code of 0 makes the DECODE compare the column with itself, which lists all
    // customers. The day added to DATA_FINAL brings in requests made at any hour of the last day:
    // with midnight dates, days 1 to 10 reach up to the start of day 11, inclusive. The CASE
    // columns are added here so that the list carries readable texts beside the raw codes.
    return S("SELECT /*PRG# 9086*/ L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.MOTIVO,"
             " L.SITUACAO, L.ORIGEM, L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.VALOR_APROVADO, L.VALOR_RECOMENDADO, L.OBSERVACAO,"
             " L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO, L.USUARIO_APROVACAO, ")
           + SqlTextoSituacao(S("L.SITUACAO")) + S(" INFO_SITUACAO, ") + SqlTextoOrigem(S("L.ORIGEM"))
           + S(" ORIGEM_SOLICITACAO, C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA"
               " FROM KORVO_FIN.LIMITE_SOLICITACAO L, KORVO_FIN.CLIENTE C"
               " WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
               " AND C.CODIGO_CLIENTE = DECODE(:codigo_cliente, 0, C.CODIGO_CLIENTE, :codigo_cliente)"
               " AND L.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL + 1"
               " ORDER BY L.DATA");
}

std::optional<RecusaSolicitacao> VerificaSolicitacao(const data::Variant& valorSolicitado, const QString& motivo)
{
    // The null test comes first so that the sign test works on a real number. Zero is accepted as
    // a requested limit, while a reason made only of blanks counts as missing. The first failure
    // is returned together with the field that should get the focus.
    if (data::isNull(valorSolicitado))
        return RecusaSolicitacao{S("Informe o limite solicitado."), CampoSolicitacao::LimiteSolicitado};
    if (valorSolicitado.toDouble() < 0)
        return RecusaSolicitacao{S("O limite solicitado não pode ser negativo."), CampoSolicitacao::LimiteSolicitado};
    if (motivo.trimmed().isEmpty())
        return RecusaSolicitacao{S("Informe o motivo da solicitação."), CampoSolicitacao::Motivo};
    return std::nullopt;
}

std::optional<Recusa> VerificaPermissaoSolicitacao(const data::Variant& empresa, const QString& usuario)
{
    // The join needs both the company's parameters and a permission row for this user in that
    // company. Without such a pair both values stay 0, and the request is refused. The parameter
    // is judged before the permission, so its message comes first when both are off.
    auto linha = LinhaDaConsulta(S("SELECT P.ATIVAR_CONTROLE_ANALI_CREDITO, AC.SOLICITAR_CREDITO FROM KORVO_VEN.PARAMETROS P,"
                                   " KORVO_VEN.PERMISSAO_ANALISE_CREDITO AC WHERE AC.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                   " AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND AC.USUARIO = :USER"),
                                 {{S("CODIGO_EMPRESA"), empresa}, {S("USER"), usuario}});
    const double controle = linha ? linha->field(0)->asFloat() : 0;
    const double solicitar = linha ? linha->field(1)->asFloat() : 0;
    if (controle == 0)
        return Recusa{TipoMensagem::Erro,
                      S("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" "
                        "estiver marcado. Por favor, verifique!"),
                      false};
    if (solicitar == 0)
        return Recusa{TipoMensagem::Erro,
                      S("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
                        "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito."),
                      false};
    return std::nullopt;
}

NovaSolicitacao DefaultsSolicitacao()
{
    NovaSolicitacao nova;
    nova.id = ProximoSequencial(S("KORVO_FIN.SQ_LIMITE_SOLICITACAO"));
    nova.data = DataHoraServidor();
    nova.usuario = UsuarioAtual();
    nova.situacao = S("P");
    // Derived from the status just set, so it must follow that assignment; 'P' becomes "Pendente".
    nova.infoSituacao = TextoSituacaoSolicitacao(nova.situacao);
    nova.origem = S(kOrigemManual);
    return nova;
}

QString SqlSituacaoCliente()
{
    // The outer SELECT exists because column aliases cannot be used in the list that defines them.
    // A credit limit of 1000 with a category tolerance of 10 percent gives 100 more; less 300 of
    // debt and 200 of pending orders, 600 is available. A null or unknown category finds no
    // tolerance and counts as 0. MAX keeps the head-office subquery to one row even if several
    // customers share that CGC, and the LEFT JOIN keeps a customer without a situation.
    return S("SELECT X.*, NVL(X.VALOR_CREDITO_TOTAL, 0) + X.VALOR_TOLERANCIA_CTG - NVL(X.VALOR_DEBITO_FINANCEIRO, 0)"
             " - NVL(X.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO FROM ("
             "SELECT NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
             " NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM KORVO_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE,"
             " KORVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,"
             " NVL(KORVO_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)"
             " * NVL((SELECT CP.TOLERANCIA / 100 FROM KORVO_VEN.CATEGORIA_PEDIDO CP"
             " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) VALOR_TOLERANCIA_CTG,"
             " KORVO_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,"
             " KORVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,"
             " S.DESCRICAO DESCRICAO_SITUACAO, C.CGC_MATRIZ"
             " FROM KORVO_FIN.CLIENTE C LEFT JOIN KORVO_FIN.SITUACAO_CLIENTE S"
             " ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
             " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");
}

std::optional<SituacaoCredito> LeSituacaoCredito(const data::Variant& codigoCliente, const data::Variant& categoriaPedido)
{
    auto linha = LinhaDaConsulta(SqlSituacaoCliente(),
                                 {{S("CODIGO_CLIENTE"), codigoCliente}, {S("SEQUENCIAL_CATEGORIA_PEDIDO"), categoriaPedido}});
    if (!linha) return std::nullopt;
    auto valor = [&](const char* campo) { return linha->fieldByName(S(campo))->asFloat(); };
    SituacaoCredito s;
    s.limitePedido = valor("VALOR_LIMITE_PEDIDO");
    s.limitePedidoRede = valor("VALOR_LIMITE_PEDIDO_REDE");
    s.limiteCredito = valor("VALOR_CREDITO_TOTAL");
    s.tolerancia = valor("VALOR_TOLERANCIA_CTG");
    s.debito = valor("VALOR_DEBITO_FINANCEIRO");
    s.pedidosPendentes = valor("VALOR_DEBITO_PED_EXIBICAO");
    // The balance is taken from the statement instead of being added up again here, so the formula
    // stays in one place.
    s.saldo = valor("VALOR_DISPONIVEL_EXIBICAO");
    s.descricaoSituacao = linha->fieldByName(S("DESCRICAO_SITUACAO"))->asString();
    // A customer without a head-office number leaves the member at its initial value.
    if (!linha->fieldByName(S("CGC_MATRIZ"))->isNull()) s.cgcMatriz = linha->fieldByName(S("CGC_MATRIZ"))->asString();
    return s;
}

std::optional<RotulosDocumento> RotulosTipoPessoa(const QString& tipoPessoa)
{
    // The masks hold 11 digits for type F and 14 for type J. Another type, or an empty one, has no
    // labels, and the caller has to deal with the missing result.
    if (tipoPessoa == S("F")) return RotulosDocumento{S("CPF "), S("Nome "), S("999.999.999-99;0;_")};
    if (tipoPessoa == S("J")) return RotulosDocumento{S("CNPJ "), S("Razão Social "), S("99.999.999/9999-99;0;_")};
    return std::nullopt;
}

KW_NS_END
