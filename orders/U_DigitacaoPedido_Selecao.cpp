// TF_DigitacaoPedido: marking orders for printing, opening and closing their items, and the export
// of the grid to a spreadsheet. Each works on the orders the grid shows (its column filters honoured),
// not on every order of MainTable.
#include "orders/U_DigitacaoPedido.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "shell/GridExportRoutines.h"

#include <QScopeGuard>

KW_NS_BEGIN

namespace {

const QString kSelecao = QStringLiteral("SELECIONA");
const QString kPedido = QStringLiteral("SEQUENCIAL_PEDIDO");

} // namespace

std::vector<int> TF_DigitacaoPedido::pedidosVisiveis() const
{
    // The grid's rows are MainTable's rows: a grid row is the dataset row of the same number.
    if (!MainTable->active() || MainTable->isEmpty())
        return {};
    return grd_Pedido->model()->rowsInViewOrder();
}

QString TF_DigitacaoPedido::imprime(int linha) const
{
    const data::Field* selecao = MainTable->findField(kSelecao);
    return selecao ? MainTable->valueAt(linha, *selecao).toString() : QString();
}

int TF_DigitacaoPedido::ContaPedidosSelecionados()
{
    int marcados = 0;
    for (const int linha : pedidosVisiveis())
        if (imprime(linha) == QLatin1String("1"))
            ++marcados;
    return marcados;
}

std::vector<data::Variant> TF_DigitacaoPedido::pedidosSelecionados()
{
    std::vector<data::Variant> pedidos;
    const data::Field& sequencial = *MainTable->fieldByName(kPedido);
    for (const int linha : pedidosVisiveis())
        if (imprime(linha) == QLatin1String("1"))
            pedidos.push_back(MainTable->valueAt(linha, sequencial));
    return pedidos;
}

void TF_DigitacaoPedido::alteraSelecao(const std::function<std::optional<int>(const QString& imprime)>& novo)
{
    if (!MainTable->active() || MainTable->isEmpty() || !MainTable->findField(kSelecao))
        return;
    // What changes is decided before the first post: a post may take a row out of a filtered grid.
    std::vector<std::pair<int, int>> mudancas;
    for (const int linha : pedidosVisiveis())
        if (const std::optional<int> valor = novo(imprime(linha)))
            mudancas.emplace_back(linha, *valor);
    if (mudancas.empty())
        return;
    const int atual = MainTable->recNo();
    MainTable->disableControls();
    const auto volta = qScopeGuard([this, atual] {
        if (MainTable->isEditing())
            MainTable->cancel();
        vSelecao = false;
        if (atual > 0 && atual <= MainTable->recordCount())
            MainTable->setRecNo(atual);
        MainTable->enableControls();
    });
    for (const auto& [linha, valor] : mudancas) {
        MainTable->setRecNo(linha + 1);
        MainTable->edit();
        MainTable->fieldByName(kSelecao)->setValue(valor);
        vSelecao = true;
        MainTable->post();
    }
}

void TF_DigitacaoPedido::MarcaTodosPedidos(int valor)
{
    const QString texto = QString::number(valor);
    alteraSelecao([valor, &texto](const QString& atual) { return atual != texto ? std::optional<int>(valor) : std::nullopt; });
}

void TF_DigitacaoPedido::InverteSelecaoPedidos()
{
    alteraSelecao([](const QString& atual) { return std::optional<int>(atual == QLatin1String("1") ? 0 : 1); });
}

void TF_DigitacaoPedido::b_SelecionarTodosClick() { MarcaTodosPedidos(1); }
void TF_DigitacaoPedido::b_DesmarcarTodosClick() { MarcaTodosPedidos(0); }
void TF_DigitacaoPedido::b_InverterSelecaoClick() { InverteSelecaoPedidos(); }
void TF_DigitacaoPedido::b_ExpandirClick() { grd_Pedido->expandAll(); }
void TF_DigitacaoPedido::b_RetrairClick() { grd_Pedido->collapseAll(); }

void TF_DigitacaoPedido::btnExportaExcelClick()
{
    // A list a caller made without its designed query (none kept) has nothing of its own to export.
    if (!MainTableOriginal.isEmpty())
        ExportaGridPlanilha(*grd_Pedido);
}

void TF_DigitacaoPedido::habilitaAcoesDaGrade()
{
    const bool comPedidos = MainTable->active() && !MainTable->isEmpty();
    for (QWidget* b : std::initializer_list<QWidget*>{b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel, b_Expandir, b_Retrair})
        b->setEnabled(comPedidos);
}

KW_NS_END
