// The full-page certificates and transit guides printed on the demo load lists, compared with the
// golden character grids of their jobs; the refusal of a load without products; batch stamping
// and the job standing or falling together; the page set-up two layouts leave on the job.
#include "CertificadoFixture.h"

#include "platform/common/Abort.h"

#include <new>

namespace kw::certificados::testing {
namespace {

using hostapi::Caixa;
using hostapi::Edicao;
using host::TelaCertificado;

const QDate kDataDigitada(2025, 6, 12);

struct GoldenCase {
    const char* golden;
    void (*rotina)(void*);
    int romaneio;
    void (*prepara)(TelaCertificado&);
    const char* sqlAntes = nullptr;  // on the database before the job
};

void nada(TelaCertificado&) {}
void dataDigitada(TelaCertificado& t) { t.setDataEmissao(kDataDigitada); }
// A screen a clerk filled: a typed consignee longer than 36 letters, copies, degrees, seal time,
// the inspection number and the series.
void telaPreenchida(TelaCertificado& t)
{
    dataDigitada(t);
    t.setTexto(Edicao::edit_consignatario, QStringLiteral("COMERCIAL DE ALIMENTOS FRIGORIFICADOS DO CENTRO-OESTE"));
    t.setTexto(Edicao::edSerie, QStringLiteral("1"));
    t.setTexto(Edicao::edGrau1, QStringLiteral("4"));
    t.setTexto(Edicao::EdtSIF, QStringLiteral("4321"));
    t.setVias(2);
    t.setHoraLacre(QTime(14, 30));
}
// The transfer split: five values from the tab's edits.
void comDesdobramento(TelaCertificado& t)
{
    dataDigitada(t);
    preencheDesdobramento(t);
}
// A two-line memo with blanks and a line break at its end, joined to the order's observation.
void comMemo(TelaCertificado& t)
{
    dataDigitada(t);
    t.setTexto(Edicao::Memo1, QStringLiteral("CONFERIDO NA EXPEDICAO \r\n"));
}

// A memo of three observation lines: on a page of 12 item lines the last rows leave too little room,
// so the observation goes on on a page of its own.
void memoLongo(TelaCertificado& t)
{
    dataDigitada(t);
    t.setTexto(Edicao::Memo1, QStringLiteral("TRANSPORTE EM VEICULO FRIGORIFICO COM TEMPERATURA CONTROLADA E REGISTRADA. ") +
                                  QStringLiteral("CARGA ACOMPANHADA DE NOTA FISCAL E DESTE DOCUMENTO ATE O DESTINO FINAL. ").repeated(3));
}

TEST_F(CertificadoTest, FullLayoutsPrintTheirGoldenPages)
{
    const char* const imprimeDados = "UPDATE KORVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1";
    const GoldenCase cases[] = {
        // Two consignees on the load list: DIVERSOS; the observation after the rows; the issue date of the invoices.
        {"vorlaz_comestivel_diversos.txt", ImprimeCertificadoVorlaz, kComestivelDiversos, nada},
        {"vorlaz_nao_comestivel.txt", ImprimeCertificadoVorlaz, kNaoComestivel, telaPreenchida},
        // 20 rows and a one-line observation: 17 rows on page 1, the rest and the observation on page 2.
        {"vorlaz_quebra_pagina.txt", ImprimeCertificadoVorlaz, kVinteLinhas, comDesdobramento},
        {"vorlaz_napuru_quebra_pagina.txt", ImprimeCertificadoVorlazNapuru, kVinteLinhas, telaPreenchida},
        {"vorlaz_ulvena_nao_comestivel.txt", ImprimeCertificadoVorlazUlvena, kNaoComestivel, dataDigitada},
        {"vorlaz_eltoval_comestivel.txt", ImprimeCertificadoVorlazEltoval, kComestivelDiversos, telaPreenchida},
        {"cavilo_nao_comestivel.txt", ImprimeCertificadoCavilo, kNaoComestivel, comMemo, imprimeDados},
        {"cavilo_comestivel_memo.txt", ImprimeCertificadoCavilo, kComestivelDiversos, comMemo, imprimeDados},
        {"ostreva_quebra_pagina.txt", ImprimeCertificadoOstreva, kVinteLinhas, telaPreenchida, imprimeDados},
        {"ostreva_nao_comestivel.txt", ImprimeCertificadoOstreva, kNaoComestivel, comDesdobramento},
        {"guia_vorlaz_quebra_pagina.txt", ImprimeGuiaVorlaz, kVinteLinhas, dataDigitada},
        {"guia_vorlaz_nao_comestivel.txt", ImprimeGuiaVorlaz, kNaoComestivel, telaPreenchida},
        {"guia_vorlaz_napuru_comestivel.txt", ImprimeGuiaVorlazNapuru, kComestivelDiversos, dataDigitada},
        {"guia_vorlaz_napuru_observacao_em_pagina_propria.txt", ImprimeGuiaVorlazNapuru, kVinteLinhas, memoLongo, imprimeDados},
        {"guia_vorlaz_ulvena_quebra_pagina.txt", ImprimeGuiaVorlazUlvena, kVinteLinhas, telaPreenchida, imprimeDados},
        {"guia_fendolo_comestivel.txt", ImprimeGuiaFendolo, kComestivelDiversos, nada},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        if (c.sqlAntes) sql(QString::fromLatin1(c.sqlAntes));
        novaTela(c.prepara);
        const host::ResultadoImpressao r = host::imprimeCertificado(*tela, c.rotina, c.romaneio, 77);
        ASSERT_TRUE(r.impresso);
        EXPECT_EQ(r.texto, report::testing::golden(QString::fromLatin1(c.golden), r.texto));
        if (c.sqlAntes) sql(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 1"));
    }
}

TEST_F(CertificadoTest, ALoadWithoutProductsIsRefusedBeforeAnythingIsPrintedOrStamped)
{
    void (*const rotinas[])(void*) = {ImprimeCertificadoVorlaz, ImprimeCertificadoVorlazNapuru, ImprimeCertificadoVorlazUlvena,
                                      ImprimeCertificadoVorlazEltoval, ImprimeCertificadoCavilo, ImprimeCertificadoOstreva,
                                      ImprimeGuiaVorlaz, ImprimeGuiaVorlazNapuru, ImprimeGuiaVorlazUlvena, ImprimeGuiaFendolo};
    for (auto rotina : rotinas)
        recusaSemProdutos(rotina);
    EXPECT_EQ(dialogs->messages().size(), std::size(rotinas));
}

TEST_F(CertificadoTest, BatchStampingTakesItsKindFromTheDocumentPrinted)
{
    struct Case {
        const char* title;
        void (*rotina)(void*);
        int tipo;  // AdrockRadioGroup1
        QStringList lotes;
    } cases[] = {
        // A certificate stamps the batches of every row; the other establishment's batch stays.
        {"certificate, radio on a certificate", ImprimeCertificadoVorlaz, 2,
         {"1001:C/31", "2002:-/-", "1001:C/31", "1001:C/31", "1001:C/31", "1001:C/31"}},
        // The radio group left on the guide does not make a certificate's batches "G".
        {"certificate, radio left on the guide", ImprimeCertificadoCavilo, 0,
         {"1001:C/31", "2002:-/-", "1001:C/31", "1001:C/31", "1001:C/31", "1001:C/31"}},
        // A guide stamps the batches of its first row only, "G" also with the radio on a certificate.
        {"guide", ImprimeGuiaVorlazUlvena, 1, {"1001:G/31", "2002:-/-", "1001:-/-", "1001:-/-", "1001:-/-", "1001:-/-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        sql(QStringLiteral("UPDATE KORVO_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        tela->setTipoDocumento(c.tipo);
        tela->setDataEmissao(kDataDigitada);
        ASSERT_TRUE(host::imprimeCertificado(*tela, c.rotina, kComestivelDiversos, 31).impresso);
        EXPECT_EQ(lotes(kComestivelDiversos), c.lotes);
    }
}

TEST_F(CertificadoTest, AFailedJobLeavesNoBatchStamped)
{
    // On a job of the screen's 136 columns the printer fails at its first skipped call (the year,
    // at column 150, of the page-1 block): the rows before it were stamped, and are stamped no more.
    tela->preparaTrabalho(kVinteLinhas, 9);
    tela->job1().SetTamanhoQteColunas(136);
    tela->job1().OnErro = [](const report::TextPrintJob::Call&) { throw std::runtime_error("printer off line"); };
    EXPECT_THROW(chama(ImprimeCertificadoVorlaz), std::runtime_error);
    EXPECT_FALSE(lotes(kVinteLinhas).join(u',').contains(QStringLiteral("C/9")));

    // The host's own transaction: the job printed but the host failing before it is committed.
    tela->job1().OnErro = nullptr;
    EXPECT_THROW(host::imprimeCertificado(*tela, [](void* endereco) {
        ImprimeCertificadoVorlaz(endereco);
        throw std::runtime_error("preview closed by the user");
    }, kVinteLinhas, 9), std::runtime_error);
    EXPECT_FALSE(lotes(kVinteLinhas).join(u',').contains(QStringLiteral("C/9")));

    ASSERT_TRUE(host::imprimeCertificado(*tela, ImprimeCertificadoVorlaz, kVinteLinhas, 9).impresso);
    EXPECT_EQ(lotes(kVinteLinhas).filter(QStringLiteral("1001:C/9")).size(), 20);
}

TEST_F(CertificadoTest, TwoLayoutsLeaveTheirPageSetUpOnTheJobAndTheHostRestoresIt)
{
    struct Case {
        void (*rotina)(void*);
        int romaneio;
        int linhas, colunas;
        hostapi::LinhasPorPolegada lpp;
        hostapi::TamanhoFonte fonte;
    } cases[] = {
        {ImprimeCertificadoOstreva, kNaoComestivel, 57, 155, hostapi::LinhasPorPolegada::Oito, hostapi::TamanhoFonte::S20cpp},
        {ImprimeGuiaFendolo, kNaoComestivel, 48, 136, hostapi::LinhasPorPolegada::Oito, hostapi::TamanhoFonte::S17cpp},
        // Fendolo writes it before the products check, Ostreva only once products were found.
        {ImprimeGuiaFendolo, kSemProdutos, 48, 136, hostapi::LinhasPorPolegada::Oito, hostapi::TamanhoFonte::S17cpp},
        {ImprimeCertificadoOstreva, kSemProdutos, 44, host::kColunasRDprint1, hostapi::LinhasPorPolegada::Seis, hostapi::TamanhoFonte::S17cpp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.romaneio);
        if (c.romaneio == kSemProdutos) dialogs->expect(QString::fromUtf8(kMensagemSemProdutos));
        tela->preparaTrabalho(c.romaneio, 3);
        tela->setDataEmissao(kDataDigitada);
        try {
            chama(c.rotina);
        } catch (const SilentAbort&) {
        }
        const report::TextPrintJob& job = tela->job1();
        EXPECT_EQ(job.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(job.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(job.TamanhoQteLPP, c.lpp);
        EXPECT_EQ(job.FonteTamanhoPadrao, c.fonte);
        EXPECT_TRUE(job.skippedCalls().empty());
    }
    ASSERT_TRUE(host::imprimeCertificado(*tela, ImprimeCertificadoOstreva, kNaoComestivel, 3).impresso);
    EXPECT_EQ(tela->job1().TamanhoQteColunas, host::kColunasRDprint1);
    EXPECT_EQ(tela->job1().TamanhoQteLinhas, 44);
}

TEST_F(CertificadoTest, AnObservationOfTheLastOrderOnlyGetsLinesOnAPageOfItsOwn)
{
    // The first order has no observation, so none is planned; the last order's one (two lines)
    // comes up at the end: it is printed on one more page instead of pages being started for ever.
    sql(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = NULL WHERE SEQUENCIAL_PEDIDO = %1").arg(kComestivelDiversos));
    tela->setDataEmissao(kDataDigitada);
    const host::ResultadoImpressao r = host::imprimeCertificado(*tela, ImprimeCertificadoVorlaz, kComestivelDiversos, 1);
    ASSERT_TRUE(r.impresso);
    const report::TextPrintJob& job = tela->job1();
    ASSERT_EQ(job.pageCount(), 2);
    const QStringList pagina1 = job.pageLines(1), pagina2 = job.pageLines(2);
    EXPECT_TRUE(pagina1.at(32).trimmed().startsWith(QStringLiteral("xxx")));  // line 33: the area filled
    EXPECT_TRUE(pagina2.at(30).trimmed().startsWith(QStringLiteral("xxx")));  // line 31
    EXPECT_TRUE(pagina2.at(31).trimmed().startsWith(QStringLiteral("PRODUTO MANTIDO SOB REFRIGERACAO")));
    EXPECT_TRUE(pagina2.at(32).trimmed().startsWith(QStringLiteral("IZACAO DO SERVICO")));
}

TEST_F(CertificadoTest, TheSheetReachesTheLowestLinePrinted)
{
    // The document block goes down to line 50 of a job of 44 lines: the sheet (preview, PDF) is
    // as long as the grid, so the city and date are on it.
    tela->setDataEmissao(kDataDigitada);
    ASSERT_TRUE(host::imprimeCertificado(*tela, ImprimeCertificadoVorlaz, kComestivelDiversos, 1).impresso);
    const report::TextPrintJob& job = tela->job1();
    EXPECT_EQ(job.pageLines(1).size(), 50);
    EXPECT_NEAR(job.pageSizeMm(0).height(), 50 / 6.0 * 25.4 + 2 * 6.35, 0.01);
}

TEST_F(CertificadoTest, ANullOrStaleScreenAddressIsRefused)
{
    hostapi::TF_CertificadoInspecao* vazia = nullptr;
    alignas(TelaCertificado) unsigned char memoria[sizeof(TelaCertificado)];
    auto* morta = new (memoria) TelaCertificado(session->handle());
    morta->~TelaCertificado();
    hostapi::TF_CertificadoInspecao* velha = morta;
    const struct {
        void* endereco;
        const char* mensagem;
    } cases[] = {
        {nullptr, "No screen address: the print export needs the address of the host's TF_CertificadoInspecao variable."},
        {&vazia, "The host's TF_CertificadoInspecao variable holds no screen."},
        {&velha, "The host's TF_CertificadoInspecao variable holds a screen that no longer exists."},
    };
    for (const auto& c : cases) {
        try {
            ImprimeCertificadoVorlaz(c.endereco);
            ADD_FAILURE() << "printed on " << c.mensagem;
        } catch (const hostapi::TelaInvalida& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

} // namespace
} // namespace kw::certificados::testing
