/*
 * Sets the shared search form up for this design through a variant record, and opens it without an
 * order column.
 */
#include "framework/C_PesquisaGlobal2.h"

KW_NS_BEGIN

ui::FormVariable<TF_PesquisaGlobal2> F_PesquisaGlobal2;

namespace {

PesquisaVariante variante()
{
    PesquisaVariante v;
    v.hidesRowId = false;
    v.confirmsSingleMatch = false;
    v.focusesSearchText = true;
    return v;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaGlobal5(owner, QStringLiteral("TF_PesquisaGlobal2"), variante()), Ui_TF_PesquisaGlobal2(this)
{
    // The base constructor has already chosen B_Localiza; from here on the base methods show, hide
    // and enable this button instead.
    BotaoPesquisa = B_Pesquisa;
}

data::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

KW_NS_END
