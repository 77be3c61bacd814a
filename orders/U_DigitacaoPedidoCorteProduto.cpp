/*
 * Cuts a quantity from the order screen's current item after asking for the amount and a
 * justification. FormShow binds the dialog to that screen's own item query and changes the display
 * patterns of its quantity fields, which the destructor puts back. btnCortarProdutoClick validates
 * the input, hands the cut to CortaItemPedido and closes the dialog on success. The item is read
 * from the query's current row, so that row must not move while the dialog is open.
 */
#include "orders/U_DigitacaoPedidoCorteProduto.h"

#include "orders/CortesProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/common/Abort.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TNumEdit.h"

#include <QPlainTextEdit>

#include <stdexcept>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoCorteProduto> F_DigitacaoPedidoCorteProduto;

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoCorteProduto")), Ui_TF_DigitacaoPedidoCorteProduto(this)
{
    // The justification takes at most 100 characters.
    connect(mmJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = mmJustificativa->toPlainText();
        if (texto.size() <= kTamanhoJustificativa)
            return;
        // setPlainText would emit textChanged again and re-enter this handler. It also puts the
        // cursor back at the start, hence the move to the end: of 130 pasted characters the first
        // 100 stay and typing goes on after them.
        const QSignalBlocker semEco(mmJustificativa);
        mmJustificativa->setPlainText(texto.left(kTamanhoJustificativa));
        mmJustificativa->moveCursor(QTextCursor::End);
    });
}

TF_DigitacaoPedidoCorteProduto::~TF_DigitacaoPedidoCorteProduto()
{
    // The fields belong to the order screen and may be gone already; the QPointer is then null and
    // the entry is skipped.
    for (auto& [campo, formato] : formatosDoItem_)
        if (campo)
            campo->setDisplayFormat(formato);
}

TF_DigitacaoPedidoDetalhe& TelaDoCorte(const QWidget& dialogo)
{
    auto* dono = qobject_cast<TF_DigitacaoPedidoDetalhe*>(dialogo.parentWidget());
    if (!dono)
        dono = F_DigitacaoPedidoDetalhe;
    if (!dono)
        throw std::runtime_error("Os cortes de produtos precisam da tela do pedido aberta.");
    return *dono;
}

TF_DigitacaoPedidoDetalhe& TF_DigitacaoPedidoCorteProduto::tela() const { return TelaDoCorte(*this); }

bool TF_DigitacaoPedidoCorteProduto::pesadoPorQuilo() const
{
    // The item query shows the stored "P" as "KG".
    const QString tipo = tela().Q_Item_Pedido->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString();
    return tipo == QLatin1String("P") || tipo == QLatin1String("KG");
}

void TF_DigitacaoPedidoCorteProduto::FormShow()
{
    TF_Single_Form5::FormShow();
    DS_Item->setDataSet(tela().Q_Item_Pedido);
    const bool peso = pesadoPorQuilo();
    // The item's quantities in its unit's pattern while the dialog shows them.
    const QString formato = peso ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0");
    for (const char* nome : {"QUANTIDADE", "QUANTIDADE_ORIGINAL", "QUANTIDADE_CORTE"}) {
        data::Field* campo = tela().Q_Item_Pedido->fieldByName(QString::fromLatin1(nome));
        formatosDoItem_.emplace_back(campo, campo->displayFormat());
        campo->setDisplayFormat(formato);
    }
    // An item sold by weight can be cut by 1.250, other units by whole numbers only.
    nedtQtdeCortar->setDecimals(peso ? 3 : 0);
    nedtQtdeCortar->setValue(0);
    nedtQtdeCortar->clear();
}

void TF_DigitacaoPedidoCorteProduto::FormKeyUp(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Both inputs must be filled before a key confirms, so Enter or Tab in a half-filled dialog
    // does not bring up the validation messages.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && nedtQtdeCortar->value() > 0 &&
        !mmJustificativa->toPlainText().isEmpty())
        btnCortarProduto->click();
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick()
{
    if (!btnCortarProduto->isEnabled())
        return;
    const double corte = nedtQtdeCortar->value();
    if (corte <= 0) {
        ui::messageBox(QStringLiteral("A quantidade à cortar deve ser maior que zero!"), ui::MsgIcon::Information, ui::MsgButtons::OK);
        // The checks have no return after them: they rely on Abort() not coming back, or the cut
        // would run with the refused input.
        Abort();
    }
    const QString justificativa = mmJustificativa->toPlainText();
    if (justificativa.isEmpty()) {
        ui::messageBox(QStringLiteral("A Justificativa deve ser preenchida!"), ui::MsgIcon::Information, ui::MsgButtons::OK);
        focusControl(mmJustificativa);
        Abort();
    }
    // A false result is reported as a cut above the original quantity and leaves the dialog open
    // with its input, so the amount can be corrected.
    if (!CortaItemPedido(tela().Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value(), corte, justificativa)) {
        ui::messageBox(QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!"),
                       ui::MsgIcon::Warning, ui::MsgButtons::OK);
        Abort();
    }
    B_SairClick();
}

KW_NS_END
