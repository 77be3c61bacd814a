// The export dialog of the report screens, worked by keys and clicks: a path and a format, then
// "&Salvar"; the PDF always gets ".pdf" appended, the spreadsheet is written as typed.
#include "PrintTestForm.h"

#include "framework/C_RelatorioExportar.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace kw::report::testing {
namespace {

class ExportDialogTest : public PrintFormFixture {
protected:
    void SetUp() override
    {
        PrintFormFixture::SetUp();
        // One record is enough: the spreadsheet test exports these rows, while the PDF test looks
        // for the text of the page built in `relatorio`.
        rows = table({{"PEDIDO", data::FieldType::Integer}, {"CLIENTE", data::FieldType::String, 30}}, {{4471, "ACOUGUE SILVA"}});
    }

    // Opens the dialog from the report base and runs the steps on it once it is up.
    void exporta(std::function<void(TF_RelatorioExportar&)> passos)
    {
        // Shows that the steps really ran. If the dialog never came up, the checks inside the
        // callback would be skipped and the test would pass without them.
        bool aberto = false;
        // Has to be set up before exportar_relatorio, since the steps run while that call is
        // showing the modal dialog.
        kw::testing::whenShownModally([] { return QApplication::activeModalWidget(); }, [&] {
            auto* d = qobject_cast<TF_RelatorioExportar*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda. `aberto` then stays false, so the check
            // after the call fails too.
            ASSERT_NE(d, nullptr);
            aberto = true;
            EXPECT_EQ(d->cxComboFormaExportar->currentText(), "Excel");
            EXPECT_FALSE(d->b_detalhe->isVisibleTo(d));
            EXPECT_FALSE(d->b_imprime->isVisibleTo(d));
            EXPECT_EQ(d->B_Localiza->text(), "&Salvar");
            passos(*d);
            // Closes the dialog so that exportar_relatorio can return. The steps passed in must
            // therefore leave it open.
            click(d->B_Sair);
        });
        form->exportar_relatorio(rows.get(), relatorio, 0);
        EXPECT_TRUE(aberto);
    }

    std::unique_ptr<data::MemTable> rows;
    // A factory, not a finished report: each call builds a new one-page document and hands it over
    // with shared ownership.
    TF_Print_Form5::Report relatorio = [] {
        auto doc = std::make_shared<PageDocument>(QStringLiteral("Pedidos"));
        doc->addPage({210, 297}).items.push_back(PageItem::textItem({10, 10, 120, 10}, QStringLiteral("Pedido 4471 exportado")));
        return std::shared_ptr<const PageSource>(doc);
    };
};

TEST_F(ExportDialogTest, PdfGetsItsExtensionAppendedWhateverWasTyped)
{
    struct Caso {
        const char* digitado;
        const char* gravado;
    };
    // The second case shows that an extension already typed isn't recognised: "relatorio.pdf" is
    // saved as "relatorio.pdf.pdf".
    for (const Caso c : {Caso{"pedidos", "pedidos.pdf"}, Caso{"relatorio.pdf", "relatorio.pdf.pdf"}}) {
        exporta([&](TF_RelatorioExportar& d) {
            kw::testing::typeInto(d.caminho, dir.filePath(QString::fromLatin1(c.digitado)));
            pick(d.cxComboFormaExportar, QStringLiteral("PDF"));
            // The message appears during the click, so the expectation has to be in place before
            // it.
            dialogs->expect(QStringLiteral("Relatório exportado com sucesso"));
            click(d.B_Localiza);
        });
        EXPECT_TRUE(pdfText(dir.filePath(QString::fromLatin1(c.gravado))).contains(QStringLiteral("Pedido 4471 exportado"))) << c.gravado;
    }
}

TEST_F(ExportDialogTest, ExcelWritesTheRowsToTheFileChosenInTheSaveDialog)
{
    const QString path = dir.filePath(QStringLiteral("pedidos.xlsx"));
    exporta([&](TF_RelatorioExportar& d) {
        // The answer is queued first, because the click on b_arquivo opens the save dialog. No
        // format is picked, as the dialog starts on Excel.
        dialogs->answerSaveFile(path);
        click(d.b_arquivo);
        EXPECT_EQ(d.caminho->text(), path);
        // Answering no keeps the test from opening the spreadsheet.
        dialogs->expect(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"), ui::mrNo);
        click(d.B_Localiza);
    });
    EXPECT_EQ(dialogs->saveRequests().back().defaultExt, "xlsx");
    EXPECT_TRUE(QFileInfo(path).size() > 0);
}

TEST_F(ExportDialogTest, AnEmptyPathIsRefusedAndTheFocusGoesBackToIt)
{
    exporta([&](TF_RelatorioExportar& d) {
        dialogs->expect(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        click(d.B_Localiza);
        // Checked inside the steps, while the dialog is still up; once it closes, the focus would
        // be lost.
        EXPECT_TRUE(d.caminho->hasFocus());
    });
    // A refusal must also leave no file behind, not even an empty one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
} // namespace kw::report::testing
