/*
 * Writes a grid's visible columns to an XLSX workbook through libxlsxwriter. exportGridToFile()
 * checks the extension and hands over to exportGridToXlsx(), which collects the columns in view
 * order, writes the title row, then asks the model for its rows and passes each value to
 * writeCell(). Cell formats are shared through one cache tied to the workbook. The workbook is
 * built first and the file is completed by workbook_close(), so write errors surface at the end.
 */
#include "platform/grid/GridExport.h"

#include "platform/grid/GridError.h"
#include "platform/grid/GridView.h"

#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

KW_NS_BEGIN
namespace grid {
namespace {

constexpr int kMaxCellText = 32767;  // longest text a worksheet cell holds

// The workbook's cell formats, made once per distinct number pattern.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    lxw_format* number(const QString& pattern)
    {
        // A null format means the worksheet's default formatting to libxlsxwriter, so an empty
        // pattern needs no entry.
        if (pattern.isEmpty())
            return nullptr;
        auto it = cache_.find(pattern);
        if (it == cache_.end()) {
            // The workbook owns the format and frees it when closed, so the cache holds plain
            // pointers that must not be used after workbook_close().
            lxw_format* f = workbook_add_format(book_);
            format_set_num_format(f, pattern.toUtf8().constData());
            it = cache_.insert(pattern, f);
        }
        return it.value();
    }

    lxw_format* bold()
    {
        if (!bold_) {
            bold_ = workbook_add_format(book_);
            format_set_bold(bold_);
        }
        return bold_;
    }

private:
    lxw_workbook* book_;
    QHash<QString, lxw_format*> cache_;
    lxw_format* bold_ = nullptr;
};

// A date (a time of day alone when d is invalid) written as the worksheet's date number.
void writeDate(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, const QDate& d, const QTime& t, lxw_format* format)
{
    // Year, month and day of zero make libxlsxwriter store a bare time. Milliseconds become a
    // fraction of the seconds: 15 s and 500 ms give 15.5.
    lxw_datetime value{d.isValid() ? d.year() : 0, d.isValid() ? d.month() : 0, d.isValid() ? d.day() : 0,
                       t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    worksheet_write_datetime(sheet, r, c, &value, format);
}

void writeCell(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, const data::Variant& v, data::FieldType type,
               const GridColumn& col, Formats& formats)
{
    // A null leaves the cell unwritten, so it stays empty rather than holding a zero or an empty
    // text.
    if (data::isNull(v))
        return;
    switch (v.typeId()) {
    case QMetaType::QDate:
        writeDate(sheet, r, c, v.toDate(), QTime(0, 0), formats.number("dd/mm/yyyy"));
        return;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at midnight is shown as a date alone, unless the field is of type Time,
        // where 00:00:00 is a real value.
        const bool timed = dt.time() != QTime(0, 0) || type == data::FieldType::Time;
        writeDate(sheet, r, c, dt.date(), dt.time(), formats.number(timed ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy"));
        return;
    }
    case QMetaType::QTime:
        writeDate(sheet, r, c, QDate(), v.toTime(), formats.number("hh:mm:ss"));
        return;
    case QMetaType::Bool:
        worksheet_write_boolean(sheet, r, c, v.toBool(), nullptr);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Numbers behind a check box leave the switch and are written as text, so a stored 1
        // arrives as "1".
        if (!col.checkBox) {
            worksheet_write_number(sheet, r, c, v.toDouble(), formats.number(excelNumberFormat(col.displayFormat)));
            return;
        }
        break;
    default:
        break;
    }
    worksheet_write_string(sheet, r, c, v.toString().left(kMaxCellText).toUtf8().constData(), nullptr);
}

} // namespace

QString excelNumberFormat(const QString& displayFormat)
{
    // Only the part before the first semicolon counts. In ",0.00" the point is at index 2, the
    // decimals are "00" and the comma selects "#,##0", giving "#,##0.00"; "0.##" stays "0.##".
    // Reading stops at the first character that is not 0 or #, so trailing text is dropped.
    const QString section = displayFormat.section(u';', 0, 0);
    if (section.isEmpty())
        return {};
    const int point = section.indexOf(u'.');
    QString decimals;
    for (int i = point + 1; point >= 0 && i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i)
        decimals += section[i];
    const QString integer = section.contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
    return decimals.isEmpty() ? integer : integer + u'.' + decimals;
}

void exportGridToXlsx(const GridView& view, const QString& path)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    if (!book)
        throw GridError(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    Formats formats(book);
    const GridModel& model = *view.model();
    // Without a source each column's field is -1 and the row list is empty, so the pointer is not
    // used and only the titles are written.
    const GridRowSource* source = model.source();
    std::vector<int> shown;
    for (int c : view.columnsInViewOrder())
        if (view.columnVisible(view.columns()[static_cast<std::size_t>(c)].fieldName))
            shown.push_back(c);
    for (std::size_t x = 0; x < shown.size(); ++x) {
        const GridColumn& col = view.columns()[static_cast<std::size_t>(shown[x])];
        const auto c = static_cast<lxw_col_t>(x);
        worksheet_write_string(sheet, 0, c, col.title().toUtf8().constData(), formats.bold());
        // Pixels are divided by 7 to get the sheet's character-based width, with 8 as the floor:
        // 140 pixels give 20, 35 pixels give 8.
        worksheet_set_column(sheet, c, c, std::max(8.0, view.columnWidth(col.fieldName) / 7.0), nullptr);
    }
    // A column without a pattern of its own writes numbers in its field's.
    std::vector<GridColumn> columns;
    for (int c : shown) {
        columns.push_back(view.columns()[static_cast<std::size_t>(c)]);
        if (const int field = model.fieldOfColumn(c); field >= 0 && columns.back().displayFormat.isEmpty())
            columns.back().displayFormat = source->fieldFormat(field).displayFormat;
    }
    lxw_row_t line = 0;
    // The model lists source rows only, so group rows and detail items are not exported, and rows
    // hidden by a column filter are left out.
    for (int r : model.rowsInViewOrder()) {
        ++line;
        for (std::size_t x = 0; x < shown.size(); ++x) {
            const int field = model.fieldOfColumn(shown[x]);
            if (field >= 0)
                writeCell(sheet, line, static_cast<lxw_col_t>(x), source->value(r, field), source->fieldType(field), columns[x], formats);
        }
    }
    // Closing also frees the workbook, whether or not it succeeds; neither it nor its formats may
    // be touched afterwards.
    if (const lxw_error err = workbook_close(book); err != LXW_NO_ERROR)
        throw GridError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, QString::fromUtf8(lxw_strerror(err))));
}

void exportGridToFile(const GridView& view, const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension != u"XLSX" && extension != u"XLS")
        throw GridError(QStringLiteral("Extensão de arquivo não suportada!"));
    exportGridToXlsx(view, path);
}

} // namespace grid
KW_NS_END
