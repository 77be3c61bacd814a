#pragma once
// Unit U_DigitacaoPedidoParametroRelatorio: TF_DigitacaoPedidoParametroRelatorio, the printing of
// the orders chosen in the order list. Both tool-bar buttons run B_ImprimeClick: "&Visualiza"
// previews, "&Imprime" asks for the printer first. The layout chooses the sales report, the
// dot-matrix text or the distribution report; a company on the model-B print uses that report
// whatever is chosen.
#include "bindings/TF_DigitacaoPedidoParametroRelatorio.h"
#include "framework/C_Print_Form5.h"

KW_NS_BEGIN

class TF_DigitacaoPedido;

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5, public Ui_TF_DigitacaoPedidoParametroRelatorio {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoParametroRelatorio)
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(QWidget* owner = nullptr);

    // Orders placed on the current page by the last page report.
    int vQtdePedidos = 0;
    QString codigo_representante;
    QString Sql_Relatorio;
    QString SQL_Impressos;

public slots:
    void FormShow();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void B_ImprimeClick(QObject* sender);

private:
    // The order list the orders come from: the owner, else the library's list.
    TF_DigitacaoPedido* lista() const;
    bool modeloB() const;
    // Opens Q_ItemPedido for the current order of Q_Pedidos.
    void abreItens();
};

extern ui::FormVariable<TF_DigitacaoPedidoParametroRelatorio> F_DigitacaoPedidoParametroRelatorio;

KW_NS_END
