// The firm-header certificates and guides of the Tremal and Ruvexa plants on the demo load lists,
// compared with golden character grids; the billing date they may take.
#include "CertificadoFixture.h"

#include "certificates/ImpressaoCompacta.h"
#include "certificates/ImpressaoTimbrada.h"
#include "erp/ServerSession.h"
#include "platform/common/Abort.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleTranslator.h"

#include <sqlite3.h>

namespace kw::certificados::testing {
namespace {

using hostapi::Caixa;
using hostapi::Edicao;
using host::TelaCertificado;

class TimbradaTest : public CertificadoHojeTest {
protected:
    // The job the layout printed on, as a character grid, on the host's own set-up of the jobs:
    // nothing the layout prints falls beyond the page.
    QString imprime(void (*rotina)(void*), int romaneio, void (*prepara)(TelaCertificado&), bool segundoJob)
    {
        novaTela(prepara);
        tela->preparaTrabalho(romaneio, 12);
        chama(rotina);
        kw::report::TextPrintJob& job = segundoJob ? tela->job2() : tela->job1();
        job.Fechar();
        EXPECT_TRUE(job.skippedCalls().empty());
        return job.renderText();
    }
};

void preenchida(TelaCertificado& t)
{
    t.setDataEmissao(QDate(2025, 6, 12));
    t.setTexto(Edicao::edSerie, QStringLiteral("1"));
    t.setTexto(Edicao::edGrau1, QStringLiteral("-18"));
    t.setTexto(Edicao::edGrau2, QStringLiteral("GRAUS"));
    t.setVias(2);
    t.setHoraLacre(QTime(9, 15));
}
void comMemo(TelaCertificado& t)
{
    preenchida(t);
    t.setTexto(Edicao::Memo1, QStringLiteral("CARGA LACRADA NA EXPEDICAO\r\nTEMPERATURA CONTROLADA\r\nVEICULO HIGIENIZADO"));
}
void desdobrada(TelaCertificado& t)
{
    comMemo(t);
    preencheDesdobramento(t);
    t.setTexto(Edicao::edit_remetente, QStringLiteral("   "));  // blanks only: not typed
}
// A long memo: three observation lines.
void memoLongo(TelaCertificado& t)
{
    comMemo(t);
    t.setTexto(Edicao::Memo1, t.Texto(Edicao::Memo1).repeated(4));
}
void semData(TelaCertificado& t)
{
    comMemo(t);
    t.setDataEmissao(QDate());
}

TEST_F(TimbradaTest, FirmHeaderFormsPrintTheirGoldenPages)
{
    const struct {
        const char* golden;
        void (*rotina)(void*);
        int romaneio;
        void (*prepara)(TelaCertificado&);
        bool segundoJob;
        const char* razaoSocial = nullptr;  // of the orders' company, for this case
    } cases[] = {
        {"timbrada_cert_tremal_quebra.txt", ImprimeCertificadoTremal, kVinteLinhas, comMemo, false},
        {"timbrada_cert_tremal_desdobrada.txt", ImprimeCertificadoTremal, kComestivelDiversos, desdobrada, false},
        {"timbrada_cert_tremal_para_quebra.txt", ImprimeCertificadoTremalPara, kVinteLinhas, comMemo, true},
        {"timbrada_cert_ruvexa.txt", ImprimeCertificadoRuvexa, kComestivelDiversos, semData, false},
        {"timbrada_guia_tremal.txt", ImprimeGuiaTremal, kVinteLinhas, desdobrada, true},
        {"timbrada_guia_tremal_para.txt", ImprimeGuiaTremalPara, kComestivelDiversos, comMemo, true},
        // A load sent by CORVANITA leaves in the name of company 3; 20 rows: 12 a page.
        {"timbrada_cert_pirulo_corvanita.txt", ImprimeCertificadoPirulo, kVinteLinhas, memoLongo, true, "CORVANITA"},
        {"timbrada_cert_pirulo_desdobrada.txt", ImprimeCertificadoPirulo, kComestivelDiversos, desdobrada, true},
        // Two consignees: DIVERSOS; the billing date of the package.
        {"timbrada_guia_lumbria.txt", ImprimeGuiaLumbria, kComestivelDiversos, semData, true},
        {"timbrada_guia_zanquil_quebra.txt", ImprimeGuiaZanquil, kVinteLinhas, desdobrada, true},
        // The report by invoice: the two orders' invoices each on pages of their own.
        {"timbrada_cert_pirulonorte_duas_notas.txt", ImprimeCertificadoPiruloNorte, kComestivelDiversos, comMemo, true},
        {"timbrada_guia_pirulonorte_quebra.txt", ImprimeGuiaPiruloNorte, kVinteLinhas, comMemo, true},
        {"timbrada_guia_harnox_duas_notas.txt", ImprimeGuiaHarnox, kComestivelDiversos, comMemo, true},
        // 15 rows, then 5 rows, the filler and the observation, which starts a page of its own at 12 lines.
        {"timbrada_guia_harnox_quebra.txt", ImprimeGuiaHarnox, kVinteLinhas, memoLongo, true},
        // The observation after each invoice's last row; no typed date: the server's.
        {"timbrada_cert_harnox_duas_notas.txt", ImprimeCertificadoHarnox, kComestivelDiversos, semData, true},
        {"timbrada_cert_harnox_quebra.txt", ImprimeCertificadoHarnox, kVinteLinhas, memoLongo, true},
        // By product: the invoices as "first a last"; the observation closes each page whose rows leave its room.
        {"timbrada_guia_pirulo_quebra.txt", ImprimeGuiaPirulo, kVinteLinhas, comMemo, true},
        {"timbrada_guia_pirulo_desdobrada.txt", ImprimeGuiaPirulo, kComestivelDiversos, desdobrada, true},
    };
    // The server's clock, whose date the invoice package gives as billing date, on the fixed day too.
    erp::setClockOffsetDays(session->db(), static_cast<double>(QDate::currentDate().daysTo(QDate(2025, 6, 20))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString razao = valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toString();
        if (c.razaoSocial) sql(QStringLiteral("UPDATE KORVO_FIS.EMPRESA SET RAZAO_SOCIAL = '%1' WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(c.razaoSocial)));
        const QString texto = imprime(c.rotina, c.romaneio, c.prepara, c.segundoJob);
        sql(QStringLiteral("UPDATE KORVO_FIS.EMPRESA SET RAZAO_SOCIAL = '%1' WHERE CODIGO_EMPRESA = 1").arg(razao));
        EXPECT_EQ(texto, report::testing::golden(QString::fromLatin1(c.golden), texto));
        if (c.rotina == ImprimeGuiaLumbria) {
            EXPECT_FALSE(tela->Campos().DiversosCalculado);  // decided anew by the next print
        }
    }
}

TEST_F(TimbradaTest, TheOrdersPickedInTheGridAreTheOnesPrinted)
{
    void (*const rotinas[])(void*) = {ImprimeCertificadoPiruloNorte, ImprimeGuiaHarnox};
    for (auto rotina : rotinas) {
        // None picked: said so, and nothing printed (the load's orders stay in the IN-list).
        tela->preparaTrabalho(kComestivelDiversos, 3);
        tela->setSelecao(QList<int>{});
        dialogs->expect(QStringLiteral("Nenhum pedido selecionado para imprimir!"));
        EXPECT_THROW(chama(rotina), SilentAbort);
        EXPECT_TRUE(tela->job2().calls().empty());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), 2);

        // The second order alone: its invoice only.
        tela->preparaTrabalho(kComestivelDiversos, 3);
        tela->setSelecao(QList<int>{kComestivelDiversos + 1});
        chama(rotina);
        EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), kComestivelDiversos + 1);
        const QString texto = tela->job2().renderText();
        EXPECT_TRUE(texto.contains(QStringLiteral("706")));
        EXPECT_FALSE(texto.contains(QStringLiteral("703")));
        EXPECT_EQ(tela->job2().pageCount(), 1);
        tela->setSelecao(std::nullopt);
    }
}

TEST_F(TimbradaTest, APiruloNorteCertificateFullAtItsLastRowNamesTheCompanyInTheBlockBeforeTheObservation)
{
    // 12 rows of one invoice fill the page; the memo's observation goes to a page of its own, and
    // the block closing the full page names the company also at line 28, column 30.
    vinteLinhasAte(12);
    const QString nome = valor(QStringLiteral("SELECT NOME_EMPRESA FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toString();
    imprime(ImprimeCertificadoPiruloNorte, kVinteLinhas, comMemo, true);
    const report::TextPrintJob& job = tela->job2();
    ASSERT_EQ(job.pageCount(), 2);
    EXPECT_EQ(job.pageLines(1).at(27).mid(29, nome.size()), nome);
    EXPECT_TRUE(job.pageLines(1).at(21).contains(QStringLiteral("CONTINUA...")));
    EXPECT_EQ(job.pageLines(2).at(27).mid(29, nome.size()).trimmed(), QString());
    EXPECT_TRUE(job.pageLines(2).at(10).trimmed().startsWith(QStringLiteral("CARGA LACRADA")));
}

TEST_F(TimbradaTest, TheBillingDateFallsBackOnlyWhenThePackageGivesNone)
{
    // The stand-in package gives the server's date.
    EXPECT_EQ(DataFaturamento(1), QDate::currentDate());

    // No date from the package: the workstation's.
    const std::string nome = data::sqlite::mangledRoutineName("KORVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");
    ASSERT_EQ(sqlite3_create_function(session->db(), nome.c_str(), 1, SQLITE_UTF8, nullptr,
                                      [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(DataFaturamento(1), QDate(2025, 6, 20));

    // A package that fails is reported, not replaced by the workstation's date, and nothing is printed.
    ASSERT_EQ(sqlite3_create_function(session->db(), nome.c_str(), 1, SQLITE_UTF8, nullptr,
                                      [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_error(ctx, "ORA-04068: package state discarded", -1); },
                                      nullptr, nullptr),
              SQLITE_OK);
    EXPECT_THROW(DataFaturamento(1), data::DatabaseError);
    tela->preparaTrabalho(kComestivelDiversos, 3);
    EXPECT_THROW(chama(ImprimeCertificadoRuvexa), data::DatabaseError);
    EXPECT_TRUE(tela->job1().calls().empty());
}

} // namespace
} // namespace kw::certificados::testing
