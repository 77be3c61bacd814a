/*
 * Reads the dataset once from the first record to the last and hands each value that is not null
 * to libxlsxwriter as a number, a date or a string. The sheets and the two date formats belong to
 * the workbook handle, so they live no longer than it does. The file is written by workbook_close
 * at the end. An active dataset is left at its end, not at the record it stood on before.
 */
#include "platform/sheet/DataSetXlsx.h"

#include "platform/data/DataSet.h"

#include <QDateTime>

#include <xlsxwriter.h>

KW_NS_BEGIN
namespace sheet {

namespace {
// Excel's limit for the text of one cell, which libxlsxwriter refuses to exceed.
constexpr int kMaxCellText = 32767;
}

void writeDataSetXlsx(data::DataSet& ds, const QString& path, const QString& sheetName, bool addEmptySheet)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    if (!book)
        throw SheetError("cannot create " + path.toStdString());
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    // A null name lets the library choose its default sheet name.
    if (addEmptySheet)
        workbook_add_worksheet(book, nullptr);
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy hh:mm:ss");
    lxw_format* dayFormat = workbook_add_format(book);
    format_set_num_format(dayFormat, "dd/mm/yyyy");

    for (int c = 0; c < ds.fieldCount(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), ds.field(c)->displayLabel().toUtf8().constData(), nullptr);
    // Row 0 holds the labels, so an inactive dataset gives a sheet with the labels alone.
    lxw_row_t row = 1;
    if (ds.active()) {
        for (ds.first(); !ds.eof(); ds.next(), ++row) {
            for (int c = 0; c < ds.fieldCount(); ++c) {
                const data::Field& f = *ds.field(c);
                const auto col = lxw_col_t(c);
                // The cell stays unwritten, so a null number does not show as 0.
                if (f.isNull())
                    continue;
                const data::FieldType type = f.dataType();
                if (data::isIntegerType(type) || data::isFloatType(type)) {
                    worksheet_write_number(sheet, row, col, f.asFloat(), nullptr);
                } else if (data::isDateType(type)) {
                    const QDateTime dt = f.asDateTime();
                    // Milliseconds go in as a fraction of the second: 5 s and 250 ms become 5.25.
                    lxw_datetime value{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                                       dt.time().second() + dt.time().msec() / 1000.0};
                    worksheet_write_datetime(sheet, row, col, &value, type == data::FieldType::Date ? dayFormat : dateFormat);
                } else {
                    worksheet_write_string(sheet, row, col, f.displayText().left(kMaxCellText).toUtf8().constData(), nullptr);
                }
            }
        }
    }
    // The handle is freed here even on an error, so it must not be used afterwards.
    if (const lxw_error err = workbook_close(book); err != LXW_NO_ERROR)
        throw SheetError(std::string("cannot write ") + path.toStdString() + ": " + lxw_strerror(err));
}

} // namespace sheet
KW_NS_END
