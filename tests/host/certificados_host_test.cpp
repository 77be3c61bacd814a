// Every print export of pedidoext through the loaded library, on the host's own certificate screens
// and their set-up of the print components: one clerk's screen prints them all in a row, and each
// page holds every field its layout prints, none of them past the page's width.
#include "tests/support/ScreenFixture.h"

#include "erp/testing/TestDatabase.h"
#include "host/HostSession.h"
#include "host/LoadedLibrary.h"
#include "host/TelaCertificado.h"
#include "host/TelaCertificadoAvulsa.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <vector>

#include <gtest/gtest.h>

namespace {

using hostapi::Consulta;
using hostapi::Edicao;
using hostapi::EdicaoAvulsa;

constexpr int kDuasNotas = 9000001;  // the demo's load list of two orders, two consignees and five rows

// The values a clerk leaves on the certificate screen.
void preenche(host::TelaCertificado& tela)
{
    // The layouts print this after the invoice number: it is the lone 1 that follows 706 or 703 in
    // the totals patterns.
    tela.setTexto(Edicao::edSerie, QStringLiteral("1"));
    // The two degree edits are printed side by side with one blank, so "-18" and "GRAUS" come back
    // as "-18 GRAUS" in the totals patterns. Change either value and those patterns must change
    // with it.
    tela.setTexto(Edicao::edGrau1, QStringLiteral("-18"));
    tela.setTexto(Edicao::edGrau2, QStringLiteral("GRAUS"));
    tela.setTexto(Edicao::Memo1, QStringLiteral("CARGA LACRADA NA EXPEDICAO"));
    // Two copies come out padded as "02" where a row lists kVias; the rows that spell out their
    // own ^ +2$ are for layouts that print the bare digit.
    tela.setVias(2);
    // Read back with its seconds, as 09:15:00 in kHoraLacre.
    tela.setHoraLacre(QTime(9, 15));
    tela.setDataEmissao(QDate(2025, 6, 12));
}

// Fills only edits. The number of copies, the word after the degrees and the date keep what the
// loose screen opens with, which is why the test expects "03" copies here against the "02" set on
// the other screen.
void preenche(host::TelaCertificadoAvulsa& tela)
{
    tela.setTexto(EdicaoAvulsa::Edit2, QStringLiteral("MERCADO CENTRAL DE CARNES LTDA"));
    tela.setTexto(EdicaoAvulsa::Edit3, QStringLiteral("PLACA: HQX4512"));
    tela.setTexto(EdicaoAvulsa::Edit4, QStringLiteral("CUIABA - MT"));
    tela.setTexto(EdicaoAvulsa::Edit5, QStringLiteral("15:40"));
    // Joined with Edit14 by " / " on the page, giving "LC-0042 / SIF 1001", with the time from
    // Edit5 ahead of it on the same line.
    tela.setTexto(EdicaoAvulsa::Edit6, QStringLiteral("LC-0042"));
    tela.setTexto(EdicaoAvulsa::Edit8, QStringLiteral("55120"));
    // Replaces only the number of the degrees: an untouched screen prints "0 GRAUS", this one "-18
    // GRAUS".
    tela.setTexto(EdicaoAvulsa::Edit10, QStringLiteral("-18"));
    tela.setTexto(EdicaoAvulsa::Edit12, QStringLiteral("CAMPO GRANDE - MS"));
    tela.setTexto(EdicaoAvulsa::Edit13, QStringLiteral("FRIGORIFICO BOI FORTE LTDA"));
    tela.setTexto(EdicaoAvulsa::Edit14, QStringLiteral("SIF 1001"));
    tela.setTexto(EdicaoAvulsa::Edit15, QStringLiteral("TRANSPORTES PANTANAL"));
    tela.setTexto(EdicaoAvulsa::Memo1, QStringLiteral("CARGA LACRADA NA EXPEDICAO"));
}

// Gives each test a fresh demo database, a session on it and the real pedidoext library bound to
// that session, so the exports run as loaded code and not as functions linked into the test.
class ExportacoesCertificado : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the screens the tests build need the application object to exist.
        kw::testing::ensureApplication();
        session = database.open();
        // The session's parameters are in place before the library is handed the session. Company
        // 1 is the one whose name kRemetente expects as sender, so another default company would
        // break nearly every row of the table.
        host::writeSessionParams(session->db(), {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}});
        library = std::make_unique<host::LoadedLibrary>(QStringLiteral(KW_PEDIDOEXT_PATH));
        // The library gets the session through its raw handle, the same one the tests pass to the
        // screens. This has to happen before an export is called.
        library->dbSync(session->handle());
    }
    // Runs while library and session are both still alive; the members are destroyed only
    // afterwards.
    void TearDown() override { library->libExit(); }

    // Looks an export up by its exact symbol name, which is why the table mixes ex_impressao_...
    // with ex_Impressao... spellings. The cast checks nothing: a name whose function has another
    // signature would still compile and then be called wrongly.
    host::ExportacaoImpressao exportacao(const char* nome) const
    {
        return reinterpret_cast<host::ExportacaoImpressao>(library->symbol(nome));
    }

    // Declaration order matters: members are destroyed in reverse, so the library goes first, then
    // the session, and the database they work on last.
    kw::erp::testing::TestDatabase database;
    std::unique_ptr<kw::erp::ServerSession> session;
    std::unique_ptr<host::LoadedLibrary> library;
};

// What every certificate and guide of the demo's first load list prints, as patterns of its page:
// the first item line with its packing, the transport's destination, the seal's time and number,
// and the day, month and year that close the document.
const char* const kItem = R"(ALCATRA BOVINO RESFRIADO EMBALADO A VACUO +185,000 +10,00 +CAIXA$)";
// With two consignees on the load list a layout may print one destination or the word DIVERSOS;
// both are accepted here, and likewise in kConsignatario.
const char* const kDestino = R"((RONDONOPOLIS - MT|DIVERSOS)$)";
const char* const kConsignatario = R"((DISTRIBUIDORA DE CARNES PANTANAL LTDA|DIVERSOS)$)";
const char* const kRemetente = R"( FRIGORIFICO BOI FORTE LTDA$)";
// Stricter than kRemetente, which would also match this line because it only asks for a blank
// before the name. Layouts that print the number must use this one to have it checked.
const char* const kRemetenteSif = R"( 1001 - FRIGORIFICO BOI FORTE LTDA$)";
const char* const kHoraLacre = R"(09:15:00)";
const char* const kLacre = R"(LC-88231)";
const char* const kVias = R"(^ +02$)";
// Accepts whatever day and month is printed, since the loose screen is given no date, and a year
// of two or four digits. The blanks required before the year keep "2025" from passing as a bare
// "25".
const char* const kData = R"(\b\d\d +(Janeiro|Fevereiro|Marco|Abril|Maio|Junho|Julho|Agosto|Setembro|Outubro|Novembro|Dezembro) +(\d\d|\d{4})$)";
// The first line of the document block: invoices, series, the page's weight and quantity, degrees.
const char* const kTotais = R"(^ +706 +1 +1\.525,000 +78,00 +-18 GRAUS$)";
// Only the quantity of the totals line gains a third decimal, 78,000 for 78,00; kItem still
// expects 10,00 from these layouts.
const char* const kTotaisTresCasas = R"(^ +706 +1 +1\.525,000 +78,000 +-18 GRAUS$)";
// Totals of invoice 703 alone: 1.008,500 of the load list's 1.525,000 and 51,00 of its 78,00, so
// 516,500 and 27,00 are left out of this page.
const char* const kTotaisPrimeiraNota = R"(^ +703 +1 +1\.008,500 +51,00 +-18 GRAUS$)";
const char* const kTotaisTemp = R"(^ +706 +1 +1\.525,000 +78,00 +Temp\.: -18 GRAUS$)";

// Filled by position in the table: name, patterns, then the flag, which is false where a row
// leaves it out. A new field belongs at the end, or the existing rows change meaning.
struct Exportacao {
    const char* nome;
    std::vector<const char*> campos;  // besides the ones every document of the load list prints
    bool substituiRelatorio = false;  // the layout gives the screen's report query its own text
};

TEST_F(ExportacoesCertificado, EveryExportPrintsEveryFieldOfItsFormWithinThePage)
{
    // Rows spell out a pattern where a layout differs from the shared ones. Two cut the 37-letter
    // consignee, to 34 letters ("... PANTANAL L") and to 36 ("... LTD"), and the closing $ proves
    // the cut. Another prints the range "703 a 706", which kTotais cannot match because it wants
    // 706 straight after the leading blanks.
    const Exportacao exportacoes[] = {
        // Compact certificates and guides.
        {"ex_impressao_certificado_sanitario_oklun_alimentos", {kTotaisTresCasas, "DISTRIBUIDORA DE CARNES PANTANAL L$", kRemetente, kVias}},
        {"ex_impressao_guia_transito_oklun_alimentos", {kTotaisTresCasas, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_dravobeef", {kTotaisTresCasas, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_dravobeef", {kTotaisTresCasas, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_quelfa", {kTotaisTresCasas, kConsignatario, kRemetente, kVias}},
        {"ex_ImpressaoGuiaTransitoQuelfa", {kTotaisTresCasas, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_pexova", {R"(^ +706 +1 +1\.525,000 +-18 GRAUS$)", kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_pexova", {R"(^ +706 +1 +1\.525,000 +-18 GRAUS$)", kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_marundi", {R"(Totais +1\.525,000 +78,00$)", R"(^ +706 +1 +-18 GRAUS$)", kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_marundi", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_ulvena", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_kestra_borvinha", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_ImpressaoGuiaTransitoKestra", {kTotais, kConsignatario, kRemetente, kVias}},
        // Full-page certificates and guides.
        {"ex_impressao_certificado_sanitario_vorlaz", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_vorlaz_napuru", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_ImpressaoCertificadoSanitarioVorlazUlvena", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_vorlaz_eltoval", {kTotais, "DISTRIBUIDORA DE CARNES PANTANAL LTD$", kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_cavilo", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_ostreva", {kTotais, kConsignatario, " FRIGORIFICO OSTREVA LTDA$", kVias}},
        {"ex_impressao_guia_transito_vorlaz", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_vorlaz_napuru", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_ImpressaoGuiaTransitoVorlazUlvena", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_fendolo", {kTotais, kConsignatario, kRemetente, kVias}},
        // Firm-header certificates and guides.
        {"ex_impressao_certificado_sanitario_pirulo", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_certificado_sanitario_pirulonorte", {kTotaisPrimeiraNota, kConsignatario, kRemetente, kVias}, true},
        {"ex_impressao_certificado_sanitario_harnox", {kTotaisPrimeiraNota, kConsignatario, kRemetente, kVias}, true},
        {"ex_impressao_guia_transito_pirulo", {R"(^ +703 a 706 +1 +1\.525,000 +78,00 +-18 GRAUS$)", kConsignatario, kRemetente, kVias}, true},
        {"ex_impressao_guia_transito_pirulonorte", {kTotais, kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_harnoxbeef", {kTotaisPrimeiraNota, kConsignatario, kRemetente, kVias}, true},
        {"ex_impressao_guia_transito_lumbria", {R"(^ +706 +1 +1\.525,000 +78,00$)", kConsignatario, kRemetente, kVias}},
        {"ex_impressao_guia_transito_zanquil", {kTotaisTemp, kConsignatario, kRemetente, R"(^ +2$)"}},
        {"ex_impressao_certificado_sanitario_tremal", {R"(^ +706 +1 +1\.525,000 +78,00$)", R"(Temp\.: -18 GRAUS$)", kConsignatario, kRemetenteSif, kVias}},
        {"ex_impressao_certificado_sanitario_tremal_para", {R"(^ +706 +1 +1\.525,000 +78,00$)", R"(Temp\.: -18 GRAUS$)", kConsignatario, kRemetenteSif}},
        {"ex_impressao_certificado_sanitario_ruvexa", {R"(^ +706 +1 +-18 GRAUS$)", kConsignatario, R"(^ +FRIGORIFICO BOI FORTE LTDA )", R"(^ +2$)"}},
        {"ex_impressao_guia_transito_tremal", {kTotaisTemp, kConsignatario, kRemetenteSif}},
        {"ex_impressao_guia_transito_tremal_para", {kTotaisTemp, kConsignatario, kRemetenteSif}},
    };
    // One clerk's screen prints them all, one after the other, as the host prepares every job.
    host::TelaCertificado tela(session->handle());
    preenche(tela);
    // A copy taken before the first export, as the reference for telling whether a layout has
    // replaced the query's text.
    const QString relatorioDoHost = tela.Q(Consulta::Q_Relatorio).SQL();
    // The shared screen makes the order of the table part of the test: three rows flagged true are
    // followed by one that is not, and that one fails if the text left by its predecessor is still
    // on the query.
    for (const Exportacao& e : exportacoes) {
        SCOPED_TRACE(e.nome);
        const host::ResultadoImpressao r = host::imprimeCertificado(tela, exportacao(e.nome), kDuasNotas, 7);
        // Ends the whole test, so the later exports and the loose documents are not tried; the
        // EXPECT checks below let the loop go on and report each missing field.
        ASSERT_TRUE(r.impresso);
        // An export prints on one of the screen's two jobs and the result tells which; checking
        // the other would say nothing about this page.
        const kw::report::TextPrintJob& job = r.segundoJob ? tela.job2() : tela.job1();
        // front() on an empty list would be undefined, but the streamed message is evaluated only
        // when the check fails, that is when there is at least one skipped call.
        EXPECT_TRUE(job.skippedCalls().empty()) << job.skippedCalls().size() << " texts beyond the page, the first at column "
                                                << job.skippedCalls().front().column;
        std::vector<const char*> campos = {kItem, kDestino, kHoraLacre, kLacre, kData};
        campos.insert(campos.end(), e.campos.begin(), e.campos.end());
        // The multiline option lets ^ and $ match at each line of the page; without it they would
        // hold only at the ends of the whole text and nearly every pattern would fail.
        for (const char* campo : campos)
            EXPECT_TRUE(r.texto.contains(QRegularExpression(QString::fromUtf8(campo), QRegularExpression::MultilineOption)))
                << campo << "\n" << r.texto.toStdString();
        // A layout that rewrites the report leaves its text on the host's query, open at its end.
        hostapi::ConsultaTela& relatorio = tela.Q(Consulta::Q_Relatorio);
        // Checks both ways: a flagged layout must have changed the text, and any other must leave
        // it exactly as the host wrote it.
        EXPECT_EQ(relatorio.SQL() != relatorioDoHost, e.substituiRelatorio);
        if (e.substituiRelatorio) {
            EXPECT_TRUE(relatorio.SQL().contains(QStringLiteral("CONSIGNATARIO_INI")));
            EXPECT_TRUE(relatorio.Eof());
        }
    }

    // The loose certificate and guide, over the rows the loose screen keeps.
    host::TelaCertificadoAvulsa avulsa(session->handle());
    // Typed once for both documents, which share the screen just as the exports above share
    // theirs.
    preenche(avulsa);
    for (const char* nome : {"ex_impressao_certificado_sanitario_avulso_harnox", "ex_impressao_guia_transito_avulso_harnox"}) {
        SCOPED_TRACE(nome);
        const host::ResultadoImpressao r = host::imprimeCertificadoAvulso(avulsa, exportacao(nome), 1, avulsa.linhasGravadas());
        ASSERT_TRUE(r.impresso);
        EXPECT_TRUE(avulsa.job1().skippedCalls().empty());
        // One set of patterns serves both documents. The totals cover all three kept rows:
        // 1.234,500 + 842,250 + 5.000,000 = 7.076,750 in weight and 12 + 35 + 100 = 147 in
        // quantity, so a change to the demo rows must be carried over here.
        for (const char* campo : {R"(QUARTO TRASEIRO BOVINO RESFRIADO +1\.234,500 +12,00 +PECAS$)", R"(^ +55120 +1 +7\.076,750 +147,00 +-18 GRAUS$)",
                                  R"(MERCADO CENTRAL DE CARNES LTDA$)", R"(TRANSPORTES PANTANAL$)", R"(CUIABA - MT$)", R"(15:40 +LC-0042 / SIF 1001$)",
                                  R"(^ +03$)", kData})
            EXPECT_TRUE(r.texto.contains(QRegularExpression(QString::fromUtf8(campo), QRegularExpression::MultilineOption)))
                << campo << "\n" << r.texto.toStdString();
    }
}

} // namespace
