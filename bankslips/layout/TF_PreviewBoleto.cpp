/*
 * Starts the slip preview at the whole-page zoom, set once its base and bindings are constructed.
 */
#include "bankslips/layout/TF_PreviewBoleto.h"

KW_NS_BEGIN

namespace {
constexpr int kPaginaInteira = 1;  // the zoom list's "Página Inteira"
}

TF_PreviewBoleto::TF_PreviewBoleto(QWidget* owner)
    : TF_Preview(owner, QStringLiteral("TF_PreviewBoleto")), Ui_TF_PreviewBoleto(this)
{
    ZoomInicial = kPaginaInteira;
}

KW_NS_END
