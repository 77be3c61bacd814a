#pragma once
// The orders printed as text for continuous-form dot-matrix printers: 80 columns, six lines an inch,
// 10 characters an inch, accents left out; two orders on a 66-line sheet (the second from line 35)
// or one on a 33-line sheet. An order's items that do not fit above its footer go on at the top of
// the next page, after "**Continua**" where the footer would have been.
#include "platform/common/Namespace.h"

#include <QString>

#include <functional>

KW_NS_BEGIN

namespace data {
class DataSet;
}
namespace report {
class TextPrintJob;
}

// Lines of a sheet: one order per 33-line sheet, or two per 66-line sheet.
enum class FormatoMatricial { UmPorPagina, DoisPorPagina };

// Sets the job up for the order report (columns, pitch, spacing, page length, accents, title).
void PreparaImpressaoMatricial(report::TextPrintJob& job, FormatoMatricial formato);

// Prints the current order of `pedidos` with every row of `itens` (its items), starting at line L:
// 1 for an order at the top of a sheet, 35 for the second order of a two-order sheet.
void ImprimePedidoTexto(report::TextPrintJob& job, int L, const data::DataSet& pedidos, data::DataSet& itens);

// Prints every order of `pedidos` from its first row; `abreItens` opens `itens` for the current order.
// The job is opened and closed here; no page is started after the last order.
void ImprimePedidosMatricial(report::TextPrintJob& job, FormatoMatricial formato, data::DataSet& pedidos, data::DataSet& itens,
                             const std::function<void()>& abreItens);

KW_NS_END
