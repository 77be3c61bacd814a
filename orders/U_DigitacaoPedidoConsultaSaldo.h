#pragma once
// Unit U_DigitacaoPedidoConsultaSaldo: TF_DigitacaoPedidoConsultaSaldo, the stock balance for sale
// of the order list's company and date, by the sales region or the sales team being searched (the
// company's order-entry filter "R" or "E"), shown in a grid and printed in the preview.
#include "bindings/TF_DigitacaoPedidoConsultaSaldo.h"
#include "framework/C_Single_Form5.h"

#include <memory>

KW_NS_BEGIN

class TF_DigitacaoPedido;
namespace data {
class DataSet;
}
namespace report {
class PageReport;
}

// The balance report over the rows of a region query (porRegiao) or of a team query.
std::unique_ptr<report::PageReport> RelatorioSaldoEstoque(data::DataSet& saldo, bool porRegiao);

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoConsultaSaldo {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoConsultaSaldo)
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(QWidget* owner = nullptr);

    // The company's FILTRO_DIGITACAO_PEDIDO: "R" by sales region, "E" by sales team.
    QString vFiltro_digitacao_pedido;

public slots:
    void FormShow();
    void SpeedButton1Click();

private:
    TF_DigitacaoPedido* lista() const;
};

extern ui::FormVariable<TF_DigitacaoPedidoConsultaSaldo> F_DigitacaoPedidoConsultaSaldo;

KW_NS_END
