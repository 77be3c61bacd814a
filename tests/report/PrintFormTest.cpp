// The report-parameter base: the click guard, the PDF export and the spreadsheet export read back.
#include "PrintTestForm.h"
#include "ScreenTestSupport.h"

#include "platform/data/Field.h"
#include "platform/report/OpenDocument.h"

#include <QFile>
#include <QRegularExpression>

namespace kw::report::testing {
namespace {

using data::FieldType;

// An .xlsx file is a zip archive of XML parts; "unzip -p" writes one part to standard output, so
// nothing is unpacked to disk. The unzip tool must be installed, and a missing part shows as a
// non-zero exit code.
QString unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0) << member.toStdString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

class PrintFormTest : public PrintFormFixture {
protected:
    void clickVisualiza() { click(form->B_Visualiza); }
};

TEST_F(PrintFormTest, ASecondClickWhileTheFirstRunsIsIgnored)
{
    // Runs inside the handler of the first click, so the nested click arrives while the guard is
    // set. If it got through, the run count would not be 1.
    form->whileRunning = [&] {
        EXPECT_TRUE(form->botaoClicado());
        clickVisualiza();
    };
    clickVisualiza();
    EXPECT_EQ(form->runs, 1);
    EXPECT_FALSE(form->botaoClicado());

    // An error in the handler leaves the guard open for the next click.
    form->whileRunning = [] { throw std::runtime_error("falha do relatório"); };
    // This run is counted before it throws, so it is the second one.
    clickVisualiza();
    EXPECT_EQ(errors, QStringList{"falha do relatório"});
    errors.clear();
    form->whileRunning = nullptr;
    clickVisualiza();
    // One guarded run, one that failed and one after the error; the ignored click adds nothing.
    EXPECT_EQ(form->runs, 3);
}

TEST_F(PrintFormTest, PdfExportAsksBeforeOverwriting)
{
    // Exports are given a function that builds the report, not a finished document, so the same
    // one serves both calls.
    auto report = [] {
        auto doc = std::make_shared<PageDocument>(QStringLiteral("Teste"));
        doc->addPage({210, 297}).items.push_back(PageItem::textItem({10, 10, 100, 10}, QStringLiteral("Relatório exportado")));
        return std::shared_ptr<const PageSource>(doc);
    };
    const QString path = dir.filePath(QStringLiteral("rel.pdf"));
    {
        // The inner block closes the file, so its six bytes are on disk before the export looks at
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // Answers are queued before the call that asks for them. After "no" the size must still be 6,
    // the length of "antigo".
    dialogs->expect(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"), ui::mrNo);
    form->exportar_pdf(report, path);
    EXPECT_EQ(QFileInfo(path).size(), 6);

    dialogs->expect(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"), ui::mrYes);
    dialogs->expect(QStringLiteral("Relatório exportado com sucesso"));
    form->exportar_pdf(report, path);
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Relatório exportado")));
}

TEST_F(PrintFormTest, SpreadsheetExportWritesTypedCellsAndOffersToOpenTheFile)
{
    // The second row has no weight, to see what a null becomes in the sheet.
    auto rows = table({{"PEDIDO", FieldType::Integer}, {"PESO", FieldType::Float}, {"VALOR", FieldType::Currency},
                       {"EMISSAO", FieldType::Date}, {"CLIENTE", FieldType::String, 30}},
                      {{7001, 12.5, 99.9, QDate(2024, 5, 6), "AÇOUGUE"}, {7002, QVariant(), 10.0, QDate(2024, 5, 7), "MERCADO"}});
    rows->fieldByName("CLIENTE")->setDisplayLabel(QStringLiteral("Cliente"));
    const QString path = dir.filePath(QStringLiteral("pedidos.xlsx"));
    QStringList opened;
    // Stands in for the system's opener, so no spreadsheet program starts; it notes the path and
    // reports success. The previous opener is put back right after the export.
    auto previous = installDocumentOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    dialogs->expect(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"), ui::mrYes);
    form->exportar_excel2(*rows, path);
    installDocumentOpener(previous);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(dialogs->messages().back().caption, QStringLiteral(".:: Processo Concluído ::."));

    const QString workbook = unzipped(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_EQ(workbook.count(QStringLiteral("<sheet ")), 2);
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Relatório\"")));
    const QString sheet = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = unzipped(path, QStringLiteral("xl/sharedStrings.xml"));
    // Numbers, currency included, as numbers; the date as a date serial (2024-05-06 is 45418); text as shared strings.
    auto cell = [&](const QString& ref) {
        // The first group holds the cell's attributes, the second its value, which stays empty for
        // a cell without one. The quotes around the reference keep A2 from matching A20.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?").arg(ref));
        const auto m = re.match(sheet);
        return m.hasMatch() ? std::pair{m.captured(1), m.captured(2)} : std::pair{QStringLiteral("missing"), QString()};
    };
    // Row 1 holds the headings, so the first record is in row 2. A cell of type "s" would hold an
    // index into the shared strings instead of the number itself.
    EXPECT_EQ(cell("A2").second, "7001");
    EXPECT_FALSE(cell("A2").first.contains("t=\"s\""));
    EXPECT_EQ(cell("B2").second, "12.5");
    // Compared as a number, since the file may write 99.9 with more digits.
    EXPECT_DOUBLE_EQ(cell("C2").second.toDouble(), 99.9);
    EXPECT_FALSE(cell("C2").first.contains("t=\"s\""));
    EXPECT_EQ(cell("D2").second, "45418");
    EXPECT_TRUE(cell("E2").first.contains("t=\"s\""));
    EXPECT_EQ(cell("B3").first, "missing");  // null: no cell
    EXPECT_TRUE(strings.contains(QStringLiteral("Cliente")));
    EXPECT_TRUE(strings.contains(QStringLiteral("AÇOUGUE")));
}

TEST_F(PrintFormTest, AWorkbookThatCannotBeWrittenEndsInOneMessage)
{
    auto rows = table({{"PEDIDO", FieldType::Integer}}, {{1}});
    dialogs->expect(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."));
    // The folders "nao/existe" are not created in the temporary directory, so the workbook has
    // nowhere to go.
    form->exportar_excel2(*rows, dir.filePath(QStringLiteral("nao/existe/pedidos.xlsx")));
}

} // namespace
} // namespace kw::report::testing
