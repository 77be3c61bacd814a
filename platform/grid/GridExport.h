#pragma once
// Spreadsheet export of a grid view: every record of the source (whatever is selected, scrolled or
// collapsed), the visible columns in the order shown, a title row, and typed cells: numbers as
// numbers (with the column's display pattern), dates as dates, the rest as text.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace grid {

class GridView;

// Writes an XLSX workbook; throws GridError when the file cannot be written.
void exportGridToXlsx(const GridView& view, const QString& path);

// The grid export entry: ".XLSX" and ".XLS" (any case) both write an XLSX workbook (there is no
// writer of the old binary format); any other extension throws GridError
// "Extensão de arquivo não suportada!" and writes nothing.
void exportGridToFile(const GridView& view, const QString& path);

// Excel number format for a display pattern (",0.00" -> "#,##0.00"); empty for no pattern.
QString excelNumberFormat(const QString& displayFormat);

} // namespace grid
KW_NS_END
