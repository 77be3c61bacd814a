/*
 * Lists the cut items of an order's customer and lets the user bring them back into the order or
 * discard them. Each opening of the two queries first fills their parameters from the order and
 * the filter, so reopening them is how a change reaches the screen. The selection buttons write
 * FLAG through one shared routine, and the discard and reclaim buttons read it back through
 * another that visits only the ticked rows. Reclaiming also passes the order screen's limit check
 * before anything is written. The end of the code registers this dialog and the single-product cut
 * dialog as services of the order screen.
 */
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include "orders/CortesProduto.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QScopeGuard>
#include <QTabWidget>


KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoListaCortesProdutos> F_DigitacaoPedidoListaCortesProdutos;

namespace {
const QLatin1String kItem("SEQUENCIAL_ITEM_PEDIDO");
const QLatin1String kFlag("FLAG");
} // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos")), Ui_TF_DigitacaoPedidoListaCortesProdutos(this)
{
}

void TF_DigitacaoPedidoListaCortesProdutos::FormCreate()
{
    TF_Single_Form5::FormCreate();
    Q_Pendentes->sql().setText(SqlCortesPendentes());
    Q_Descartados->sql().setText(SqlCortesDescartados());
}

TF_DigitacaoPedidoDetalhe& TF_DigitacaoPedidoListaCortesProdutos::tela() const { return TelaDoCorte(*this); }

// Reads the order list's current row at each call and keeps no copy, so the value follows the
// order.
data::Variant TF_DigitacaoPedidoListaCortesProdutos::campoDoPedido(const char* nome) const
{
    return tela().Lista().MainTable->fieldByName(QString::fromLatin1(nome))->value();
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow()
{
    TF_Single_Form5::FormShow();
    pgCtlListaCortesProdutos->setCurrentWidget(tabPendentes);
    reabreListas();
}

// Both lists are read again together, since a discarded cut leaves the first and belongs in the
// second. The BeforeOpen handlers set the parameters on the way.
void TF_DigitacaoPedidoListaCortesProdutos::reabreListas()
{
    for (data::Query* lista : {Q_Pendentes, Q_Descartados}) {
        lista->close();
        lista->open();
    }
}

// Only the order's customer's cuts: an order without a customer lists none.
void TF_DigitacaoPedidoListaCortesProdutos::parametros(data::Query& lista)
{
    lista.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoDoPedido("CODIGO_CLIENTE"));
    lista.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campoDoPedido("SEQUENCIAL_PEDIDO"));
    // Only the second option gives 1; the first one, or no choice at all, gives 0.
    lista.paramByName(QStringLiteral("LISTA_PEDIDOS")).setValue(rdgTipoFiltro->itemIndex() == 1 ? 1 : 0);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen() { parametros(*Q_Pendentes); }

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosBeforeOpen() { parametros(*Q_Descartados); }

// Runs after each opening, so the buttons and the selection panel follow the rows just read. An
// empty list disables them.
void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen()
{
    const bool temLinhas = !Q_Pendentes->isEmpty();
    btnRecuperar->setEnabled(temLinhas);
    btnDescartar->setEnabled(temLinhas);
    HabilitaControles(*pnlSelecao, temLinhas);
    Q_Pendentes->fieldByName(QStringLiteral("VALOR_UNITARIO"))->setDisplayFormat(QStringLiteral("###,##0.0000"));
    Q_Pendentes->fieldByName(QStringLiteral("VALOR_TOTAL_ITEM"))->setDisplayFormat(QStringLiteral("###,##0.00"));
    for (const char* nome : {"PESO_CORTE", "DISPONIVEL_PESO"})
        Q_Pendentes->fieldByName(QString::fromLatin1(nome))->setDisplayFormat(QStringLiteral("###,##0.000"));
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen()
{
    Q_Descartados->fieldByName(QStringLiteral("VALOR_UNITARIO"))->setDisplayFormat(QStringLiteral("###,##0.0000"));
    Q_Descartados->fieldByName(QStringLiteral("PESO_CORTE"))->setDisplayFormat(QStringLiteral("###,##0.000"));
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick() { reabreListas(); }

// Works in two passes: it collects the item keys in the grid's order, then finds each row by key
// and changes it. Keys still find the right row if a post moves the rows, where stored row
// positions might not. The query is left on the last row located.
void TF_DigitacaoPedidoListaCortesProdutos::marca(const std::function<int(int)>& novo)
{
    // Groups are opened first so that the rows inside them count as shown.
    grdPendentes->expandAll();
    grid::GridRowSource* linhas = grdPendentes->source();
    const int campoItem = linhas->fieldIndex(kItem);
    std::vector<data::Variant> itens;
    for (const int linha : grdPendentes->model()->rowsInViewOrder())
        itens.push_back(linhas->value(linha, campoItem));
    for (const data::Variant& item : itens) {
        if (!Q_Pendentes->locate(kItem, item))
            continue;
        data::Field* flag = Q_Pendentes->fieldByName(kFlag);
        // A null flag is passed on as -1, so `novo` can tell it from an explicit 0.
        const int atual = flag->isNull() ? -1 : flag->asInteger();
        const int valor = novo(atual);
        // An unchanged row is not edited or posted. This also keeps -1 out of the table when
        // `novo` hands it back for a null flag.
        if (valor == atual)
            continue;
        Q_Pendentes->edit();
        flag->setValue(valor);
        Q_Pendentes->post();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick()
{
    marca([](int) { return 1; });
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick()
{
    // Only a 1 becomes 0. A null flag arrives as -1, comes back as -1 and so stays null.
    marca([](int atual) { return atual == 1 ? 0 : atual; });
}

void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick()
{
    // Both 0 and null count as unticked here and become 1.
    marca([](int atual) { return atual == 1 ? 0 : 1; });
}

// `ticado` reads the row straight from Q_Pendentes, so it must not move, close or reopen the
// query.
void TF_DigitacaoPedidoListaCortesProdutos::percorreMarcados(const std::function<void()>& ticado)
{
    const int atual = Q_Pendentes->recNo();
    Q_Pendentes->disableControls();
    // The guard also runs when `ticado` raises, so the display cannot stay suspended. The row is
    // put back before the display resumes, and a position outside the current rows is left out.
    const auto volta = qScopeGuard([&] {
        if (atual > 0 && atual <= Q_Pendentes->recordCount())
            Q_Pendentes->setRecNo(atual);
        Q_Pendentes->enableControls();
    });
    for (Q_Pendentes->first(); !Q_Pendentes->eof(); Q_Pendentes->next())
        if (Q_Pendentes->fieldByName(kFlag)->asInteger() == 1)
            ticado();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick()
{
    // Turns away calls that do not come from a click, such as a direct call of the slot, while the
    // button is disabled.
    if (!btnDescartar->isEnabled())
        return;
    std::vector<data::Variant> itens;
    // The keys are gathered before the question, so the discard works on values and not on the
    // query's position.
    percorreMarcados([&] { itens.push_back(Q_Pendentes->fieldByName(kItem)->value()); });
    if (itens.empty()) {
        ui::messageBox(QStringLiteral("Não há itens selecionados para realizar o descarte!"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
        return;
    }
    if (ui::messageBox(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. Confirma Operação?"),
                       ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    DescartaCortes(itens);
    reabreListas();
}

// Counts every ticked row but keeps only those with stock in both weight and boxes. With three
// ticked at 100, 50 and 30 and no boxes for the second, `marcados` is 3, two items are kept and
// the limit check receives 130. The check comes before the writing, so a refusal changes nothing
// and leaves the dialog open.
void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick()
{
    if (!btnRecuperar->isEnabled())
        return;
    int marcados = 0;
    double valorPendente = 0;
    std::vector<data::Variant> itens;
    percorreMarcados([&] {
        ++marcados;
        // Only what today's stock can give back is worth anything to the order.
        if (Q_Pendentes->fieldByName(QStringLiteral("DISPONIVEL_PESO"))->asFloat() > 0 &&
            Q_Pendentes->fieldByName(QStringLiteral("DISPONIVEL_CAIXA"))->asFloat() > 0) {
            itens.push_back(Q_Pendentes->fieldByName(kItem)->value());
            valorPendente += Q_Pendentes->fieldByName(QStringLiteral("VALOR_TOTAL_ITEM"))->asFloat();
        }
    });
    // The order's current item keeps its own credit figure: the items are read again after the dialog.
    if (tela().RecusaPorLimite(valorPendente, false))
        return;
    if (marcados == 0) {
        ui::messageBox(QStringLiteral("Não há itens selecionados para recuperar!"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
        return;
    }
    RecuperaCortes(itens, campoDoPedido("SEQUENCIAL_PEDIDO"), campoDoPedido("CODIGO_CLIENTE"));
    Q_Pendentes->close();
    Q_Pendentes->open();
    B_SairClick();
}

void RegistraCortesProdutos()
{
    // The order screen is passed as owner, which is how the dialog finds its order. The FormPtr
    // destroys the dialog when the modal run ends, so the global variable is only of use during
    // it.
    ServicosDoPedido().listaCortesProdutos = [](QWidget* telaPedido) {
        const ui::FormPtr<TF_DigitacaoPedidoListaCortesProdutos> lista(ui::Form::create<TF_DigitacaoPedidoListaCortesProdutos>(telaPedido));
        F_DigitacaoPedidoListaCortesProdutos = lista.get();
        lista->showModal();
    };
    ServicosDoPedido().cortaProdutoPedido = [](QWidget* telaPedido) {
        const ui::FormPtr<TF_DigitacaoPedidoCorteProduto> corte(ui::Form::create<TF_DigitacaoPedidoCorteProduto>(telaPedido));
        F_DigitacaoPedidoCorteProduto = corte.get();
        corte->showModal();
    };
}

KW_NS_END
