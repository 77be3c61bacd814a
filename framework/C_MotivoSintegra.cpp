/*
 * Runs the reason dialog: each button closes the form, and FormCloseQuery decides from ok and the
 * memo whether it may.
 */
#include "framework/C_MotivoSintegra.h"

#include "platform/ui/Dialogs.h"

#include <QPlainTextEdit>

KW_NS_BEGIN

ui::FormVariable<TF_MotivoSintegra> F_MotivoSintegra;

TF_MotivoSintegra::TF_MotivoSintegra(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_MotivoSintegra")), Ui_TF_MotivoSintegra(this)
{
}

void TF_MotivoSintegra::FormShow()
{
    TF_Single_Form5::FormShow();
    // Clears the answer of an earlier showing.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick()
{
    ok = true;
    closeForm();
}

void TF_MotivoSintegra::SpeedButton1Click() { closeForm(); }

void TF_MotivoSintegra::FormCloseQuery(QObject*, bool& canClose)
{
    // Only an empty memo is refused: blanks and line breaks count as a reason.
    if (!ok || !Memo1->toPlainText().isEmpty())
        return;
    ui::messageBox(QStringLiteral("Informe um Motivo!"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
    // Without this reset, leaving through SpeedButton1 with an empty memo would be refused too.
    ok = false;
    canClose = false;
}

KW_NS_END
