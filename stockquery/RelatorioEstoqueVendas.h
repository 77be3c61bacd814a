#pragma once
// The "Relatório de Estoque de Vendas": the physical stock of the products the stock query lists,
// grouped by family and line with the sums of each, on A4 landscape pages. Laid out from the
// report query's rows (family, line and product names, the ten figures).
#include "platform/report/PageReport.h"

#include <QImage>
#include <QString>

#include <memory>

KW_NS_BEGIN

struct CabecalhoRelatorioEstoque {
    bool descontaProducaoDia = false;  // the ticked box of the page header
    QString almoxarifados;             // the warehouse list
    QString dataEntrega;               // the delivery date box's text
    QImage logotipo;                   // the company's logo (may be null)
};

std::unique_ptr<report::PageReport> RelatorioEstoqueVendas(data::DataSet& consulta, const CabecalhoRelatorioEstoque& cabecalho);

KW_NS_END
