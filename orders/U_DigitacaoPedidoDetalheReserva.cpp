/*
 * Lets the user tick pallets or boxes of the item's product and reserves them for the item. A base
 * dialog runs the whole course: it builds the statement, binds the product, shows the list,
 * searches, ticks and confirms, while the pallet and box dialogs supply the SQL, the search
 * condition, the question and the reserving call. The ticks live in the SELECIONADO field of
 * Q_Selecao until the confirmation collects them. Seleciona has to come first, because later
 * searches bind the product it keeps. After each attempt to reserve, the item screen reads its
 * reservations again.
 */
#include "orders/U_DigitacaoPedidoDetalheReserva.h"

#include "orders/ReservaItemPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>


KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoDetalheReservaPallet> F_DigitacaoPedidoDetalheReservaPallet;
ui::FormVariable<TF_DigitacaoPedidoDetalheReservaCaixa> F_DigitacaoPedidoDetalheReservaCaixa;

TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_DigitacaoPedidoDetalheReserva(this)
{
}

// The item screen is found from this dialog by telaDoItem; it supplies the item's key and the
// missing quantity, and is refreshed after a reservation.
TF_DigitacaoPedidoDetalheProduto& TF_DigitacaoPedidoDetalheReserva::tela() const { return telaDoItem(*this); }

void TF_DigitacaoPedidoDetalheReserva::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // sqlSelecao is virtual, and a call from the base constructor would not reach the pallet or
    // box version, so the text is fetched here. It is kept without its ordering, because
    // B_PesquisaClick puts a condition between the two.
    SQL_Original = sqlSelecao();
    Q_Selecao->sql().setText(SQL_Original + reserva::OrdemSelecao());
    // The dates are computed (the earliest of a pallet, or the first date a batch has).
    Q_Selecao->setFieldType(QStringLiteral("DATA_PRODUCAO"), data::FieldType::Date);
    Q_Selecao->setFieldType(QStringLiteral("DATA_VALIDADE"), data::FieldType::Date);
}

// Enter does not move the focus here: in the search text it searches.
void TF_DigitacaoPedidoDetalheReserva::FormKeyPress(QObject*, QChar&) {}

void TF_DigitacaoPedidoDetalheReserva::Seleciona(const data::Variant& sequencialProduto)
{
    // Kept because each search replaces the statement and must bind the product again.
    sequencialProduto_ = sequencialProduto;
    Q_Selecao->close();
    Q_Selecao->paramByName(QStringLiteral("sequencial_produto")).setValue(sequencialProduto);
    Q_Selecao->open();
    showModal();
}

void TF_DigitacaoPedidoDetalheReserva::B_PesquisaClick()
{
    Q_Selecao->close();
    const QString texto = Word_Search->text().trimmed();
    // The typed text is a bound pattern, never part of the statement.
    Q_Selecao->sql().setText(SQL_Original + (texto.isEmpty() ? QString() : condicaoPesquisa() + QStringLiteral(" :padrao"))
                             + reserva::OrdemSelecao());
    // The parameter exists only when the condition was added. Typing 123 binds %123%, which finds
    // the digits anywhere in the number; an empty text brings back the full list.
    if (!texto.isEmpty()) Q_Selecao->paramByName(QStringLiteral("padrao")).setValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    Q_Selecao->paramByName(QStringLiteral("sequencial_produto")).setValue(sequencialProduto_);
    Q_Selecao->open();
}

void TF_DigitacaoPedidoDetalheReserva::Word_SearchKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    key = 0;
    B_PesquisaClick();
}

// Ticks or clears the rows the grid shows, which may be fewer than the query holds. Collapsed
// groups are expanded first so that their rows are counted.
void TF_DigitacaoPedidoDetalheReserva::MarcaSelecao(int valor)
{
    if (!Q_Selecao->active()) return;
    Q_Selecao->first();
    view_Selecao->expandAll();
    // The rows the grid shows, by key, then each one ticked or cleared in the selection's cache.
    const grid::GridRowSource* linhas = view_Selecao->source();
    const int coluna = linhas ? linhas->fieldIndex(campoChave()) : -1;
    std::vector<data::Variant> chaves;
    // The keys are collected before anything is changed, since moving and posting in the query
    // could disturb the grid's rows during the loop. Without a source or a key column the list
    // stays empty and nothing is ticked.
    for (int i = 0; linhas && coluna >= 0 && i < linhas->rowCount(); ++i)
        chaves.push_back(linhas->value(i, coluna));
    for (const data::Variant& chave : chaves)
        if (Q_Selecao->locate(campoChave(), chave)) {
            Q_Selecao->edit();
            Q_Selecao->fieldByName(QStringLiteral("SELECIONADO"))->setValue(valor);
            Q_Selecao->post();
        }
    Q_Selecao->first();
}

void TF_DigitacaoPedidoDetalheReserva::b_SelecionarTodosClick() { MarcaSelecao(1); }

void TF_DigitacaoPedidoDetalheReserva::b_DesmarcarTodosClick() { MarcaSelecao(0); }

// Returns the key and one further field of each ticked row, reading the whole query and not just
// the rows in the grid. It leaves the query at its end.
std::vector<std::pair<data::Variant, data::Variant>> TF_DigitacaoPedidoDetalheReserva::selecionados(const QString& outroCampo) const
{
    std::vector<std::pair<data::Variant, data::Variant>> linhas;
    if (!Q_Selecao->active()) return linhas;
    // A tick still being edited is posted first, or moving through the rows might not count it.
    if (Q_Selecao->isEditing()) Q_Selecao->post();
    Q_Selecao->first();
    for (; !Q_Selecao->eof(); Q_Selecao->next())
        if (Q_Selecao->fieldByName(QStringLiteral("SELECIONADO"))->asInteger() == 1)
            linhas.emplace_back(Q_Selecao->fieldByName(campoChave())->value(), Q_Selecao->fieldByName(outroCampo)->value());
    return linhas;
}

void TF_DigitacaoPedidoDetalheReserva::B_GravaClick()
{
    if (ui::messageBox(pergunta(), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
    try {
        reservaSelecionados();
    } catch (const reserva::ReservaJaFeita& tomada) {
        // Someone reserved a chosen pallet or box meanwhile: nothing of this confirmation was kept;
        // the stock is read again for another choice.
        tela().AtualizaDadosReserva();
        // The item screen is refreshed before the message, and the search is repeated after it
        // with the same text. The dialog stays open for another choice.
        ui::showMessage(tomada.mensagem(), ui::MsgIcon::Warning);
        B_PesquisaClick();
        return;
    } catch (...) {
        // Any other failure also refreshes the item screen, closes the dialog if its kind asks for
        // that, and is passed on to the caller.
        tela().AtualizaDadosReserva();
        if (fechaAoFalhar()) closeForm();
        throw;
    }
    tela().AtualizaDadosReserva();
    closeForm();
}

// --- pallets ---

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(QWidget* owner, const QString& design)
    : TF_DigitacaoPedidoDetalheReserva(owner, design), Ui_TF_DigitacaoPedidoDetalheReservaPallet(this)
{
}

QString TF_DigitacaoPedidoDetalheReservaPallet::sqlSelecao() const { return reserva::SqlSelecaoPallet(); }

// The text stops at LIKE because B_PesquisaClick adds the parameter. It begins with WHERE, so the
// selection statement must end where a WHERE may follow; the box version has the same form.
QString TF_DigitacaoPedidoDetalheReservaPallet::condicaoPesquisa() const { return QStringLiteral(" WHERE TMP.ID_PALLET LIKE"); }

QString TF_DigitacaoPedidoDetalheReservaPallet::pergunta() const { return QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"); }

void TF_DigitacaoPedidoDetalheReservaPallet::reservaSelecionados()
{
    std::vector<reserva::PalletEscolhido> pallets;
    // The quantity is cut to a whole number, so 12.9 would count as 12.
    for (const auto& [pallet, quantidade] : selecionados(QStringLiteral("QUANTIDADE")))
        pallets.push_back({pallet, static_cast<long long>(quantidade.toDouble())});
    // Pallets are reserved against the quantity the item still misses, as the item screen last
    // read it.
    reserva::ReservaPallets(tela().chaveItem(), pallets, tela().faltamReservar());
}

// --- boxes ---

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(QWidget* owner, const QString& design)
    : TF_DigitacaoPedidoDetalheReserva(owner, design), Ui_TF_DigitacaoPedidoDetalheReservaCaixa(this)
{
}

QString TF_DigitacaoPedidoDetalheReservaCaixa::sqlSelecao() const { return reserva::SqlSelecaoCaixa(); }

QString TF_DigitacaoPedidoDetalheReservaCaixa::condicaoPesquisa() const { return QStringLiteral(" WHERE T.NUMERO_CAIXA LIKE"); }

QString TF_DigitacaoPedidoDetalheReservaCaixa::pergunta() const { return QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"); }

void TF_DigitacaoPedidoDetalheReservaCaixa::reservaSelecionados()
{
    std::vector<data::Variant> lotes;
    // Boxes are reserved by key alone, without a missing quantity; ID_PALLET merely fills the
    // second place of the pairs that selecionados returns.
    for (const auto& [lote, pallet] : selecionados(QStringLiteral("ID_PALLET")))
        lotes.push_back(lote);
    reserva::ReservaCaixas(tela().chaveItem(), lotes);
}

KW_NS_END
