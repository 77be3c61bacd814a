// Spreadsheet export: the workbook is opened with the unzip tool and its XML checked cell by cell.
#include "GridFixture.h"

#include "platform/grid/GridError.h"
#include "platform/grid/GridExport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kw::grid::testing {
namespace {

// The -p switch makes unzip write the member to standard output, so nothing is extracted to disk.
// A tool that cannot start, runs past ten seconds or exits with an error, as it does for a member
// the archive lacks, gives an empty string.
QString unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", archive, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// A cell of the sheet: its text (shared strings resolved) and whether it holds a number.
struct SheetCell {
    QString text;
    bool number = false;
    // Tells a cell the sheet does not have from one written without a value, since both have an
    // empty text.
    bool present = false;
};

// Reads the three XML parts once, on construction, and answers cell lookups from the kept text. A
// failed read of the sheet shows up as ok() being false, so check that first: otherwise cells
// merely look absent.
class Workbook {
public:
    explicit Workbook(const QString& path)
        : sheet_(unzipped(path, "xl/worksheets/sheet1.xml")), styles_(unzipped(path, "xl/styles.xml"))
    {
        // Cells of type "s" hold an index into this list, so the strings must be kept in file
        // order.
        const QString shared = unzipped(path, "xl/sharedStrings.xml");
        static const QRegularExpression si("<si><t[^>]*>([^<]*)</t></si>");
        for (auto m = si.globalMatch(shared); m.hasNext();)
            strings_ << m.next().captured(1);
    }
    bool ok() const { return !sheet_.isEmpty(); }
    const QString& styles() const { return styles_; }

    SheetCell cell(const QString& ref) const
    {
        // The quote right after the reference keeps A1 from matching A10. The value part is
        // optional, so a cell that has only a style still counts as present.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?").arg(ref));
        const auto m = re.match(sheet_);
        if (!m.hasMatch())
            return {};
        const bool shared = m.captured(1).contains("t=\"s\"");
        const bool boolean = m.captured(1).contains("t=\"b\"");
        const QString v = m.captured(2);
        // A number is told by exclusion: neither a shared string nor a boolean. For a shared cell
        // v is an index, so 0 gives the first string, and an index past the list gives an empty
        // text.
        return {shared ? strings_.value(v.toInt()) : v, !shared && !boolean, true};
    }

private:
    QString sheet_;
    QString styles_;
    QStringList strings_;
};

class GridExportTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A skip or a failed assertion in SetUp keeps the test body from running; TearDown still
        // runs.
        if (QStandardPaths::findExecutable("unzip").isEmpty())
            GTEST_SKIP() << "unzip is not installed (scripts/bootstrap.sh installs it)";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(GridExportTest, WritesEveryRowWithTypedCells)
{
    view->setColumnVisible("MARCADO", false);
    rows->setCurrentRow(2);  // the focused row does not limit the export
    const QString path = dir.filePath("pedidos.xlsx");
    exportGridToFile(*view, path);
    const Workbook book(path);
    ASSERT_TRUE(book.ok());

    const char* titles[] = {"Pedido", "Cliente", "Valor", "Emissão"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(book.cell(QString(QChar(u'A' + i)) + "1").text, QString::fromUtf8(titles[i]));
    EXPECT_FALSE(book.cell("E1").present);  // the hidden column is left out

    const SheetCell number = book.cell("A2");
    EXPECT_TRUE(number.number);
    EXPECT_EQ(number.text, "1001");
    EXPECT_EQ(book.cell("B2").text, QString::fromUtf8("Frigorífico Sul"));
    EXPECT_FALSE(book.cell("B2").number);
    // Compared as a number, so the way the digits are written in the XML does not matter.
    EXPECT_EQ(book.cell("C2").text.toDouble(), 1234.5);
    EXPECT_TRUE(book.cell("C2").number);
    // Day 45292 is 01/01/2024, and 14 days later is 45306.
    EXPECT_EQ(book.cell("D2").text, "45306");  // 15/01/2024 as a date number
    EXPECT_TRUE(book.cell("D2").number);
    // The titles take sheet row 1, so source row 2 is sheet row 4, and row 5 must not exist.
    EXPECT_EQ(book.cell("B4").text, "Mercado Norte");
    EXPECT_FALSE(book.cell("C4").present && !book.cell("C4").text.isEmpty());  // null stays empty
    EXPECT_FALSE(book.cell("A5").present);
    EXPECT_TRUE(book.styles().contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(book.styles().contains("formatCode=\"dd/mm/yyyy\""));
}

TEST_F(GridExportTest, ColumnsInTheOrderShown)
{
    view->setBands({{"B", true, false}});
    auto cols = orderColumns();
    // Inside a band the column order decides: CLIENTE comes before VALOR although VALOR is given
    // its band first.
    cols[2].band = 0;
    cols[1].band = 0;
    view->setColumns(cols);  // band members first: CLIENTE, VALOR, then the others
    const QString path = dir.filePath("ordem.xlsx");
    exportGridToXlsx(*view, path);
    const Workbook book(path);
    EXPECT_EQ(book.cell("A1").text, "Cliente");
    EXPECT_EQ(book.cell("B1").text, "Valor");
    EXPECT_EQ(book.cell("C1").text, "Pedido");
}

TEST_F(GridExportTest, ExtensionDecidesTheFormat)
{
    // The upper-case name checks that the extension is matched without regard to case.
    const QString xls = dir.filePath("PEDIDOS.XLS");
    exportGridToFile(*view, xls);
    QFile written(xls);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(2), "PK");  // an XLSX workbook (a zip archive)
    EXPECT_EQ(Workbook(xls).cell("A1").text, "Pedido");

    // The last extension decides, so pedidos.xlsx.txt is refused. The refusal has to come before a
    // file is created, which the exists check below proves.
    for (const char* name : {"pedidos.csv", "pedidos", "pedidos.xlsx.txt"}) {
        const QString path = dir.filePath(name);
        try {
            exportGridToFile(*view, path);
            ADD_FAILURE() << name << " was accepted";
        } catch (const GridError& e) {
            EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
        }
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
}

TEST(GridExportFormat, DisplayPatternToWorkbookFormat)
{
    // A comma in the pattern asks for thousands grouping and becomes the "#,##0" form. In "
    // ,0.000;- ,0.000" the blanks and the negative section after the semicolon are dropped,
    // leaving "#,##0.000".
    const std::pair<const char*, const char*> cases[] = {
        {",0.00", "#,##0.00"}, {"###,##0.000", "#,##0.000"}, {"0.00", "0.00"}, {",0", "#,##0"},
        {"###,##0.#", "#,##0.#"}, {" ,0.000;- ,0.000", "#,##0.000"}, {"", ""}};
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(excelNumberFormat(pattern), expected) << pattern;
}

TEST_F(GridExportTest, UnwritablePathIsReported)
{
    EXPECT_THROW(exportGridToXlsx(*view, dir.filePath("no/such/folder/x.xlsx")), GridError);
}

} // namespace
} // namespace kw::grid::testing
