#pragma once
// Unit U_DigitacaoPedidoDetalhe: TF_DigitacaoPedidoDetalhe, the screen of one sales order. It edits
// the order list's MainTable record in place (its header controls are bound to the list's data
// sources), so "the order" below is always that record.
//
// The class is one; its code is split by concern:
//   U_DigitacaoPedidoDetalhe.cpp         creation, binding to the list, opening from the list
//   U_DigitacaoPedidoDetalhe_Ciclo.cpp   show, activation, save, leave and close
//   U_DigitacaoPedidoDetalhe_Estado.cpp  the state of the screen, situation, panels, delivery date,
//                                        transfer orders and the taxpayer enabling
//   U_DigitacaoPedidoDetalhe_<Area>.cpp  the handlers of each area (customer, agent, items, credit,
//                                        closing, checks, distribution ...)
// and the rules that need no widget live in EstadoPedido.h.
#include "bindings/TF_DigitacaoPedidoDetalhe.h"
#include "framework/C_DetailGrid5.h"
#include "orders/AgentePedido.h"
#include "orders/CondicaoPagamentoPedido.h"
#include "orders/ServicosPedido.h"
#include "orders/VerificacoesPedido.h"
#include "platform/data/Variant.h"
#include "platform/ui/Dialogs.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

#include <memory>

class QTabWidget;

KW_NS_BEGIN

class TF_DigitacaoPedido;
struct EstadoPedido;
struct ContextoRefaturamento;
struct EspecieSugerida;
namespace data {
class Field;
class Query;
}
namespace grid {
struct GridCell;
struct GridCellStyle;
}

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5, public Ui_TF_DigitacaoPedidoDetalhe {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalhe)
public:
    // The list owns the screen and the order: the screen's data sources show the record of its
    // owner when that is an order list, else of F_DigitacaoPedido.
    explicit TF_DigitacaoPedidoDetalhe(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalhe"));
    ~TF_DigitacaoPedidoDetalhe() override;

    TF_DigitacaoPedido& Lista() const;

    // --- state of the screen ---
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void AtualizaEstadoTela();
    void AjustaPainelSituacao();
    void AjustaPaineis();
    // Whether the order may still be changed (item buttons, price release, item screen).
    bool alterarPedido();
    // Called by the item buttons after the item screen closes: nothing to do here.
    void AposEdicaoItem() {}
    void GravaObservacoesPedido(int flag);
    void PedidoGeradoPorTransferencia(double sequencialPedido);
    void BloqueiaPedidoTransferencia();
    void HabilitaDataEntrega();
    void RegistraOcorrenciaHabilitacao(const QString& motivo, double codigoCliente);
    // The steps after the list posted the order: the price table is fixed, the delivery date must
    // lie within the company's limit (a refusal stops the save).
    void AposGravacaoPedido();
    bool ativaConsultaSEFAZ(double categoriaPedido);
    bool VerificaNotaDevolucao();

    // --- routines of other areas that the lifecycle calls ---
    void ValidaIndiceDolar();
    void ConfiguraCategoriaExportacao();
    void UsaNumeracaoReservada();
    QString CarregaEquipeVenda(double codigo_representante);
    void CarregaModalidadeFrete();
    void HabilitaCondicaoPagamento();
    void Visualiza_Descontos();
    void ValidaPrecoMinimoItens();
    void AtualizaCreditoCliente();
    void ExibeCreditoRede();
    void AtualizaBotaoFechar();
    // The closing checks: each refuses with its message and a silent abort.
    void ValidaPedidoMinimo();
    void ValidaPedidoCliente();
    void ValidaFecharAutomatico();
    void GeraSuperLinkCartao();
    void ValidaFechamentoPedido();
    bool PossuiPedidosDistribuidos();
    void CarregaDistribuicaoRede();

    // --- fields of the screen ---
    bool sair = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    bool Agente_OK = false;
    bool Cliente_OK = false;
    bool Categoria_OK = false;
    bool TabelaPreco_OK = false;
    bool CondicaoPagamento_OK = false;
    bool EspeciePagamento_OK = false;
    bool NotaDevolucao_Ok = true;
    bool Secao_OK = false;
    bool QuantidadePrevista_OK = true;
    bool DataEntrega_OK = true;
    bool vRepresentanteDigitando = false;
    QString vTipoRepresentante;
    QString vUf_Cliente;
    QString vUpdateItemPedido;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    int limite_itens_pedido = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    int qtd_item_expedido = 0;
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    double old_sequencial_produto = 0;
    bool inseriu = false;
    bool modifica_item = false;
    int sequencial_linha = 0;
    bool necessitaAprovacao = false;
    double vcodClienteAntigo = 0;
    double vcodClienteNovo = 0;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    double vEntidadeAtualizacaoLimiteCred = 0;  // the customer entity the credit history was last refreshed for
    QVariant vUtilizaLimiteCreditoRpl;
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    // Set by the list when it opens the screen.
    int realiza_consulta = 0;
    // The price-release list of the item side, while its service is registered.
    std::unique_ptr<LiberacaoPrecoPedido> LiberacaoPreco;

public slots:
    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormActivate();
    void FormCloseQuery(QObject* sender, bool& CanClose);
    void FormClose(QObject* sender, int& action);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void PageControl1Change();
    void CheckBox1Click();
    void AdrockDBDateTimeEdit1Enter();
    void AdrockDBDateTimeEdit1Exit();
    void AdrockDBDateTimeEdit1PropertiesChange();
    void btnHabilitaPedidoClick();

    // --- customer (U_DigitacaoPedidoDetalhe_Cliente.cpp) ---
    void DBEdit4Enter();
    void DBEdit4Exit();
    void DBEdit4KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_ClienteClick();
    void Q_ClienteAfterOpen();

    // --- the customer's credit panel and credit-limit request (U_DigitacaoPedidoDetalhe_Credito.cpp) ---
    void B_SolicitaCreditoClick();
    void btnAtualizaLimiteCreditoClick();
    void Q_Credito_ClienteAfterOpen();
public:
    // Whether the pending value passes the customer's available credit (with atualizaItem the
    // available credit is also written into the current item), the per-order limit, the daily limit.
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    // The three limits asked in turn for a value about to be added (the per-day or per-order limit by
    // the customer's limit type): a passed one is shown as a warning and gives true.
    bool RecusaPorLimite(double valorPendente, bool atualizaItem);
    // The checks before the order is posted (the list's MainTableBeforePost while the screen is
    // open, U_DigitacaoPedidoDetalhe_Verificacoes.cpp): a refusal shows its message and aborts.
    void VerificaGravacao();
private:
    ContextoGravacao contextoGravacao();
    // The credit query's limit per order (or per day), read as the limit rules take it.
    double limiteDoPedido();
public slots:

    // --- agent, sales team, category, price table (U_DigitacaoPedidoDetalhe_Agente.cpp), delivery,
    // section, port, remittance, return invoice, freight (_Entrega.cpp), condition and species
    // (_Pagamento.cpp) ---
public slots:
    void b_representanteClick();
    void DBEdit1Exit();
    void DBEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void b_EquipeVendaClick();
    void dbEquipeVendaExit();
    void dbEquipeVendaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_CategoriaClick();
    void DBEdit3Exit();
    void DBEdit3KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_TabelaPrecoClick();
    void DBEdit5Exit();
    void DBEdit5KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void check_enderecoprincipalClick();
    void check_outroClick();
    void DBLookupComboBox2CloseUp();
    void DBLookupComboBox2Exit();
    void B_Local_EntregaClick();
    void b_secaoClick();
    void DBEdit9Exit();
    void DBEdit9KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void b_portoClick();
    void DBEdit14Exit();
    void DBEdit14KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void SpeedButton4Click();
    void DBEdit15Exit();
    void DBEdit15KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void b_nota_devClick();
    void DBNotaDevolucaoExit();
    void DBNotaDevolucaoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit12Exit();
    void dblkModalidadeFreteCloseUp();
    void cxDBCheckBox1PropertiesChange();
    void B_CondicaoPagamentoClick();
    void DBEdit6Exit();
    void DBEdit6KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_EspeciePagamentoClick();
    void DBEdit11Exit();
    void DBEdit11KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
public:
    QString alimentaSqlTabelaPreco(const QString& pTipo);
    bool ValidaTabelaPreco();
private:
    // The shared search form over the text, the focus first on the field; null when cancelled.
    data::Variant pesquisaCabecalho(QWidget* campoFoco, const QString& sql, int colunaResultado, int colunaPadrao, int operadorPadrao);
    // The search's chosen value written into the order's column; false when the user cancelled.
    bool pesquisaParaCampo(QWidget* campoFoco, const QString& sql, int colunaResultado, int colunaPadrao, int operadorPadrao, const char* coluna);
    // A refused value: the focus back to the field (when the refusal asks), the message, a silent abort.
    [[noreturn]] void recusaCampo(const Recusa& recusa, QWidget* campoRecusado);
    // F3 runs the field's search when its button is enabled (or always).
    void teclaPesquisa(int& key, QWidget* botao, bool semprePesquisa = false);
    // A new order whose header is complete starts its first item.
    void iniciaPrimeiroItemSeCompleto();
    bool registroAlterado() const;
    // Writes a column of the order only when the value differs: an exit that finds what the order
    // already holds leaves it unchanged.
    void escreve(const char* nome, const data::Variant& valor);
    ContextoRepresentante contextoRepresentante() const;
    ContextoCategoria contextoCategoria() const;
    ContextoTabela contextoTabela() const;
    ContextoCondicao contextoCondicao() const;
    void aplicaNegociacaoTabela(const QString& tipoQtdeNegociada, double variacaoUnidadeVendida);
    bool especiePelosParametros() const;
    void escolheEnderecoEntrega(bool principal);
    void mostraLocalEntrega(bool comLocal);
    void reabreLocalEntrega(const data::Variant& local, int localEntrega);
    // A refused field is taking the focus back: the exits of the header fields do nothing meanwhile.
    bool voltandoFoco_ = false;

    // --- closing, reopening and the card payment link (U_DigitacaoPedidoDetalhe_Fechamento.cpp) ---
public:
    void ReabrePedido();
public slots:
    void B_FecharPedidoClick();
    void btnSituacaoPagamentoClick();
private:
    void fechaPedido();
    void postaDistribuicaoRede();
    std::unique_ptr<data::Query> abreEspecieCobranca();
    void leSituacaoCartao();
    void desfazLinkDoFechamento();
    // The closing under way created the order's payment link.
    bool linkCriadoNoFechamento_ = false;

private:
    EstadoPedido estadoDoPedido() const;
    void ordenaTabulacao();
    // FormShow's parts, in the order they run.
    void preparaGradeEObservacoes();
    void leParametrosDaTela();
    void preparaClienteELocalEntrega();
    void preparaBotoesItens();
    void preparaAgenteDoUsuario();
    void preparaAbasEPaineis();
    void preparaSolicitacaoCredito();
    void verificaEspecieCobranca();
    void perguntaFechamento();
    // The locks the order itself puts on header fields and buttons (category, agent and customer of
    // an existing order, species chosen by the sales parameters, the taxpayer enabling, the
    // delivery place and date): applied when shown and again whenever the
    // screen's controls are enabled as a whole.
    void aplicaTravasDoCabecalho();
    // A page's tab shown or hidden (the page keeps its controls).
    static void mostraAba(QWidget* pagina, bool visivel);
    static bool abaVisivel(QWidget* pagina);
    static void ativaAba(QTabWidget* abas, QWidget* pagina);
    // A field (and its search button) enabled in window colour or disabled in menu colour.
    static void habilitaCampo(QWidget* campo, QWidget* botao, bool habilitado);
    void pintaEdicoes();
    // A field of the order, null-safe; the list's MainTable.
    data::Field* campo(const char* nome) const;
    bool emEdicao() const;
    bool inserindo() const;
    void reabreObservacoes();

    QPointer<TF_DigitacaoPedido> lista_;
    // The order's state leaves its observations editable.
    bool observacaoEditavel_ = true;
    bool observacaoCorrigivel_ = false;
    // Order and species whose refusal on activation was already shown.
    QString especieRecusada_;

    // --- customer (U_DigitacaoPedidoDetalhe_Cliente.cpp) ---
public:
    // Loads the customer the search chose: its data and sales region, and the agent when exactly
    // one serves the customer there (the agent's and the customer's exits then run).
    void CarregaCliente();
    // Q_Cliente reopened for the order's customer and company; Label20 by its limit type.
    void abreClienteDoPedido();
    void rotuloLimiteCliente();
    // Q_LocalEntrega reopened for the order's customer, its box ticked and its labels filled.
    void carregaLocalEntrega();

private:
    void verificaRepresentanteDoCliente();
    void leCliente();
    void regiaoDoCliente();
    // The customer exit's work; true when a new order's header is complete with the customer.
    bool carregaCliente(int estaSaida);
    // Loads the customer typed; true when a new order's header is complete with it.
    bool carregaDadosCliente();
    void aplicaDefaultsCliente();
    void especieRegistrada(bool buscaEspecie);
    void escreveEspecie(const EspecieSugerida& especie);
    // Focuses the first header field still missing; true when none is.
    bool seguePrimeiraPendencia();
    // Runs of the customer exit so far: a run started inside another ends the outer one.
    int saidasCliente_ = 0;
    // The customer exit is loading the customer: the exits its defaults run leave the first item to
    // it, which starts it once the customer passed every check.
    bool carregandoCliente_ = false;

    // --- order items (U_DigitacaoPedidoDetalhe_Itens.cpp: query events, buttons, rows, grid;
    // _ItensGravacao.cpp: the item's checks when it is saved; _ItensPreco.cpp: discounts, minimum
    // prices, the mix recalculation and the price release) ---
public slots:
    void Q_Item_PedidoBeforeOpen();
    void Q_Item_PedidoAfterOpen();
    void Q_Item_PedidoBeforeInsert();
    void Q_Item_PedidoAfterInsert();
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    void Q_Item_PedidoBeforeDelete();
    void Q_Item_PedidoAfterDelete();
    void Q_Item_PedidoAfterScroll();
    void Q_PesoAfterOpen();
    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void cxGridItensDBTVDblClick();
    void edtQuantidadePrevistaExit();
    void btnListaCortesProdutosClick();
    void btnCortarProdutoPedidoClick();
    void btnCalcularClick();
    void btnLiberarPrecoVendaClick();
public:
    // Number of items of an order in the database.
    double QuantidadeItensPedido(double pedido);
    // The price rules of one product for the order (Q_PPL_TABELA_PRECO), in the query's parameter
    // order with the date last.
    void AtribuiParametrosPreco(double tabela, double produto, double empresa, double cliente, double condicao, double linha, double regiao,
                                double representante, double especie, double secao, double peso, double quantidadePrevista, double itemPedido,
                                double campanhaFifo, const data::Variant& data);
    // Minimum price per item row (by SEQUENCIAL_ITEM_PEDIDO), shown in the grid only.
    QHash<qint64, QString> PrecoMinimoItens;
private:
    bool VerificaItemEmExpedicao(const QString& descricao, double sequencialItem);
    void reabreItens();
    void reabrePeso();
    void travaAgenteECliente();
    bool mixProduto() const;
    void recusaItem(const QString& texto, ui::MsgIcon icone, QWidget* foco = nullptr);
    void gravaPedidoEVolta(bool seAlteravel);
    void desenhaCelulaItem(const grid::GridCell& cell, grid::GridCellStyle& style);
    void textoCelulaItem(const grid::GridCell& cell, QString& texto);
    void redesenhaGradeItens();
    void atualizaRestanteMix();
    void somaAoTotalDoPedido(double v);
    bool cortesDisponiveis() const;
    bool gradeItensPreparada_ = false;
    bool totaisTresDecimais_ = false;
    int comandoItem_ = 0;
    std::optional<double> itemExcluido_;
    // Runs a command that opens the item screen: the button's handler detached meanwhile, the
    // screen freed and the items reopened afterwards (also after an error).
    void comTelaDeItem(QWidget* botao, const std::function<void(class TF_DigitacaoPedidoDetalheProduto&)>& acao, bool aposEdicao);
    // The value the item being saved adds to the order, applied once it is written.
    std::optional<double> valorPendenteItem_;
    // Item deletes run inside the delete's transaction with the order's total.
    double valorItemExcluido_ = 0;

    // --- returns-bulletin items (U_DigitacaoPedidoDetalhe_Boletim.cpp) ---
public slots:
    void B_AdicionaItensClick();
    void b_ComposicaoClick();
    void Q_IncluirItemRefaturamentoBeforePost();
    void Q_IncluirItemRefaturamentoAfterPost();
public:
    // The re-invoicing panel shown for an order list opened from a returns bulletin, its two buttons
    // and menu entries enabled together (only while the bulletin was handed over).
    void HabilitaPainelRefaturamento(bool habilitado);
private:
    ContextoRefaturamento* contextoRefaturamento() const;
    void incluiProdutosBoletim(double idBoletim);
    // The order saved and put back into edit, the re-invoicing context pointed at it.
    void gravaPedidoParaRefaturamento();

    // --- network distribution (U_DigitacaoPedidoDetalhe_Distribuicao.cpp) ---
public:
    // Creates the missing distribution rows of the order's items and gives them the order's stores.
    void GeraDistribuicaoRedeItens();
    // The current row's distributed total if column `coluna` held `novoValor`.
    double calculaTotalDistribuido(const data::Variant& novoValor, int coluna);
public slots:
    void ckbDistribuicaoRedeClick();
    void btnDestinosClick();
    void cxGridDistribuicaoRedeExit();
    void Q_ItemDistribuicaoRedeAfterOpen();
    void Q_ItemDistribuicaoRedeBeforePost();
    void Q_ItemDistribuicaoRedeAfterPost();
private:
    void preparaGradeDistribuicao();
    void reabreItemDistribuicaoRede();
    // The refusal of a quantity typed into store column `coluna`; empty when it fits.
    QString validaQuantidadeDistribuida(int coluna, const data::Variant& valor);

    // --- the agent's commission entries (U_DigitacaoPedidoDetalhe_Comissao.cpp) ---
public:
    void reabreItemComissao();
public slots:
    void Q_ItemComissaoAfterOpen();
};

// A sales parameter of the order's company (the list's Q_Parametros); null without a parameter row.
data::Variant ParametroVenda(const TF_DigitacaoPedido& lista, const char* nome);

// The order screen while one is open.
extern ui::FormVariable<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

// Registers the order screen as the list's new and change screens and its checks before saving
// (the library's start does it).
void RegistraTelaPedido();
void RegistraVerificacoesPedido();

KW_NS_END
