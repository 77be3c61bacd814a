#pragma once
// Unit U_DigitacaoPedidoSelecionaRomaneio: TF_DigitacaoPedidoSelecionaRomaneio, the load-list choice
// dialog. The load-list screen that made it shows it modally; the number is typed or searched and
// must be a load list that is still open for changes: not sealed, not yet sent to shipping, created
// within the last 90 days, of a sales team (or region) that both its creator and the connected user
// belong to. Only "&Ok" on such a number ends the choice; any other way out is a cancel.
#include "bindings/TF_DigitacaoPedidoSelecionaRomaneio.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoSelecionaRomaneio {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoSelecionaRomaneio)
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(QWidget* owner = nullptr);

    // "R": load lists of the user's sales regions; otherwise of the user's sales teams.
    QString vFiltroDigitacaoPedido;
    // False only after "&Ok" accepted a number.
    bool cancela = true;
    double romaneioEscolhido = 0;

    // The eligible load lists (columns "Romaneio", "Data" and the team or region), the one given
    // number alone when `umNumero` is set (parameter :sequencial_romaneio).
    static QString SqlRomaneiosElegiveis(bool porRegiao, bool umNumero);

public slots:
    void FormCreate();
    void SpeedButton1Click();
    void B_SairClick();
    void SpeedButton3Click();
};

KW_NS_END
