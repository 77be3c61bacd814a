/*
 * Decides whether an order may be saved and fills in the columns that derive from others.
 * VerificaGravacaoPedido runs a fixed list of steps over the record; a step either passes,
 * sometimes after writing to the record, or returns a refusal that ends the run. The order of the
 * steps matters, since later ones read keys that earlier ones set. Some steps also run SQL writes
 * at once. The remaining functions reserve invoice numbers and ask about the customer's taxpayer
 * registration through a lookup that is registered separately.
 */
#include "orders/VerificacoesPedido.h"

#include "orders/AgentePedido.h"
#include "orders/CabecalhoPedido.h"
#include "orders/ClientePedido.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/text/Utf8.h"
#include "shell/U_KORVO.h"

#include <QDate>

#include <cmath>
#include <utility>

KW_NS_BEGIN

namespace {

using text::S;

const QString CR = QStringLiteral("\r");
const QString kTituloLista = S("Digitação Pedido Venda");
const QString kTituloLimite = S(".:: Advertência ::.");

// Whole numbers as the user reads them ("12", not "12.0"); other values as they are.
QString Texto(const data::Variant& valor)
{
    // Null becomes an empty text, so the comparisons with a letter further down simply fail for a
    // missing value.
    if (data::isNull(valor)) return {};
    const int tipo = valor.typeId();
    if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
        const double d = valor.toDouble();
        // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow. 12.0 gives
        // "12" and 12.5 falls through to the next line. There, 15 significant digits hide binary
        // rounding: 0.1 + 0.2 reads "0.3".
        if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(static_cast<qlonglong>(d));
        return QString::number(d, 'g', 15);
    }
    return valor.toString();
}

// Two values of a column are the same: both null, or equal as numbers when both are numbers, else as texts.
bool MesmoValor(const data::Variant& a, const data::Variant& b)
{
    // Null equals null but not 0 or an empty text, so filling an empty column with 0 counts as a
    // change.
    if (data::isNull(a) || data::isNull(b)) return data::isNull(a) && data::isNull(b);
    bool na = false;
    bool nb = false;
    // Both sides go through text so that the stored type does not matter: the text "10" equals the
    // number 10.0. An empty text does not parse as a number and is compared as text.
    const double da = a.toString().toDouble(&na);
    const double db = b.toString().toDouble(&nb);
    if (na && nb) return da == db;
    return a.toString() == b.toString();
}

// Gives the list's title to the CaixaAviso form and leaves the title empty for the others. Steps
// that need another title or no message build RecusaGravacao themselves.
RecusaGravacao Recusada(FormaAviso forma, const QString& mensagem, FocoRecusa foco = FocoRecusa::Nenhum)
{
    return {forma, mensagem, forma == FormaAviso::CaixaAviso ? kTituloLista : QString(), foco};
}

// Takes effect when the step runs, not after the whole list has passed. Place a step that writes
// with this in mind.
void Executa(const QString& sql, const ParametrosConsulta& parametros)
{
    ConsultaCabecalho(sql, parametros)->execSQL();
}

using Passo = std::optional<RecusaGravacao>;

// One run of the checks over an order: the record, the context and what passes between steps.
class VerificacaoGravacao {
public:
    // Keeps references to the record and the context, so both must outlive the object.
    // VerificaGravacaoPedido meets this by using a temporary within a single call.
    VerificacaoGravacao(data::DataSet& pedido, const ContextoGravacao& contexto) : p_(pedido), c_(contexto) {}

    ResultadoGravacao executa()
    {
        using Etapa = Passo (VerificacaoGravacao::*)();
        // The sequence is part of the logic. chaveTabelaPreco sets the table key that
        // tabelaBloqueada and tabelaDoRepresentante read; condicaoPagamento sets the condition key
        // used by especieCobranca and acordoComercial; permissaoCategoria sets retornoTerceiro_
        // for clienteDoRepresentante. regiaoVenda comes before the steps that judge the region.
        // Check these ties before moving or inserting a step.
        static constexpr Etapa etapas[] = {
            &VerificacaoGravacao::categoriaAtiva, &VerificacaoGravacao::tipoFrete, &VerificacaoGravacao::gruposIcms, &VerificacaoGravacao::enderecoCliente,
            &VerificacaoGravacao::regiaoVenda, &VerificacaoGravacao::numeroReservado, &VerificacaoGravacao::regiaoDoUsuario, &VerificacaoGravacao::equipeVenda,
            &VerificacaoGravacao::clienteBloqueado, &VerificacaoGravacao::representanteDoCliente, &VerificacaoGravacao::chaveTabelaPreco,
            &VerificacaoGravacao::tabelaBloqueada, &VerificacaoGravacao::tabelaDoRepresentante, &VerificacaoGravacao::condicaoPagamento,
            &VerificacaoGravacao::especieCobranca, &VerificacaoGravacao::regrasRegiao, &VerificacaoGravacao::permissaoCategoria,
            &VerificacaoGravacao::clienteDoRepresentante, &VerificacaoGravacao::categoriaExpedido, &VerificacaoGravacao::limites, &VerificacaoGravacao::descontos,
            &VerificacaoGravacao::localEntrega, &VerificacaoGravacao::secaoComercial, &VerificacaoGravacao::suframa, &VerificacaoGravacao::agrupadoPlataforma,
            &VerificacaoGravacao::faturadoTransmitido, &VerificacaoGravacao::portoExportacao, &VerificacaoGravacao::situacaoSefaz, &VerificacaoGravacao::origem,
            &VerificacaoGravacao::acordoComercial, &VerificacaoGravacao::notaDevolucao, &VerificacaoGravacao::setorVenda, &VerificacaoGravacao::distribuicaoRede,
            &VerificacaoGravacao::dataEntrega, &VerificacaoGravacao::entidadesInativas, &VerificacaoGravacao::freteCobrado,
        };
        for (Etapa etapa : etapas) {
            // The first refusal ends the loop, so the user sees one problem at a time. Whatever
            // earlier steps put in resultado_ is returned along with it.
            if (Passo recusa = (this->*etapa)()) {
                resultado_.recusa = std::move(recusa);
                break;
            }
        }
        return resultado_;
    }

private:
    // The short accessors below all pass through here: v is the current value, n the value as a
    // number and t as text. Reads and writes go to the record being saved, so a step sees what
    // earlier steps wrote.
    data::Field* f(const char* nome) const { return p_.fieldByName(QString::fromLatin1(nome)); }
    data::Variant v(const char* nome) const { return f(nome)->value(); }
    double n(const char* nome) const { return ComoNumero(v(nome)); }
    QString t(const char* nome) const { return Texto(v(nome)); }
    bool inserindo() const { return p_.state() == data::DataSetState::Insert; }
    bool editando() const { return p_.state() == data::DataSetState::Edit; }
    // True in edit state only; on an insert it is false for any column. That is why steps that
    // also concern new orders test inserindo() beside it. The comparison is with the stored value,
    // so a column changed and then set back counts as unchanged.
    bool mudou(const char* nome) const { return editando() && !MesmoValor(f(nome)->value(), f(nome)->oldValue()); }

    // 1. An inserted order's category, or a changed one, must be active (the routine shows its own message).
    Passo categoriaAtiva()
    {
        // An existing order whose category has since become inactive can still be saved as long as
        // the category is left alone.
        if ((inserindo() || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) && !CategoriaPedidoAtiva(n("SEQUENCIAL_CATEGORIA_PEDIDO")))
            return RecusaGravacao{FormaAviso::Aviso, {}, {}, FocoRecusa::Categoria};
        return {};
    }

    // 2. Freight paid by the sender for modalities 1, 2 and 4.
    Passo tipoFrete()
    {
        const data::Variant modalidade = v("CODIGO_MODALIDADE_FRETE");
        // Null becomes -1, which is none of the three modalities. So 2 gives F, while 0, 3 and
        // null give C. The column is written on each run, whatever it held before.
        const int m = data::isNull(modalidade) ? -1 : static_cast<int>(ComoNumero(modalidade));
        f("TIPO_FRETE")->setValue(m == 1 || m == 2 || m == 4 ? S("F") : S("C"));
        return {};
    }

    // 3. A new category of an existing order needs a tax group for every item's product.
    Passo gruposIcms()
    {
        // Inserts are passed over: this step concerns items the order already has when its
        // category changes.
        if (!editando() || data::isNull(v("SEQUENCIAL_CATEGORIA_PEDIDO")) || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return {};
        auto itens = ConsultaCabecalho(S("SELECT P.CODIGO_PRODUTO, I.SEQUENCIAL_PRODUTO, P.DESCRICAO, G.CODIGO_GRUPO_ICMS"
                                         " FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                         " JOIN KORVO_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
                                         " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                                       {{S("SEQUENCIAL_PEDIDO"), v("SEQUENCIAL_PEDIDO")}});
        QStringList faltam;
        QString grupo;
        for (itens->open(); !itens->eof(); itens->next()) {
            grupo = itens->fieldByName(S("CODIGO_GRUPO_ICMS"))->asString();
            // Looks for a tax rule with the product's group, the order's destination and the new
            // category together. A rule for the same group with another destination does not
            // count.
            const bool temGrupo = ExisteLinha(S("SELECT G.ID_ITEM_GRUPO_ICMS FROM KORVO_VEN.ITEM_GRUPO_ICMS G, KORVO_VEN.PRODUTO P"
                                                " WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND P.SEQUENCIAL_PRODUTO = :p_produto"
                                                " AND G.DESTINO = :p_destino AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :p_categoria"),
                                              {{S("p_produto"), itens->fieldByName(S("SEQUENCIAL_PRODUTO"))->value()},
                                               {S("p_destino"), t("CODIGO_REGIAO_UF")},
                                               {S("p_categoria"), v("SEQUENCIAL_CATEGORIA_PEDIDO")}});
            // Gathers the missing products instead of stopping at the first, so that one message
            // lists them. Descriptions are cut to 20 characters to keep the lines short.
            if (!temGrupo)
                faltam << Texto(itens->fieldByName(S("CODIGO_PRODUTO"))->value()) + S(" ") +
                              itens->fieldByName(S("DESCRICAO"))->asString().left(20);
        }
        if (faltam.isEmpty()) return {};
        return Recusada(FormaAviso::CaixaAviso,
                      S("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria ") +
                          t("SEQUENCIAL_CATEGORIA_PEDIDO") + S(" e destino ") + t("CODIGO_REGIAO_UF") + CR + S("Grupo ICMS: ") + grupo + CR +
                          S("Produtos: ") + CR + faltam.join(CR));
    }

    // 4. The customer's own entity (the record's entity code, which differs from its customer code)
    // and the customer need a CEP whose city has its IBGE code; the header's customer field checks
    // the same.
    Passo enderecoCliente()
    {
        // An order without a customer is not judged here. representanteDoCliente refuses it later,
        // since a null code matches no row.
        if (data::isNull(v("CODIGO_CLIENTE"))) return {};
        if (const auto recusa = VerificaEnderecoCliente(v("CODIGO_ENTIDADE_CLIENTE"), v("CODIGO_CLIENTE")))
            return Recusada(FormaAviso::Aviso, *recusa);
        return {};
    }

    // 5. An order without a region takes the customer's.
    Passo regiaoVenda()
    {
        // A region already on the order is kept even if it differs from the customer's.
        if (n("SEQUENCIAL_REGIAO_VENDA") != 0) return {};
        const data::Variant regiao =
            BuscaValorCampo(S("KORVO_FIN.CLIENTE"), S("SEQUENCIAL_REGIAO_VENDA"), S("CODIGO_CLIENTE"), v("CODIGO_CLIENTE"));
        if (data::isNull(regiao))
            return Recusada(FormaAviso::Informacao, S(" Este cliente não tem uma região de venda cadastrada.") + CR +
                                                      S(" Cadastre uma região para o cliente ou informe uma região ") + CR +
                                                      S(" na tela de seleção de pedidos."));
        // Written into the record so that regiaoDoUsuario, regrasRegiao and setorVenda work on the
        // region just found.
        f("SEQUENCIAL_REGIAO_VENDA")->setValue(regiao);
        return {};
    }

    // 6. A reserved invoice number needs its series and is recorded for the order.
    Passo numeroReservado()
    {
        // With the field hidden nothing is touched, so a reservation already recorded for the
        // order stays.
        if (!c_.numeroReservadoVisivel) return {};
        if (n("NUMERO_RESERVADO_NOTA") > 0 && Vazio(v("SERIE_RESERVADO_NOTA")))
            return Recusada(FormaAviso::Aviso,
                          S("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"));
        // Called for number 0 as well, because the routine also removes the reservation of an
        // order whose number was cleared. Its refusal is passed on unchanged.
        return GeraRegistroNumeroReservado(p_);
    }

    // 7. Orders by region: the region must exist, and be one of the user's unless the user sees every order.
    Passo regiaoDoUsuario()
    {
        if (c_.filtroDigitacao != QLatin1String("R")) return {};
        // Both texts take the same parameter. The first asks just whether the region exists; the
        // second joins REGIAO_USUARIO and so also requires it to be one of the session user's
        // regions.
        const QString sql = c_.visualizarPedidos
                                ? S("SELECT /*PRG# 0263*/ SEQUENCIAL_REGIAO_VENDA FROM KORVO_FIN.REGIAO_VENDA"
                                    " WHERE SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA")
                                : S("SELECT /*PRG# 0263*/ RV.SEQUENCIAL_REGIAO_VENDA FROM KORVO_FIN.REGIAO_VENDA RV, KORVO_FIN.REGIAO_USUARIO RU"
                                    " WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER"
                                    " AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA");
        if (!ExisteLinha(sql, {{S("SEQUENCIAL_REGIAO_VENDA"), v("SEQUENCIAL_REGIAO_VENDA")}}))
            return Recusada(FormaAviso::Erro, S("Região de Venda não permitida para o usuário! "));
        return {};
    }

    // 8. Orders by sales team: a team of the user's, of which the agent is a member.
    Passo equipeVenda()
    {
        if (c_.filtroDigitacao != QLatin1String("E")) {
            // Outside team mode the key is emptied, so a team left over from another mode is not
            // saved with the order.
            f("ID_EQUIPE_VENDA")->clear();
            return {};
        }
        const QString codigo = t("CODIGO_EQUIPE_VENDA").trimmed();
        if (codigo.isEmpty())
            return Recusada(FormaAviso::Informacao, S("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."));
        // Matches the typed code against the teams of the session user. An unknown code and a team
        // that is not the user's both give no row, which is why the message names both cases.
        auto equipe = LinhaDaConsulta(S("SELECT DISTINCT /*PRG #0263*/ EV.ID_EQUIPE_VENDA, EV.DESCRICAO"
                                        " FROM KORVO_VEN.EQUIPE_VENDA EV, KORVO_VEN.EQUIPE_VENDA_USUARIO EU"
                                        " WHERE EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"
                                        " AND EU.USERNAME = USER"),
                                      {{S("CODIGO_EQUIPE_VENDA"), codigo}});
        if (!equipe)
            return Recusada(FormaAviso::Informacao, S("O usuário \"") + UsuarioAtual() + S("\" não possui permissão de cadastro de pedidos") + CR +
                                                      S("na Equipe de Venda informada ou a equipe de venda não existe.") + CR + CR +
                                                      S("Informe uma Equipe de Venda válida!"),
                          FocoRecusa::EquipeVenda);
        // Key and description are taken from the row found, so they agree with the typed code
        // whatever the record held before.
        f("ID_EQUIPE_VENDA")->setValue(equipe->fieldByName(S("ID_EQUIPE_VENDA"))->value());
        f("DESCRICAO_EQUIPE_VENDA")->setValue(equipe->fieldByName(S("DESCRICAO"))->value());
        // The second half of the rule: the team is the user's, and now the agent must be a member
        // of it. The agent is identified by the entity code and reached through REPRESENTANTE.
        const bool membro = ExisteLinha(
            S("SELECT /*PRG #0263*/ r.codigo_representante, r.razao_social, r.nome_fantasia FROM KORVO_VEN.ENTIDADE e, KORVO_FIN.REPRESENTANTE r,"
              " KORVO_VEN.EQUIPE_VENDA_MEMBRO m, KORVO_VEN.EQUIPE_VENDA ev, KORVO_VEN.EQUIPE_VENDA_USUARIO u"
              " WHERE r.id_entidade = e.id_entidade AND m.codigo_representante = r.codigo_representante AND ev.id_equipe_venda = m.id_equipe_venda"
              " AND u.id_equipe_venda = ev.id_equipe_venda AND u.username = USER AND e.codigo_entidade = :codigo_entidade_representante"
              " AND ev.codigo_equipe_venda = :codigo_equipe_venda"),
            {{S("codigo_entidade_representante"), v("CODIGO_ENTIDADE_REPRESENTANTE")}, {S("codigo_equipe_venda"), codigo}});
        if (!membro)
            return Recusada(FormaAviso::Aviso, S("Este representante não existe ou não está relacionado") + CR + S("com a Equipe de Venda informada !"),
                          FocoRecusa::Representante);
        return {};
    }

    // 9. A customer whose latest blocking entry blocks it, unless paid by card.
    Passo clienteBloqueado()
    {
        if (t("TIPO_ESPECIE_COBRANCA") == QLatin1String("CT")) return {};
        // The newest date comes first and, on equal dates, the highest entry number, so just one
        // entry decides. An older B followed by an entry of another type no longer blocks, and a
        // customer without entries passes.
        const data::Variant tipo = PrimeiroValor(S("SELECT /*PRG# 0263*/ H.TIPO FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
                                                   " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"),
                                                 {{S("CODIGO_CLIENTE"), v("CODIGO_CLIENTE")}});
        if (Texto(tipo) == QLatin1String("B"))
            return Recusada(FormaAviso::Erro, S("Não é possível realizar esta operação com um Cliente Bloqueado!"));
        return {};
    }

    // 10. The agent must serve the customer.
    Passo representanteDoCliente()
    {
        // The link table allows a customer several agents, so one matching pair is enough. A null
        // on either side matches nothing and is refused.
        if (!ExisteLinha(S("SELECT /*PRG# 0263*/ CODIGO_CLIENTE FROM KORVO_FIN.CLIENTE_REPRESENTANTE"
                           " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                         {{S("CLIENTE"), v("CODIGO_CLIENTE")}, {S("REPRESENTANTE"), v("CODIGO_REPRESENTANTE")}}))
            return Recusada(FormaAviso::Erro, S("Esse Cliente não é deste Representante!"));
        return {};
    }

    // 11. The price table's key from its number (and the list's company when tables are per company).
    Passo chaveTabelaPreco()
    {
        QString sql = S("SELECT /*PRG# 0263*/ sequencial_tabela_preco FROM KORVO_VEN.TABELA_PRECO WHERE numero_tabela = :numero_tabela");
        ParametrosConsulta parametros{{S("numero_tabela"), t("NUMERO_TABELA")}};
        // With tables kept per company the same number may exist in several companies, so the
        // list's company is added to pick the right one.
        if (c_.tabelaPrecoDescentralizada) {
            sql += S(" AND codigo_empresa = :codigo_empresa");
            parametros.emplace_back(S("codigo_empresa"), c_.empresaLista);
        }
        const data::Variant chave = PrimeiroValor(sql, parametros);
        // An unknown number stores 0 instead of null and does not refuse here. The steps that
        // follow judge it: condicaoPagamento finds no table with that number and refuses the
        // order.
        f("SEQUENCIAL_TABELA_PRECO")->setValue(data::isNull(chave) ? data::Variant(0.0) : chave);
        return {};
    }

    // 12. A table whose latest occurrence blocks it.
    Passo tabelaBloqueada()
    {
        const data::Variant situacao = PrimeiroValor(
            S("SELECT /*PRG# 0263*/ O.SITUACAO FROM KORVO_VEN.OCORRENCIA_TABELA_PRECO O WHERE O.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"
              " AND O.DATA = (SELECT MAX(O2.DATA) FROM KORVO_VEN.OCORRENCIA_TABELA_PRECO O2 WHERE O2.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO)"),
            {{S("SEQUENCIAL_TABELA_PRECO"), v("SEQUENCIAL_TABELA_PRECO")}});
        // A table without occurrences gives an empty text and passes.
        if (Texto(situacao) == QLatin1String("B"))
            return Recusada(FormaAviso::Erro, S("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
        return {};
    }

    // 13. A table the user could choose must be the agent's or the customer's.
    Passo tabelaDoRepresentante()
    {
        // When the user could not choose the table there is no choice to judge, so the step
        // passes.
        if (!c_.tabelaPrecoHabilitada || !p_.isEditing()) return {};
        // UNION ALL makes the two lists alternatives: a row from the agent's tables or from the
        // customer's is enough.
        if (!ExisteLinha(S("SELECT /*PRG #0263*/ SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.TABELA_PRECO_REPRESENTANTE"
                           " WHERE SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO AND CODIGO_REPRESENTANTE = :REPRESENTANTE"
                           " UNION ALL SELECT SEQUENCIAL_TABELA_PRECO FROM KORVO_FIN.CLIENTE_TABELA_PRECO"
                           " WHERE CODIGO_CLIENTE = :CLIENTE AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"),
                         {{S("SEQUENCIAL_TABELA_PRECO"), v("SEQUENCIAL_TABELA_PRECO")},
                          {S("REPRESENTANTE"), v("CODIGO_REPRESENTANTE")},
                          {S("CLIENTE"), v("CODIGO_CLIENTE")}}))
            return Recusada(FormaAviso::Aviso, S("Essa Tabela de Preço não pertence a este Representante!"));
        return {};
    }

    // 14. The payment condition: its key, allowed for the customer's situation, with instalments, fit for the table.
    Passo condicaoPagamento()
    {
        // The key is derived from the typed code on each run, so the code decides if the two
        // disagree. An unknown code leaves no key, and the next query then finds no row and
        // refuses.
        f("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->setValue(BuscaValorCampo(S("KORVO_VEN.CONDICAO_PAGAMENTO"), S("SEQUENCIAL_CONDICAO_PAGAMENTO"), S("CODIGO_CONDICAO_PAGAMENTO"),
                                       v("CODIGO_CONDICAO_PAGAMENTO")));
        const data::Variant condicao = v("SEQUENCIAL_CONDICAO_PAGAMENTO");
        // The permission hangs on the customer's situation, not on the customer itself. A
        // permission row without a company holds for any company; one with a company holds for
        // that one alone.
        if (!ExisteLinha(S("SELECT /*PRG# 0263*/ CS.SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVO_FIN.CONDICAO_SITUACAO CS, KORVO_FIN.CLIENTE C"
                           " WHERE CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CLIENTE"
                           " AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"
                           " AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :CODIGO_EMPRESA)"
                           " AND EXISTS (SELECT 1 FROM KORVO_VEN.Parcela_Condicao PC"
                           " WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
                         {{S("CLIENTE"), v("CODIGO_CLIENTE")}, {S("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao}, {S("CODIGO_EMPRESA"), v("CODIGO_EMPRESA")}}))
            return Recusada(FormaAviso::Erro, S("Esta Condição de Pagamento não é autorizada para este Cliente!"));
        if (!ExisteLinha(S("SELECT /*PRG# 0263*/ Sequencial_Condicao_Pagamento FROM KORVO_VEN.Parcela_Condicao"
                           " WHERE Sequencial_Condicao_Pagamento = :SEQUENCIAL_CONDICAO_PAGAMENTO"),
                         {{S("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao}}))
            return Recusada(FormaAviso::Erro, S("Esta Condição de Pagamento não possui parcelas cadastradas !"));
        // How a condition fits depends on the table's price type. CA needs the condition in
        // TABELA_PRECO_CONDICAO, CO needs at least one price item with it, and UN accepts whatever
        // condition is given. One row from the three branches is enough.
        if (!ExisteLinha(S("SELECT /*PRG#270*/ T.NUMERO_TABELA FROM KORVO_VEN.TABELA_PRECO T, KORVO_VEN.TABELA_PRECO_CONDICAO TC"
                           " WHERE T.TIPO_PRECO = 'CA' AND T.NUMERO_TABELA = :NUMERO_TABELA AND TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                           " AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"
                           " UNION SELECT T.NUMERO_TABELA FROM KORVO_VEN.TABELA_PRECO T, KORVO_VEN.ITEM_PRECO IP"
                           " WHERE T.TIPO_PRECO = 'CO' AND T.NUMERO_TABELA = :NUMERO_TABELA AND IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
                           " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"
                           " UNION SELECT T.NUMERO_TABELA FROM KORVO_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN' AND T.NUMERO_TABELA = :NUMERO_TABELA"),
                         {{S("NUMERO_TABELA"), v("NUMERO_TABELA")}, {S("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao}}))
            return Recusada(FormaAviso::Aviso, S("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
        return {};
    }

    // 15. The payment species: the customer's own when it has any, else the agent's; allowed for the condition.
    Passo especieCobranca()
    {
        // A non-zero setting leaves the species out of this check altogether.
        if (c_.buscaEspecieCobrancaVenda != 0) return {};
        // One list serves both queries below, though the first does not name REPRESENTANTE and the
        // second does not name CLIENTE.
        const ParametrosConsulta parametros{{S("ID_ESPECIE_COBRANCA"), v("ID_ESPECIE_COBRANCA")},
                                            {S("CLIENTE"), v("CODIGO_CLIENTE")},
                                            {S("REPRESENTANTE"), v("CODIGO_REPRESENTANTE")},
                                            {S("SEQUENCIAL_CONDICAO_PAGAMENTO"), v("SEQUENCIAL_CONDICAO_PAGAMENTO")}};
        // Appended to either query, so the link to the customer or agent and the permission for
        // the condition must hold for the same species. One missing row may mean either, which is
        // why the messages name both.
        const QString permitida = S(" AND KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1");
        // The setting picks the list. When it is non-zero the customer's list alone decides, with
        // no fall-back to the agent's.
        if (c_.especiePagamentoCliente != 0) {
            if (!ExisteLinha(S("SELECT /*PRG# 0263*/ ID_ESPECIE_COBRANCA FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE"
                               " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_CLIENTE = :CLIENTE") +
                                 permitida,
                             parametros))
                return Recusada(FormaAviso::Erro,
                              S("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!"),
                              FocoRecusa::EspecieCobranca);
            return {};
        }
        if (!ExisteLinha(S("SELECT /*PRG# 0263*/ ID_ESPECIE_COBRANCA FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES"
                           " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :REPRESENTANTE") +
                             permitida,
                         parametros))
            return Recusada(FormaAviso::Erro, S("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"));
        return {};
    }

    // 16. Orders by region: the region's species, the agent of the region and the user's regions.
    Passo regrasRegiao()
    {
        if (c_.filtroDigitacao != QLatin1String("R")) return {};
        // The parameter 0 switches the species condition off, so one text answers two questions:
        // does the region list any species, and does it list this one.
        const QString especies = S("SELECT id_especie_cobranca FROM KORVO_FIN.REGIAO_ESPECIE_COBRANCA WHERE sequencial_regiao_venda = :sequencial_regiao_venda"
                                   " AND (:id_especie_cobranca = 0 OR id_especie_cobranca = :id_especie_cobranca)");
        const data::Variant regiao = v("SEQUENCIAL_REGIAO_VENDA");
        // A region with no species listed sets no limit. With 3 and 5 listed, species 7 is
        // refused; with none listed, 7 passes.
        if (ExisteLinha(especies, {{S("sequencial_regiao_venda"), regiao}, {S("id_especie_cobranca"), 0.0}}) &&
            !ExisteLinha(especies, {{S("sequencial_regiao_venda"), regiao}, {S("id_especie_cobranca"), n("ID_ESPECIE_COBRANCA")}}))
            return Recusada(FormaAviso::Erro, S("Espécie de Cobrança não permitida para esta Região de Venda! "));
        // %1 takes an extra table and %2 its join condition. Both are left empty for a user who
        // sees every order, and filled below with REGIAO_USUARIO for the others.
        QString agente = S("SELECT DISTINCT /*PRG# 0263*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\""
                           " FROM KORVO_FIN.REPRESENTANTE R, KORVO_VEN.ENTIDADE E, KORVO_FIN.REGIAO_REPRESENTANTE RR, KORVO_FIN.REGIAO_VENDA RV%1"
                           " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                           " AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"
                           " AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA%2");
        const ParametrosConsulta parametros{{S("CODIGO_ENTIDADE"), v("CODIGO_ENTIDADE_REPRESENTANTE")}, {S("SEQUENCIAL_REGIAO_VENDA"), regiao}};
        if (c_.visualizarPedidos) {
            if (!ExisteLinha(agente.arg(QString(), QString()), parametros))
                return Recusada(FormaAviso::Informacao, S("Este agente não é permitido para a região do cliente!"));
            // Seeing every order does not include seeing every region: without the second right
            // the region must still be one of the user's.
            if (!c_.visualizarRegioes &&
                !ExisteLinha(S("SELECT /*PRG# 0263*/ ru.sequencial_regiao_venda FROM KORVO_FIN.REGIAO_USUARIO ru"
                               " WHERE ru.sequencial_regiao_venda = :SEQUENCIAL_REGIAO_VENDA AND ru.usuario = TRIM(USER)"),
                             {{S("SEQUENCIAL_REGIAO_VENDA"), regiao}}))
                return Recusada(FormaAviso::Informacao, S("Região de Venda não permitida para o usuário!") + CR +
                                                          S("Usuário sem permissão de visualizar todas as regiões de venda"));
            return {};
        }
        // Agent and user's region are tested in a single query, so a missing row cannot tell which
        // one failed. The message therefore mentions both.
        if (!ExisteLinha(agente.arg(S(", KORVO_FIN.REGIAO_USUARIO RU"), S(" AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER")),
                         parametros))
            return Recusada(FormaAviso::Informacao, S("Este não é um agente válido ou ") + CR + S("Região de Venda não permitida para o usuário! "));
        return {};
    }

    // 17. The category must be listed for the agent and/or the customer, and allowed for the company.
    Passo permissaoCategoria()
    {
        // The setting belongs to the list's company, while the permission test in the query uses
        // the order's own company. 0 checks the agent's list, 1 the customer's, and 2 and 3 accept
        // either.
        const int filtro = ComoNumero(BuscaValorCampo(S("KORVO_VEN.PARAMETROS"), S("FILTRO_CATEGORIA_PEDIDO"), S("CODIGO_EMPRESA"), c_.empresaLista));
        // Builds one branch: %1 is the list table and %2 its key condition. A category with
        // PERMISSAO_EMPRESA 1 also needs a row for the order's company; with 0 or null it is open
        // to any company. The columns are the same for both branches, which the UNION ALL needs.
        const auto forma = [](bool agente) {
            return S("SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", CP.RETORNO_BENEF_TERCEIRO"
                     " FROM KORVO_VEN.CATEGORIA_PEDIDO CP, %1 L WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND %2"
                     " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"
                     " AND ((CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM KORVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
                     " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA))"
                     " OR NVL(CP.PERMISSAO_EMPRESA, 0) = 0)")
                .arg(agente ? S("KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE") : S("KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE"),
                     agente ? S("L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE") : S("L.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
        };
        QString sql;
        QString mensagem;
        switch (filtro) {
        case 0:
            sql = forma(true);
            mensagem = S("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!");
            break;
        case 1:
            sql = forma(false);
            mensagem = S("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!");
            break;
        case 2:
        case 3:
            // The two branches are alternatives, so a category listed for the agent alone, or for
            // the customer alone, passes.
            sql = forma(true) + S(" UNION ALL ") + forma(false);
            mensagem = S("Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!");
            break;
        default:
            // A setting outside 0 to 3 is a setting error the user cannot fix on the order.
            VerificaFiltroCategoria(filtro);
            return {};
        }
        // "SELECT " has seven characters, so the tag lands right after the first SELECT. The text
        // must go on starting with exactly that word and one space.
        sql.insert(7, S("/*PRG# 0263*/ "));
        auto categoria = LinhaDaConsulta(sql, {{S("CODIGO_REPRESENTANTE"), v("CODIGO_REPRESENTANTE")},
                                               {S("CODIGO_CLIENTE"), v("CODIGO_CLIENTE")},
                                               {S("SEQUENCIAL_CATEGORIA_PEDIDO"), v("SEQUENCIAL_CATEGORIA_PEDIDO")},
                                               {S("CODIGO_EMPRESA"), v("CODIGO_EMPRESA")}});
        if (!categoria) return Recusada(FormaAviso::Informacao, mensagem);
        // Kept for clienteDoRepresentante, which runs next and asks for a stock location only when
        // this is set.
        retornoTerceiro_ = ComoNumero(categoria->fieldByName(S("RETORNO_BENEF_TERCEIRO"))->value()) == 1;
        return {};
    }

    // 18. The customer must be the agent's; a return of another firm's goods needs that firm's stock location.
    Passo clienteDoRepresentante()
    {
        // The quoted aliases are read back by name below, so a change to their spelling or accents
        // must be made in both places.
        auto cliente = LinhaDaConsulta(S("SELECT /*PRG# 0263*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
                                         " E.CPF_CNPJ \"CNPJ\" FROM KORVO_FIN.CLIENTE C, KORVO_FIN.CLIENTE_REPRESENTANTE CR, KORVO_VEN.ENTIDADE E"
                                         " WHERE CR.Codigo_Cliente = C.Codigo_Cliente AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                                         " AND E.ID_ENTIDADE = C.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE ORDER BY E.FANTASIA"),
                                       {{S("CODIGO_REPRESENTANTE"), v("CODIGO_REPRESENTANTE")}, {S("CODIGO_ENTIDADE"), v("CODIGO_ENTIDADE_CLIENTE")}});
        if (!cliente) return Recusada(FormaAviso::Informacao, S("Este Cliente não pertence ao Agente informado! "));
        if (!retornoTerceiro_) return {};
        const data::Variant codigo = cliente->fieldByName(S("Código"))->value();
        if (!ExisteLinha(S("SELECT CODIGO_ALMOXARIFADO FROM KORVO_MAT.V_ALMOXARIFADO WHERE ID_ENTIDADE_RELACIONADA = :CODIGO"), {{S("CODIGO"), codigo}}))
            return Recusada(FormaAviso::Erro, S("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ") + Texto(codigo) +
                                                S(" - ") + cliente->fieldByName(S("Razão Social"))->asString());
        return {};
    }

    // 19. A shipped order may change to a category that handles the incoming consistency alike.
    Passo categoriaExpedido()
    {
        const QString situacao = t("SITUACAO_PED");
        // The two situations are compared as displayed texts, accents included. Orders in another
        // situation, new orders and an unchanged category pass at once.
        if (!editando() || (situacao != S("Expedido") && situacao != S("Em Expedição")) || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return {};
        // Reads the incoming-consistency setting of a category, so that the old and new ones can
        // be compared. Equal settings pass: 1 to 1 is allowed and 1 to 0 is refused, whatever else
        // differs between the categories.
        const auto consistencia = [](const data::Variant& categoria) {
            return static_cast<int>(ComoNumero(BuscaValorCampo(S("KORVO_VEN.CATEGORIA_PEDIDO"), S("gera_consistencia_entrada"),
                                                               S("sequencial_categoria_pedido"), categoria)));
        };
        const data::Variant antiga = f("SEQUENCIAL_CATEGORIA_PEDIDO")->oldValue();
        const data::Variant nova = v("SEQUENCIAL_CATEGORIA_PEDIDO");
        if (consistencia(antiga) == consistencia(nova)) return {};
        return Recusada(FormaAviso::Informacao,
                      S("Não é permitido alterar a Categoria Pedido ") + Texto(antiga) + S(" para categoria ") + Texto(nova) +
                          S(", pois divergem no parâmetro Gera Consistência Entrada.") + CR +
                          S("Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, ou caso ") +
                          CR + S("seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas expedidas pelo programa de ") +
                          S("\"Exportação Produtos Expedidos\"."));
    }

    // 20. The customer's credit (when the value, the customer or the category changed) and the per-order limit.
    Passo limites()
    {
        // A new order with a total of 0 has nothing to set against the credit yet. An edit asks
        // again just when a column that affects the answer has changed, so saving a remark does
        // not trigger the credit question.
        const bool perguntaCredito = (inserindo() && n("VALOR_TOTAL") != 0) || mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE") ||
                                     mudou("SEQUENCIAL_CATEGORIA_PEDIDO");
        RecusaGravacao recusa{FormaAviso::CaixaAviso, {}, kTituloLimite, FocoRecusa::Nenhum};
        // The callback is tested before it is called, so a caller that supplies none simply has no
        // credit check. The per-order limit below works the same way, but is asked on each save
        // whatever changed.
        if (perguntaCredito && c_.ultrapassouLimiteCredito && c_.ultrapassouLimiteCredito()) {
            recusa.mensagem = S("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
            return recusa;
        }
        if (c_.ultrapassouLimitePedido && c_.ultrapassouLimitePedido()) {
            recusa.mensagem = S("Valor do Pedido Ultrapassou o limite por pedido do Cliente !");
            return recusa;
        }
        return {};
    }

    // 21. Discounts within the commercial conditions' limits (a limit of 0 is none).
    Passo descontos()
    {
        const struct {
            const char* coluna;
            double limite;
            const char* mensagem;
        } casos[] = {
            {"DESCONTO_PROMOCIONAL", c_.promocionalAte, "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
            {"DESCONTO_ESPECIAL", c_.especialAte, "O desconto especial informado é maior que o desconto especial máximo permitido."},
            {"DESCONTO_DUPLICATA", c_.financeiroAte, "O desconto financeiro informado é maior que o desconto financeiro máximo permitido."},
        };
        // The comparison is strict: with a limit of 10, a discount of 10 passes and 10.01 is
        // refused. The cases run in table order, so the promotional discount is reported first if
        // several exceed their limits.
        for (const auto& caso : casos)
            if (caso.limite != 0 && n(caso.coluna) > caso.limite) return Recusada(FormaAviso::Erro, S(caso.mensagem));
        return {};
    }

    // 22. The delivery place chosen on the screen.
    Passo localEntrega()
    {
        // Overwrites whatever the record held, so the context must carry the place even when the
        // user did not change it.
        f("SEQUENCIAL_LOCAL_ENTREGA")->setValue(c_.localEntrega);
        return {};
    }

    // 23. A section must be one of the customer's; a customer without sections, or an order without one, keeps none.
    Passo secaoComercial()
    {
        const ParametrosConsulta cliente{{S("codigo_cliente"), v("CODIGO_CLIENTE")}};
        // Counts first, because a customer without sections and a wrong section need different
        // answers: the former has the column emptied below, the latter is refused.
        const double secoes = ComoNumero(
            PrimeiroValor(S("select /*PRG #0263*/ count(1) from korvo_ven.secao_comercial_cliente where codigo_cliente = :codigo_cliente"), cliente));
        if (secoes > 0 && !data::isNull(v("ID_SECAO_COMERCIAL"))) {
            if (!ExisteLinha(S("select /*PRG #0263*/ id_secao_comercial from korvo_ven.secao_comercial_cliente"
                               " where codigo_cliente = :codigo_cliente and id_secao_comercial = :id_secao_comercial"),
                             {{S("codigo_cliente"), v("CODIGO_CLIENTE")}, {S("id_secao_comercial"), v("ID_SECAO_COMERCIAL")}}))
                return Recusada(FormaAviso::Erro, S("Seção inválida para o cliente informado !"));
            return {};
        }
        // Also removes a section left over when the order moves to a customer that has none.
        f("ID_SECAO_COMERCIAL")->clear();
        return {};
    }

    // 24. A category that validates SUFRAMA refuses a customer whose registration expired.
    Passo suframa()
    {
        const data::Variant valida = PrimeiroValor(S("select nvl(valida_suframa,0) from korvo_ven.categoria_pedido where sequencial_categoria_pedido = :categoria"),
                                                   {{S("categoria"), v("SEQUENCIAL_CATEGORIA_PEDIDO")}});
        // The category is asked first, so the customer's registration is not read for categories
        // that do not validate it.
        if (ComoNumero(valida) != 1) return {};
        // The validity's date part is taken here: the column keeps its date type.
        auto cliente = LinhaDaConsulta(S("select suframa, data_validade_suframa from korvo_fin.cliente"
                                         " where codigo_cliente = :codigo_cliente"),
                                       {{S("codigo_cliente"), v("CODIGO_CLIENTE")}});
        // A customer without a SUFRAMA number has no registration that could expire, and passes.
        if (!cliente || Vazio(cliente->fieldByName(S("suframa"))->value())) return {};
        const data::Field* validade = cliente->fieldByName(S("data_validade_suframa"));
        // The server's date is used, so a wrong clock on the workstation does not matter. The last
        // day still counts: a validity ending today passes and one that ended yesterday is
        // refused.
        const QDate hoje = DataHoraServidor().date();
        // An empty validity date is no validity: the registration counts as expired.
        if (!validade->isNull() && hoje <= validade->asDateTime().date()) return {};
        // Set beside the refusal so that the caller can tell this case from the others without
        // reading the message.
        resultado_.suframaVencido = true;
        const QString data = validade->isNull() ? QString() : validade->asDateTime().date().toString(S("dd/MM/yyyy"));
        return Recusada(FormaAviso::Erro, S("A data de validade SUFRAMA deste cliente venceu dia ") + data + S("!") + CR + S("\n") +
                                            S("Atualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa."));
    }

    // 25. An order the platform grouped and invoiced once may not change.
    Passo agrupadoPlataforma()
    {
        // The configuration is looked up last, after the cheaper tests on the record and context.
        // A save that modifies an item is exempt, as is an order that did not come from the
        // platform.
        if (!editando() || c_.modificaItem || n("PEDIDO_PLATAFORMA") != 1 ||
            Texto(ValorConfiguracao(S("utiliza_pedido_plataforma"))).trimmed() != QLatin1String("1"))
            return {};
        auto contagem = LinhaDaConsulta(S("SELECT /*PRG #0263*/ COUNT(I.ID_ITEM_DISTRIBUICAO_PEDIDO) TEM_DISTRIBUICAO, COUNT(*) TEM_NOTA"
                                          " FROM KORVO_VEN.ITEM_DISTRIBUICAO_PEDIDO I JOIN KORVO_VEN.DISTRIBUICAO_PEDIDO D"
                                          " ON D.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO"
                                          " LEFT JOIN KORVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND N.SITUACAO <> 'C'"
                                          " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                        {{S("SEQUENCIAL_PEDIDO"), v("SEQUENCIAL_PEDIDO")}});
        const double distribuicao = contagem ? ComoNumero(contagem->fieldByName(S("TEM_DISTRIBUICAO"))->value()) : 0;
        const double notas = contagem ? ComoNumero(contagem->fieldByName(S("TEM_NOTA"))->value()) : 0;
        if (distribuicao != 0 && notas == 1)
            return Recusada(FormaAviso::Erro, S("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"));
        return {};
    }

    // 26. An invoiced order whose invoice went out may not change its situation.
    Passo faturadoTransmitido()
    {
        if (!editando() || !mudou("SITUACAO")) return {};
        // P.SITUACAO is the situation stored in the database, not the new one in the record. That
        // is what lets the step see that the order was F before the change. Without a linked
        // electronic invoice the joins give no row and the change passes.
        auto linha = LinhaDaConsulta(S("SELECT P.SITUACAO SIT_PEDIDO, N.SITUACAO SIT_NFE FROM KORVO_VEN.PEDIDO P"
                                       " JOIN KORVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                                       " JOIN KORVO_NFE.NOTA_FISCAL N ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
                                       " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                     {{S("SEQUENCIAL_PEDIDO"), v("SEQUENCIAL_PEDIDO")}});
        // An electronic invoice whose situation is D does not hold the order back; with any other
        // value the change is refused.
        if (linha && linha->fieldByName(S("SIT_PEDIDO"))->asString() == QLatin1String("F") &&
            linha->fieldByName(S("SIT_NFE"))->asString() != QLatin1String("D"))
            return Recusada(FormaAviso::Erro, S("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"));
        return {};
    }

    // 27. An indirect export needs a port that exists.
    Passo portoExportacao()
    {
        if (!c_.exportacaoComItens) return {};
        const double indireta = ComoNumero(PrimeiroValor(S("select nvl(venda_exportacao_indireta,0) from korvo_ven.categoria_pedido"
                                                           " where sequencial_categoria_pedido = :categoria"),
                                                         {{S("categoria"), v("SEQUENCIAL_CATEGORIA_PEDIDO")}}));
        if (indireta <= 0 || data::isNull(v("SEQUENCIAL_PORTO"))) return {};
        if (ExisteLinha(S("SELECT SEQUENCIAL_PORTO FROM KORVO_VEN.PORTO WHERE SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO"),
                        {{S("SEQUENCIAL_PORTO"), v("SEQUENCIAL_PORTO")}}))
            return {};
        return Recusada(FormaAviso::Aviso,
                      S("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor verifique."),
                      FocoRecusa::Porto);
    }

    // 28. The customer's taxpayer registration, for a new order or a new customer or category; never refuses.
    Passo situacaoSefaz()
    {
        if (!inserindo() && !mudou("CODIGO_CLIENTE") && !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return {};
        // With the category's check switched off the record is marked H and
        // resultado_.situacaoSefaz keeps its initial value, so nothing is reported to the caller
        // as having been asked.
        if (!AtivaConsultaSefaz(n("SEQUENCIAL_CATEGORIA_PEDIDO"))) {
            f("SITUACAO_SINTEGRA")->setValue(S("H"));
            return {};
        }
        // The call may also record an occurrence and block the customer. clienteBloqueado has
        // already run by now, so such a block is first met on the next save of an order for that
        // customer.
        const QChar situacao = ConsultaSituacaoSefazCliente(n("CODIGO_CLIENTE"), c_.empresaLista);
        f("SITUACAO_SINTEGRA")->setValue(QString(situacao));
        resultado_.situacaoSefaz = situacao;
        return {};
    }

    // 29. A re-invoicing order is marked; by team it needs its team.
    Passo origem()
    {
        // Done before the team test below, which reads ORIGEM. In a list whose origin is not BO
        // the column keeps its value.
        if (c_.origemLista == QLatin1String("BO")) f("ORIGEM")->setValue(S("R"));
        if (c_.filtroDigitacao == QLatin1String("E") && t("ORIGEM") == QLatin1String("R") && Vazio(v("CODIGO_EQUIPE_VENDA")))
            return Recusada(FormaAviso::Aviso, S("Atenção! Informe a Equipe de Venda!"));
        return {};
    }

    // 30. The commercial agreement's discount, for a new order or a change of its parties or terms.
    Passo acordoComercial()
    {
        // An edit that changes none of these columns keeps the discount agreed when the order was
        // last judged, even if the agreements have been altered since.
        const bool muda = inserindo() || mudou("CODIGO_EMPRESA") || mudou("CODIGO_CLIENTE") || mudou("CODIGO_REPRESENTANTE") ||
                          mudou("ID_ESPECIE_COBRANCA") || mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") || mudou("ID_SECAO_COMERCIAL");
        if (!muda) return {};
        // Builds one half of the search. With rede false it takes agreements of the customer or
        // open to any customer; with true, those of the customer's head office that extend to its
        // network, found by the head office's CGC. A null column in an agreement means "any". The
        // discount is the financial one when above 0, else the instruction one, and the increase
        // follows the same choice: financial 0 and instruction 3 give 3 with the instruction's
        // increase.
        const auto ramo = [](bool rede) {
            QString sql = S("SELECT /*DB# 1325*/ %1 rede,"
                            " CASE WHEN NVL(d.desconto_financeiro, 0) > 0 THEN NVL(d.desconto_financeiro, 0) ELSE NVL(d.desconto_instrucao, 0) END"
                            " condicao_desconto_valor,"
                            " CASE WHEN NVL(d.desconto_financeiro, 0) > 0 THEN NVL(d.desconto_financeiro_acrescido, 0)"
                            " ELSE NVL(d.desconto_instrucao_acrescido, 0) END condicao_desconto_acrescer,"
                            " d.codigo_empresa, d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca, d.sequencial_condicao_pagamento"
                            " FROM KORVO_VEN.CONDICAO_DESCONTO d%2"
                            " WHERE (d.codigo_empresa IS NULL OR d.codigo_empresa = :codigo_empresa)"
                            " AND (d.codigo_representante IS NULL OR d.codigo_representante = :codigo_representante)"
                            " AND (d.sequencial_especie_cobranca IS NULL OR d.sequencial_especie_cobranca = :seq_especie_cobranca)"
                            " AND (d.sequencial_condicao_pagamento IS NULL OR d.sequencial_condicao_pagamento = :seq_condicao_pagamento)"
                            " AND (:id_secao_comercial = 0 OR NVL(d.id_secao_comercial, 0) = :id_secao_comercial)");
            if (!rede) return sql.arg(S("0"), QString()) + S(" AND (d.codigo_cliente IS NULL OR d.codigo_cliente = :codigo_cliente)");
            return sql.arg(S("1"), S(", KORVO_FIN.CLIENTE c")) +
                   S(" AND d.codigo_cliente = c.codigo_cliente AND d.incluir_rede = 1"
                     " AND EXISTS (SELECT 1 FROM KORVO_FIN.CLIENTE f WHERE f.cgc_matriz = c.cgc AND f.codigo_cliente = :codigo_cliente)");
        };
        // The numbers are positions in the SELECT, so adding or moving a column changes the
        // ranking. Position 1 puts the customer's own branch before the network's. 4 to 8 are
        // company, customer, agent, species and condition; there NULLS FIRST ranks an agreement
        // open to any company ahead of one that names a company, and so on.
        const QString sql = ramo(false) + S(" UNION ALL ") + ramo(true) +
                            S(" ORDER BY 1, 4 DESC NULLS FIRST, 5 DESC NULLS FIRST, 6 DESC NULLS FIRST, 7 DESC NULLS FIRST, 8 DESC NULLS FIRST");
        // Passed as numbers because the section condition tests for 0: an order with section 0
        // accepts agreements of whatever section, while another value must match exactly.
        auto acordo = LinhaDaConsulta(sql, {{S("codigo_empresa"), n("CODIGO_EMPRESA")},
                                            {S("codigo_cliente"), n("CODIGO_CLIENTE")},
                                            {S("codigo_representante"), n("CODIGO_REPRESENTANTE")},
                                            {S("seq_especie_cobranca"), n("ID_ESPECIE_COBRANCA")},
                                            {S("seq_condicao_pagamento"), n("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                                            {S("id_secao_comercial"), n("ID_SECAO_COMERCIAL")}});
        // When no agreement fits, both columns are set to null, so the values of an earlier
        // agreement do not survive a change of customer or terms.
        f("CONDICAO_DESCONTO_VALOR")->setValue(acordo ? acordo->fieldByName(S("condicao_desconto_valor"))->value() : data::Variant());
        f("CONDICAO_DESCONTO_ACRESCER")->setValue(acordo ? acordo->fieldByName(S("condicao_desconto_acrescer"))->value() : data::Variant());
        return {};
    }

    // 31. A category that returns goods needs the return invoice.
    Passo notaDevolucao()
    {
        if (c_.notaDevolucaoVisivel && data::isNull(v("NOTA_DEVOLUCAO")))
            return Recusada(FormaAviso::Erro, S("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!"),
                          FocoRecusa::NotaDevolucao);
        return {};
    }

    // 32. The region's sales sector.
    Passo setorVenda()
    {
        // Runs after regiaoVenda, so the sector also follows a region that was taken from the
        // customer during this same run.
        if (n("SEQUENCIAL_REGIAO_VENDA") == 0) return {};
        // findField lets a record without this column pass; a dataset that has it gets the sector
        // afresh on each run.
        if (data::Field* setor = p_.findField(S("SEQUENCIAL_SETOR_VENDA")))
            setor->setValue(BuscaValorCampo(S("KORVO_FIN.REGIAO_VENDA"), S("SEQUENCIAL_SETOR_VENDA"), S("SEQUENCIAL_REGIAO_VENDA"),
                                            v("SEQUENCIAL_REGIAO_VENDA")));
        return {};
    }

    // 33. A network distribution switched off is deleted with the save.
    Passo distribuicaoRede()
    {
        // A new order has no earlier value, so 0 is used and nothing is deleted. In an edit the
        // rows go just when the column moves from 1 to 0; 0 to 0 and 1 to 1 leave them alone.
        const double antes = inserindo() ? 0 : ComoNumero(f("DISTRIBUICAO_REDE")->oldValue());
        if (n("DISTRIBUICAO_REDE") == 0 && antes == 1)
            Executa(S("DELETE FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN"
                      " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"),
                    {{S("SEQUENCIAL_PEDIDO"), v("SEQUENCIAL_PEDIDO")}});
        return {};
    }

    // 34. Companies that export their orders need the delivery date.
    Passo dataEntrega()
    {
        if ((c_.layoutExportacaoDados == 3 || c_.layoutExportacaoDados == 5) && data::isNull(v("DATA_ENTREGA")))
            return Recusada(FormaAviso::Informacao, S("É necessário informar a data de entrega!"), FocoRecusa::DataEntrega);
        return {};
    }

    // 35. Neither the customer nor the agent may be inactive.
    Passo entidadesInativas()
    {
        // Pairs each table with its key, the order's column and the message. The customer comes
        // first, so its message is the one shown when both are inactive.
        const struct {
            const char* tabela;
            const char* chave;
            const char* coluna;
            const char* mensagem;
        } partes[] = {
            {"korvo_fin.cliente", "codigo_cliente", "CODIGO_CLIENTE",
             "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
            {"korvo_fin.representante", "codigo_representante", "CODIGO_REPRESENTANTE",
             "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        };
        for (const auto& parte : partes) {
            // A code of 0 means there is nobody to judge; whether the code is required is left to
            // other steps.
            if (n(parte.coluna) == 0) continue;
            // Activity is asked by entity, so the customer's or agent's code is first turned into
            // its entity id.
            const data::Variant entidade = BuscaValorCampo(S(parte.tabela), S("id_entidade"), S(parte.chave), v(parte.coluna));
            if (EntidadeAtiva(ComoNumero(entidade)) == 0) return Recusada(FormaAviso::Erro, S(parte.mensagem));
        }
        return {};
    }

    // 36. Freight is charged to the customer only with modality 0 or 3.
    Passo freteCobrado()
    {
        const double modalidade = n("CODIGO_MODALIDADE_FRETE");
        // Modality 1 with the charge marked is refused, and 1 without it passes. Modalities 0 and
        // 3 pass either way.
        if (modalidade != 0 && modalidade != 3 && n("COBRAR_FRETE_VENDA") == 1)
            return Recusada(FormaAviso::Erro, S("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
        return {};
    }

    data::DataSet& p_;
    const ContextoGravacao& c_;
    ResultadoGravacao resultado_;
    // Carries one answer from permissaoCategoria to clienteDoRepresentante. It starts false for
    // each run, because VerificaGravacaoPedido creates a new object per call.
    bool retornoTerceiro_ = false;
};

// Holds the registered lookup in a function-local static, which is built on first use.
// Registration therefore works even while other units are still initialising their own statics.
// Until then the lookup is empty, and callers must test it before use.
ConsultaContribuinte& consultaContribuinte()
{
    static ConsultaContribuinte consulta;
    return consulta;
}

// Stores the raw answer with the customer as proof of the automatic check. The file name joins the
// CNPJ with day, month and year, so two checks of one customer on the same day share a name. The
// row's own dates come from the database.
void GravaOcorrenciaClienteSefaz(const QString& cnpj, const QString& resposta, double cliente)
{
    Executa(S("INSERT INTO KORVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA,"
              " HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) VALUES (KORVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE,"
              " 'Z', 0, 'Consulta Automática Sefaz', SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)"),
            {{S("CODIGO_CLIENTE"), cliente},
             {S("NOME_ARQUIVO"), cnpj + QDate::currentDate().toString(S("ddMMyyyy")) + S(".xml")},
             {S("ARQUIVO"), resposta}});
}

// Adds an entry of type B, the same one clienteBloqueado looks for. While it is the customer's
// latest entry, orders for that customer are refused unless paid by card; a newer entry of another
// type lifts the block.
void BloqueiaClienteInativoSefaz(double cliente)
{
    Executa(S("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)"
              " VALUES (KORVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, USER, 7)"),
            {{S("CODIGO_CLIENTE"), cliente}});
}

} // namespace

// The record is modified as well as judged, so it must be in insert or edit state when passed in.
// The callbacks in the context are called during this run.
ResultadoGravacao VerificaGravacaoPedido(data::DataSet& pedido, const ContextoGravacao& contexto)
{
    return VerificacaoGravacao(pedido, contexto).executa();
}

// Replaces the order's reservation in three stages: delete the old one, make sure no other order
// holds the number, insert the new one. It can also be called outside the checks, and then expects
// the same columns in the record.
std::optional<RecusaGravacao> GeraRegistroNumeroReservado(data::DataSet& pedido)
{
    const auto v = [&pedido](const char* nome) { return pedido.fieldByName(QString::fromLatin1(nome))->value(); };
    // Deleted first, so that saving again does not add a second reservation and a changed number
    // does not leave the old one behind.
    Executa(S("delete from korvo_mat.inutilizacao_nfe where sequencial_pedido = :sequencial_pedido"), {{S("sequencial_pedido"), v("SEQUENCIAL_PEDIDO")}});
    const double numero = ComoNumero(v("NUMERO_RESERVADO_NOTA"));
    // Number 0 means no reservation is wanted; the delete above has already released any earlier
    // one.
    if (numero == 0) return {};
    // Searches for the same series and number under another order. The motive doubles as the
    // explanation shown to the user, since it names the order holding the number.
    const data::Variant motivo = PrimeiroValor(S("select motivo from korvo_mat.inutilizacao_nfe where serie = :serie_reservada"
                                                 " and numero_inicial = :numero_reservado and sequencial_pedido <> :sequencial_pedido"),
                                               {{S("serie_reservada"), Texto(v("SERIE_RESERVADO_NOTA"))},
                                                {S("numero_reservado"), numero},
                                                {S("sequencial_pedido"), v("SEQUENCIAL_PEDIDO")}});
    // "0" stands for "free": it is what a null motive turns into, and any other text leads to the
    // refusal.
    const QString razao = data::isNull(motivo) ? S("0") : motivo.toString();
    if (razao != QLatin1String("0"))
        return Recusada(FormaAviso::Aviso, S("Numeração de Nota Fiscal Reservada não permitida! ") + razao + S("! Verifique!"));
    // First and last number are the same parameter, so the range covers exactly one invoice
    // number. The key is drawn from the sequence beforehand and passed in.
    Executa(S("insert into korvo_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final, motivo, usuario_criacao,"
              " data_criacao, codigo_empresa, sequencial_pedido) values (:id_inutilizacao_nfe, :serie, :numero, :numero, :motivo, USER, SYSDATE,"
              " :codigo_empresa, :sequencial_pedido)"),
            {{S("id_inutilizacao_nfe"), ProximoSequencial(S("korvo_mat.sq_inutilizacao_nfe"))},
             {S("serie"), Texto(v("SERIE_RESERVADO_NOTA"))},
             {S("numero"), numero},
             {S("motivo"), S("Numeração Reservada para o Pedido ") + Texto(v("SEQUENCIAL_PEDIDO"))},
             {S("codigo_empresa"), v("CODIGO_EMPRESA")},
             {S("sequencial_pedido"), v("SEQUENCIAL_PEDIDO")}});
    return {};
}

// Replaces whatever was registered before. Registering an empty lookup turns the consultation off,
// and customers of type J then come out as N.
void RegistraConsultaContribuinte(ConsultaContribuinte consulta)
{
    consultaContribuinte() = std::move(consulta);
}

// Returns H, B or N. B is accompanied by a new blocking entry; N stands for no usable answer and
// changes nothing for the customer.
QChar ConsultaSituacaoSefazCliente(double cliente, double empresa)
{
    auto dados = LinhaDaConsulta(S("SELECT CGC, UF, TIPO_PESSOA FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                                 {{S("CODIGO_CLIENTE"), cliente}});
    // An unknown customer, or one whose type is not J, is not consulted and counts as H. This read
    // stands outside the try block, so a database failure here reaches the caller instead of
    // becoming N.
    if (!dados || dados->fieldByName(S("TIPO_PESSOA"))->asString() != QLatin1String("J")) return QLatin1Char('H');
    try {
        const ConsultaContribuinte& consulta = consultaContribuinte();
        // Without a registered lookup the answer is N, the same as for a failed consultation.
        if (!consulta) return QLatin1Char('N');
        const QString cnpj = dados->fieldByName(S("CGC"))->asString();
        QString resposta;
        // The lookup returns a code and fills resposta, which is stored as received. The company
        // is handed on for the lookup's own use.
        const int codigo = consulta(cnpj, dados->fieldByName(S("UF"))->asString(), empresa, resposta);
        // Both codes count as registered, and the answer is kept as an occurrence.
        if (codigo == 0 || codigo == -1) {
            GravaOcorrenciaClienteSefaz(cnpj, resposta, cliente);
            return QLatin1Char('H');
        }
        if (codigo == 1) {
            // The occurrence is written before the block. If writing it throws, the catch below
            // returns N and no block is placed.
            GravaOcorrenciaClienteSefaz(cnpj, resposta, cliente);
            BloqueiaClienteInativoSefaz(cliente);
            return QLatin1Char('B');
        }
        // Any other code is treated as no answer: neither an occurrence nor a block is written.
        return QLatin1Char('N');
    } catch (const std::exception&) {
        // The save goes on whatever the check met: the customer is "not checked".
        return QLatin1Char('N');
    }
}

// Gives the text for the letters of ConsultaSituacaoSefazCliente. N and any unexpected letter,
// including an unset one, share the last text.
QString TextoSituacaoSefaz(QChar situacao)
{
    if (situacao == QLatin1Char('H')) return S("HABILITADO");
    if (situacao == QLatin1Char('B')) return S("NÃO HABILITADO - VENDA BLOQUEADA!");
    return S("Não foi possível consultar...");
}

KW_NS_END
