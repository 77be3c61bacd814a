/*
 * Decides which agent, sales team, order category and price table fit an order, by building Oracle
 * queries from the order's context and running them. The checks return an empty result when the
 * value is accepted and a Recusa with the message when it is not; the lookups return an empty
 * optional when no row matches. The search functions return SQL text with the numbers already
 * written in, while the checks bind theirs. Category search and category check go through the same
 * builder, so both follow the filter of the sales parameters. No state is kept between calls, but
 * many results depend on the connected database user, through USER.
 */
#include "orders/AgentePedido.h"

#include "orders/ClientePedido.h"
#include "orders/DefaultsCliente.h"
#include "platform/data/Field.h"
#include "platform/text/Utf8.h"
#include "shell/U_KORVO.h"

#include <stdexcept>

KW_NS_BEGIN

namespace {

using text::S;

// The agents of the connected user's sales teams, joined from the given entity table.
QString AgentesDasEquipesDoUsuario(const char* entidade)
{
    // The text starts at FROM and ends inside the WHERE, so callers put their own column list
    // before it and append further AND conditions. An agent who belongs to two of the user's teams
    // comes out twice, which is why the search selects DISTINCT.
    return S(" FROM %1 e, KORVO_FIN.REPRESENTANTE r, KORVO_VEN.EQUIPE_VENDA_MEMBRO m, KORVO_VEN.EQUIPE_VENDA eqp,"
             " KORVO_VEN.EQUIPE_VENDA_USUARIO u"
             " WHERE r.id_entidade = e.id_entidade AND m.codigo_representante = r.codigo_representante"
             " AND eqp.id_equipe_venda = m.id_equipe_venda AND u.id_equipe_venda = eqp.id_equipe_venda AND u.username = USER")
        .arg(S(entidade));
}

// The ids of the sales teams with a typed code, read with the code bound.
std::vector<double> IdsEquipeVenda(const QString& codigoEquipe)
{
    return NumerosDaConsulta(S("SELECT /*PRG#270*/ ID_EQUIPE_VENDA FROM KORVO_VEN.EQUIPE_VENDA WHERE CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"),
                             {{S("CODIGO_EQUIPE_VENDA"), codigoEquipe.trimmed()}});
}

// The agent's regions that the user may work in.
QString RegioesDoRepresentante(bool comRegiao, bool visualizarPedidos)
{
    QString sql = S("SELECT /*PRG#270*/ R.CODIGO_REPRESENTANTE FROM KORVO_FIN.REPRESENTANTE R, KORVO_VEN.ENTIDADE E,"
                    " KORVO_FIN.REGIAO_REPRESENTANTE RR, KORVO_FIN.REGIAO_USUARIO RU"
                    " WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                    " AND R.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE");
    // This adds a placeholder, so the caller has to bind SEQUENCIAL_REGIAO_VENDA exactly when it
    // passes comRegiao.
    if (comRegiao) sql += S(" AND RU.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
    // With visualizarPedidos the region may be assigned to another user, but the join still
    // demands that some user has it.
    if (!visualizarPedidos) sql += S(" AND RU.USUARIO = USER");
    return sql;
}

// One list of categories: the agent's ('R') or the customer's ('C').
QString CategoriasDe(char tipo, bool comTipo, const QString& colunasExtras, const QString& condicoes)
{
    const bool agente = tipo == 'R';
    const QString ligacao = agente ? S("CPR") : S("CPC");
    // The column order is a contract with Categorias, which sorts by position: 3 is "Padrão", and
    // with comTipo 4 is "Principal" and 5 is TIPO. DEFAULT is a reserved word in Oracle, hence the
    // quotes around the column name.
    QString sql = S("SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", %1.\"DEFAULT\" \"Padrão\"").arg(ligacao);
    if (comTipo) sql += S(", CP.CATEGORIA_DEFAULT \"Principal\", '%1' TIPO").arg(QChar::fromLatin1(tipo));
    // The extra columns go last, after the positions used for sorting; placed earlier they would
    // shift the ORDER BY to other columns.
    sql += colunasExtras;
    sql += agente ? S(" FROM KORVO_VEN.CATEGORIA_PEDIDO CP, KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR"
                      " WHERE CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CPR.CODIGO_REPRESENTANTE = :REPRESENTANTE")
                  : S(" FROM KORVO_VEN.CATEGORIA_PEDIDO CP, KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE CPC"
                      " WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CPC.CODIGO_CLIENTE = :CLIENTE");
    return sql + condicoes;
}

// The agent's and/or customer's categories by the filter, each list restricted by the conditions.
QString Categorias(int filtro, const QString& colunasExtras, const QString& condicoes)
{
    // The check throws for a filter outside 0 to 3, so below this line a filter that is not 0 or 1
    // is 2 or 3.
    VerificaFiltroCategoria(filtro);
    const QString tag = S("/*PRG#270*/ ");
    if (filtro == 0 || filtro == 1) {
        const char tipo = filtro == 0 ? 'R' : 'C';
        QString sql = CategoriasDe(tipo, false, colunasExtras, condicoes);
        sql.insert(7, tag);
        return sql + S(" ORDER BY 3 DESC, CP.CATEGORIA_DEFAULT DESC");
    }
    // TIPO differs between the halves, so UNION does not merge a category that both the agent and
    // the customer have: it appears once as 'R' and once as 'C'.
    QString sql = CategoriasDe('R', true, colunasExtras, condicoes) + S(" UNION ") + CategoriasDe('C', true, colunasExtras, condicoes);
    sql.insert(7, tag);
    // Filter 2 sorts TIPO descending, which puts the agent's 'R' rows before the customer's 'C'
    // rows; filter 3 sorts it ascending and puts the customer first. After a UNION the sort cannot
    // name CP.CATEGORIA_DEFAULT, so it uses the positions of the selected columns.
    return sql + (filtro == 2 ? S(" ORDER BY 5 DESC, 3 DESC, 4 DESC") : S(" ORDER BY 5, 3 DESC, 4 DESC"));
}

// The order's parameters of a category list written as numbers (a search text takes no binds).
QString ComNumeros(QString sql, const ContextoCategoria& contexto)
{
    // The colon keeps column names such as CPR.CODIGO_REPRESENTANTE out of the replacement. A
    // placeholder the text does not contain, such as :CLIENTE under filter 0, is simply not found.
    sql.replace(S(":REPRESENTANTE"), NumeroInteiro(contexto.representante));
    sql.replace(S(":CLIENTE"), NumeroInteiro(contexto.cliente));
    sql.replace(S(":EMPRESA"), NumeroInteiro(contexto.empresa));
    return sql;
}

// The query that uses these columns must give TABELA_PRECO the alias T. Empty settings are read as
// type 'I' and variation 0, and both halves of the UNION ALL in TabelaDoClienteOuRepresentante
// take this same text so that their columns match.
QString ColunasTabela()
{
    return S("T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,"
             " NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA");
}

// Fields are found by name, not by position, so the same reader serves the ColunasTabela queries
// and the wider row of IndiceDaTabela.
TabelaPreco TabelaDaLinha(const data::DataSet& linha)
{
    return {linha.fieldByName(S("TIPO_PRECO"))->asString(), linha.fieldByName(S("TIPO_QTDE_NEGOCIADA"))->asString(),
            linha.fieldByName(S("VARIACAO_UNIDADE_VENDIDA"))->asFloat()};
}

// The setting is compared as trimmed text, so padding around the stored country code does not
// matter. The answer switches on the reserved numbering and the currency index of the price table.
bool PaisNumeracaoReservada()
{
    return ValorConfiguracao(S("CODIGO_PAIS_EMPRESA")).toString().trimmed() == S(kPaisNumeracaoReservada);
}

// The table's currency index for a company: its description and code, with the table's settings.
std::unique_ptr<data::Query> IndiceDaTabela(const data::Variant& numeroTabela, double empresa)
{
    // Callers read the description as field 0 and the index code as field 1, so these two columns
    // must stay first. A table without a matching index gives no row, and the query is handed over
    // already open for the caller to test with isEmpty.
    auto query = ConsultaCabecalho(S("SELECT I.DESCRICAO, I.CODIGO_INDICE, P.TIPO_PRECO, NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,"
                                     " NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA"
                                     " FROM KORVO_VEN.TABELA_PRECO P, KORVO_FIN.INDICE I WHERE I.CODIGO_INDICE = P.CODIGO_INDICE"
                                     " AND P.NUMERO_TABELA = :NUMERO_TABELA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                   {{S("NUMERO_TABELA"), numeroTabela}, {S("CODIGO_EMPRESA"), empresa}});
    query->open();
    return query;
}

} // namespace

// --- agent ---

bool EquipeInformada(const QString& codigoEquipe)
{
    // A blank code and "0" both mean that no team was given; " 0 " counts as "0" after trimming.
    const QString codigo = codigoEquipe.trimmed();
    return !codigo.isEmpty() && codigo != QLatin1String("0");
}

// Filter "R" searches agents by sales region; every other filter searches through the user's sales
// teams.
QString SqlPesquisaRepresentante(const ContextoRepresentante& c)
{
    if (c.filtroDigitacao != QLatin1String("R")) {
        QString sql = S("SELECT /*PRG#270*/ DISTINCT e.codigo_entidade \"Código\", r.nome_fantasia \"Nome Fantasia\", r.razao_social \"Razão Social\"")
                      + AgentesDasEquipesDoUsuario("KORVO_VEN.V_ENTIDADE");
        // One typed code can belong to several teams, so the condition takes a list of ids rather
        // than a single one.
        if (EquipeInformada(c.codigoEquipe)) sql += S(" AND eqp.id_equipe_venda IN (%1)").arg(ListaNumeros(IdsEquipeVenda(c.codigoEquipe)));
        return sql;
    }
    QString sql = S("SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\""
                    " FROM KORVO_FIN.REPRESENTANTE R, KORVO_VEN.V_ENTIDADE E, KORVO_FIN.REGIAO_REPRESENTANTE RR,"
                    " KORVO_FIN.REGIAO_VENDA RV, KORVO_FIN.REGIAO_USUARIO RU"
                    " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                    " AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA");
    // Region 0 means that no region was chosen and leaves the search open to the other regions.
    if (c.regiao != 0) sql += S(" AND RR.SEQUENCIAL_REGIAO_VENDA = ") + NumeroInteiro(c.regiao);
    if (!c.visualizarPedidos) sql += S(" AND RU.USUARIO = USER");
    // With a customer given, an agent qualifies through a link to that customer that has not been
    // removed: both exclusion columns must be empty.
    if (c.entidadeCliente != 0)
        sql += S(" AND EXISTS (SELECT 1 FROM KORVO_FIN.CLIENTE_REPRESENTANTE CR, KORVO_FIN.CLIENTE C, KORVO_VEN.ENTIDADE EC"
                 " WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND CR.USUARIO_EXCLUSAO IS NULL AND CR.DATA_EXCLUSAO IS NULL"
                 " AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND EC.ID_ENTIDADE = C.ID_ENTIDADE AND EC.CODIGO_ENTIDADE = ")
               + NumeroInteiro(c.entidadeCliente) + QLatin1Char(')');
    return sql;
}

// False in one case: filter "R" with entidadeCliente 0, where the region search has left out its
// customer condition.
bool PesquisaRepresentanteVerificaCliente(const ContextoRepresentante& c)
{
    return c.filtroDigitacao != QLatin1String("R") || c.entidadeCliente != 0;
}

// An empty result accepts the agent. Filter "R" demands a shared sales region and filter "E" a
// shared sales team; with another filter the agent is accepted without a query.
Verificacao VerificaRepresentante(const ContextoRepresentante& c, double entidadeRepresentante)
{
    if (c.filtroDigitacao == QLatin1String("R")) {
        const bool comRegiao = c.regiao != 0;
        ParametrosConsulta parametros{{S("CODIGO_ENTIDADE_REPRESENTANTE"), entidadeRepresentante}};
        // Bound under the same flag that makes RegioesDoRepresentante add the placeholder; the two
        // must change together.
        if (comRegiao) parametros.emplace_back(S("SEQUENCIAL_REGIAO_VENDA"), c.regiao);
        if (ExisteLinha(RegioesDoRepresentante(comRegiao, c.visualizarPedidos), parametros)) return std::nullopt;
        // The refusal depends on what was asked: without a region the message speaks of having at
        // least one, and the Recusa's last member is false instead of true.
        if (!comRegiao)
            return Recusa{TipoMensagem::Aviso,
                          LinhasMensagem({S("Este representante não está relacionado com pelo menos uma região de venda ou "),
                                          S("não há permissões nas regiões de venda para o usuário ! ")}),
                          false};
        if (c.visualizarPedidos)
            return Recusa{TipoMensagem::Aviso,
                          LinhasMensagem({S("Este representante não está relacionado com a região de venda ou "),
                                          S("não há permissões na região de venda para o usuário ! ")}),
                          true};
        return Recusa{TipoMensagem::Aviso,
                      LinhasMensagem({S("Este representante não está relacionado com pelo a região de venda ou "),
                                      S("não há permissões nas região de venda para o usuário ! ")}),
                      true};
    }
    if (c.filtroDigitacao == QLatin1String("E")) {
        QString sql = S("SELECT r.codigo_representante, r.razao_social, r.nome_fantasia") + AgentesDasEquipesDoUsuario("KORVO_VEN.ENTIDADE")
                      + S(" AND e.codigo_entidade = :codigo_entidade_representante");
        ParametrosConsulta parametros{{S("codigo_entidade_representante"), entidadeRepresentante}};
        // Without a team code, membership in one of the user's teams is enough. With a code, the
        // agent must belong to that very team, and the placeholder and its value are added
        // together.
        if (EquipeInformada(c.codigoEquipe)) {
            sql += S(" AND eqp.codigo_equipe_venda = :codigo_equipe_venda");
            parametros.emplace_back(S("codigo_equipe_venda"), c.codigoEquipe.trimmed());
        }
        if (ExisteLinha(sql, parametros)) return std::nullopt;
        return Recusa{TipoMensagem::Aviso,
                      LinhasMensagem({S("Este representante não existe ou não está relacionado"),
                                      S("com a Equipe de Venda informada !")}),
                      !c.representanteDigitando};
    }
    return std::nullopt;
}

// The LEFT JOIN tells two failures apart: an unknown entity code gives no row and an empty
// optional, while an entity that is not an agent gives a row with a null codigo, which
// VerificaCadastroRepresentante refuses. If an entity has several agent records, the lowest code
// sorts first.
std::optional<Representante> BuscaRepresentante(double entidadeRepresentante)
{
    auto query = LinhaDaConsulta(S("SELECT /*PRG#270*/ E.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, E.FANTASIA, R.VENDA_PADRAO, E.ATIVA"
                                   " FROM KORVO_VEN.ENTIDADE E LEFT JOIN KORVO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
                                   " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE ORDER BY R.CODIGO_REPRESENTANTE"),
                                 {{S("CODIGO_ENTIDADE"), entidadeRepresentante}});
    if (!query) return std::nullopt;
    Representante r;
    r.idEntidade = query->field(0)->asFloat();
    r.codigo = query->field(1)->value();
    r.nomeFantasia = query->field(2)->asString();
    r.formaPedido = query->field(3)->value();
    r.ativo = query->field(4)->asInteger() != 0;
    return r;
}

// Registration is tested before activity, so an inactive entity that is no agent gets the
// registration message. The active flag comes from the entity's record, not the agent's.
Verificacao VerificaCadastroRepresentante(const Representante& representante)
{
    if (data::isNull(representante.codigo))
        return Recusa{TipoMensagem::Aviso, S("Esta entidade não está cadastrada como representante!"), true};
    if (!representante.ativo)
        return Recusa{TipoMensagem::Erro, S("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), false};
    return std::nullopt;
}

// --- sales team ---

QString CarregaEquipeVenda(double codigoRepresentante)
{
    // An agent code of 0 makes the DECODE compare the column with itself, so the teams of the user
    // count whoever their members are. DISTINCT matters for the count below: two members of one
    // team must not look like two teams.
    auto query = ConsultaCabecalho(S("SELECT DISTINCT EQP.CODIGO_EQUIPE_VENDA FROM KORVO_VEN.EQUIPE_VENDA EQP, KORVO_VEN.EQUIPE_VENDA_MEMBRO M,"
                                     " KORVO_VEN.EQUIPE_VENDA_USUARIO U WHERE M.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA"
                                     " AND U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND U.USERNAME = USER"
                                     " AND M.CODIGO_REPRESENTANTE = DECODE(:codigo_representante, 0, M.CODIGO_REPRESENTANTE, :codigo_representante)"),
                                   {{S("codigo_representante"), codigoRepresentante}});
    query->open();
    if (query->isEmpty()) return {};
    const QString codigo = query->field(0)->asString();
    // A code is returned when there is exactly one team. With teams "10" and "20", next() reaches
    // the second row, eof() is false and the result is empty, leaving the choice open.
    query->next();
    return query->eof() ? codigo : QString();
}

// The result is empty both for an unknown code and for a team the connected user is not assigned
// to; the caller cannot tell these apart.
std::optional<EquipeVenda> EquipeVendaDoUsuario(const QString& codigoEquipe)
{
    auto query = LinhaDaConsulta(S("SELECT DISTINCT /*PRG#270*/ EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO FROM KORVO_VEN.EQUIPE_VENDA EQP,"
                                   " KORVO_VEN.EQUIPE_VENDA_USUARIO EVU WHERE EVU.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA"
                                   " AND EVU.USERNAME = USER AND EQP.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"),
                                 {{S("CODIGO_EQUIPE_VENDA"), codigoEquipe.trimmed()}});
    if (!query) return std::nullopt;
    return EquipeVenda{query->field(0)->value(), query->field(1)->asString()};
}

QString SqlPesquisaEquipeVenda()
{
    return S(" SELECT DISTINCT /*PRG#270*/ EQP.CODIGO_EQUIPE_VENDA \"Código\", EQP.DESCRICAO \"Descrição\""
             " FROM KORVO_VEN.EQUIPE_VENDA EQP, KORVO_VEN.EQUIPE_VENDA_USUARIO EVU"
             " WHERE EVU.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA AND EVU.USERNAME = USER ORDER BY EQP.DESCRICAO");
}

// --- category ---

void VerificaFiltroCategoria(int filtroCategoria)
{
    // The values select the lists in Categorias: 0 the agent's, 1 the customer's, 2 both with the
    // agent's first, 3 both with the customer's first.
    if (filtroCategoria < 0 || filtroCategoria > 3)
        throw FiltroCategoriaInvalido(S("O filtro de categorias dos parâmetros de venda (%1) não é válido: use de 0 a 3.")
                                     .arg(filtroCategoria)
                                     .toStdString());
}

QString SqlPesquisaCategoria(const ContextoCategoria& contexto)
{
    // A category with PERMISSAO_EMPRESA empty or 0 is open to every company; with 1 it needs a row
    // for the order's company in CATEGORIA_PEDIDO_EMPRESA; another value hides it.
    const QString condicoes =
        S(" AND CP.ATIVA = 1 AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR (CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM"
          " KORVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
          " AND CE.CODIGO_EMPRESA = :EMPRESA)))");
    return ComNumeros(Categorias(contexto.filtroCategoria, {}, condicoes), contexto);
}

// Accepts the category if it appears in the lists the filter allows and is active, and returns its
// FATURAMENTO_PRODUTO_FALTA setting. An accepted category can therefore return 0, so callers must
// test the optional and not the number.
std::optional<int> VerificaCategoria(const ContextoCategoria& contexto, double categoria)
{
    const QString sql = Categorias(contexto.filtroCategoria, S(", NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA"),
                                   S(" AND CP.ATIVA = 1 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO"));
    // The bind named PEDIDO carries the category's number.
    auto query = LinhaDaConsulta(sql, {{S("REPRESENTANTE"), contexto.representante}, {S("CLIENTE"), contexto.cliente}, {S("PEDIDO"), categoria}});
    if (!query) return std::nullopt;
    return query->fieldByName(S("FATURAMENTO_PRODUTO_FALTA"))->asInteger();
}

Recusa RecusaCategoria()
{
    return {TipoMensagem::Aviso, S("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"), true};
}

std::optional<ConfiguracaoCategoria> LeConfiguracaoCategoria(double categoria)
{
    auto query = LinhaDaConsulta(S("SELECT /*PRG#270*/ SUB_OPERACAO, NVL(GERAR_NOTA_REMESSA, 0), NVL(INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0),"
                                   " NVL(UTILIZA_COTA_ESTOQUE, 0) FROM KORVO_VEN.CATEGORIA_PEDIDO"
                                   " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido"),
                                 {{S("sequencial_categoria_pedido"), categoria}});
    if (!query) return std::nullopt;
    return ConfiguracaoCategoria{query->field(0)->asString(), query->field(1)->asInteger(), query->field(2)->asInteger(),
                                 query->field(3)->asInteger()};
}

// Without a category the answer is false even for a customer whose state is "EX"; with one, either
// the "EXP" operation or that state is enough.
bool ExportacaoVisivel(const std::optional<ConfiguracaoCategoria>& categoria, const QString& ufCliente)
{
    return categoria && (categoria->subOperacao == QLatin1String("EXP") || ufCliente == QLatin1String("EX"));
}

// Category 0 asks for the check without a query. A category whose setting is empty counts as 1 and
// asks for it too, while a number that matches no category does not.
bool AtivaConsultaSefaz(double categoria)
{
    if (categoria == 0) return true;
    return ExisteLinha(S("SELECT 1 FROM KORVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"
                         " AND NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1"),
                       {{S("CATEGORIA"), categoria}});
}

// There are three outcomes: empty when the company's country does not use reserved numbering,
// otherwise true or false from the category.
std::optional<bool> UsaNumeracaoReservada(double categoria)
{
    if (!PaisNumeracaoReservada()) return std::nullopt;
    const data::Variant usa = PrimeiroValor(S("SELECT NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) FROM KORVO_VEN.CATEGORIA_PEDIDO"
                                              " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                                            {{S("CATEGORIA"), categoria}});
    return ComoNumero(usa) == 1;
}

// --- price table ---

NegociacaoQuantidade NegociacaoDaTabela(const QString& tipoQtdeNegociada, double variacaoUnidadeVendida)
{
    // The rules for negotiated quantities take a suggested table, so one is built here with just
    // the type and the variation filled in. The third result is true for a variation above 0.
    const TabelaPrecoSugerida tabela{{}, {}, tipoQtdeNegociada, variacaoUnidadeVendida, {}};
    return {ExibeQtdeNegociadaMix(tabela), QtdeNegociadaPorItem(tabela), variacaoUnidadeVendida > 0};
}

Verificacao VerificaTabelaBloqueada(const data::Variant& numeroTabela)
{
    // The latest occurrence decides: a table blocked and later given another situation is
    // accepted. Tables are matched by number without regard to company.
    const data::Variant situacao = PrimeiroValor(
        S("SELECT /*PRG#270*/ O.SITUACAO FROM KORVO_VEN.OCORRENCIA_TABELA_PRECO O, KORVO_VEN.TABELA_PRECO T"
          " WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA"
          " AND O.DATA = (SELECT MAX(O2.DATA) FROM KORVO_VEN.OCORRENCIA_TABELA_PRECO O2, KORVO_VEN.TABELA_PRECO T2"
          " WHERE O2.SEQUENCIAL_TABELA_PRECO = T2.SEQUENCIAL_TABELA_PRECO AND T2.NUMERO_TABELA = :NUMERO_TABELA)"),
        {{S("NUMERO_TABELA"), numeroTabela}});
    if (situacao.toString() != QLatin1String("B")) return std::nullopt;
    return Recusa{TipoMensagem::Aviso, S("Não é possível realizar esta operação com uma Tabela Bloqueada!"), true};
}

// Customer tables take precedence over the agent's. The first half yields nothing once the
// customer has a row in CLIENTE_TABELA_PRECO, so an agent's table is then refused unless it is
// also among the customer's.
std::optional<TabelaPreco> TabelaDoClienteOuRepresentante(const ContextoTabela& c, const data::Variant& numeroTabela)
{
    // In decentralised operation the company condition goes into both halves, and its value is
    // bound below under the same flag.
    const QString empresa = c.descentralizada ? S(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    const QString sql =
        S("SELECT /*PRG#270*/ ") + ColunasTabela()
        + S(" FROM KORVO_VEN.TABELA_PRECO T, KORVO_VEN.TABELA_PRECO_REPRESENTANTE TR WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
            " AND T.NUMERO_TABELA = :NUMERO_TABELA AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1"
            " AND NOT EXISTS (SELECT 1 FROM KORVO_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CODIGO_CLIENTE)")
        + empresa + S(" UNION ALL SELECT ") + ColunasTabela()
        + S(" FROM KORVO_VEN.TABELA_PRECO T, KORVO_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
            " AND T.NUMERO_TABELA = :NUMERO_TABELA AND CT.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(T.CANCELADO, 0) <> 1")
        + empresa;
    ParametrosConsulta parametros{{S("NUMERO_TABELA"), numeroTabela}, {S("REPRESENTANTE"), c.representante}, {S("CODIGO_CLIENTE"), c.cliente}};
    if (c.descentralizada) parametros.emplace_back(S("CODIGO_EMPRESA"), c.empresa);
    auto query = LinhaDaConsulta(sql, parametros);
    if (!query) return std::nullopt;
    return TabelaDaLinha(*query);
}

Recusa RecusaTabelaAlheia()
{
    return {TipoMensagem::Aviso, S("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"), true};
}

// The company used here is empresaLista, not the empresa that TabelaDoClienteOuRepresentante
// binds. It restricts the description in decentralised operation and in the country with reserved
// numbering.
DescricaoTabela DescreveTabelaPreco(const ContextoTabela& c, const data::Variant& numeroTabela)
{
    const bool pais = PaisNumeracaoReservada();
    const bool porEmpresa = pais || c.descentralizada;
    QString sql = S("SELECT /*PRG#270*/ DESCRICAO FROM KORVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA");
    ParametrosConsulta parametros{{S("NUMERO_TABELA"), numeroTabela}};
    if (porEmpresa) {
        sql += S(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
        parametros.emplace_back(S("CODIGO_EMPRESA"), c.empresaLista);
    }
    DescricaoTabela descricao{PrimeiroValor(sql, parametros).toString(), std::nullopt, std::nullopt};
    // Elsewhere indiceMoeda and doIndice stay empty, which differs from the 0 set below for a
    // table without an index.
    if (!pais) return descricao;
    auto indice = IndiceDaTabela(numeroTabela, c.empresaLista);
    descricao.indiceMoeda = indice->isEmpty() ? 0.0 : indice->field(1)->asFloat();
    if (!indice->isEmpty()) {
        // A table "Atacado" with the index "Dólar" becomes "Atacado - Dólar", and the table's
        // settings are taken from this same row.
        descricao.descricao += S(" - ") + indice->field(0)->asString();
        descricao.doIndice = TabelaDaLinha(*indice);
    }
    return descricao;
}

// A failure while reading the setting counts as "not used", just like an empty value, so no
// exception reaches the caller.
bool ValidaTabelaPreco()
{
    try {
        const data::Variant valor = ValorConfiguracao(S("UTILIZA_TABELA_PRECO"));
        return !data::isNull(valor) && ComoNumero(valor) == 1;
    } catch (...) {
        return false;
    }
}

// Empty means the country does not use the index; 0 means it does but this table has none for the
// company.
std::optional<double> ValidaIndiceDolar(const data::Variant& numeroTabela, double empresaLista)
{
    if (!PaisNumeracaoReservada()) return std::nullopt;
    auto indice = IndiceDaTabela(numeroTabela, empresaLista);
    return indice->isEmpty() ? 0.0 : indice->field(1)->asFloat();
}

// If the customer has a table that is not cancelled, the list holds the customer's tables and
// neither tipo nor the company condition has an effect. Otherwise it holds the agent's tables.
QString SqlTabelasPreco(const QString& tipo, const ContextoTabela& c)
{
    const bool lista = tipo == QLatin1String("L");
    const bool doCliente = ExisteLinha(S("SELECT 1 FROM KORVO_FIN.CLIENTE_TABELA_PRECO C, KORVO_VEN.TABELA_PRECO T"
                                         " WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE"
                                         " AND NVL(T.CANCELADO, 0) <> 1"),
                                       {{S("CODIGO_CLIENTE"), c.cliente}});
    if (doCliente)
        return S("SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\", T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA,"
                 " T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA FROM KORVO_VEN.TABELA_PRECO T, KORVO_FIN.CLIENTE_TABELA_PRECO C"
                 " WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND C.CODIGO_CLIENTE = ")
               + NumeroInteiro(c.cliente) + S(" AND NVL(T.CANCELADO, 0) <> 1 ORDER BY T.NUMERO_TABELA");
    // Type "L" selects two captioned columns, while other types select the plain fields including
    // the table's sequence and quantity settings.
    QString sql = lista ? S("SELECT /*PRG#270*/ T.Descricao \"Descrição\", T.Numero_Tabela \"Número\"")
                        : S("SELECT T.descricao, T.numero_tabela, T.sequencial_tabela_preco, T.variacao_unidade_vendida, T.tipo_qtde_negociada");
    sql += S(" FROM KORVO_VEN.Tabela_Preco T, KORVO_VEN.Tabela_Preco_Representante TR WHERE TR.Sequencial_Tabela_preco = T.Sequencial_Tabela_preco"
             " AND TR.Codigo_Representante = ")
           + NumeroInteiro(c.representante) + S(" AND NVL(T.Cancelado, 0) <> 1");
    // The company is written into the text as a number because the returned SQL carries no binds.
    if (c.descentralizada) sql += S(" AND T.Codigo_Empresa = ") + NumeroInteiro(c.empresaLista);
    return sql;
}

KW_NS_END
