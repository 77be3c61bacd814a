// The list of accounting inconsistencies printed from its form on the default printer.
#include "framework/C_ProcessarContabilizacaoInconsistencia.h"
#include "host/input/UserInput.h"
#include "platform/data/Query.h"
#include "platform/report/PrinterDialog.h"
#include "tests/report/PdfText.h"
#include "tests/support/ScreenFixture.h"

#include <QPrinter>

namespace kw::testing {
namespace {

// The default printer prints into a PDF file.
class PdfDefaultPrinter : public report::PrinterDialog {
public:
    explicit PdfDefaultPrinter(QString path) : path_(std::move(path)) {}
    bool choose(QPrinter&, int, QWidget*) override
    {
        // ADD_FAILURE records the failure and carries on, which a function returning a value
        // needs; an ASSERT compiles only in void functions.
        ADD_FAILURE() << "a direct print asked for the printer";
        return false;
    }
    bool useDefault(QPrinter& printer) override
    {
        // With the PDF format and a file name set, QPrinter writes to path_ and needs no real
        // printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

private:
    QString path_;
};

class InconsistencyPrintTest : public ScreenTest {};

TEST_F(InconsistencyPrintTest, ImprimePrintsEveryInconsistencyWithItsWholeDescription)
{
    // Eight repeats of 45 characters plus "FIM" make 363. As "FIM" comes last, finding it in the
    // PDF shows that the description wasn't cut short. The text goes into a quoted SQL literal, so
    // it must not contain an apostrophe.
    const QString longText = QStringLiteral("Conta contábil sem contrapartida no período; ").repeated(8) + QStringLiteral("FIM");
    exec(QStringLiteral("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA("
                        "1, TRUNC(SYSDATE), 'K1', 'NF', 'DOC-K1', '%1'); END;").arg(longText));
    exec(QStringLiteral("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA("
                        "1, TRUNC(SYSDATE), 'K2', 'CT', 'DOC-K2', 'Histórico ausente'); END;"));
    // Takes no arguments and works on what was registered before it, so it comes after both calls.
    exec(QStringLiteral("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"));
    // Deletes its folder when it goes out of scope, so it has to outlive the reading of the PDF.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // The dialog is installed for the whole program, so the previous one is kept to be put back.
    auto previous = report::installPrinterDialog(std::make_unique<PdfDefaultPrinter>(path));

    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>());
    form->Q_Inconsistencia->open();
    activate(form.get());
    click(form->B_Imprime);
    // Restored before the checks, so that a failed ASSERT can't leave later tests printing into
    // this file.
    report::installPrinterDialog(std::move(previous));

    const QStringList pages = report::testing::pdfPages(path);
    // Stops the test here if the count is wrong, since pages[0] doesn't exist in an empty list.
    ASSERT_EQ(pages.size(), 1);
    // Turns line breaks and runs of spaces into single spaces, so a phrase wrapped over two
    // printed lines still matches.
    const QString text = pages[0].simplified();
    // Company and period are read from the form itself, so the test doesn't depend on their values
    // in the database.
    for (const QString& expected : {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
                                    form->sEmpresaContabil, QStringLiteral("Período:"), form->sPeriodoContabil,
                                    QStringLiteral("DOC-K1"), QStringLiteral("DOC-K2"), QStringLiteral("Histórico ausente"),
                                    QStringLiteral("FIM"), QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

} // namespace
} // namespace kw::testing
