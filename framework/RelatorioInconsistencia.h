#pragma once
// The printed list of the accounting inconsistencies (the inconsistency form's report `Relatorio`):
// A4; the title, the company and the period; one line per inconsistency with its whole description
// growing as it needs; the product line's name, the print time and the page number at the foot.
#include "platform/report/PageReport.h"

#include <memory>

KW_NS_BEGIN

std::unique_ptr<report::PageReport> RelatorioInconsistencias(data::DataSet& inconsistencias, const QString& empresa,
                                                             const QString& periodo);

KW_NS_END
