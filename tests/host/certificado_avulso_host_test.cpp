// The loose certificate and transit guide through erp-host and the real library: the loose screen's
// window filled by keyboard and mouse over the demo rows of its work table, the guide printed from
// it; the certificate printed at once from the demo rows; what was printed read back at the
// form's places from the job the host wrote.
#include "tests/support/ErpHostRun.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kw::testing::HostRun;
using kw::testing::outputPicture;
using kw::testing::printedValues;
using kw::testing::runErpHost;

// The pages of a job the host wrote as FILE.txt, each a list of its lines.
QList<QStringList> paginas(const QString& out)
{
    QFile file(out + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> pages;
    for (const QString& page : QString::fromUtf8(file.readAll()).split(QStringLiteral("\f\n")))
        pages << page.split(QLatin1Char('\n'));
    return pages;
}

// The text printed at a line and column (both from 1) of a page, `largura` letters of it.
QString noLugar(const QStringList& pagina, int linha, int coluna, int largura)
{
    // The grid's lines end at their last letter: blanks after it are blanks on the form.
    return pagina.value(linha - 1).leftJustified(coluna - 1 + largura).mid(coluna - 1, largura);
}

// "DD ... YYYY" of the workstation's date as the document prints it, for either day of a run that
// crosses midnight.
bool dataDoDia(const QStringList& pagina, int linha, int colunaDia, int colunaAno, int larguraAno, QDate antes, QDate depois)
{
    const auto confere = [&](QDate d) {
        return noLugar(pagina, linha, colunaDia, 2) == d.toString(QStringLiteral("dd"))
            && noLugar(pagina, linha, colunaAno, larguraAno) == d.toString(larguraAno == 4 ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    };
    return confere(antes) || confere(depois);
}

struct Impresso {
    const char* texto;
    int linha, coluna;
};

void confere(const QStringList& pagina, std::initializer_list<Impresso> esperados)
{
    for (const Impresso& e : esperados) {
        const QString texto = QString::fromUtf8(e.texto);
        EXPECT_EQ(noLugar(pagina, e.linha, e.coluna, static_cast<int>(texto.size())), texto) << "line " << e.linha << ", column " << e.coluna;
    }
}

// A clerk's guide: of the three demo rows the by-product goes (Delete in the grid), a product is
// added by its catalogue code (its certificate description and kind of packing come with it), the
// parties and the observation typed, "Imprimir" clicked.
TEST(CertificadoAvulsoHost, AGuideTypedInTheWindowPrintsItsRowsAndValuesAtTheFormsPlaces)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("guia");
    const QString picture = outputPicture(QStringLiteral("certificado_avulso.png"));
    const QString script = QStringLiteral(R"(wait-for F_CertificadoInspecaoAvulsa
expect-on-screen F_CertificadoInspecaoAvulsa
expect-sql "SELECT CIDADE || ' - ' || UF FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1" "CAMPO GRANDE - MS"
expect cbEmpresa currentText "1 - FRIGORIFICO BOI FORTE LTDA"
grid-rows gradeProdutos
grid-cell gradeProdutos 2 Descrição
focus-row gradeProdutos 2
key gradeProdutos Delete
grid-rows gradeProdutos 2
set edProduto 9100
set edPeso "1.050,75"
set edVolume 7
key edVolume Enter
grid-rows gradeProdutos 3
grid-cell gradeProdutos 2 Descrição
grid-cell gradeProdutos 2 Peso
grid-cell gradeProdutos 2 Natureza
expect-focus edProduto
set Edit2 "MERCADO CENTRAL DE CARNES LTDA"
set Edit4 "CUIABA - MT"
set Edit13 "FRIGORIFICO BOI FORTE LTDA"
set Edit14 "SIF 1001"
set Edit8 55120
set Edit6 LC-0042
set Edit3 "PLACA: HQX4512"
set Memo1 "CARGA LACRADA NA ORIGEM."
click btImprimir
expect situacao text "ex_impressao_guia_transito_avulso_harnox: 1 página(s)."
screenshot F_CertificadoInspecaoAvulsa "%1"
close F_CertificadoInspecaoAvulsa
)")
                               .arg(picture);
    const QDate antes = QDate::currentDate();
    const HostRun run = runErpHost(dir, script, {"--print-export", "ex_impressao_guia_transito_avulso_harnox", "--out", out, "--window"});
    const QDate depois = QDate::currentDate();
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const auto printed = [&run](const QString& line) { return printedValues(run, line); };
    EXPECT_EQ(printed("grid-rows gradeProdutos"), QStringList{"3"}) << run.out;
    EXPECT_EQ(printed("grid-cell gradeProdutos 2 Descrição"),
              (QStringList{"FARINHA DE CARNE E OSSOS", "ALCATRA BOVINO RESFRIADO EMBALADO A VACUO"})) << run.out;
    EXPECT_EQ(printed("grid-cell gradeProdutos 2 Peso"), QStringList{"1.050,750"}) << run.out;
    EXPECT_EQ(printed("grid-cell gradeProdutos 2 Natureza"), QStringList{"CAIXA"}) << run.out;
    EXPECT_NE(run.out.find("print-export ex_impressao_guia_transito_avulso_harnox: 1 page(s), 0 skipped call(s)"), std::string::npos) << run.out;
    EXPECT_EQ(QImage(picture).size(), QSize(1000, 600));

    const QList<QStringList> guia = paginas(out);
    ASSERT_EQ(guia.size(), 1);
    const QStringList& p = guia[0];
    confere(p, {
                   {"QUARTO TRASEIRO BOVINO RESFRIADO", 12, 5},
                   {"      1.234,500", 12, 76},
                   {"    12,00", 12, 96},
                   {"PECAS", 12, 115},
                   {"CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO", 13, 5},
                   {"ALCATRA BOVINO RESFRIADO EMBALADO A VACUO", 14, 5},
                   {"      1.050,750", 14, 76},
                   {"     7,00", 14, 96},
                   {"CAIXA", 14, 115},
                   // The filler, then the observation and the "X" lines that void the rest.
                   {"**********", 15, 5},
                   {"OBS:CARGA LACRADA NA ORIGEM.XXX", 16, 5},
                   {"XXXXXXXXXX", 25, 5},
                   {"55120", 27, 18},
                   {"1", 27, 58},
                   {"      3.127,500", 27, 76},
                   {"    54,00", 27, 96},
                   {"0 GRAUS", 27, 122},
                   {"FRIGORIFICO BOI FORTE LTDA", 29, 84},
                   {"CARIMBO OFICIAL", 31, 28},
                   {"MERCADO CENTRAL DE CARNES LTDA", 31, 84},
                   {"SIF 1001", 32, 35},
                   {"PLACA: HQX4512", 34, 33},
                   {"CUIABA - MT", 34, 84},
                   {"LC-0042 / SIF 1001", 35, 84},
                   {"03", 37, 74},
                   {"CAMPO GRANDE - MS", 39, 72},
               });
    EXPECT_TRUE(noLugar(p, 26, 1, 136).trimmed().isEmpty());
    EXPECT_TRUE(dataDoDia(p, 39, 98, 128, 4, antes, depois)) << p.value(38).toStdString();
    QFile pdf(out + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// Without the window the export prints at once what the screen holds when it opens: the rows its
// work table kept, the design values of the edits and the session's company.
TEST(CertificadoAvulsoHost, TheCertificatePrintsAtOnceFromTheRowsTheScreenKept)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("certificado");
    const QDate antes = QDate::currentDate();
    const HostRun run = runErpHost(dir, "", {"--print-export", "ex_impressao_certificado_sanitario_avulso_harnox", "--out", out});
    const QDate depois = QDate::currentDate();
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("print-export ex_impressao_certificado_sanitario_avulso_harnox: 1 page(s)"), std::string::npos) << run.out;
    const QList<QStringList> certificado = paginas(out);
    ASSERT_EQ(certificado.size(), 1);
    const QStringList& p = certificado[0];
    confere(p, {
                   {"QUARTO TRASEIRO BOVINO RESFRIADO", 11, 9},
                   {"      1.234,500", 11, 76},
                   {"     12,00", 11, 97},
                   {"PECAS", 11, 110},
                   {"FARINHA DE CARNE E OSSOS", 13, 9},
                   {"      5.000,000", 13, 76},
                   {"    100,00", 13, 97},
                   {"SACOS", 13, 110},
                   {"*********", 14, 9},
                   {"XXXXXXXXXX", 15, 9},
                   {"XXXXXXXXXX", 22, 9},
                   {"1", 24, 52},
                   {"      7.076,750", 24, 76},
                   {"    147,00", 24, 97},
                   {"0 GRAUS", 24, 116},
                   {"PLACA: ", 29, 29},
                   {" / ", 30, 86},
                   {"03", 31, 61},
               });
    EXPECT_TRUE(dataDoDia(p, 34, 76, 126, 2, antes, depois)) << p.value(33).toStdString();
    EXPECT_FALSE(p.join(QLatin1Char('\n')).contains(QStringLiteral("CAMPO GRANDE"))) << "the certificate prints no city";
}

// The loose screen's company is one the user may see: a session on another company prints nothing.
TEST(CertificadoAvulsoHost, ACompanyTheUserMayNotSeeIsRefused)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("outra");
    const HostRun run = runErpHost(dir, "", {"--print-export", "ex_impressao_guia_transito_avulso_harnox", "--out", out, "--user", "VENDEDOR",
                                             "--param", "DEFAULT COMPANY=2"});
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.err.find("Empresa 2 não disponível para o usuário."), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(out + ".txt"));
}

TEST(CertificadoAvulsoHost, TheWindowIsAPrintExportsWindow)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "", {"--window"});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_NE(run.err.find("--window needs --print-export"), std::string::npos) << run.err;
}

// The certificate screen's window through the host: the load list asked for, a consignee typed,
// the job written on each print.
TEST(CertificadoAvulsoHost, TheCertificateScreensWindowPrintsWhatTheClerkTyped)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("vorlaz");
    const HostRun run = runErpHost(dir, R"(wait-for F_CertificadoInspecao
set edit_consignatario "ARMAZEM GERAL DO NORTE"
click btImprimir
expect situacao text "ex_impressao_certificado_sanitario_vorlaz: 1 página(s)."
close F_CertificadoInspecao
)",
                                   {"--print-export", "ex_impressao_certificado_sanitario_vorlaz", "--out", out, "--window", "--load-list", "9000002"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const QList<QStringList> paginasImpressas = paginas(out);
    ASSERT_EQ(paginasImpressas.size(), 1);
    EXPECT_TRUE(paginasImpressas[0].join(QLatin1Char('\n')).contains(QStringLiteral("ARMAZEM GERAL DO NORTE")));
    EXPECT_TRUE(paginasImpressas[0].join(QLatin1Char('\n')).contains(QStringLiteral("SEBO BOVINO INDUSTRIAL")));
}

} // namespace
