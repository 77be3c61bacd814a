// The order screen's network distribution: the tab "Distribuição Rede" with its grid of the items'
// quantities per store, the box that marks the order, the stores dialog's button and the test
// whether the ERP already generated the distributed orders.
#include "orders/DistribuicaoRede.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/common/Abort.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErpColor.h"
#include "shell/LibraryQuery.h"

#include <QCheckBox>
#include <QScopeGuard>

// The distribution of an order lives in rows of one item each, with numbered column pairs that tie
// a store to its quantity. CarregaDistribuicaoRede has GeraDistribuicaoRedeItens complete those
// rows, reads them again and shows only the columns that hold a store. An edited quantity is
// checked twice against the item's quantity: in the cell as it is typed, and over the whole row
// before the post, which also stores the row's total. preparaGradeDistribuicao has to run before
// any of this, as it supplies the SQL texts and the grid's columns.
KW_NS_BEGIN

namespace {
const QLatin1String kSequencialPedido("SEQUENCIAL_PEDIDO");
// The band of the store columns (band 0 holds the item).
constexpr int kBandaDistribuicao = 1;
constexpr int kLarguraBandaItem = 531;
// Replaces the initial width of 100 once a store is assigned to the column.
constexpr int kLarguraLoja = 80;
} // namespace

// The 50 quantity columns follow the item's columns of the design, each checked by the same rule
// with its own number; the query and its modify statement are built from the same column names.
void TF_DigitacaoPedidoDetalhe::preparaGradeDistribuicao()
{
    Q_ItemDistribuicaoRede->sql().setText(SqlItemDistribuicaoRede());
    UPD_ItemDistribuicaoRede->modifySQL().setText(SqlModificaItemDistribuicaoRede());
    Q_LocalizaColuna->sql().setText(SqlLocalizaColuna(false));

    // The new columns are added to those the grid already has, so a second run would append them
    // again.
    std::vector<grid::GridColumn> colunas = grdDistribuicaoRede->columns();
    grid::GridColumn id;
    id.fieldName = QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE");
    id.visible = false;
    id.band = kBandaDistribuicao;
    colunas.push_back(id);
    // The numbers start at 1, as in the column names. Each column begins hidden, and
    // CarregaDistribuicaoRede shows it when a store is found for its number.
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        grid::GridColumn c;
        c.fieldName = ColunaQuantidadeDistribuicao(n);
        c.displayFormat = QStringLiteral("###,##0.000");
        c.width = 100;
        c.visible = false;
        c.readOnly = false;
        c.band = kBandaDistribuicao;
        c.alignment = Qt::AlignCenter;
        colunas.push_back(c);
    }
    grdDistribuicaoRede->setColumns(std::move(colunas));
    // An empty string accepts the value and any other text refuses it. NumeroColunaQuantidade
    // gives 0 for a column that is not a store quantity, and such columns pass unchecked.
    grdDistribuicaoRede->model()->OnValidateCell = [this](const grid::GridRecord&, const grid::GridColumn& coluna, data::Variant& valor) {
        const int n = NumeroColunaQuantidade(coluna.fieldName);
        return n ? validaQuantidadeDistribuida(n, valor) : QString();
    };
    // The grid refuses the value in the cell and says why.
    connect(grdDistribuicaoRede->model(), &grid::GridModel::cellEditRefused, this,
            [](const QString& mensagem) { ui::showMessage(mensagem, ui::MsgIcon::Error); });
    const QColor fundoQuantidade = ui::erpColor(8454143);
    // The colour is captured by value because the drawing function outlives this method. Selected
    // cells are left out, so the selection stays visible.
    grdDistribuicaoRede->setCustomDrawCell([fundoQuantidade](const grid::GridCell& cell, grid::GridCellStyle& style) {
        if (cell.column && !cell.selected && NumeroColunaQuantidade(cell.column->fieldName))
            style.background = fundoQuantidade;
    });
}

// Tests the row as it would be with the typed value in place. The total is turned back into
// thousandths, the unit in which Q_ItemDistribuicaoRedeBeforePost makes the same comparison.
QString TF_DigitacaoPedidoDetalhe::validaQuantidadeDistribuida(int coluna, const data::Variant& valor)
{
    const double total = calculaTotalDistribuido(valor, coluna);
    const double quantidade = Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
    return DistribuicaoCabe(EmMilesimos(total), quantidade) ? QString() : MensagemDistribuicaoExcedida();
}

// Sums the current row, taking novoValor for the given column and the record's values for the
// others, since the record does not yet hold what is being typed. Without a row there is nothing
// to read and the result is 0.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const data::Variant& novoValor, int coluna)
{
    if (!Q_ItemDistribuicaoRede->active() || Q_ItemDistribuicaoRede->isEmpty())
        return 0;
    const auto quantidade = [this](int n) { return Q_ItemDistribuicaoRede->fieldByName(ColunaQuantidadeDistribuicao(n))->value(); };
    // The sum is made in whole thousandths, which avoids the rounding drift of adding fractions,
    // and is converted only at the end: 12500 becomes 12.5.
    return static_cast<double>(TotalDistribuidoMilesimos(quantidade, coluna, novoValor)) / 1000.0;
}

void TF_DigitacaoPedidoDetalhe::reabreItemDistribuicaoRede()
{
    Q_ItemDistribuicaoRede->close();
    Q_ItemDistribuicaoRede->paramByName(kSequencialPedido).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_ItemDistribuicaoRede->open();
}

void TF_DigitacaoPedidoDetalhe::CarregaDistribuicaoRede()
{
    // The missing rows must exist before the query is opened, or items added lately would not
    // appear in the grid.
    GeraDistribuicaoRedeItens();
    reabreItemDistribuicaoRede();
    // All store columns are hidden first, because the previous load may have shown columns that
    // this order does not use.
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        grdDistribuicaoRede->setColumnVisible(ColunaQuantidadeDistribuicao(n), false);
    grdDistribuicaoRede->setBandVisible(kBandaDistribuicao, false);
    int mostradas = 0;
    // The stores are taken from the row the query stands on after opening, so the captions hold
    // for the whole grid only while each row keeps the same store under the same number. With
    // stores in columns 1 and 3, those two are shown and mostradas ends at 2.
    if (Q_ItemDistribuicaoRede->active() && !Q_ItemDistribuicaoRede->isEmpty()) {
        for (int n = 1; n <= kColunasDistribuicao; ++n) {
            const data::Variant loja = Q_ItemDistribuicaoRede->fieldByName(ColunaClienteDistribuicao(n))->value();
            if (data::isNull(loja))
                continue;
            const QString quantidade = ColunaQuantidadeDistribuicao(n);
            grdDistribuicaoRede->setColumnCaption(
                quantidade, LegendaLojaDistribuicao(loja, Q_ItemDistribuicaoRede->fieldByName(ColunaFantasiaDistribuicao(n))->asString()));
            grdDistribuicaoRede->setColumnWidth(quantidade, kLarguraLoja);
            grdDistribuicaoRede->setColumnVisible(quantidade, true);
            ++mostradas;
        }
    }
    // With no store the band stays hidden. Otherwise automatic width is switched off, so that the
    // columns keep the width given above.
    if (mostradas > 0) {
        grdDistribuicaoRede->setBandVisible(kBandaDistribuicao, true);
        grdDistribuicaoRede->setColumnsAutoWidth(false);
    }
}

// The rows of items added since the stores were chosen get the order's stores. The whole runs as
// one unit: nothing else the session has pending is committed with it.
void TF_DigitacaoPedidoDetalhe::GeraDistribuicaoRedeItens()
{
    const data::Variant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    const bool cancelado = campo("SITUACAO")->asString() == QLatin1String("C");
    allOrNothing("KW_DISTRIBUICAO_REDE", [&] {
        auto cria = libraryQuery(SqlCriaLinhasDistribuicao());
        cria->paramByName(kSequencialPedido).setValue(pedido);
        cria->execSQL();
        Q_LocalizaColuna->close();
        Q_LocalizaColuna->paramByName(kSequencialPedido).setValue(pedido);
        Q_LocalizaColuna->open();
        // Closes the query on each way out: after the loop, at the return for a cancelled order
        // and when a statement throws.
        const auto fecha = qScopeGuard([this] { Q_LocalizaColuna->close(); });
        // A cancelled order gets its rows but no stores. The return leaves only the lambda, so the
        // unit ends normally and the rows are kept.
        if (cancelado)
            return;
        for (Q_LocalizaColuna->first(); !Q_LocalizaColuna->eof(); Q_LocalizaColuna->next()) {
            // The column number is part of the SQL text, because a column name cannot be a bound
            // parameter. That is why each pass builds its own statement.
            auto grava = libraryQuery(SqlGravaLojaNaColuna(Q_LocalizaColuna->fieldByName(QStringLiteral("COLUNA"))->asInteger()));
            grava->paramByName(kSequencialPedido).setValue(pedido);
            grava->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(Q_LocalizaColuna->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
            grava->execSQL();
        }
    });
}

// Answers false without a query for an order that itself comes from another one or is not marked
// for distribution. Otherwise a single order naming this one as its origin is enough.
bool TF_DigitacaoPedidoDetalhe::PossuiPedidosDistribuidos()
{
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() || campo("DISTRIBUICAO_REDE")->asInteger() != 1)
        return false;
    auto gerados = libraryQuery(QStringLiteral("SELECT 1 FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO"));
    gerados->paramByName(kSequencialPedido).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    return !data::isNull(firstValue(*gerados));
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick()
{
    // Changes to a locked box have no effect on the order or the tab.
    if (!ckbDistribuicaoRede->isEnabled())
        return;
    const bool marcado = ckbDistribuicaoRede->isChecked();
    if (emEdicao())
        escreve("DISTRIBUICAO_REDE", data::Variant(marcado ? 1 : 0));
    // Unmarking closes the query and hides the tab; the quantities already stored are not deleted
    // here.
    if (marcado) {
        mostraAba(tabDistribuicaoRede, true);
        reabreItemDistribuicaoRede();
    } else {
        Q_ItemDistribuicaoRede->close();
        mostraAba(tabDistribuicaoRede, false);
    }
}

// The order and its items are saved first, so that the dialog finds them in the database; the grid
// is reloaded after the dialog however it ended.
void TF_DigitacaoPedidoDetalhe::btnDestinosClick()
{
    if (emEdicao()) {
        Grava();
        Altera();
    }
    // The form pointer belongs to the try block, so the dialog is destroyed before the grid is
    // reloaded, whether it closed normally or threw.
    try {
        const ui::FormPtr<TF_DigitacaoPedidoDetalhesRedeLojas> lojas(ui::Form::create<TF_DigitacaoPedidoDetalhesRedeLojas>(this));
        F_DigitacaoPedidoDetalhesRedeLojas = lojas.get();
        lojas->showModal();
    } catch (...) {
        CarregaDistribuicaoRede();
        throw;
    }
    CarregaDistribuicaoRede();
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit()
{
    // Leaving the grid posts the row under edit, so that the last quantity typed also goes through
    // the check and the immediate write.
    if (Q_ItemDistribuicaoRede->isEditing())
        Q_ItemDistribuicaoRede->post();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen()
{
    Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->setDisplayFormat(QStringLiteral("###,###0.000"));
    Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("PESO_ITEM"))->setDisplayFormat(QStringLiteral("###,###0.000"));
    Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE_ITEM"))->setDisplayFormat(QStringLiteral("###,##0.#"));
}

// By now the record holds the typed values, so the sum needs no replacement value. This covers the
// row as a whole, including quantities that did not come through the grid's cell check.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost()
{
    const auto quantidade = [this](int n) { return Q_ItemDistribuicaoRede->fieldByName(ColunaQuantidadeDistribuicao(n))->value(); };
    const qint64 total = TotalDistribuidoMilesimos(quantidade);
    if (!DistribuicaoCabe(total, Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat())) {
        ui::messageBox(MensagemDistribuicaoExcedida(), ui::MsgIcon::Error, ui::MsgButtons::OK);
        Abort();
    }
    // Set before the post goes on, so the total is saved with the quantities it was made from.
    Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->setValue(data::Variant(static_cast<double>(total) / 1000.0));
}

// Each posted row is written at once: the order's own save does not write the distribution.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost()
{
    // If this throws, commitUpdates is not reached.
    Q_ItemDistribuicaoRede->applyUpdates();
    Q_ItemDistribuicaoRede->commitUpdates();
}

KW_NS_END
