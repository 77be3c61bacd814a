#pragma once
// A dataset written to an XLSX workbook: a first sheet with the fields' display names in row 0 and
// one row per record from the first, typed cells (numbers as numbers, dates as dates, the rest as
// display text), and optionally a second, empty sheet after it.
#include "platform/common/Namespace.h"

#include <QString>

#include <stdexcept>

KW_NS_BEGIN
namespace data {
class DataSet;
}
namespace sheet {

class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SheetError when the workbook cannot be written.
void writeDataSetXlsx(data::DataSet& dataSet, const QString& path, const QString& sheetName, bool addEmptySheet);

} // namespace sheet
KW_NS_END
