/*
 * Runs a search in the shared or a temporary form, and lets F3 click a search button.
 */
#include "release/PesquisaLiberacao.h"

#include "framework/C_PesquisaGlobal5.h"

#include "platform/ui/Controls.h"

KW_NS_BEGIN

data::Variant AbrePesquisa(QWidget* dono, const QString& sql, int resultado, int padrao, int operador)
{
    // Owns the temporary form until Open() has returned; the shared form is never put in here.
    ui::FormPtr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* formulario = F_PesquisaGlobal5;
    if (!formulario) {
        propria.reset(ui::Form::create<TF_PesquisaGlobal5>(dono));
        formulario = propria.get();
    }
    return formulario->Open(sql, resultado, padrao, operador, pgWordSearch, QString());
}

void TeclaPesquisa(int& key, QWidget* botao)
{
    if (key != Qt::Key_F3 || !botao->isEnabled())
        return;
    // Cleared before the cast, so F3 is consumed even when the button is not a SpeedButton.
    key = 0;
    if (auto* speed = qobject_cast<ui::SpeedButton*>(botao))
        speed->click();
}

KW_NS_END
