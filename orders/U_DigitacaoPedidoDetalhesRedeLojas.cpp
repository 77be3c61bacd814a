/*
 * Lets the user tick the network stores that share an order's distribution and saves the
 * difference between the ticks as loaded and as they stand. Showing the form loads the stores of
 * the current order and sets the counter of ticked stores; each tick change then passes through
 * one handler that keeps the counter or refuses the change. Saving walks the rows, sorts the
 * changes into added and removed stores, and writes them as one unit. The counter decides both the
 * limit on ticks and whether the whole distribution is deleted, so it must stay in step with the
 * grid.
 */
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "orders/DistribuicaoRede.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErpColor.h"
#include "shell/LibraryQuery.h"

#include <QScopeGuard>

#include <set>
#include <vector>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoDetalhesRedeLojas> F_DigitacaoPedidoDetalhesRedeLojas;

namespace {
// The first two names serve both as column names and as query parameter names, so the SQL texts
// must use the same spelling.
const QLatin1String kSequencialPedido("SEQUENCIAL_PEDIDO");
const QLatin1String kCodigoCliente("CODIGO_CLIENTE");
const QLatin1String kSelecionado("SELECIONADO");
} // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoDetalhesRedeLojas")), Ui_TF_DigitacaoPedidoDetalhesRedeLojas(this)
{
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormCreate()
{
    TF_Single_Form5::FormCreate();
    Q_RedesLojas->sql().setText(SqlRedesLojas());
    // This variant finds the column of one store and takes the order and the customer. colunaLivre
    // uses the `false` variant, which takes the order alone.
    Q_LocalizaColuna->sql().setText(SqlLocalizaColuna(true));
    // Blocked stores in red; the focused row in white on dark blue.
    const QColor selecao = ui::erpColor(6956042);
    // The selected cell is styled last, so a blocked store loses its red while it is focused. The
    // colour is captured by value because the handler outlives FormCreate.
    cxGridRedesLojas->setCustomDrawCell([selecao](const grid::GridCell& cell, grid::GridCellStyle& style) {
        style.textColor = cell.record.text(QStringLiteral("SITUACAO_CLIENTE")) == QLatin1String("B") ? QColor(Qt::red) : QColor(Qt::black);
        if (cell.selected) {
            style.textColor = Qt::white;
            style.background = selecao;
        }
    });
}

// The owning order screen wins over the global one, so the dialog follows the order it was opened
// from. Without either it raises instead of returning an empty key.
data::Variant TF_DigitacaoPedidoDetalhesRedeLojas::pedido() const
{
    auto* tela = qobject_cast<TF_DigitacaoPedidoDetalhe*>(parentWidget());
    if (!tela)
        tela = F_DigitacaoPedidoDetalhe;
    if (!tela)
        throw std::runtime_error("A tela de lojas da rede precisa da tela do pedido aberta.");
    return tela->Lista().MainTable->fieldByName(kSequencialPedido)->value();
}

// The query is closed before its parameter changes, so each showing reads the stores of the order
// current at that moment. The counter starts from QTDE_ADICIONADA on the first row, or from 0 when
// there are no stores.
void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_RedesLojas->close();
    Q_RedesLojas->paramByName(kSequencialPedido).setValue(pedido());
    Q_RedesLojas->open();
    qtdeAdicionada = Q_RedesLojas->isEmpty() ? 0 : Q_RedesLojas->fieldByName(QStringLiteral("QTDE_ADICIONADA"))->asInteger();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::Q_RedesLojasAfterOpen()
{
    Q_RedesLojas->fieldByName(kSelecionado)->OnChange = [this](data::Field& f) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(f.value()); };
}

// Keeps qtdeAdicionada in step with the ticks. A change to 0 takes one off, while a null or
// another value leaves it alone. A change to 1 is counted only after both checks, because Abort
// leaves the method before the increment.
void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(const data::Variant& novoValor)
{
    if (novoValor.toInt() != 1) {
        if (!data::isNull(novoValor) && novoValor.toInt() == 0)
            --qtdeAdicionada;
        return;
    }
    // A refused tick: its message, then the grid takes the tick back.
    if (Q_RedesLojas->fieldByName(QStringLiteral("SITUACAO_CLIENTE"))->asString() == QLatin1String("B")) {
        ui::messageBox(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."), ui::MsgIcon::Error, ui::MsgButtons::OK);
        Abort();
    }
    // The test counts the store being ticked: with 49 ticked, 50 is still allowed; with 50 ticked,
    // 51 is refused.
    if (qtdeAdicionada + 1 > kColunasDistribuicao) {
        ui::messageBox(QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."), ui::MsgIcon::Error,
                       ui::MsgButtons::OK);
        Abort();
    }
    ++qtdeAdicionada;
}

// The dialog closes only when the save returns. A "no" to the question or an error leaves it open
// with the ticks in place.
void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick()
{
    GravaLojasSelecionadas();
    B_SairClick();
}

// Reads the occupied columns from the database at each call, so a caller placing several stores
// must write each one before asking for the next column. With 1, 2 and 4 occupied the result is 3.
// PrimeiraColunaLivre answers 0 when none is free, which becomes an error here.
int TF_DigitacaoPedidoDetalhesRedeLojas::colunaLivre()
{
    auto colunas = libraryQuery(SqlLocalizaColuna(false));
    colunas->paramByName(kSequencialPedido).setValue(pedido());
    std::set<int> ocupadas;
    for (colunas->open(); !colunas->eof(); colunas->next())
        ocupadas.insert(colunas->fieldByName(QStringLiteral("COLUNA"))->asInteger());
    const int livre = PrimeiraColunaLivre(ocupadas);
    if (livre == 0)
        throw std::runtime_error("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
    return livre;
}

// Stores unticked give their column up before the newly ticked take the lowest free ones, each a
// column of its own. All of it is one unit: an error leaves the distribution as it was.
void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasSelecionadas()
{
    const data::Variant sequencialPedido = pedido();
    std::vector<data::Variant> incluidas;
    std::vector<data::Variant> excluidas;
    bool tinhaLojas = false;
    {
        // The inner block ends the walk before the question below, so the guard has already put
        // the user's row back when the message appears.
        const int atual = Q_RedesLojas->recNo();
        const auto volta = qScopeGuard([&] {
            if (atual > 0 && atual <= Q_RedesLojas->recordCount())
                Q_RedesLojas->setRecNo(atual);
        });
        for (Q_RedesLojas->first(); !Q_RedesLojas->eof(); Q_RedesLojas->next()) {
            const int antes = Q_RedesLojas->fieldByName(QStringLiteral("OLD_SELECAO"))->asInteger();
            const int agora = Q_RedesLojas->fieldByName(kSelecionado)->asInteger();
            tinhaLojas = tinhaLojas || antes == 1;
            // Only differences are collected: 0 to 1 is an added store, 1 to 0 a removed one. A
            // store with equal values keeps its column untouched.
            if (antes == 0 && agora == 1)
                incluidas.push_back(Q_RedesLojas->fieldByName(kCodigoCliente)->value());
            else if (antes == 1 && agora == 0)
                excluidas.push_back(Q_RedesLojas->fieldByName(kCodigoCliente)->value());
        }
    }
    // With no store left the whole distribution goes, typed quantities included: asked first.
    if (qtdeAdicionada <= 0 && tinhaLojas &&
        ui::messageBox(QStringLiteral("Nenhuma loja selecionada: a distribuição do pedido será excluída, com as quantidades já informadas. "
                                      "Confirma Operação?"),
                       ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        Abort();

    // `comCliente` says whether the statement has a customer parameter at all. A null customer
    // cannot stand for that, because null is the value written to empty a column.
    const auto executa = [&](const QString& sql, const data::Variant& cliente, bool comCliente) {
        auto q = libraryQuery(sql);
        q->paramByName(kSequencialPedido).setValue(sequencialPedido);
        if (comCliente)
            q->paramByName(kCodigoCliente).setValue(cliente);
        q->execSQL();
    };
    allOrNothing("KW_REDES_LOJAS", [&] {
        // This return leaves only the lambda. Deleting the rows also removes the stores' columns,
        // so no column has to be emptied one by one.
        if (qtdeAdicionada <= 0) {
            executa(SqlExcluiLinhasDistribuicao(), {}, false);
            return;
        }
        // The rows are created first because the column writes below go into them.
        executa(SqlCriaLinhasDistribuicao(), {}, false);
        for (const data::Variant& loja : excluidas) {
            Q_LocalizaColuna->close();
            Q_LocalizaColuna->paramByName(kSequencialPedido).setValue(sequencialPedido);
            Q_LocalizaColuna->paramByName(kCodigoCliente).setValue(loja);
            Q_LocalizaColuna->open();
            const int coluna = Q_LocalizaColuna->isEmpty() ? 0 : Q_LocalizaColuna->fieldByName(QStringLiteral("COLUNA"))->asInteger();
            Q_LocalizaColuna->close();
            // Writing a null customer frees the column. A store found in no column gives 0 and is
            // skipped.
            if (coluna > 0)
                executa(SqlGravaLojaNaColuna(coluna), data::Variant(), true);
        }
        // The free column is looked up anew before each write. With A, B and C in columns 1, 2 and
        // 3, unticking B and ticking D and E frees 2, gives it to D, and then gives 4 to E.
        for (const data::Variant& loja : incluidas)
            executa(SqlGravaLojaNaColuna(colunaLivre()), loja, true);
    });
}

KW_NS_END
