// The slip's outputs: the PDF file (read back as text and as a picture whose bar code is decoded),
// the printer, and the page and compensation-slip pictures.
#include "Itf25Reader.h"
#include "SlipTestSupport.h"

#include "bankslips/BoletoError.h"

#include "platform/report/PrinterDialog.h"
#include "tests/report/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtMath>
#include <QPrinter>
#include <QTemporaryDir>

namespace kw::boleto::testing {
namespace {

using report::testing::pdfPages;
using itf25::lerItf;

// The strip of a prepared page around the compensation slip's bar code, painted at dpi.
QImage faixaDasBarras(const TBoletoLayout& layout, double dpi)
{
    // The section gives the page and the top of the slip, the element the bars' offset within it;
    // both count in units of 1/96 inch, so their sum is the bars' place on the page.
    const PosicaoSecao c = layout.posicao(Secao::Compensacao);
    const QRect barras = layout.elemento(QStringLiteral("imgCodigoBarras3"))->geometria;
    // Pixels per layout unit: at 200 dpi, 200 / 96 = 2.08.
    const double escala = dpi / 96.0;
    // Four units of white stay above the bars, and the 8 added to the height below leave four more
    // underneath.
    const double topo = (c.topo + barras.top() - 4) * escala;
    QImage faixa(qCeil(TBoletoLayout::kLarguraPagina * escala), qCeil((barras.height() + 8) * escala), QImage::Format_RGB32);
    faixa.fill(Qt::white);
    QPainter painter(&faixa);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole page is painted, but shifted up by topo, so that only the strip around the bars
    // falls inside the picture.
    painter.translate(0, -topo);
    // paintPage takes its scale in dots per millimetre, unlike the sizes above: 200 dpi gives 200
    // / 25.4 = 7.87.
    layout.Preparar()->paintPage(painter, c.pagina, dpi / 25.4);
    return faixa;
}

// The temporary folder the outputs write to, a fresh one per test.
class SlipOutput : public SlipTest {
protected:
    // The folder already exists here, since it is a member built with the fixture; from now on
    // Qt's temporary path on Unix leads into it, also for any QTemporaryDir a test opens later.
    void SetUp() override
    {
        SlipTest::SetUp();
        anterior_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
    }
    // The variable goes back before the fixture's destructor deletes the folder, so later tests
    // are not pointed at a path that is gone. The test's printer dialog is dropped too, or the
    // next test would still print through it.
    void TearDown() override
    {
        qputenv("TMPDIR", anterior_);
        report::installPrinterDialog(nullptr);
        SlipTest::TearDown();
    }
    QTemporaryDir pasta;

private:
    QByteArray anterior_;
};

// A PDF per layout family: one A4 page, the texts that tell the family, the instruction lines, and
// the bar code read back from the page equal to the title's 44 digits at the layout's module width.
TEST_F(SlipOutput, APdfPerLayoutHoldsItsTextsAndABarCodeThatReadsBack)
{
    struct Caso {
        const char* banco;
        int registrada;
        QStringList textos;
        double larguraMm;  // the bar-code frame's width
    };
    const Caso casos[] = {
        {"001", 1, {"Recibo do Pagador", "Banco do Brasil SA", "001-9"}, 415},
        {"104", 1, {"SAC CAIXA: 0800 726 0101", "Local de Pagamento", "104-0"}, 413},
        {"021", 1, {"CHAVE ASBACE: ", "021-3"}, 415},
        {"399", 0, {"CNR - COBRANÇA NÃO REGISTRADA", "Recibo do Sacado", "Parcela"}, 389},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        auto t = titulo(c.banco);
        t->CobrancaRegistrada = c.registrada;
        t->Instrucoes = QStringList{"Após o vencimento cobrar multa de 2%", "Não receber após 30 dias"};
        // Starts with a leftover line so that the comparison with Instrucoes below shows the list
        // is replaced, not appended to.
        QStringList mensagem{"resto de outra chamada"};
        const QString pdf = t->GerarPDF("X", "A", mensagem);
        // Every later check reads this file, so the test stops here if it was not written.
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(QFileInfo(pdf).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
        EXPECT_EQ(mensagem, t->Instrucoes);

        // Keeps a copy for viewing when the variable names a folder. An older copy is removed
        // first because QFile::copy does not overwrite.
        const QByteArray telas = qgetenv("KW_SCREENSHOT_DIR");
        if (!telas.isEmpty()) {
            const QString copia = QString::fromLocal8Bit(telas) + QStringLiteral("/boleto_%1.pdf").arg(c.banco);
            QFile::remove(copia);
            QFile::copy(pdf, copia);
        }
        const QStringList paginas = pdfPages(pdf);
        ASSERT_EQ(paginas.size(), 1);
        const QString linha = t->CodigoBarra().LinhaDigitavel();
        // Runs of blanks and line breaks become one blank, so a text wrapped on the page still
        // matches. The ends are trimmed as well, hence "CHAVE ASBACE: " with its closing blank
        // matches only when something follows it.
        QString simplificado = paginas[0].simplified();
        for (const QString& esperado : c.textos + QStringList{linha, "Não receber após 30 dias", "AÇOUGUE BOA CARNE", "12.345,67"})
            EXPECT_TRUE(simplificado.contains(esperado)) << esperado.toStdString() << "\n" << paginas[0].toStdString();

        constexpr int kDpi = 200;
        const QImage imagem = report::testing::pdfPageImage(pdf, kDpi);
        ASSERT_FALSE(imagem.isNull());
        // 210 mm / 25.4 * 200 = 1653.5 and 297 mm / 25.4 * 200 = 2338.6; the tolerance of one
        // pixel covers either way of rounding.
        EXPECT_NEAR(imagem.width(), 1654, 1);  // A4 at 200 dpi
        EXPECT_NEAR(imagem.height(), 2339, 1);
        const auto leitura = lerItf(imagem);
        ASSERT_TRUE(leitura.has_value());
        EXPECT_EQ(leitura->digitos, t->CodigoBarra().Codigo);
        // 405 modules over the frame's width (pixels at 96 per inch).
        const double moduloEsperado = c.larguraMm / 405.0 * kDpi / 96.0;
        // Interleaved 2 of 5 at a 3:1 ratio takes 9 modules a digit (three narrow, two wide), so
        // 44 digits make 396, plus 4 for the start and 5 for the stop: 405. A frame of 415 gives
        // 415 / 405 * 200 / 96 = 2.13 pixels, one of 389 gives 2.00.
        EXPECT_NEAR(leitura->modulo, moduloEsperado, 0.5);
        // The count of 405 modules holds only while wide bars are three times the narrow ones.
        EXPECT_NEAR(leitura->razaoLargo, 3.0, 0.35);
    }
}

TEST_F(SlipOutput, EveryBanksBarCodeReadsBackFromThePaintedSlip)
{
    // Paints just the strip with the bars, without writing or reading back a PDF, which keeps a
    // run over the whole bank list short.
    for (const QString& banco : kBancos) {
        auto t = titulo(banco);
        const auto leitura = lerItf(faixaDasBarras(*t->MontarLayout(), 200));
        ASSERT_TRUE(leitura.has_value()) << banco.toStdString();
        EXPECT_EQ(leitura->digitos, t->CodigoBarra().Codigo) << banco.toStdString();
    }
}

TEST_F(SlipOutput, AllFourSectionsMakeATwoPagePdfWithTheCompensationSlipOnTheSecond)
{
    auto t = titulo("237");
    // These two switches add the delivery receipt and the registration form, which push the
    // compensation slip off the first page.
    t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    QStringList mensagem;
    const QString pdf = t->GerarPDF("", "A", mensagem);
    const QStringList paginas = pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("Comprovante de Entrega"));
    EXPECT_TRUE(paginas[0].contains("Ficha de Registro"));
    EXPECT_TRUE(paginas[1].contains("Autenticação mecânica - Ficha de Compensação"));
    // The picture's page number counts from 1, while the list of texts counts from 0: page 2 here
    // is paginas[1] above.
    const auto leitura = lerItf(report::testing::pdfPageImage(pdf, 200, 2));
    ASSERT_TRUE(leitura.has_value());
    EXPECT_EQ(leitura->digitos, t->CodigoBarra().Codigo);
}

TEST_F(SlipOutput, TheFileNameKeepsToTheTemporaryFolderAndNeverOverwritesAnother)
{
    auto t = titulo("341");
    t->NossoNumero = "00012345";
    // Path separators, dots and blanks must drop out of the name: "../../etc/NF 77/2" leaves
    // "etcNF772", which follows "Tit" and the NossoNumero.
    t->NumeroDocumento = "../../etc/NF 77/2";
    QStringList mensagem;
    const QString primeiro = t->GerarPDF("X", "A", mensagem);
    // Both calls can fall within the same second, so the time in the name is not enough to tell
    // the files apart; the names must differ all the same.
    const QString segundo = t->GerarPDF("X", "A", mensagem);
    // Canonical paths on both sides, so a temporary folder reached through a symbolic link
    // compares equal.
    const QString pastaTemp = QFileInfo(pasta.path()).canonicalFilePath();
    for (const QString& pdf : {primeiro, segundo}) {
        EXPECT_EQ(QFileInfo(pdf).canonicalPath(), pastaTemp) << pdf.toStdString();
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith("Tit00012345etcNF772")) << pdf.toStdString();
        EXPECT_EQ(pdfPages(pdf).size(), 1);
    }
    EXPECT_NE(primeiro, segundo);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    // The date and time follow as their digits: day, month, year, hours, minutes, seconds.
    const QString nome = QFileInfo(primeiro).completeBaseName();
    // Takes the 14 digits after the known prefix and ignores whatever comes after them.
    const QString digitos = nome.mid(QStringLiteral("Tit00012345etcNF772").size(), 14);
    EXPECT_TRUE(QDateTime::fromString(digitos, "ddMMyyyyhhmmss").isValid()) << nome.toStdString();
}

TEST_F(SlipOutput, ARefusedTitleWritesNoFile)
{
    auto t = titulo("001");
    // A NossoNumero of zero is refused by an exception, and the empty folder shows that it is
    // thrown before any file is left behind.
    t->NossoNumero = "0";
    QStringList mensagem{"antes"};
    EXPECT_THROW(t->GerarPDF("I", "", mensagem), BoletoError);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// Answers for the printer without a dialog: the printers it lists, and the print written to a
// PDF file with the printer's name recorded.
class ImpressoraDeTeste : public report::PrinterDialog {
public:
    ImpressoraDeTeste(QStringList nomes, QString arquivo) : nomes_(std::move(nomes)), arquivo_(std::move(arquivo)) {}
    // Returns false without showing anything; the prints tested here are expected through
    // usePrinter.
    bool choose(QPrinter&, int, QWidget*) override { return false; }
    // Sends the print to a PDF file, whose text the tests can then read, whatever printer name is
    // asked for.
    bool usePrinter(QPrinter& printer, const QString& nome) override
    {
        usada = nome;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo_);
        return true;
    }
    QStringList printerNames() override { return nomes_; }
    // Must differ from the empty string, which is a real request for the default printer; this
    // value remains only if usePrinter was not called.
    QString usada = QStringLiteral("(nenhuma impressão)");

private:
    QStringList nomes_;
    QString arquivo_;
};

TEST_F(SlipOutput, PrintingFromThePdfGoesToTheFirstPdfPrinterUnlessTheOriginKeepsThePrinter)
{
    struct Caso {
        const char* operacao;
        const char* origem;
        QStringList impressoras;
        QString usada;
    };
    // "I" and "Imprimir" print, "X" and an empty operation do not. The first printer with "pdf" in
    // its name, in either case, is taken: "Microsoft Print to PDF" comes before "Outro PDF".
    // Origin "A" or a list without such a name leads to the default printer.
    const Caso casos[] = {
        {"I", "", {"Laser Expedição", "Microsoft Print to PDF", "Outro PDF"}, "Microsoft Print to PDF"},
        {"Imprimir", "B", {"Laser Expedição", "cups-pdf"}, "cups-pdf"},
        {"I", "A", {"Laser Expedição", "Microsoft Print to PDF"}, ""},  // empty: the default printer
        {"I", "", {"Laser Expedição"}, ""},
        {"X", "", {"Microsoft Print to PDF"}, "(nenhuma impressão)"},
        {"", "", {"Microsoft Print to PDF"}, "(nenhuma impressão)"},
    };
    QTemporaryDir saida;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.operacao) + "/" + c.origem);
        // The case's index in the table gives each one its own file, so a print left by an earlier
        // case cannot satisfy or spoil the checks. This needs c to be a reference into casos.
        const QString impresso = saida.filePath(QStringLiteral("impresso%1.pdf").arg(&c - casos));
        // Ownership passes to the installed dialog on the next line; the plain pointer is kept to
        // read usada while that dialog stays installed.
        auto* impressora = new ImpressoraDeTeste(c.impressoras, impresso);
        report::installPrinterDialog(std::unique_ptr<report::PrinterDialog>(impressora));
        auto t = titulo("001");
        QStringList mensagem;
        const QString pdf = t->GerarPDF(c.operacao, c.origem, mensagem);
        // The PDF is written in each case, whether or not a print follows.
        EXPECT_TRUE(QFileInfo::exists(pdf));
        // The opening parenthesis marks the cases in which nothing may be printed.
        if (c.usada.startsWith('(')) {
            EXPECT_EQ(impressora->usada, c.usada);
            EXPECT_FALSE(QFileInfo::exists(impresso));
        } else {
            EXPECT_EQ(impressora->usada, c.usada);
            ASSERT_TRUE(QFileInfo::exists(impresso));
            EXPECT_TRUE(pdfPages(impresso).join("").contains(t->CodigoBarra().LinhaDigitavel()));
        }
    }
}

TEST_F(SlipOutput, ImprimirPrintsTheSlipOnTheDefaultPrinter)
{
    // Created after SetUp moved the temporary path, so on Unix this folder lies inside pasta. The
    // last check lists files only and does not count it.
    QTemporaryDir saida;
    auto* impressora = new ImpressoraDeTeste({"Microsoft Print to PDF"}, saida.filePath("impresso.pdf"));
    report::installPrinterDialog(std::unique_ptr<report::PrinterDialog>(impressora));
    auto t = titulo("104");
    t->Imprimir();
    const QStringList paginas = pdfPages(saida.filePath("impresso.pdf"));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("SAC CAIXA"));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());  // no PDF of its own
}

// The row of the picture (from its top) where the compensation slip's first full-width rule lies.
int primeiraReguaLonga(const QImage& img)
{
    // A row counts as a rule when over 80% of its pixels are dark: in a picture 794 wide, more
    // than 635. With no such row the result is -1, far from any position the caller accepts.
    for (int y = 0; y < img.height(); ++y) {
        int pretos = 0;
        for (int x = 0; x < img.width(); ++x)
            pretos += qGray(img.pixel(x, y)) < 128;
        if (pretos > img.width() * 8 / 10)
            return y;
    }
    return -1;
}

TEST_F(SlipOutput, PicturesAreOneBitPagesAndTheCompensationCutFollowsTheSectionsPrinted)
{
    struct Caso {
        bool entrega, registro;
    };
    // The optional sections move the slip down or to another page, so each combination checks that
    // the cut is taken from where the slip really is.
    for (const Caso c : {Caso{false, false}, Caso{false, true}, Caso{true, false}, Caso{true, true}}) {
        SCOPED_TRACE(std::to_string(c.entrega) + std::to_string(c.registro));
        auto t = titulo("104");  // the pictures use the standard layout whatever the bank
        t->ImprimeComprovanteEntrega = c.entrega ? TImprimeComprovanteEntrega::aSim : TImprimeComprovanteEntrega::aNao;
        t->ImprimeFichaRegistro = c.registro ? TImprimeFichaRegistro::tSim : TImprimeFichaRegistro::tNao;
        const QImage pagina = t->ImagemBoleto();
        // A4 at 96 dots per inch: 793.7 by 1122.5, rounded up.
        EXPECT_EQ(pagina.size(), QSize(794, 1123));
        EXPECT_EQ(pagina.depth(), 1);
        const QImage ficha = t->ImagemFichaCompensacao();
        EXPECT_EQ(ficha.size(), QSize(794, 404));
        EXPECT_EQ(ficha.depth(), 1);
        // The slip's first rule (36 below its top) lies just under the cut's top edge.
        EXPECT_NEAR(primeiraReguaLonga(ficha), 5 + 36, 2);
    }
    // The standard layout for a bank 104 title: its payer's receipt has no service memo.
    auto t = titulo("104");
    const QImage padrao = t->ImagemBoleto();
    // Brought to the same one-bit format as ImagemBoleto's picture, because QImage counts pictures
    // of different formats as unequal, and the inequality below would then prove nothing. The
    // threshold keeps the conversion free of dither patterns.
    const QImage caixa = report::renderPage(*t->MontarLayout()->Preparar(), 0, 96)
                             .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    EXPECT_NE(padrao, caixa);
    // Passing true asks for the standard layout in place of the bank's own, and the picture must
    // match it pixel for pixel.
    EXPECT_EQ(padrao, report::renderPage(*t->MontarLayout(true)->Preparar(), 0, 96)
                          .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither));
}

} // namespace
} // namespace kw::boleto::testing
