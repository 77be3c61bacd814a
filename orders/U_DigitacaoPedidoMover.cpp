/*
 * Shows the order list's current order and asks for the company it should move to, then has the
 * database carry out the move. Showing the form fills the captions, loads the possible
 * destinations for the order's company and preselects the first. Confirming asks the user once
 * more, runs the stored procedure and closes the dialog. The order's data is read from the list's
 * current row at each step and not copied, so that row must stay the same while the dialog is
 * open.
 */
#include "orders/U_DigitacaoPedidoMover.h"

#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"

#include <QLabel>

#include <stdexcept>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoMover> F_DigitacaoPedidoMover;

namespace {

// Raises when the list does not exist, so the helpers below need no null test of their own.
TF_DigitacaoPedido& lista()
{
    if (!F_DigitacaoPedido) throw std::logic_error("TF_DigitacaoPedidoMover: the order list is not open");
    return *F_DigitacaoPedido;
}

QString campoPedido(const char* nome) { return lista().MainTable->fieldByName(QString::fromLatin1(nome))->asString(); }

// Joins a code and a name from the same row: code 12 and name Loja give "12 - Loja".
QString codigoENome(const char* codigo, const char* nome)
{
    return campoPedido(codigo) + QStringLiteral(" - ") + campoPedido(nome);
}

} // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoMover")), Ui_TF_DigitacaoPedidoMover(this)
{
    ComboEmpresa->setMaxVisibleItems(5);
}

// The company name comes from the list's Q_Empresa, which is a different query from this form's
// own Q_Empresa with the destinations.
void TF_DigitacaoPedidoMover::ExibeDadosPedido()
{
    lblEmpresa->setText(campoPedido("CODIGO_EMPRESA") + QStringLiteral(" - ") +
                        lista().Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
    lblPedido->setText(campoPedido("NUMERO_PEDIDO"));
    lblAgente->setText(codigoENome("CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"));
    lblCliente->setText(codigoENome("CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE"));
    lblCategoria->setText(codigoENome("SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA"));
    lblTotal->setText(text::formatFloat(QStringLiteral(",0.00"), lista().MainTable->fieldByName(QStringLiteral("VALOR_TOTAL_GRID"))->asFloat()));
}

// The query is closed, given the order's company and opened again, and only then is the combo
// refreshed, so it offers the destinations for this order. Without a destination the confirm
// button is disabled and no key is set.
void TF_DigitacaoPedidoMover::FormShow()
{
    TF_Single_Form5::FormShow();
    ExibeDadosPedido();
    Q_Empresa->close();
    Q_Empresa->paramByName(QStringLiteral("CODIGO_EMPRESA_ORIGEM")).setValue(lista().MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Empresa->open();
    ComboEmpresa->refreshList();
    B_Confirmar->setEnabled(!Q_Empresa->isEmpty());
    if (!Q_Empresa->isEmpty()) {
        Q_Empresa->first();
        ComboEmpresa->setKeyValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    }
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick()
{
    // A user allowed only in the order's own company has no destination to move it to.
    if (!ComboEmpresa->keyValue().isValid() || ComboEmpresa->keyValue().isNull()) {
        ui::showMessage(QStringLiteral("Informe a Empresa Destino!"), ui::MsgIcon::Warning);
        return;
    }
    const QString destino = ComboEmpresa->keyValue().toString();
    const QString pergunta = QStringLiteral("O Pedido ") + campoPedido("NUMERO_PEDIDO") + QStringLiteral(" será cancelado na Empresa ") +
                             campoPedido("CODIGO_EMPRESA") + QStringLiteral(" e será movido para a Empresa ") + destino +
                             QStringLiteral(". Confirma a operação?");
    // Closing the question counts as a refusal too: only an explicit yes goes on.
    if (ui::messageBox(pergunta, ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
    // The COMMIT is inside the block, so it is reached only when the procedure ends without an
    // error. After that the move cannot be rolled back from here, and other pending work of the
    // same session is committed with it.
    auto bloco = libraryQuery(QStringLiteral(" BEGIN \n"
                                             "KORVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO);\n"
                                             "   COMMIT;  \n"
                                             " END;       "));
    bloco->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).setValue(lista().MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    bloco->paramByName(QStringLiteral("CODIGO_EMPRESA_DESTINO")).setValue(ComboEmpresa->keyValue());
    // An error raised here skips the closing below, so the dialog stays open.
    bloco->execSQL();
    B_SairClick();
}

KW_NS_END
