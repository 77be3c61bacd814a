// The text print job: the character grid (a golden file), the skip rule, right alignment,
// overwriting, letters without accents, and the monospace PDF read back.
#include "ReportTestSupport.h"

#include "platform/report/TextPrintJob.h"


namespace kw::report::testing {
namespace {

// A small two-page job: a boxed heading, a right-aligned date, styled texts, a page break.
void printSample(TextPrintJob& job)
{
    job.TamanhoQteLinhas = 8;
    job.TamanhoQteColunas = 40;
    job.Abrir();
    job.Imp(1, 2, QStringLiteral("PEDIDO 123"));
    job.ImpD(1, 40, QStringLiteral("DATA 06/05/2024"));
    job.Imp(2, 1, QString(40, QLatin1Char('-')));
    job.ImpF(3, 2, QStringLiteral("CLIENTE    7 - AÇOUGUE SÃO JOÃO"), negrito);
    job.ImpF(4, 2, QStringLiteral("FONE       (11) 5555-0000"), comp17);
    job.Novapagina();
    job.Imp(1, 2, QStringLiteral("CONTINUAÇÃO"));
    job.ImpD(8, 40, QStringLiteral("**Continua**"));
    job.Fechar();
}

TEST(TextPrintJobTest, RendersTheCharacterGridOfEveryPage)
{
    TextPrintJob job;
    printSample(job);
    EXPECT_EQ(job.pageCount(), 2);
    const QString text = job.renderText();
    EXPECT_EQ(text, golden(QStringLiteral("text_job.txt"), text));
}

TEST(TextPrintJobTest, CallsOutsideThePageAreSkippedAndReported)
{
    struct Case {
        int line;
        int column;
        bool skipped;
    };
    const Case cases[] = {{0, 1, true},   {1, 0, true},    {1000, 1, true}, {1, 41, true}, {999, 40, false},
                          {1, 40, false}, {67, 1, false} /* past the page length: kept */};
    for (const Case& c : cases) {
        TextPrintJob job;
        job.TamanhoQteColunas = 40;
        std::vector<TextPrintJob::Call> reported;
        job.OnErro = [&](const TextPrintJob::Call& call) { reported.push_back(call); };
        job.Abrir();
        job.Imp(c.line, c.column, QStringLiteral("X"));
        EXPECT_EQ(job.calls().back().skipped, c.skipped) << c.line << "," << c.column;
        EXPECT_EQ(reported.size(), c.skipped ? 1u : 0u) << c.line << "," << c.column;
        EXPECT_EQ(job.renderText().contains(QLatin1Char('X')), !c.skipped) << c.line << "," << c.column;
    }
}

TEST(TextPrintJobTest, TextIsCutAtTheLastColumnAndLaterTextOverwrites)
{
    TextPrintJob job;
    job.TamanhoQteLinhas = 1;
    job.TamanhoQteColunas = 10;
    job.Abrir();
    job.Imp(1, 6, QStringLiteral("ABCDEFGH"));
    job.Imp(1, 1, QStringLiteral("12345678"));
    job.ImpD(1, 3, QStringLiteral("XYZW"));  // right-aligned at 3: its first letter falls before column 1
    EXPECT_EQ(job.pageLines(1), QStringList{QStringLiteral("YZW45678DE")});
}

TEST(TextPrintJobTest, TransliteratedJobsPrintLettersWithoutAccents)
{
    TextPrintJob job;
    job.transliterate = true;
    job.TamanhoQteLinhas = 1;
    job.Abrir();
    job.Imp(1, 1, QStringLiteral("DESCRIÇÃO UNITÁRIO São João\nfim"));
    EXPECT_EQ(job.pageLines(1), QStringList{QStringLiteral("DESCRICAO UNITARIO Sao Joao fim")});
}

TEST(TextPrintJobTest, PdfPlacesTheLinesInAMonospaceFont)
{
    ensureApplication();
    TextPrintJob job;
    printSample(job);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    writePdf(job, path);
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("PEDIDO 123")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("CLIENTE    7 - AÇOUGUE SÃO JOÃO")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("**Continua**")));
    // Column positions survive: the right-aligned date ends where the rule line ends.
    const QStringList lines = pages[0].split(QLatin1Char('\n'));
    const auto dateLine = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("DATA"); });
    const auto ruleLine = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("-----"); });
    ASSERT_NE(dateLine, lines.end());
    ASSERT_NE(ruleLine, lines.end());
    EXPECT_EQ(dateLine->trimmed().isEmpty(), false);
    EXPECT_NEAR(dateLine->size(), ruleLine->size(), 1);
}

} // namespace
} // namespace kw::report::testing
