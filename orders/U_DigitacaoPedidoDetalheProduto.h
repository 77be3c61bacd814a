#pragma once
// Unit U_DigitacaoPedidoDetalheProduto: TF_DigitacaoPedidoDetalheProduto, the screen of one order
// item. It owns no item data: the order screen hands it its Q_Item_Pedido through the record
// protocol (NovoRegistro, AlteraRegistro, ExcluiRegistro) and every data-aware control edits the
// current row of that query. "The order" below is the order list's current record, which the order
// screen edits in place.
//
// The class is one; its code is split by concern:
//   U_DigitacaoPedidoDetalheProduto.cpp          creation, show, the locks that follow the order,
//                                                save, new item, leave, close and keys
//   U_DigitacaoPedidoDetalheProduto_Produto.cpp  product entry and search, stock, measure type,
//                                                shipping form, quantities and averages
//   U_DigitacaoPedidoDetalheProduto_Preco.cpp    price proposal, total, commission, billing
//                                                criterion and FIFO campaign
//   U_DigitacaoPedidoDetalheProduto_Expedicao.cpp  the shipping page: loading flags, sales order,
//                                                slaughter destination and the FIFO/FEFO criteria
// and the rules that need no widget live in U_DigitacaoPedidoDetalheProdutoRegras.h.
#include "bindings/TF_DigitacaoPedidoDetalheProduto.h"
#include "framework/C_DetailGrid5.h"
#include "platform/data/Variant.h"

#include <QPointer>

#include <initializer_list>
#include <memory>
#include <utility>

KW_NS_BEGIN

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
namespace data {
class Field;
class Query;
}

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5, public Ui_TF_DigitacaoPedidoDetalheProduto {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalheProduto)
public:
    // The owner is the order screen (its Q_Item_Pedido is the edited query); the order is that
    // screen's list record.
    explicit TF_DigitacaoPedidoDetalheProduto(QWidget* owner = nullptr,
                                              const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalheProduto"));
    ~TF_DigitacaoPedidoDetalheProduto() override;

    TF_DigitacaoPedidoDetalhe& TelaPedido() const;
    TF_DigitacaoPedido& Lista() const;

    // --- operations the order screen's item checks call on the open screen ---
    // Raises when a changed item's quantity falls below what was already shipped.
    void VerificaExpedicao();
    // Whether the user may set the commission to Value (the refusal is shown here).
    bool ValidaPermissaoUsuario(double Value);
    // The price table chosen for the item: its payment condition, block and owner; a failure shows
    // its warning and aborts silently.
    bool validaTabelaPrecoItem();
    void FocaEditAposMensagem();
    double Truncar(double Valor);
    double Trunca(double vr);

    // --- operations of the screen's own areas ---
    void IniciaProximoItem(bool iniciar);
    bool focoNaTela() const;
    void HabilitaFormaExpedicao();
    bool UsuarioAlteraFormaExpedicao();
    int BloqueiaFormaExpedicao(const data::Variant& codigoEmpresa);
    void ExibePesoMedio();
    void Estoque_Vendas(const data::Variant& Codigo_Produto);
    double RetornaSequencialProduto(const data::Variant& ACod);
    double CalculaPrecoTabela();
    bool PermiteAlterarPreco(double sequencial);
    void Valor_Total();
    double Arredonda(int casas, double valor);
    bool ProdutoEmCampanhaFIFO(const QString& codigo);
    void ExibeCriterioExpedicao();
    // Reads the item's reservations again and shows its quantity and what it still misses.
    void AtualizaDadosReserva();
    // The item's key, and what it still misses of reservations (a whole number).
    data::Variant chaveItem() const;
    long long faltamReservar() const;
    void AjustaColunasCriterio();
    void LocalizaItem();

    // A search of the screen and its dialogs over F_PesquisaGlobal5 (under its own caption when one is given); null when nothing
    // was chosen.
    data::Variant pesquisa(const QString& sql, int resultado, int padrao, int operador, bool porPalavra,
                           const QString& titulo = QString());

    // --- export data (U_DigitacaoPedidoDetalheProduto_Exportacao.cpp) ---
    // Shows the export page for an export category, and its notes for an indirect export.
    void ConfiguraExportacaoItem();
    // Refuses (silently, after its message) an item whose stored export quantities differ from
    // its weight.
    void validaQuantidadeExpIndireta();

    // --- public fields the order screen reads ---
    double xPeso = 0;
    int MediaQuantidade = 0;
    double MediaPeso = 0;
    double Quantidade = 0;
    QString vUnidadeMedida = QStringLiteral("UN");
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;
    double quantidade_pedido = 0;
    int peso_anterior = 0;
    int situacao_alteracao = 0;
    double v_preco_tabela = 0;

public slots:
    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormActivate();
    void FormClose(QObject* sender, int& action);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void BloqueiaItemFaturado();

    // --- product, stock, units and quantities (U_DigitacaoPedidoDetalheProduto_Produto.cpp) ---
    void Codigo_ProdutoEnter();
    void Codigo_ProdutoExit();
    void Codigo_ProdutoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_ProdutoClick();
    void cmbTabelaPrecoCloseUp();
    void cmbTabelaPrecoExit();
    void SpeedButton1Click();
    void btnAtualizaEstoqueClick();
    void dbRgTipoUnidadeMedidaClick();
    void dbRgTipoUnidadeMedidaExit();
    void AdrockDBRadioGroup2Click();
    void DBEdit2Enter();
    void DBEdit2Exit();

    // --- price, commission, totals, billing criterion (U_DigitacaoPedidoDetalheProduto_Preco.cpp) ---
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit5KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit1Exit();
    void DBEdit4Exit();
    void DBEdit4KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void DBEdit6Exit();
    void DBEdit6KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void b_DescFaturamentoClick();
    void btnUnidadeClick();
    void CalculaValorFaturamento();
    void B_CampanhaClick();
    void edtI_CamanhaFIFOExit();
    void edtI_CamanhaFIFOKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

    // --- shipping page (U_DigitacaoPedidoDetalheProduto_Expedicao.cpp) ---
    void DBCheckBox2Click();
    void b_OrdemVendaClick();
    void DBEdit9Exit();
    void DBEdit9KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void btnDestinoAbateClick();
    void dbedtDestinoAbateExit();
    void dbedtDestinoAbateKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void RBDataProducaoClick();
    void RbDataValidadeClick();
    void b_adicionaClick();
    void b_alteraClick();
    void B_ExcluiClick();
    void DBGrid1DblClick();
    void Q_CriterioExpedicaoAfterInsert();
    void Q_CriterioExpedicaoBeforePost();
    void Q_CriterioExpedicaoAfterPost();
    void Q_CriterioExpedicaoAfterDelete();

    void PageControl1Change();
    void btnincluiNEEXPClick();
    void btnAlteraItemExpClick();
    void btnexcluiItemExpClick();
    void Q_ItemPedidoExportacaoAfterOpen();
    void Q_ItemPedidoExportacaoAfterInsert();
    void Q_ItemPedidoExportacaoBeforePost();

    // --- reservations (U_DigitacaoPedidoDetalheProduto_Reserva.cpp) ---
    void btnReservaPalletClick();
    void btnReservaCaixaClick();
    void btnExcluiReservaPalletClick();
    void btnExcluiReservaCaixaClick();

private:
    // A column of the item (null when the item query lacks it) and of the order.
    data::Field* item(const char* nome) const;
    data::Variant valorItem(const char* nome) const;
    double numeroItem(const char* nome) const;
    QString textoItem(const char* nome) const;
    void gravaItem(const char* nome, const data::Variant& valor);
    data::Variant valorPedido(const char* nome) const;
    bool inserindo() const;
    bool editando() const;
    // The item in edit state when it is neither inserting nor editing.
    void editaItem();
    static void foca(QWidget* w);
    static bool podeFocar(QWidget* w);
    void mostraAba(QWidget* pagina, bool visivel);
    bool origemBoletim() const;
    bool pedidoRefaturamento() const;
    bool processoSimplificado() const;
    // A column of KORVO_VEN.PARAMETROS for the order's company (null without a row).
    data::Variant parametroEmpresa(const char* coluna) const;
    // A company of country 5860 whose foreign currency is the index of the item's price table keeps
    // every decimal of its totals.
    bool decimaisLivres() const;

    // Show's parts, in the order they run.
    void preparaTabelasPreco();
    void leAlmoxarifado();
    void aplicaTravasDoPedido();
    void preparaComissao();
    void preparaEstoques();
    void mostraComissao();
    // The shipping page as the user's flags leave it, with the item's criteria read.
    void preparaExpedicao();
    // The item saved (when it has changes) and back in edit state, before a criterion is written:
    // the criterion's limit is read from the item as stored.
    void gravaItemAlterado();
    // The item's quantity in units as stored (the composition's when the product has one).
    void leQuantidadePedido();
    // The item's average weight for its export quantity (the stored average, else the product's).
    double pesoMedioExportacao() const;
    // An item being inserted is saved first, so what refers to its key never outlives it.
    void gravaItemNovo();
    // Asks, then deletes the grid's current reservation by its key.
    void excluiReserva(data::Query& reservas, const QString& pergunta, const QString& tabela, const QString& chave);
    // The destination shown for a slaughter item; the page's controls open while nothing shipped.
    void mostraControlesExpedicao();

    // Another price table chosen for the item: the product is cleared (and left again, when the
    // list closed up) and the table checked.
    void trocaTabelaPreco(bool saiDoProduto);
    // Product entry's parts.
    bool produtoNaTabela();
    void aplicaDefaultsProduto();
    bool linhaLiberadaAoAgente();
    void propoeComissao();
    void ofereceCampanha();
    void abreDisponibilidade();
    void propoePreco();
    bool precoLivre() const;
    // A one-use query on Data_Base with its parameters bound by name, opened.
    static std::unique_ptr<data::Query> abre(const QString& sql, std::initializer_list<std::pair<const char*, data::Variant>> params);
    // F3 in an edit: true, with the key consumed, when the edit's search button is enabled.
    static bool f3(int& key, const QWidget* botao);
    // The product of the billing criterion, else the item's.
    QString produtoFaturamento() const;

    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    QString Old_produto;
    QString New_produto;
    double Old_quantidade = 0;
    double New_quantidade = 0;
    bool AlteraPreco = true;
    bool Gravou = false;
    // Saves of the item tried (by "Grava", "Novo" or a field's exit), and whether the last one held.
    int tentativasGravacao_ = 0;
    bool ultimaGravacaoOk_ = false;
    // "Sair" is closing the screen after dropping what was typed.
    bool descartando_ = false;
    // The user's commission rights (KORVO_RH.FUNCIONARIO).
    int permiteVisualizarComissao = 0;
    int modoAlteracaoComissao = 0;
    int permiteDesativarValidacao = 0;
    int visualizaCriterioExpedicao = 0;

    QPointer<TF_DigitacaoPedidoDetalhe> tela_;
};

// The item screen while one is open.
extern ui::FormVariable<TF_DigitacaoPedidoDetalheProduto> F_DigitacaoPedidoDetalheProduto;

// The item screen a dialog of the item (reservations, shipping criteria, export data) was opened from.
TF_DigitacaoPedidoDetalheProduto& telaDoItem(const QObject& dialogo);

KW_NS_END
