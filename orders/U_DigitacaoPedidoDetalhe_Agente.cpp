// The order screen's agent, sales-team, category and price-table fields: their searches, search
// keys and exits. The rules themselves live in AgentePedido.h.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "orders/AgentePedido.h"
#include "orders/CondicaoPagamentoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

// The header fields share one path: a search button or F3 writes the chosen code into the record
// and then calls the same exit handler that leaving the field runs. An exit checks the code, fills
// the columns derived from it and sets the field's flag, such as Agente_OK or TabelaPreco_OK. The
// flags are shared state: once the whole set is true on a new order, the first item screen is
// opened. A refusal shows its message and leaves by exception, so the statements after it do not
// run. While focus is being sent back to a refused field, voltandoFoco_ makes these exits return
// at once.
KW_NS_BEGIN

double IndiceMoedaTabela = 0;

namespace {

using text::S;

constexpr int kTeclaPesquisa = Qt::Key_F3;

} // namespace

// --- shared by the header fields ---

data::Variant TF_DigitacaoPedidoDetalhe::pesquisaCabecalho(QWidget* campoFoco, const QString& sql, int colunaResultado, int colunaPadrao,
                                                          int operadorPadrao)
{
    focusControl(campoFoco);
    // An already existing search form is reused. Otherwise a temporary one is created and owned by
    // propria, which destroys it on return, after Open has delivered its result.
    ui::FormPtr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria.reset(ui::Form::create<TF_PesquisaGlobal5>(this));
        pesquisa = propria.get();
    }
    return pesquisa->Open(sql, colunaResultado, colunaPadrao, operadorPadrao, pgWordSearch, QString());
}

// A null choice, such as a search closed without picking, leaves the record untouched and returns
// false, so callers skip the exit. True means the code is already in the record and the caller
// must run the field's exit, because nothing derived from the code has been written yet.
bool TF_DigitacaoPedidoDetalhe::pesquisaParaCampo(QWidget* campoFoco, const QString& sql, int colunaResultado, int colunaPadrao,
                                                  int operadorPadrao, const char* coluna)
{
    const data::Variant escolhido = pesquisaCabecalho(campoFoco, sql, colunaResultado, colunaPadrao, operadorPadrao);
    if (data::isNull(escolhido)) return false;
    escreve(coluna, escolhido);
    return true;
}

// Does not return to its caller: Abort() at the end leaves by exception. Callers depend on this,
// for example DBEdit5Exit dereferences its optional table right after refusing an empty one. Any
// flag that must be false after a refusal has to be set before the call.
void TF_DigitacaoPedidoDetalhe::recusaCampo(const Recusa& recusa, QWidget* campoRecusado)
{
    ui::showMessage(recusa.mensagem, recusa.tipo == TipoMensagem::Erro ? ui::MsgIcon::Error : ui::MsgIcon::Warning);
    // The focus goes back once the focus change that ran the exit is over. The field it had moved
    // to is left on the way back without being checked: the clerk never worked in it.
    if (recusa.focaCampo && campoRecusado)
        QTimer::singleShot(0, campoRecusado, [this, campo = QPointer<QWidget>(campoRecusado)] {
            if (!campo) return;
            voltandoFoco_ = true;
            // The guard clears the flag even if moving the focus throws. Left set, it would turn
            // off the checks of each exit that tests it.
            const auto fim = qScopeGuard([this] { voltandoFoco_ = false; });
            focusControl(campo);
        });
    Abort();
}

void TF_DigitacaoPedidoDetalhe::teclaPesquisa(int& key, QWidget* botao, bool semprePesquisa)
{
    if (key != kTeclaPesquisa || !(semprePesquisa || botao->isEnabled())) return;
    // Zeroing the key marks it as handled, so F3 is not processed again by the control or form.
    // With a disabled button and semprePesquisa false, the method has already returned and the key
    // passes through unchanged.
    key = 0;
    if (auto* speed = qobject_cast<ui::SpeedButton*>(botao)) speed->click();
}

void TF_DigitacaoPedidoDetalhe::iniciaPrimeiroItemSeCompleto()
{
    // Not while the order is being saved or left: the exits that the save runs would open an item
    // screen in the middle of it.
    if (!carregandoCliente_ && !GravandoPedido && !sair && inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK
        && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->click();
}

// Writes only on a real difference, so an exit that recomputes the same values leaves the record
// alone. Null and an empty string both count as empty, and an empty value over a null field is
// skipped. Otherwise values are compared directly and then as text, so a number 12 and a field
// reading "12" are equal.
void TF_DigitacaoPedidoDetalhe::escreve(const char* nome, const data::Variant& valor)
{
    data::Field* destino = campo(nome);
    const bool vazio = data::isNull(valor) || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    const bool igual = vazio ? destino->isNull() : !destino->isNull() && (destino->value() == valor || destino->asString() == valor.toString());
    if (!igual) destino->setValue(valor);
}

bool TF_DigitacaoPedidoDetalhe::registroAlterado() const { return RegistroAlterado(Lista().MainTable); }

// --- agent ---

ContextoRepresentante TF_DigitacaoPedidoDetalhe::contextoRepresentante() const
{
    // The values are matched to the struct's members by position. Two neighbours of the same type
    // could be swapped without a compile error, so keep this order in step with the declaration.
    return {vFiltro_digitacao_pedido,
            ComoNumero(campo("SEQUENCIAL_REGIAO_VENDA")->value()),
            Lista().Q_VerificaPermissao->fieldByName(S("VISUALIZAR_PEDIDOS"))->asInteger() != 0,
            campo("CODIGO_EQUIPE_VENDA")->asString(),
            ComoNumero(campo("CODIGO_ENTIDADE_CLIENTE")->value()),
            vRepresentanteDigitando};
}

void TF_DigitacaoPedidoDetalhe::b_representanteClick()
{
    // The context is read before the pick and reused after the exit, since DBEdit1Exit may itself
    // fill in the sales team. The final test therefore judges the same situation the search was
    // built from. If the exit refuses the agent, the customer's exit is not reached.
    const ContextoRepresentante contexto = contextoRepresentante();
    if (!pesquisaParaCampo(DBEdit1, SqlPesquisaRepresentante(contexto), 1, 2, 3, "CODIGO_ENTIDADE_REPRESENTANTE")) return;
    DBEdit1Exit();
    if (PesquisaRepresentanteVerificaCliente(contexto)) DBEdit4Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, b_representante); }

void TF_DigitacaoPedidoDetalhe::DBEdit1Exit()
{
    if (voltandoFoco_) return;
    const double entidade = ComoNumero(campo("CODIGO_ENTIDADE_REPRESENTANTE")->value());
    // The rules apply to a changed record that is not being left. They run before any write, so a
    // refusal here leaves the agent's derived columns as they were.
    if (entidade != 0 && registroAlterado() && !sair)
        if (const Verificacao recusa = VerificaRepresentante(contextoRepresentante(), entidade)) recusaCampo(*recusa, DBEdit1);

    std::optional<Representante> representante;
    // Entity 0 means no agent: the lookup is skipped and the branch below clears the three derived
    // columns. An entity found without an agent code is treated the same way.
    if (entidade != 0) representante = BuscaRepresentante(entidade);
    if (representante && !data::isNull(representante->codigo)) {
        escreve("CODIGO_REPRESENTANTE", representante->codigo);
        escreve("NOME_FANTASIA_REPRESENTANTE", representante->nomeFantasia);
        escreve("FORMA_PEDIDO", representante->formaPedido);
        // With filter "E", a blank sales team is filled from the agent, and a team already entered
        // is kept. The team's exit is called by hand because writing the code does not fill its id
        // and description.
        if (vFiltro_digitacao_pedido == QLatin1String("E") && campo("CODIGO_EQUIPE_VENDA")->asString().trimmed().isEmpty()) {
            escreve("CODIGO_EQUIPE_VENDA", CarregaEquipeVenda(ComoNumero(representante->codigo)));
            dbEquipeVendaExit();
        }
    } else {
        for (const char* nome : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"}) escreve(nome, {});
    }
    Visualiza_Descontos();
    Agente_OK = representante && !data::isNull(representante->codigo);
    if (representante)
        if (const Verificacao recusa = VerificaCadastroRepresentante(*representante)) {
            // The flag is withdrawn before the refusal, since recusaCampo does not come back. This
            // check also runs for an entity that was found without an agent code.
            Agente_OK = false;
            recusaCampo(*recusa, DBEdit1);
        }
}

// --- sales team ---

QString TF_DigitacaoPedidoDetalhe::CarregaEquipeVenda(double codigo_representante) { return kw::CarregaEquipeVenda(codigo_representante); }

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick()
{
    if (pesquisaParaCampo(dbEquipeVenda, SqlPesquisaEquipeVenda(), 1, 2, 1, "CODIGO_EQUIPE_VENDA")) dbEquipeVendaExit();
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, b_EquipeVenda); }

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit()
{
    if (voltandoFoco_) return;
    if (campo("CODIGO_EQUIPE_VENDA")->isNull() || !registroAlterado()) return;
    // A code with no matching team is not refused here: the id and description are cleared and the
    // typed code stays.
    const std::optional<EquipeVenda> equipe = EquipeVendaDoUsuario(campo("CODIGO_EQUIPE_VENDA")->asString());
    escreve("ID_EQUIPE_VENDA", equipe ? equipe->id : data::Variant());
    escreve("DESCRICAO_EQUIPE_VENDA", equipe ? data::Variant(equipe->descricao) : data::Variant());
}

// --- category ---

ContextoCategoria TF_DigitacaoPedidoDetalhe::contextoCategoria() const
{
    return {vFiltroCategoriaVenda, ComoNumero(campo("CODIGO_REPRESENTANTE")->value()), ComoNumero(campo("CODIGO_CLIENTE")->value()),
            ComoNumero(campo("CODIGO_EMPRESA")->value())};
}

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick()
{
    if (pesquisaParaCampo(DBEdit3, SqlPesquisaCategoria(contextoCategoria()), 1, 2, 3, "SEQUENCIAL_CATEGORIA_PEDIDO")) DBEdit3Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit3KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, B_Categoria); }

void TF_DigitacaoPedidoDetalhe::ConfiguraCategoriaExportacao()
{
    // Without settings for the category, both item-side values fall back to 0 and false, and the
    // method ends once the export tab is settled.
    const std::optional<ConfiguracaoCategoria> categoria = LeConfiguracaoCategoria(ComoNumero(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value()));
    // What the category's settings give the item side.
    vExigeInfQtdeAuxiliar = categoria && Lista().vCalculoFaturamento == QLatin1String("METODO_M") ? categoria->informarQtdeAuxiliar : 0;
    vValidarCotaEstoqueComercial = categoria && categoria->utilizaCotaEstoque == 1;

    const bool exportacao = ExportacaoVisivel(categoria, vUf_Cliente);
    mostraAba(Tab_Exp, exportacao);
    // Hiding the tab also drops the port, so no unseen value stays in the order. This happens only
    // while editing, so viewing an order does not alter it.
    if (!exportacao && emEdicao()) escreve("SEQUENCIAL_PORTO", {});
    if (!categoria) return;
    const bool remessa = categoria->gerarNotaRemessa == 1;
    mostraAba(tabRemessaContaOrdem, remessa);
    if (remessa || !emEdicao()) return;
    escreve("CODIGO_CLIENTE_REMESSA", {});
    data::DataSet& observacoes = *Lista().Q_Observacoes;
    data::Field* nota = observacoes.findField(S("OBSERVACAO_NOTA_REMESSA"));
    if (nota && !nota->asString().trimmed().isEmpty()) {
        // The notes are a separate dataset, put into edit only when there is text to remove. Blank
        // notes are thus not marked as changed.
        if (!observacoes.isEditing()) observacoes.edit();
        nota->clear();
    }
}

void TF_DigitacaoPedidoDetalhe::UsaNumeracaoReservada()
{
    // An empty answer leaves the panel as it is, which differs from an answer of false, which
    // hides it.
    if (const std::optional<bool> usa = kw::UsaNumeracaoReservada(ComoNumero(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value())))
        pnlNumeroReservado->setVisible(*usa);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit()
{
    if (voltandoFoco_) return;
    if (DBEdit3->text().trimmed().isEmpty()) {
        if (emEdicao()) escreve("DESCRICAO_CATEGORIA", {});
        return;
    }
    const double categoria = ComoNumero(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    if (categoria != 0 && registroAlterado()) {
        ConfiguraCategoriaExportacao();
        escreve("DESCRICAO_CATEGORIA", 
            BuscaValorCampo(S("KORVO_VEN.CATEGORIA_PEDIDO"), S("DESCRICAO"), S("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria, S("ativa = 1")));
        // The result has three cases. Empty means refused: Categoria_OK is false, the return note
        // is cleared and its panel hidden, then the refusal is raised. With 1 the category is
        // accepted but needs a return note, so NotaDevolucao_Ok becomes false and holds back the
        // first item. With 0 it is accepted and no note is needed.
        const std::optional<int> faturaFalta = VerificaCategoria(contextoCategoria(), categoria);
        Categoria_OK = faturaFalta.has_value();
        AtualizaCreditoCliente();
        const bool exigeNota = faturaFalta.value_or(0) == 1;
        if (!exigeNota) escreve("NOTA_DEVOLUCAO", {});
        pnlNotaDevolucao->setVisible(exigeNota);
        NotaDevolucao_Ok = !exigeNota;
        // Raised after the flags and the note panel are settled, so the screen is consistent when
        // focus returns. The steps below are skipped.
        if (!faturaFalta) recusaCampo(RecusaCategoria(), DBEdit3);
        gbSituacaoSefaz->setVisible(ativaConsultaSEFAZ(categoria));
        iniciaPrimeiroItemSeCompleto();
    }
    // From here the panels are refreshed for an unchanged record too, so they also match the
    // category of an order that is merely being viewed.
    UsaNumeracaoReservada();
    AjustaPaineis();
    if (ComoNumero(ParametroVenda(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA")) == 1 && registroAlterado()) {
        // The customer and category of the record itself: the fields show entity codes.
        const double especie = BuscaEspecieCobrancaPadrao(
            ComoNumero(campo("CODIGO_EMPRESA")->value()), ComoNumero(campo("CODIGO_CLIENTE")->value()), categoria,
            ComoNumero(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()), ParametroVenda(Lista(), "ID_ESPECIE_COBRANCA_PADRAO"));
        escreve("ID_ESPECIE_COBRANCA", especie);
        escreve("DESCRICAO_ESPECIE_COBRANCA", 
            BuscaValorCampo(S("KORVO_FIN.ESPECIE_COBRANCA"), S("DESCRICAO"), S("ID_ESPECIE_COBRANCA"), especie));
        // The payment kind now comes from the parameters, so its field and search button are
        // locked against a manual choice.
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    }
}

// --- price table ---

ContextoTabela TF_DigitacaoPedidoDetalhe::contextoTabela() const
{
    // Two companies are passed: the order's own and the one selected in the list.
    // ValidaIndiceDolar uses the list's.
    return {ComoNumero(campo("CODIGO_REPRESENTANTE")->value()), ComoNumero(campo("CODIGO_CLIENTE")->value()),
            ComoNumero(campo("CODIGO_EMPRESA")->value()), ComoNumero(Lista().Q_Empresa->fieldByName(S("CODIGO_EMPRESA"))->value()),
            ComoNumero(ParametroVenda(Lista(), "TABELA_PRECO_DESCENTRALIZADA")) == 1};
}

QString TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString& pTipo) { return SqlTabelasPreco(pTipo, contextoTabela()); }

// The kw:: qualifier is required: unqualified, the name would find this member and call itself
// forever.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() { return kw::ValidaTabelaPreco(); }

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar()
{
    // With no index returned, the previous IndiceMoedaTabela stays in force. It is a global,
    // shared beyond this screen instance.
    if (const std::optional<double> indice = kw::ValidaIndiceDolar(campo("NUMERO_TABELA")->value(), contextoTabela().empresaLista))
        IndiceMoedaTabela = *indice;
}

// Keeps the list's two item-side settings and the record's two columns in step, so change them
// together through here.
void TF_DigitacaoPedidoDetalhe::aplicaNegociacaoTabela(const QString& tipoQtdeNegociada, double variacaoUnidadeVendida)
{
    const NegociacaoQuantidade n = NegociacaoDaTabela(tipoQtdeNegociada, variacaoUnidadeVendida);
    Lista().vExibirQtdeNegociadaMixProduto = n.exibirQtdeMixProduto;
    Lista().vQtdeNegociadaPorItem = n.qtdePorItem;
    escreve("TIPO_QTDE_NEGOCIADA", tipoQtdeNegociada);
    escreve("VARIACAO_UNIDADE_VENDIDA", variacaoUnidadeVendida);
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick()
{
    // The result comes from column 2, with column 1 as the default, the reverse of the agent, team
    // and category searches. The column order of the price-table SQL therefore matters.
    if (pesquisaParaCampo(DBEdit5, alimentaSqlTabelaPreco(S("L")), 2, 1, 3, "NUMERO_TABELA")) DBEdit5Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit5KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { teclaPesquisa(key, B_TabelaPreco); }

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit()
{
    if (voltandoFoco_) return;
    if (DBEdit5->text().trimmed().isEmpty()) {
        if (emEdicao()) escreve("DESCRICAO_TABELA_PRECO", {});
        return;
    }
    const data::Variant numero = campo("NUMERO_TABELA")->value();
    if (ComoNumero(numero) == 0 || !registroAlterado()) return;
    // A blocked table is refused first, before asking whether it belongs to the customer or agent.
    // Both refusals come before any write.
    if (const Verificacao bloqueada = VerificaTabelaBloqueada(numero)) recusaCampo(*bloqueada, DBEdit5);
    const ContextoTabela contexto = contextoTabela();
    const std::optional<TabelaPreco> tabela = TabelaDoClienteOuRepresentante(contexto, numero);
    if (!tabela) recusaCampo(RecusaTabelaAlheia(), DBEdit5);
    escreve("TIPO_PRECO", tabela->tipoPreco);
    aplicaNegociacaoTabela(tabela->tipoQtdeNegociada, tabela->variacaoUnidadeVendida);
    const DescricaoTabela descricao = DescreveTabelaPreco(contexto, numero);
    escreve("DESCRICAO_TABELA_PRECO", descricao.descricao);
    if (descricao.indiceMoeda) IndiceMoedaTabela = *descricao.indiceMoeda;
    // Terms from the index, when present, replace those applied from the table a few lines above,
    // so this call must stay second.
    if (descricao.doIndice) aplicaNegociacaoTabela(descricao.doIndice->tipoQtdeNegociada, descricao.doIndice->variacaoUnidadeVendida);
    // Reached only once both checks have passed. It must precede the last call, which tests this
    // flag before opening the first item.
    TabelaPreco_OK = true;
    AtualizaBotaoFechar();
    iniciaPrimeiroItemSeCompleto();
}

KW_NS_END
