// The item screen's life: creation, show with the locks that follow the order, save, new item,
// leave, close and the keys of the screen.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <stdexcept>

// Runs the dialog that edits one item of a sales order, working on the item row in MainTable and
// reading the order's own columns through the list behind the order screen. FormShow loads the
// row's context and sets the locks, first from the order's state and then from the item's, so
// later steps override earlier ones. Saving goes through B_GravaClick for one item or B_NovoClick
// for an item followed by a blank one. Both share Gravou, tentativasGravacao_ and
// ultimaGravacaoOk_, because moving the focus can start one save inside the other. B_SairClick
// discards the row and uses descartando_ to tell FormClose to skip its check.
KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoDetalheProduto> F_DigitacaoPedidoDetalheProduto;

namespace {
const QString kFormatoQuantidade = QStringLiteral("###,###,##0.000");
}

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_DigitacaoPedidoDetalheProduto(this)
{
    // Stays null when no order screen is among the owners; TelaPedido then falls back to the open
    // one.
    tela_ = ui::nearest<TF_DigitacaoPedidoDetalhe>(owner);
    // The shipping form is chosen with the mouse: Tab and Enter pass it by.
    for (QWidget* opcao : AdrockDBRadioGroup2->findChildren<QWidget*>())
        opcao->setFocusPolicy(Qt::NoFocus);
}

// Climbs from the dialog's parent, so a dialog created without an item screen above it ends in a
// logic_error, not in a null reference.
TF_DigitacaoPedidoDetalheProduto& telaDoItem(const QObject& dialogo)
{
    if (auto* tela = ui::nearest<TF_DigitacaoPedidoDetalheProduto>(dialogo.parent()))
        return *tela;
    throw std::logic_error("a dialog of an item belongs to an item screen");
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() = default;

// Throws when neither the owner nor the global variable gives a screen, so callers can use the
// reference without testing it.
TF_DigitacaoPedidoDetalhe& TF_DigitacaoPedidoDetalheProduto::TelaPedido() const
{
    // Made by an order screen, or over the one that is open.
    TF_DigitacaoPedidoDetalhe* tela = tela_ ? tela_.data() : static_cast<TF_DigitacaoPedidoDetalhe*>(F_DigitacaoPedidoDetalhe);
    if (!tela) throw std::logic_error("the item screen works on an order screen's items");
    return *tela;
}

TF_DigitacaoPedido& TF_DigitacaoPedidoDetalheProduto::Lista() const { return tela_->Lista(); }

// --- access to the item and the order ---

data::Field* TF_DigitacaoPedidoDetalheProduto::item(const char* nome) const
{
    // Gives null for a closed query as well as for an unknown column, so the readers below work
    // before the items are open and with queries that lack a column.
    return MainTable && MainTable->active() ? MainTable->findField(QString::fromLatin1(nome)) : nullptr;
}

data::Variant TF_DigitacaoPedidoDetalheProduto::valorItem(const char* nome) const
{
    const data::Field* f = item(nome);
    return f ? f->value() : data::Variant();
}

// Missing, null and zero all come back as 0. Callers build on that: an ID_CAMPANHA_FIFO of null
// reads as 0, which FormShow takes as "in no campaign". Use valorItem where null must be told
// apart from zero.
double TF_DigitacaoPedidoDetalheProduto::numeroItem(const char* nome) const
{
    const data::Field* f = item(nome);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QString TF_DigitacaoPedidoDetalheProduto::textoItem(const char* nome) const
{
    const data::Field* f = item(nome);
    return f ? f->asString() : QString();
}

// A column the query lacks is skipped silently and does not put the row into edit. Otherwise the
// row enters edit first, since a data set that is merely browsing does not take a field value.
void TF_DigitacaoPedidoDetalheProduto::gravaItem(const char* nome, const data::Variant& valor)
{
    if (data::Field* f = item(nome)) {
        editaItem();
        f->setValue(valor);
    }
}

// Reads the order's record, not the item's; an unknown column gives an empty variant.
data::Variant TF_DigitacaoPedidoDetalheProduto::valorPedido(const char* nome) const
{
    const data::Field* f = Lista().MainTable->findField(QString::fromLatin1(nome));
    return f ? f->value() : data::Variant();
}

bool TF_DigitacaoPedidoDetalheProduto::inserindo() const { return MainTable && MainTable->state() == data::DataSetState::Insert; }

bool TF_DigitacaoPedidoDetalheProduto::editando() const { return MainTable && MainTable->state() == data::DataSetState::Edit; }

// The test keeps an edit or insert already under way from being started over.
void TF_DigitacaoPedidoDetalheProduto::editaItem()
{
    if (MainTable && !MainTable->isEditing()) MainTable->edit();
}

bool TF_DigitacaoPedidoDetalheProduto::podeFocar(QWidget* w)
{
    // Qt counts a widget as visible only when its ancestors are too, so a control on a hidden page
    // or panel fails here. The shipping options lost their focus policy in the constructor and
    // fail as well.
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Moving the focus runs the exit of the edit that loses it, and that exit may save the item. When
// the target cannot take the focus nothing happens, no exit included.
void TF_DigitacaoPedidoDetalheProduto::foca(QWidget* w)
{
    if (podeFocar(w)) w->setFocus(Qt::OtherFocusReason);
}

void TF_DigitacaoPedidoDetalheProduto::mostraAba(QWidget* pagina, bool visivel)
{
    // Hiding the current tab makes Qt select another one and emit currentChanged; the blocker
    // keeps the page handler from running for a change the user did not make.
    const QSignalBlocker semMudanca(PageControl1);
    PageControl1->setTabVisible(PageControl1->indexOf(pagina), visivel);
}

bool TF_DigitacaoPedidoDetalheProduto::origemBoletim() const { return Lista().origem == QLatin1String("BO"); }

bool TF_DigitacaoPedidoDetalheProduto::processoSimplificado() const { return Lista().ProcessoSimplificadoExpedicaoManual; }

// Asks the database on each call, so callers test cheaper conditions first.
bool TF_DigitacaoPedidoDetalheProduto::pedidoRefaturamento() const
{
    // One return linked to the order is enough; the row's content is not read, just whether there
    // is one.
    auto q = abre(QStringLiteral("SELECT /*PRG #271*/ 1 FROM KORVO_VEN.DEVOLUCAO_PEDIDO D\n"
                                 "  JOIN KORVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO R ON R.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO\n"
                                 " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                  {{"SEQUENCIAL_PEDIDO", valorPedido("SEQUENCIAL_PEDIDO")}});
    return !q->isEmpty();
}

// The caller owns the open query. Each name in params must occur in the SQL text. A name used
// several times in the text is listed once, as validaTabelaPrecoItem does with NUMERO.
std::unique_ptr<data::Query> TF_DigitacaoPedidoDetalheProduto::abre(const QString& sql,
                                                                     std::initializer_list<std::pair<const char*, data::Variant>> params)
{
    auto q = libraryQuery(sql);
    // Binding comes before open because the values are sent when the query runs.
    for (const auto& [nome, valor] : params)
        q->paramByName(QString::fromLatin1(nome)).setValue(valor);
    q->open();
    return q;
}

// --- creation and show ---

void TF_DigitacaoPedidoDetalheProduto::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    PnlItemPedidoCampanhaFIFO->setVisible(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormDestroy() {}

// The order of the steps matters. The price table is settled before AlteraPreco is worked out from
// it, the unit codes are normalised before the locks compare them, and the item's own locks come
// after the order's. B_NovoClick calls this again for the next blank item, so each control must be
// set for both cases and not assumed to be in its design state.
void TF_DigitacaoPedidoDetalheProduto::FormShow()
{
    // The bound controls need the item row before the base class shows the form.
    DSQ_Item_Pedido->setDataSet(MainTable);
    TF_DetailGrid5::FormShow();
    preparaTabelasPreco();
    leAlmoxarifado();
    Old_produto = textoItem("CODIGO_PRODUTO");
    Q_Disponibilidade->close();
    if (!inserindo()) abreDisponibilidade();
    sequencial_produto = numeroItem("SEQUENCIAL_PRODUTO");
    TelaPedido().old_sequencial_produto = sequencial_produto;
    PageControl1->setCurrentWidget(TabSheet1);
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    foca(Codigo_Produto);
    // Rows may hold the long unit codes, while the checks below compare with "U" and "P". An item
    // stored as "KG" becomes "P" here, so aplicaTravasDoPedido can show the re-invoicing panel for
    // it and vUnidadeMedida comes out as "KG".
    if (editando()) {
        const QString tipo = textoItem("TIPO_UNIDADE_MEDIDA");
        if (tipo == QLatin1String("UN")) gravaItem("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
        else if (tipo == QLatin1String("KG")) gravaItem("TIPO_UNIDADE_MEDIDA", QStringLiteral("P"));
    }
    ExibePesoMedio();
    // Enables or disables controls by the order's state alone; the blocks further down then narrow
    // this for the item.
    aplicaTravasDoPedido();
    if (editando()) Quantidade = numeroItem("QUANTIDADE");
    preparaComissao();
    preparaExpedicao();
    vVisualizaCriterioFat = parametroEmpresa("HABILITA_CRITERIO_FATURAMENTO").toInt();
    mostraAba(TabSheet3, vVisualizaCriterioFat == 1);
    lb_descricao_preco->clear();
    // The reverse of the stored code: "U" gives "UN" and other codes give "KG". A new item starts
    // as "UN" whatever its field holds.
    vUnidadeMedida = inserindo() || textoItem("TIPO_UNIDADE_MEDIDA") == QLatin1String("U") ? QStringLiteral("UN") : QStringLiteral("KG");
    preparaEstoques();
    mostraControlesExpedicao();
    // Product, unit and shipping form are fixed once the item exists. For an item in edit this
    // takes back what aplicaTravasDoPedido may just have enabled, so it has to run after it.
    if (editando() || inserindo()) {
        const bool novo = inserindo();
        AdrockDBRadioGroup2->setEnabled(novo && !processoSimplificado());
        dbRgTipoUnidadeMedida->setEnabled(novo);
        Codigo_Produto->setEnabled(novo);
        B_Produto->setEnabled(novo);
    }
    // Clears the mark of the previous save. Left true, B_GravaClick would return without saving
    // this item.
    Gravou = false;
    descartando_ = false;
    pnlProdutoCliente->setVisible(TelaPedido().vExigeInfPedidoCompraXML == 1);
    pnlItemPedidoQtdeAuxiliar->setVisible(TelaPedido().vExigeInfQtdeAuxiliar == 1 && AdrockDBRadioGroup2->itemIndex() == 1);
    BloqueiaItemFaturado();
    ExibeCriterioExpedicao();
    ConfiguraExportacaoItem();
    // An item already in a campaign keeps it and its price.
    const bool emCampanha = numeroItem("ID_CAMPANHA_FIFO") > 0;
    edtI_CamanhaFIFO->setEnabled(!emCampanha);
    B_Campanha->setEnabled(!emCampanha);
    // Comes after the general locks, which may have enabled both edits. DBEdit3 is locked for
    // every campaign item, DBEdit2 only when the order is closed too.
    if (emCampanha) {
        DBEdit3->setEnabled(false);
        if (valorPedido("FECHADO").toInt() == 1) DBEdit2->setEnabled(false);
        PnlItemPedidoCampanhaFIFO->setVisible(true);
    }
    HabilitaFormaExpedicao();
    // Replaces the focus given to the product above, which an item in edit cannot change; if
    // DBEdit2 was locked on the way the focus stays where it is.
    if (editando() && DBEdit2->isEnabled()) foca(DBEdit2);
}

// Sets vSequencialTabelaPreco, which AlteraPreco and decimaisLivres depend on. With a single table
// per order it is the order's table and the work ends there; with several it ends as the table of
// the row selected in Q_TabelaPreco.
void TF_DigitacaoPedidoDetalheProduto::preparaTabelasPreco()
{
    vMultiTabelaAppPedido = ValorConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    const data::Variant tabelaPedido = valorPedido("SEQUENCIAL_TABELA_PRECO");
    vSequencialTabelaPreco = tabelaPedido.toDouble();
    if (!vMultiTabelaAppPedido) return;
    // The tables of the order's measure variation (and negotiated quantity kind) open to its
    // customer or agent.
    Q_TabelaPreco->close();
    QString sql = QStringLiteral(
        "SELECT /*PRG#270*/ T.* FROM KORVO_VEN.TABELA_PRECO T\n"
        " WHERE NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) = :VARIACAO_UNIDADE_VENDIDA\n"
        "   AND (T.SEQUENCIAL_TABELA_PRECO IN (SELECT C.SEQUENCIAL_TABELA_PRECO FROM KORVO_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
        "     OR T.SEQUENCIAL_TABELA_PRECO IN (SELECT R.SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE))");
    // The extra clause and its parameter go together: the parameter exists only when the clause
    // was added, so both are guarded by this flag. A table without a negotiated kind counts as
    // 'I'.
    const bool porTipoQtde = valorPedido("VARIACAO_UNIDADE_VENDIDA").toInt() == 1;
    if (porTipoQtde) sql += QStringLiteral("\n   AND NVL(T.TIPO_QTDE_NEGOCIADA, 'I') = :TIPO_QTDE_NEGOCIADA");
    // The text is set before the parameters because they are looked up by name in the current
    // statement.
    Q_TabelaPreco->sql().setText(sql);
    Q_TabelaPreco->paramByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).setValue(valorPedido("VARIACAO_UNIDADE_VENDIDA").toInt());
    Q_TabelaPreco->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(valorPedido("CODIGO_CLIENTE"));
    Q_TabelaPreco->paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(valorPedido("CODIGO_REPRESENTANTE"));
    if (porTipoQtde) Q_TabelaPreco->paramByName(QStringLiteral("TIPO_QTDE_NEGOCIADA")).setValue(valorPedido("TIPO_QTDE_NEGOCIADA"));
    Q_TabelaPreco->open();
    cmbTabelaPreco->setEnabled(inserindo());
    // A new item takes over the order's table, both in the selection and in its own column. An
    // existing item keeps the table it was saved with, and the selector is disabled for it.
    if (inserindo()) {
        Q_TabelaPreco->locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabelaPedido);
        gravaItem("SEQUENCIAL_TABELA_PRECO", tabelaPedido);
    } else if (!data::isNull(valorItem("SEQUENCIAL_TABELA_PRECO"))) {
        Q_TabelaPreco->locate(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), valorItem("SEQUENCIAL_TABELA_PRECO"));
    }
    // If no table is open to the customer or agent, the order's table read at the top stays in
    // force.
    const data::Field* atual = Q_TabelaPreco->isEmpty() ? nullptr : Q_TabelaPreco->findField(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    if (atual && !atual->isNull()) vSequencialTabelaPreco = atual->asFloat();
}

void TF_DigitacaoPedidoDetalheProduto::leAlmoxarifado()
{
    // The default warehouse counts only if it belongs to the order's company; otherwise the code
    // becomes 0.
    auto q = abre(QStringLiteral("SELECT /*PRG# 271*/ P.ALMOXARIFADO_PADRAO FROM KORVO_VEN.PARAMETROS P\n"
                                 " WHERE EXISTS (SELECT 1 FROM KORVO_MAT.V_ALMOXARIFADO A\n"
                                 "                WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
                  {{"CODIGO_EMPRESA", valorPedido("CODIGO_EMPRESA")}});
    Codigo_Almoxarifado = q->isEmpty() ? 0 : q->field(0)->asFloat();
}

// The first matching case decides, so a closed order or one derived from another stays locked even
// when it also comes from a returns bulletin. The last case has to enable controls explicitly,
// because the same screen may have been locked by an earlier show.
void TF_DigitacaoPedidoDetalheProduto::aplicaTravasDoPedido()
{
    const bool fechado = valorPedido("FECHADO").toInt() == 1;
    const bool deOutroPedido = !data::isNull(valorPedido("SEQUENCIAL_PEDIDO_ORIGEM"));
    if (fechado || deOutroPedido) {
        for (QWidget* w : {static_cast<QWidget*>(Codigo_Produto), static_cast<QWidget*>(dbRgTipoUnidadeMedida),
                           static_cast<QWidget*>(AdrockDBRadioGroup2), static_cast<QWidget*>(B_Produto), static_cast<QWidget*>(DBEdit2),
                           static_cast<QWidget*>(DBEdit3)})
            w->setEnabled(false);
        pnlRefaturamento->setVisible(false);
        Panel5expindireta->setEnabled(false);
    } else if (origemBoletim() || pedidoRefaturamento()) {
        for (QWidget* w : {static_cast<QWidget*>(Codigo_Produto), static_cast<QWidget*>(B_Produto),
                           static_cast<QWidget*>(dbRgTipoUnidadeMedida), static_cast<QWidget*>(AdrockDBRadioGroup2)})
            w->setEnabled(false);
        // The panel is for items sold by weight. An item in units ("U") keeps it hidden.
        pnlRefaturamento->setVisible(textoItem("TIPO_UNIDADE_MEDIDA") == QLatin1String("P"));
        // The flag on the item locks both quantity edits together, so the shipped quantity cannot
        // move away from a fixed one.
        const bool travaQtde = numeroItem("TRAVA_QTDE_ITEM_REFATURADO") == 1;
        DBEdit2->setEnabled(!travaQtde);
        edtQtdeExpedido->setEnabled(!travaQtde);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(Codigo_Produto), static_cast<QWidget*>(dbRgTipoUnidadeMedida),
                           static_cast<QWidget*>(B_Produto), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3)})
            w->setEnabled(true);
        AdrockDBRadioGroup2->setEnabled(!processoSimplificado());
        pnlRefaturamento->setVisible(false);
        Panel5expindireta->setEnabled(true);
    }
}

// Hides the commission controls first and shows them again only if all three conditions at the end
// hold, so a new item after an edited one does not keep them.
void TF_DigitacaoPedidoDetalheProduto::preparaComissao()
{
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label12)})
        w->setVisible(false);
    auto q = abre(QStringLiteral("SELECT /*PRG# 271*/ PERMITE_VISUALIZAR_COMISSAO, MODO_ALTERACAO_COMISSAO, PERMITE_DESATIVAR_VALIDACAO,\n"
                                 "       VISUALIZA_CRITERIO_EXPEDICAO FROM KORVO_RH.FUNCIONARIO\n"
                                 " WHERE UPPER(USERNAME) = UPPER(:USUARIO)"),
                  {{"USUARIO", UsuarioAtual()}});
    // A user without an employee row, or with a null column, gets 0. For viewing commission that
    // means no, as it takes exactly 1.
    const auto flag = [&](int i) { return q->isEmpty() || q->field(i)->isNull() ? 0 : q->field(i)->asInteger(); };
    permiteVisualizarComissao = flag(0);
    modoAlteracaoComissao = flag(1);
    permiteDesativarValidacao = flag(2);
    visualizaCriterioExpedicao = flag(3);
    if (editando() && ParametroVenda(Lista(), "ALTERA_COMISSAO_ITEM_PEDIDO").toInt() == 1 && permiteVisualizarComissao == 1)
        mostraComissao();
}

void TF_DigitacaoPedidoDetalheProduto::mostraComissao()
{
    // On the discount's line, or the line below when the discount is shown.
    const int deslocamento = DBEdit5->isVisible() ? 28 : 0;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label12)}) {
        // With DBEdit5 visible at y 100, DBEdit1 goes to 128 and the two labels to 132; with it
        // hidden they go to 100 and 104. The 4 pixels line the labels up with the edit's text. The
        // position derives from DBEdit5, so repeated calls do not push the controls further down.
        w->move(w->x(), DBEdit5->y() + deslocamento + (w == DBEdit1 ? 0 : 4));
        w->setVisible(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::preparaEstoques()
{
    const bool cota = TelaPedido().vValidarCotaEstoqueComercial;
    // An existing item whose shipping mode is not "L" shows neither stock box. In the other cases
    // exactly one shows, chosen by whether the order screen validates the commercial quota.
    if (!inserindo() && textoItem("MODO_EMBARQUE") != QLatin1String("L")) {
        gbEstoqueCota->setVisible(false);
        gbEstoqueComercial->setVisible(false);
    } else {
        gbEstoqueCota->setVisible(cota);
        gbEstoqueComercial->setVisible(!cota);
    }
    if (inserindo()) {
        // Closed so that a blank item does not show the stock of the product before it.
        Q_Estoque_venda->close();
    } else {
        Estoque_Vendas(valorItem("CODIGO_PRODUTO"));
        if (data::Field* f = item("QUANTIDADE")) f->setDisplayFormat(kFormatoQuantidade);
    }
}

// Runs after the other locks in FormShow, so its answer on the save button stands over theirs. A
// bulletin order not yet invoiced can be saved without asking alterarPedido, but takes no further
// items.
void TF_DigitacaoPedidoDetalheProduto::BloqueiaItemFaturado()
{
    if (origemBoletim() && valorPedido("SITUACAO_PED").toString() != QLatin1String("Faturado")) {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(true);
    } else {
        // The tool bar's buttons one by one: a disabled bar would keep "Sair" disabled as well.
        const bool pode = TelaPedido().alterarPedido();
        for (QWidget* w : {static_cast<QWidget*>(TabSheet2), static_cast<QWidget*>(TabSheet3), static_cast<QWidget*>(B_Novo),
                           static_cast<QWidget*>(B_Grava), static_cast<QWidget*>(tabObs)})
            w->setEnabled(pode);
    }
    // Leaving must stay possible whatever was locked above.
    B_Sair->setEnabled(true);
    if (TelaPedido().pnlNotaDevolucao->isVisible()) AdrockDBRadioGroup2->setEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate()
{
    TF_DetailGrid5::FormActivate();
    ConfiguraExportacaoItem();
}

// --- save, new item, leave, close ---

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem()
{
    if (inserindo()) foca(Codigo_Produto);
    else if (editando()) foca(DBEdit2);
}

// A refusal reaches the caller as an exception, with Gravou false again so the user can correct
// the item and retry. Compare B_NovoClick, which ends its refusals itself.
void TF_DigitacaoPedidoDetalheProduto::B_GravaClick()
{
    // Leaving the price may save the item by itself: that save is this one, and a refusal of it
    // has been shown already. A new item saved that way leaves a blank next item, which is dropped
    // as the screen closes.
    const int tentativas = tentativasGravacao_;
    // Takes the focus out of the edit being typed in, so its exit handler runs before anything is
    // checked. That exit can reach B_NovoClick through IniciaProximoItem.
    foca(Codigo_Produto);
    // A changed counter means the exit tried to save. If the counter was 4 and is now 5, this
    // click has nothing left to save; it closes the screen if that save succeeded and left a blank
    // item, and otherwise leaves the refused row in place.
    if (tentativasGravacao_ != tentativas) {
        if (ultimaGravacaoOk_ && isVisible() && inserindo() && Codigo_Produto->text().trimmed().isEmpty()) B_SairClick();
        return;
    }
    // Stops a second click from saving an item that is already stored.
    if (Gravou) return;
    if (Codigo_Produto->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Informe os dados antes de gravar !"), ui::MsgIcon::Warning);
        FocaEditAposMensagem();
        Abort();
    }
    // Both run before the save is counted: the check can refuse, and the total must be current
    // when the row is written.
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Set before the base save so that a call arriving during it returns at the test above; the
    // handler below undoes it if the save fails.
    Gravou = true;
    ++tentativasGravacao_;
    ultimaGravacaoOk_ = false;
    try {
        TF_DetailGrid5::B_GravaClick();
        ultimaGravacaoOk_ = true;
    } catch (...) {
        // Looks the stock up again for the product still typed, so the refused item is shown with
        // its figures.
        if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->text().trimmed());
        Gravou = false;
        throw;
    }
}

// Saves the current item and starts a blank one. With no product typed there is nothing to save
// and the focus just goes back to it. The quantity check stands outside the try, so its exception
// reaches the caller, while failures from the save onwards end here.
void TF_DigitacaoPedidoDetalheProduto::B_NovoClick()
{
    if (Codigo_Produto->text().trimmed().isEmpty()) {
        foca(Codigo_Produto);
        return;
    }
    validaQuantidadeExpIndireta();
    if (!Codigo_Produto->isEnabled()) Codigo_Produto->setEnabled(true);
    try {
        Valor_Total();
        if (numeroItem("ID_CAMPANHA_FIFO") == 0) PnlItemPedidoCampanhaFIFO->setVisible(false);
        ExecutaOnExit();
        // Counted before the save and marked as failed until it returns, so a B_GravaClick waiting
        // on the focus change sees the attempt and its true outcome even if Grava throws.
        ++tentativasGravacao_;
        ultimaGravacaoOk_ = false;
        Grava();
        ultimaGravacaoOk_ = true;
        // Comes after Grava because the blank row replaces the current one. FormShow then resets
        // locks, stock and price table for it and sets Gravou to false, so the new item can be
        // saved in turn.
        Novo();
        Gravou = true;
        FormShow();
    } catch (...) {
        // The refusal was shown by the check that refused; the row stays as typed.
        if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->text().trimmed());
        Gravou = false;
    }
}

// The focus left an edit for the screen itself: a click on one of its buttons, or the command that
// runs the edit's exit before saving. That command saves; the edit's exit does not save as well.
bool TF_DigitacaoPedidoDetalheProduto::focoNaTela() const { return QApplication::focusWidget() == this; }

// Starts the next item by itself when the user leaves an edit of a complete new item. It needs a
// price, a product and insert state, so editing an existing item does not save on exit.
void TF_DigitacaoPedidoDetalheProduto::IniciaProximoItem(bool iniciar)
{
    if (iniciar && !focoNaTela() && !data::isNull(valorItem("VALOR_UNITARIO")) && !Codigo_Produto->text().trimmed().isEmpty() && Codigo_Produto->isEnabled()
        && inserindo())
        B_NovoClick();
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick()
{
    // What was typed is dropped: the item query's pending changes are cancelled before the close,
    // so the close finds nothing to ask about.
    if (MainTable) {
        // The row in edit is cancelled first; cancelUpdates then drops the changes already posted
        // to the query but still pending.
        if (MainTable->isEditing()) MainTable->cancel();
        MainTable->cancelUpdates();
    }
    // Tells FormClose, which runs inside closeForm, to skip the quantity check. Reset afterwards
    // so a later close by another way is checked again.
    descartando_ = true;
    closeForm();
    descartando_ = false;
}

// Hands control back to the order screen. A failed check or a refusal by the base class leaves
// action at caNone, and the order screen is then not touched.
void TF_DigitacaoPedidoDetalheProduto::FormClose(QObject* sender, int& action)
{
    // Leaving by "Sair" drops what was typed: nothing is saved, so nothing is checked.
    if (!descartando_) {
        try {
            validaQuantidadeExpIndireta();
        } catch (...) {
            // Set before rethrowing, because the exception alone does not tell the form to stay
            // open.
            action = ui::caNone;
            throw;
        }
    }
    TF_DetailGrid5::FormClose(sender, action);
    if (action == ui::caNone) return;
    if (data::Field* f = item("QUANTIDADE")) f->setDisplayFormat(kFormatoQuantidade);
    TelaPedido().inseriu = true;
    TF_DigitacaoPedidoDetalhe& tela = TelaPedido();
    // Tries the candidates in order and stops at the first that can take the focus: on an order
    // whose agent is locked it passes on to the sales team, then to the panel, then to the pages.
    for (QWidget* w : {static_cast<QWidget*>(tela.DBEdit1), static_cast<QWidget*>(tela.dbEquipeVenda),
                       static_cast<QWidget*>(tela.Panel_AgenteCliente), static_cast<QWidget*>(tela.PageControl1)})
        if (podeFocar(w)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    // Reads the items again so the order screen shows them as stored. Skipped while a row is in
    // edit, since closing the query would lose it.
    if (MainTable && MainTable->active() && !MainTable->isEditing()) {
        MainTable->close();
        MainTable->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(valorPedido("SEQUENCIAL_PEDIDO"));
        MainTable->open();
    }
}

// --- checks the order screen calls ---

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao()
{
    const bool emUnidades = textoItem("TIPO_UNIDADE_MEDIDA") == QLatin1String("U");
    // The column follows the item's unit: pieces for "U", weight for the rest. SUM gives one row
    // even when no item matches, with null in it, hence the null test below.
    auto q = abre(QStringLiteral("SELECT /*PRG #271*/ %1 EXPEDIDO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :CHAVE")
                      .arg(emUnidades ? QStringLiteral("SUM(nvl(QUANTIDADE_EXPEDIDO,0))") : QStringLiteral("SUM(nvl(QUANTIDADE_PESO,0))")),
                  {{"CHAVE", valorItem("SEQUENCIAL_ITEM_PEDIDO")}});
    const double expedido = q->isEmpty() || q->field(0)->isNull() ? 0.0 : q->field(0)->asFloat();
    const QString recusa = item_produto::RecusaExpedicao(expedido, origemBoletim(), numeroItem("QUANTIDADE"));
    if (!recusa.isEmpty()) throw std::runtime_error(recusa.toStdString());
}

// An empty text from the rule means allowed. The user's rights come from preparaComissao, so
// FormShow must have run; the new value is compared with OldComissao.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value)
{
    const QString recusa = item_produto::RecusaComissao(permiteVisualizarComissao, modoAlteracaoComissao, Value, OldComissao);
    if (recusa.isEmpty()) return true;
    ui::showMessage(recusa, ui::MsgIcon::Information);
    return false;
}

// Checks the item's price table in three steps: it accepts the order's payment condition, it is
// not blocked, and it belongs to the customer or agent. It returns true or does not return: each
// refusal shows its message and aborts, which also keeps the later steps from running.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem()
{
    const data::Field* numero = Q_TabelaPreco->active() && !Q_TabelaPreco->isEmpty() ? Q_TabelaPreco->findField(QStringLiteral("NUMERO_TABELA")) : nullptr;
    // With no table selected this is null. SQL equality with null matches no row, so the first
    // check already refuses.
    const data::Variant tabela = numero ? numero->value() : data::Variant();
    const auto recusa = [](const QString& texto) {
        ui::showMessage(texto, ui::MsgIcon::Warning);
        Abort();
    };
    // Each price type has its own test: 'CA' needs the condition listed for the table, 'CO' needs
    // an item price with that condition, and 'UN' passes with whatever condition the order has.
    auto condicao = abre(QStringLiteral(
        "SELECT /*PRG#270*/ 1 FROM KORVO_VEN.TABELA_PRECO_CONDICAO C JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND T.TIPO_PRECO = 'CA' AND T.NUMERO_TABELA = :NUMERO\n"
        "UNION SELECT 1 FROM KORVO_VEN.ITEM_PRECO I JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND T.TIPO_PRECO = 'CO' AND T.NUMERO_TABELA = :NUMERO\n"
        "UNION SELECT 1 FROM KORVO_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN' AND T.NUMERO_TABELA = :NUMERO"),
        {{"CONDICAO", valorPedido("SEQUENCIAL_CONDICAO_PAGAMENTO")}, {"NUMERO", tabela}});
    if (condicao->isEmpty())
        recusa(QStringLiteral("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste Item !"));
    auto bloqueio = abre(QStringLiteral(
        "SELECT /*PRG#270*/ O.SITUACAO FROM KORVO_VEN.OCORRENCIA_TABELA_PRECO O JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE T.NUMERO_TABELA = :NUMERO ORDER BY O.DATA DESC"),
        {{"NUMERO", tabela}});
    // Just the newest occurrence counts. A table blocked once and given another status later
    // passes, and so does one without occurrences.
    if (!bloqueio->isEmpty() && bloqueio->field(0)->asString() == QLatin1String("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    const bool descentralizada = ParametroVenda(Lista(), "TABELA_PRECO_DESCENTRALIZADA").toInt() == 1;
    const QString empresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    // The agent's tables count only for a customer with no tables of its own. If the customer has
    // table 10 and the agent table 20, then 20 is refused for that customer. The company clause
    // goes into both halves, and its parameter is bound only when the clause is there.
    auto dono = abre(QStringLiteral(
        "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'), NVL(T.VARIACAO_UNIDADE_VENDIDA, 0)\n"
        "  FROM KORVO_VEN.TABELA_PRECO T JOIN KORVO_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE T.NUMERO_TABELA = :NUMERO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE%1\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVO_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CLIENTE)\n"
        "UNION SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'), NVL(T.VARIACAO_UNIDADE_VENDIDA, 0)\n"
        "  FROM KORVO_VEN.TABELA_PRECO T JOIN KORVO_FIN.CLIENTE_TABELA_PRECO C ON C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE T.NUMERO_TABELA = :NUMERO AND C.CODIGO_CLIENTE = :CLIENTE%1").arg(empresa),
        descentralizada ? std::initializer_list<std::pair<const char*, data::Variant>>{
                              {"NUMERO", tabela}, {"REPRESENTANTE", valorPedido("CODIGO_REPRESENTANTE")},
                              {"CLIENTE", valorPedido("CODIGO_CLIENTE")}, {"EMPRESA", valorPedido("CODIGO_EMPRESA")}}
                        : std::initializer_list<std::pair<const char*, data::Variant>>{
                              {"NUMERO", tabela}, {"REPRESENTANTE", valorPedido("CODIGO_REPRESENTANTE")}, {"CLIENTE", valorPedido("CODIGO_CLIENTE")}});
    if (dono->isEmpty()) recusa(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    return true;
}

// --- rounding ---

double TF_DigitacaoPedidoDetalheProduto::Arredonda(int casas, double valor) { return kw::Arredonda(casas, valor); }

double TF_DigitacaoPedidoDetalheProduto::Trunca(double vr) { return kw::Trunca(3, vr); }

// The second argument depends on the price table selected now, so the same value can be cut
// differently after the table changes.
double TF_DigitacaoPedidoDetalheProduto::Truncar(double Valor) { return kw::Truncar(Valor, decimaisLivres()); }

// True only when the company's country code is the one tested and the table's index equals the
// configured foreign currency. Currency 2 with index 2 gives true; a null on either side gives
// false, so two missing settings do not count as equal.
bool TF_DigitacaoPedidoDetalheProduto::decimaisLivres() const
{
    if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860) return false;
    const data::Variant moeda = ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    const data::Variant indice = BuscaValorCampo(QStringLiteral("KORVO_VEN.TABELA_PRECO"), QStringLiteral("CODIGO_INDICE"),
                                                 QStringLiteral("SEQUENCIAL_TABELA_PRECO"), vSequencialTabelaPreco);
    return !data::isNull(moeda) && !data::isNull(indice) && moeda.toDouble() == indice.toDouble();
}

// Reads the parameter row of the order's company, which need not be the company the user is
// working in.
data::Variant TF_DigitacaoPedidoDetalheProduto::parametroEmpresa(const char* coluna) const
{
    return BuscaValorCampo(QStringLiteral("KORVO_VEN.PARAMETROS"), QString::fromLatin1(coluna), QStringLiteral("CODIGO_EMPRESA"),
                           valorPedido("CODIGO_EMPRESA"));
}

KW_NS_END
