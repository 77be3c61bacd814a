#pragma once
// Unit U_DigitacaoPedido: TF_DigitacaoPedido, the sales-order list. It owns the datasets every
// order screen works on (MainTable is the record the order screen edits) and the search that
// rebuilds the list query from the marker lines of its text.
#include "bindings/TF_DigitacaoPedido.h"
#include "framework/C_EntryGrid5.h"
#include "platform/data/Variant.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;

KW_NS_BEGIN

struct ContextoRefaturamento;
namespace grid {
class GridRowSource;
}
namespace ui {
class ComboBox;
class DateEdit;
class Edit;
class LookupCombo;
class Panel;
}

class TF_DigitacaoPedido : public TF_EntryGrid5, public Ui_TF_DigitacaoPedido {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedido)
public:
    explicit TF_DigitacaoPedido(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_DigitacaoPedido"));
    ~TF_DigitacaoPedido() override;

    // Read by the load-list screens, the stock balance and the new-order defaults.
    QString EqpVenda() const;
    QString RegVenda() const;
    void BuscaPermissaoUsuario();
    void HabilitaFiltrosPeriodo(bool habilita);
    void verificaTodasSituacoes();
    // Warnings of a new order about the user's own orders of earlier days.
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();

    // Load lists: one freight modality per load list (when the sales parameters ask for it), and
    // the confirmation of an overdue customer's order, which leaves who approved it and when in
    // usuarioInclusaoRomaneio and dataInclusaoRomaneio.
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);



    // Public fields of the list, read and set by the order screens.
    bool novo = false;
    bool altera = false;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    // What the returns-bulletin screen that opened the list with origin "BO" holds: its bulletin record
    // and the re-invoicing context the order screen's bulletin commands work with (not owned).
    ContextoRefaturamento* Refaturamento = nullptr;
    int vGerarRomaneioPedido = 0;
    QString origem;
    QString MainTableOriginal;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;
    bool validarGravacaoPedido = false;
    QString vCalculoFaturamento;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool ChamadaTelaDetalhe = false;
    // The order's current price index code, shared with the order screen; a new order resets it.
    double IndicePrecoAtual = 0;

    QString filtroDigitacaoPedido() const { return vFiltro_digitacao_pedido; }

    // The routing-system return that holds an order, and the order's line in it (0 when none).
    struct TRetornoPedido {
        int idRoteirizador = 0;
        int idRoteirizadorPedido = 0;
    };
    TRetornoPedido verificaPedidoTemRoteirizador(int codigoEmpresa, int sequencialPedido);
    // The routing check and the cancellation dialog for an order.
    void Cancela_Pedido(double sequencialPedido);
    // Searches the list again and goes back to the order that was current.
    void AtualizaMantendoPosicao();
    // Runs a refresh of the list and goes back to the order that was current by its key: a bookmark
    // does not outlive the reopening.
    void VoltaAoPedidoApos(const std::function<void()>& atualiza);

    // "Imprime" of every order the grid shows (its column filters honoured) set to the value, or
    // turned over; the other orders keep theirs. Selection-only posts: no order check runs.
    void MarcaTodosPedidos(int valor);
    void InverteSelecaoPedidos();
    // How many orders the grid shows with "Imprime" ticked.
    int ContaPedidosSelecionados();

public slots:
    void FormCreate();
    void FormShow();
    void B_LocalizaClick() override;
    void B_AlteraClick() override;
    void B_NovoClick();
    void B_CancelaClick();
    void B_MoverPedidoClick();
    void B_CarregamentoClick();
    // Prints the ticked orders (or the current one) through the order print screen.
    void B_PrintClick();
    // The stock balance for sale of the region or team being searched.
    void B_Pesquisa_PrincipalClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    // The items under every order shown, opened or closed.
    void b_ExpandirClick();
    void b_RetrairClick();
    // The grid as it shows (columns, filtered orders) to a spreadsheet file the user names.
    void btnExportaExcelClick();
    void ComboEmpresaCloseUp();
    void ComboPeriodoCloseUp();
    void ComboCampoCloseUp();
    void Word_SearchChange();
    void Word_SearchEnter();
    void Word_SearchExit();
    void Word_SearchKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void btnPesquisaClienteClick();
    void btnPesqEquipeVendasClick();
    void btnPesqRegiaoVendaClick();
    void cbSituacaoClick(QObject* sender);
    void cbSituacoesClick();
    void cb_somente_aguardando_liberacaoClick();
    void view_PedidoFocusedRecordChanged();
    void view_PedidoCellDblClick();
    void MainTableAfterOpen();
    void MainTableAfterPost();
    void MainTableAfterDelete();
    void MainTableAfterInsert();
    void MainTableBeforeEdit();
    void MainTableBeforePost();
    void MainTableBeforeDelete();
    void Q_ItemPedidoBeforeOpen();
    void Q_ObservacoesAfterPost();
    void Q_EmpresaAfterOpen();
    void Q_EmpresaAfterScroll();

private:
    std::vector<QString> situacoesMarcadas() const;
    bool pedidoCancelado() const;
    bool podeCancelar() const;
    void AtualizaBotoesTelas();
    void montaNiveis();
    std::unique_ptr<grid::GridRowSource> itensDoPedido(const data::Variant& sequencialPedido);
    QString valorPesquisado(const QString& sql);
    void preencheRotuloPesquisa();
    void abreParametrosSeFechado();
    void registraOcorrenciaPedido(double sequencialPedido);
    // The orders the grid shows, as rows of MainTable in the grid's order.
    std::vector<int> pedidosVisiveis() const;
    // The "Imprime" text of a row of MainTable ("1" ticked).
    QString imprime(int linha) const;
    // The keys of the orders the grid shows with "Imprime" ticked, in the grid's order.
    std::vector<data::Variant> pedidosSelecionados();
    // Sets "Imprime" of each order the grid shows to what novo gives for its text (none: unchanged),
    // as selection-only posts, the list's row and controls restored whatever happens.
    void alteraSelecao(const std::function<std::optional<int>(const QString& imprime)>& novo);
    // The marking, expanding and export buttons follow whether the list has orders.
    void habilitaAcoesDaGrade();

    QString SqlItemPedido;
    QString vFiltro_digitacao_pedido;
    int v_controla_numeracao_pedido = 0;
    bool vSelecao = false;
    bool pedidosNaClausulaIn_ = false;  // IN-list key 2 holds the listed orders
    bool atualizandoSituacoes_ = false;
};

// The list of the library, while one exists.
extern ui::FormVariable<TF_DigitacaoPedido> F_DigitacaoPedido;

// "&Gerar Romaneio": the listed orders handed to the load-list screen (the service's), shown modally;
// the list searches again afterwards.
void GeraRomaneioPedido(TF_DigitacaoPedido& lista);

KW_NS_END
