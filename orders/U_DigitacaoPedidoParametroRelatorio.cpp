/*
 * Prints or previews the orders in one of several layouts, chosen by two radio groups and by the
 * print model of the list's current order. When that model is B it overrides the layout choice,
 * and the form locks both groups. The radio handlers keep layout and page format compatible before
 * the user confirms. Confirming reopens the orders and their items, then hands both queries to the
 * text printing or to the report, along with a callback that reopens the items for the order they
 * stand on.
 */
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include "orders/PedidoMatricial.h"
#include "orders/RelatorioPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/PageDocument.h"
#include "platform/report/PrinterDialog.h"
#include "platform/report/TextPrintJob.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPrinter>

#include <algorithm>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoParametroRelatorio> F_DigitacaoPedidoParametroRelatorio;

namespace {
// These values are the positions of the items in RadioGroup1, so the order of the items on the
// form must match.
enum Layout { Venda = 0, VendaMatricial = 1, Distribuicao = 2 };
// Positions in RadioGroup2. They are also cast to FormatoPaginaPedido below, so the three
// numberings must agree.
enum Formato { Continuo = 0, UmPorPagina = 1, DoisPorPagina = 2 };
} // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(QWidget* owner)
    : TF_Print_Form5(owner, QStringLiteral("TF_DigitacaoPedidoParametroRelatorio")), Ui_TF_DigitacaoPedidoParametroRelatorio(this)
{
}

// May return null when the form has no list as owner and none is open, so callers test the result.
TF_DigitacaoPedido* TF_DigitacaoPedidoParametroRelatorio::lista() const
{
    if (auto* dono = qobject_cast<TF_DigitacaoPedido*>(parentWidget()))
        return dono;
    return F_DigitacaoPedido;
}

// Without a list, or with its query closed or empty, the answer is false and the layout stays the
// user's choice.
bool TF_DigitacaoPedidoParametroRelatorio::modeloB() const
{
    const TF_DigitacaoPedido* l = lista();
    if (!l || !l->MainTable->active() || l->MainTable->isEmpty())
        return false;
    return l->MainTable->fieldByName(QStringLiteral("MODELO_IMPRESSAO_PEDIDO"))->asString() == QLatin1String("B");
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow()
{
    TF_Print_Form5::FormShow();
    if (modeloB()) {
        // The choices are set before the groups are disabled, so the user sees what will be
        // printed but cannot change it.
        RadioGroup1->setItemIndex(Venda);
        RadioGroup2->setItemIndex(UmPorPagina);
        RadioGroup1->setEnabled(false);
        RadioGroup2->setEnabled(false);
    }
    if (const TF_DigitacaoPedido* l = lista(); l && l->Q_Empresa->active() && !l->Q_Empresa->isEmpty())
        lblEmpresa->setText(l->Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
    CheckBox2->setEnabled(false);
}

// Only the distribution layout can be limited by the tick box. Choosing the matrix layout moves
// the format to two per page, whatever it was before; one per page can still be chosen afterwards.
void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click()
{
    CheckBox2->setEnabled(RadioGroup1->itemIndex() == Distribuicao);
    if (RadioGroup1->itemIndex() == VendaMatricial)
        RadioGroup2->setItemIndex(DoisPorPagina);
}

// Covers the other order of clicks: the matrix layout is already chosen and the user then picks
// the continuous format.
void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click()
{
    if (RadioGroup1->itemIndex() != VendaMatricial || RadioGroup2->itemIndex() != Continuo)
        return;
    ui::showMessage(QStringLiteral("Opção não permitida para \"") + RadioGroup1->items().at(VendaMatricial) + QLatin1Char('"'));
    RadioGroup2->setItemIndex(DoisPorPagina);
}

// Binds the items to the current row of Q_Pedidos, so it has to run again after each move to
// another order.
void TF_DigitacaoPedidoParametroRelatorio::abreItens()
{
    Q_ItemPedido->close();
    Q_ItemPedido->paramByName(QStringLiteral("sequencial_pedido")).setValue(Q_Pedidos->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    Q_ItemPedido->open();
}

// The sender decides the output: B_Imprime prints, and another sender opens the preview.
// Cancelling the printer dialog returns before the queries are reopened.
void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(QObject* sender)
{
    TF_Print_Form5::B_ImprimeClick();
    const bool imprime = sender == B_Imprime;
    QPrinter printer(QPrinter::HighResolution);
    if (imprime && !report::printerDialog().choose(printer, 0, this))
        return;

    Q_Pedidos->close();
    Q_Pedidos->open();
    abreItens();
    // The note on products with cadastral problems follows the first order's items.
    bool problemaCadastral = false;
    // Stops at the first item marked "*", since one is enough for the note.
    for (Q_ItemPedido->first(); !Q_ItemPedido->eof() && !problemaCadastral; Q_ItemPedido->next())
        problemaCadastral = Q_ItemPedido->fieldByName(QStringLiteral("PROBLEMA_CADASTRAL"))->asString() == QLatin1String("*");

    const int layout = RadioGroup1->itemIndex();
    const int formato = RadioGroup2->itemIndex();
    const auto saida = [&](const report::PageSource& paginas) { report::printPages(paginas, printer); };

    // The job is shared, so the preview's function can keep it alive after this method returns.
    // Its pages are built once, and the function hands out the same job at each call.
    if (!modeloB() && layout == VendaMatricial) {
        auto job = std::make_shared<report::TextPrintJob>();
        // Any format other than one per page becomes two per page here.
        ImprimePedidosMatricial(*job, formato == UmPorPagina ? FormatoMatricial::UmPorPagina : FormatoMatricial::DoisPorPagina, *Q_Pedidos,
                                *Q_ItemPedido, [this] { abreItens(); });
        if (imprime)
            saida(*job);
        else
            Preview(sender, [job] { return job; });
        return;
    }

    ModeloRelatorioPedido modelo = ModeloRelatorioPedido::Venda;
    if (modeloB()) {
        modelo = ModeloRelatorioPedido::ModeloB;
    } else if (layout == Distribuicao) {
        modelo = ModeloRelatorioPedido::Distribuicao;
        if (CheckBox2->isChecked()) {
            const QString filtro = Q_Pedidos->filter();
            // An existing filter is kept and narrowed: "X = 1" becomes "X = 1 AND IMPRESSO = 0 ".
            Q_Pedidos->setFilter(filtro.isEmpty() ? QStringLiteral(" IMPRESSO = 0 ") : filtro + QStringLiteral(" AND IMPRESSO = 0 "));
            Q_Pedidos->setFiltered(true);
        }
    }
    // A group with nothing chosen gives -1, which max raises to 0, the continuous format.
    RelatorioPedido relatorio(modelo, static_cast<FormatoPaginaPedido>(std::max(formato, 0)), *Q_Pedidos, *Q_ItemPedido,
                              [this] { abreItens(); }, problemaCadastral);
    // Holds `relatorio` by reference, and that is a local of this method, so it may run only until
    // the method returns. The order count is copied after generate, which comes first so that the
    // count belongs to this run.
    const Report gera = [this, &relatorio]() -> std::shared_ptr<const report::PageSource> {
        std::shared_ptr<const report::PageSource> paginas = relatorio.generate();
        vQtdePedidos = relatorio.vQtdePedidos;
        return paginas;
    };
    if (imprime)
        saida(*gera());
    else
        Preview(sender, gera);
}

KW_NS_END
