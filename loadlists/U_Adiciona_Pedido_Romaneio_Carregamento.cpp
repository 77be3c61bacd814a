/*
 * Selects the loading-order behaviour by passing its own design name and Variante::Carregamento to
 * the base constructor, which loads the matching statements.
 */
#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"

KW_NS_BEGIN

ui::FormVariable<TF_AdicionaPedidoRomaneioCarregamento> F_AdicionaPedidoRomaneioCarregamento;

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(QWidget* owner)
    : TF_AdicionaPedidoRomaneio(owner, QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento"), Variante::Carregamento),
      Ui_TF_AdicionaPedidoRomaneioCarregamento(this)
{
}

KW_NS_END
