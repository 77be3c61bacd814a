/*
 * Edits one shipping criterion in a dialog shaped by the item screen's radio buttons: when a date
 * kind is checked there the date panel shows, otherwise focus goes to DBEdit1. FormShow binds the
 * row and proposes today's dates on insert; B_GravaClick checks the fields on display and hands
 * the save to TF_DetailGrid5.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QRadioButton>


KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(this)
{
}

TF_DigitacaoPedidoDetalheProduto& TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::tela() const { return telaDoItem(*this); }

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow()
{
    DS_CriterioExpedicao->setDataSet(MainTable);
    // Read once, as the dialog shows; B_GravaClick later goes by the panel's visibility instead of
    // asking the item screen again.
    const bool porData = tela().RBDataProducao->isChecked() || tela().RbDataValidade->isChecked();
    pnlData->setVisible(porData);
    TF_DetailGrid5::FormShow();
    if (MainTable->state() == data::DataSetState::Insert) {
        // The dates are set on insert even for a batch criterion; the item screen's
        // Q_CriterioExpedicaoBeforePost clears them again in that case.
        const QDate hoje = QDate::currentDate();
        MainTable->fieldByName(QStringLiteral("DATA_INICIAL"))->setValue(hoje);
        MainTable->fieldByName(QStringLiteral("DATA_FINAL"))->setValue(hoje);
    }
    if (!porData) focusControl(DBEdit1);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick()
{
    ExecutaOnExit();
    const auto recusa = [](const QString& texto, QWidget* foco) {
        ui::showMessage(texto, ui::MsgIcon::Information);
        if (foco->isVisible() && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
        // Abort has to leave the handler, otherwise the base save below would still run after a
        // refusal.
        Abort();
    };
    const auto campo = [this](const char* nome) { return MainTable->fieldByName(QString::fromLatin1(nome)); };
    if (pnlData->isVisible()) {
        if (campo("DATA_INICIAL")->isNull()) recusa(QStringLiteral("Data Inicial Deve Ser Preenchida."), AdrockDBDateTimeEdit1);
        if (campo("DATA_FINAL")->isNull()) recusa(QStringLiteral("Data Final Deve Ser Preenchida."), AdrockDBDateTimeEdit2);
        // Equal dates pass, so a range of one day is accepted; an end before the start is refused.
        if (campo("DATA_FINAL")->value().toDate() < campo("DATA_INICIAL")->value().toDate())
            recusa(QStringLiteral("Data Inicial Deve Ser Menor Que a Data Final"), AdrockDBDateTimeEdit1);
    } else if (pnlNumeroLote->isVisible() && campo("NUMERO_LOTE")->asString().trimmed().isEmpty()) {
        recusa(QStringLiteral("Número do Lote dev ser Preenchido."), DBEdit1);
    }
    TF_DetailGrid5::B_GravaClick();
}

KW_NS_END
