// The compact certificates and transit guides printed on the demo load lists, compared with the
// golden character grids of their jobs; the products check, the lot stamping of every printed
// order, and the shared blocks' column shift and running totals.
#include "CertificadoFixture.h"

#include "certificates/ImpressaoCompacta.h"
#include "platform/common/Abort.h"

namespace kw::certificados::testing {
namespace {

using hostapi::Caixa;
using hostapi::Edicao;
using host::TelaCertificado;

const QDate kDataDigitada(2025, 6, 12);

class CompactaTest : public CertificadoHojeTest {
protected:
    // Runs a routine the way the host does on a fresh screen prepared by `prepara`.
    host::ResultadoImpressao imprime(void (*rotina)(void*), int romaneio, void (*prepara)(TelaCertificado&), int documento = 77)
    {
        novaTela(prepara);
        return host::imprimeCertificado(*tela, rotina, romaneio, documento);
    }
    void metodoC(bool ligado)
    {
        sql(QStringLiteral("UPDATE KORVO.CONFIG_KORVO SET CALCULO_FATURAMENTO = '%1'").arg(ligado ? "METODO_C" : "METODO_A"));
    }
};

// A clerk's screen: typed invoice numbers, series, degrees, copies, seal time, issue date.
void preenchida(TelaCertificado& t)
{
    t.setDataEmissao(kDataDigitada);
    t.setTexto(Edicao::edSerie, QStringLiteral("1"));
    t.setTexto(Edicao::edGrau1, QStringLiteral("4"));
    t.setTexto(Edicao::edGrau2, QStringLiteral("GRAUS"));
    t.setVias(3);
    t.setHoraLacre(QTime(14, 30));
}
// A memo of three lines, a general observation and the order's memo.
void comObservacoes(TelaCertificado& t)
{
    preenchida(t);
    t.setTexto(Edicao::Memo1, QStringLiteral("CARGA LACRADA NA EXPEDICAO\r\nTEMPERATURA DE -18 GRAUS\r\nVEICULO HIGIENIZADO\r\n"));
    t.setTexto(Edicao::edObsGeral, QStringLiteral("  PRODUTO DESTINADO AO CONSUMO HUMANO  "));
    t.setTexto(Edicao::DBMemo1, QStringLiteral("ENTREGAR NA DOCA 3"));
}
// The transfer split and a typed consignee longer than 34 letters.
void desdobrada(TelaCertificado& t)
{
    preenchida(t);
    preencheDesdobramento(t);
    t.setTexto(Edicao::edit_consignatario, QStringLiteral("COMERCIAL DE ALIMENTOS FRIGORIFICADOS DO CENTRO-OESTE"));
}
// Production and expiry lines under the rows.
void comProducao(TelaCertificado& t)
{
    comObservacoes(t);
    t.setMarcada(Caixa::CheckBox1, true);
}
void alternativo(TelaCertificado& t)
{
    comObservacoes(t);
    t.Campos().LayoutAlternativo = true;
}

TEST_F(CompactaTest, CompactFormsPrintTheirGoldenPages)
{
    const char* const guiaSimples = "UPDATE KORVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1, SOMA_FRETE_NOTA = 0";
    const char* const imprimeDados = "UPDATE KORVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1, SOMA_FRETE_NOTA = 1";
    const struct {
        const char* golden;
        void (*rotina)(void*);
        int romaneio;
        void (*prepara)(TelaCertificado&);
        bool metodoC = false;
        const char* sqlAntes = nullptr;
    } cases[] = {
        // Certificates.
        {"compacta_cert_marundi_curto.txt", ImprimeCertificadoMarundi, kComestivelDiversos, comObservacoes},
        {"compacta_cert_marundi_quebra_metodo_c.txt", ImprimeCertificadoMarundi, kVinteLinhas, comObservacoes, true, imprimeDados},
        {"compacta_cert_quelfa_comestivel.txt", ImprimeCertificadoQuelfa, kComestivelDiversos, comObservacoes},
        {"compacta_cert_quelfa_nao_comestivel.txt", ImprimeCertificadoQuelfa, kNaoComestivel, preenchida},
        {"compacta_cert_pexova_producao_quebra.txt", ImprimeCertificadoPexova, kVinteLinhas, comProducao},
        {"compacta_cert_dravobeef_quebra.txt", ImprimeCertificadoDravoBeef, kVinteLinhas, comObservacoes},
        {"compacta_cert_oklun_desdobrada.txt", ImprimeCertificadoOklunAlimentos, kComestivelDiversos, desdobrada},
        // Guides with the memo's lines.
        {"compacta_guia_kestra_quebra.txt", ImprimeGuiaKestra, kVinteLinhas, comObservacoes},
        {"compacta_guia_kestra_simples.txt", ImprimeGuiaKestra, kComestivelDiversos, comObservacoes, false, guiaSimples},
        {"compacta_guia_marundi_metodo_c.txt", ImprimeGuiaMarundi, kVinteLinhas, desdobrada, true},
        {"compacta_guia_ulvena_curto.txt", ImprimeGuiaUlvena, kComestivelDiversos, comObservacoes},
        {"compacta_guia_ulvena_quebra.txt", ImprimeGuiaUlvena, kVinteLinhas, comObservacoes},
        {"compacta_guia_kestra_borvinha.txt", ImprimeGuiaKestraBorvinha, kComestivelDiversos, comObservacoes},
        {"compacta_guia_kestra_borvinha_metodo_c.txt", ImprimeGuiaKestraBorvinha, kVinteLinhas, desdobrada, true},
        // Guides with observation pieces.
        {"compacta_guia_quelfa.txt", ImprimeGuiaQuelfa, kComestivelDiversos, comObservacoes},
        {"compacta_guia_pexova_producao_quebra.txt", ImprimeGuiaPexova, kVinteLinhas, comProducao},
        {"compacta_guia_dravobeef_quebra.txt", ImprimeGuiaDravoBeef, kVinteLinhas, comObservacoes},
        {"compacta_guia_dravobeef_alternativo.txt", ImprimeGuiaDravoBeef, kComestivelDiversos, alternativo},
        {"compacta_guia_oklun_desdobrada.txt", ImprimeGuiaOklunAlimentos, kVinteLinhas, desdobrada},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        metodoC(c.metodoC);
        if (c.sqlAntes) sql(QString::fromLatin1(c.sqlAntes));
        const host::ResultadoImpressao r = imprime(c.rotina, c.romaneio, c.prepara);
        ASSERT_TRUE(r.impresso);
        EXPECT_EQ(r.texto, report::testing::golden(QString::fromLatin1(c.golden), r.texto));
        if (c.sqlAntes) sql(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0, SOMA_FRETE_NOTA = 0"));
    }
}

TEST_F(CompactaTest, AnEmptyReportPrintsTheFormOrIsRefusedByTheProductsCheck)
{
    // Invoices without products: the report has no rows. The forms with the products check stop
    // before anything is printed; the others print the observation, the filler and the block and
    // stamp nothing.
    const struct {
        void (*rotina)(void*);
        bool verifica;
        int linhaObs = 0;             // the line of the first observation line (page 1)
        const char* inicio = nullptr; // what that line starts with
    } cases[] = {
        {ImprimeCertificadoMarundi, false, 12, "CARGA LACRADA"},
        {ImprimeCertificadoQuelfa, true},
        {ImprimeCertificadoPexova, false, 15, "OBS: CARGA LACRADA"},
        {ImprimeCertificadoDravoBeef, true},
        {ImprimeCertificadoOklunAlimentos, true},
        {ImprimeGuiaKestra, false, 11, "OBS : CARGA LACRADA"},
        {ImprimeGuiaMarundi, false, 13, "OBS : CARGA LACRADA"},
        {ImprimeGuiaUlvena, false, 15, "OBS : CARGA LACRADA"},
        {ImprimeGuiaKestraBorvinha, false, 11, "OBS : CARGA LACRADA"},
        {ImprimeGuiaQuelfa, true},
        {ImprimeGuiaPexova, false, 15, "OBS: CARGA LACRADA"},
        {ImprimeGuiaDravoBeef, false, 15, "OBS: PRODUTO DESTINADO"},
        {ImprimeGuiaOklunAlimentos, false, 12, "OBS: PRODUTO DESTINADO"},
    };
    int mensagens = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(mensagens * 100 + c.linhaObs);
        if (c.verifica) {
            recusaSemProdutos(c.rotina);
            ++mensagens;
            continue;
        }
        ASSERT_TRUE(imprime(c.rotina, kSemProdutos, comObservacoes).impresso);
        EXPECT_EQ(lotes(kSemProdutos), QStringList{QStringLiteral("1001:-/-")});
        ASSERT_EQ(tela->job1().pageCount(), 1);
        EXPECT_TRUE(tela->job1().pageLines(1).at(c.linhaObs - 1).trimmed().startsWith(QLatin1String(c.inicio)))
            << tela->job1().pageLines(1).at(c.linhaObs - 1).toStdString();
    }
    EXPECT_EQ(dialogs->messages().size(), static_cast<std::size_t>(mensagens));
}

void soMemo(TelaCertificado& t)
{
    preenchida(t);
    t.setTexto(Edicao::Memo1, QStringLiteral("CARGA LACRADA NA EXPEDICAO"));
}

TEST_F(CompactaTest, AFullItemAreaBreaksThePageOnlyWhenMoreFollows)
{
    // Rows filling the item area exactly: without a memo the last block closes the only page; with
    // one the page breaks after the rows and the observation goes to the next page.
    // Cases in falling numbers of rows: each cuts the load list further.
    const struct {
        void (*rotina)(void*);
        int linhas;
        void (*prepara)(TelaCertificado&);
        int paginas;
        int linhaContinua;  // page 1 line with "CONTINUA..." (0: none)
        bool metodoC;       // the Marundi certificate's columns 10 to the left: "CONTINUA..." on the form
    } cases[] = {
        {ImprimeGuiaKestra, 12, preenchida, 1, 0, false},
        {ImprimeGuiaKestra, 12, soMemo, 2, 0, false},  // guides print no "CONTINUA..."
        {ImprimeCertificadoMarundi, 10, preenchida, 1, 0, true},
        {ImprimeCertificadoMarundi, 10, soMemo, 2, 21, true},  // over "FINALIZADO" of the last row
        {ImprimeGuiaMarundi, 9, soMemo, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linhas * 10 + c.paginas);
        metodoC(c.metodoC);
        vinteLinhasAte(c.linhas);
        ASSERT_TRUE(imprime(c.rotina, kVinteLinhas, c.prepara).impresso);
        const report::TextPrintJob& job = tela->job1();
        ASSERT_EQ(job.pageCount(), c.paginas);
        const QString pagina1 = job.pageLines(1).join(u'\n');
        if (c.linhaContinua > 0) {
            // From column 130, over "FINALIZADO".
            EXPECT_TRUE(job.pageLines(1).at(c.linhaContinua - 1).endsWith(QStringLiteral("CONTINUA...")));
        } else {
            EXPECT_FALSE(pagina1.contains(QStringLiteral("CONTINUA")));
        }
        if (c.paginas == 2) {
            EXPECT_FALSE(pagina1.contains(QStringLiteral("CARGA LACRADA")));
            EXPECT_TRUE(job.pageLines(2).join(u'\n').contains(QStringLiteral("CARGA LACRADA")));
        }
    }
}

TEST_F(CompactaTest, EveryLotOfThePrintedOrdersIsStampedWithTheDocumentPrinted)
{
    const struct {
        void (*rotina)(void*);
        int tipo;  // AdrockRadioGroup1
        const char* marca;
    } cases[] = {
        {ImprimeCertificadoMarundi, 0, "C/41"},  // a certificate also with the radio left on the guide
        {ImprimeGuiaKestra, 1, "G/41"},          // a guide also with the radio on a certificate
        {ImprimeGuiaOklunAlimentos, 0, "G/41"},
    };
    for (const auto& c : cases) {
        sql(QStringLiteral("UPDATE KORVO_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        tela->setTipoDocumento(c.tipo);
        ASSERT_TRUE(host::imprimeCertificado(*tela, c.rotina, kComestivelDiversos, 41).impresso);
        // Both orders of the load list, not only the first row's; the other establishment's lot stays.
        const QString m = QString::fromLatin1(c.marca);
        EXPECT_EQ(lotes(kComestivelDiversos), (QStringList{"1001:" + m, "2002:-/-", "1001:" + m, "1001:" + m, "1001:" + m, "1001:" + m}));
    }
}

TEST_F(CompactaTest, SharedBlocksShiftTheirColumnsAndTakeTheRunningTotalsUnderMethodC)
{
    // The Kestra block at the host's column shift of 3; its inspection numbers one every five
    // columns; the shift is the host's again afterwards.
    metodoC(false);
    tela->preparaTrabalho(kVinteLinhas, 5);
    tela->Campos().DeslocamentoColuna = 3;
    tela->Campos().TotalPeso = 1234.5;
    tela->Campos().TotalQuantidade = 12;
    hostapi::TF_CertificadoInspecao* variavel = tela.get();
    ImprimeRodapeGuiaKestra(*variavel);
    EXPECT_EQ(tela->Campos().DeslocamentoColuna, 3);
    QStringList linhas = tela->job1().pageLines(1);
    EXPECT_EQ(linhas.at(22).mid(70 + 3, 15), QStringLiteral("      1.234,500"));
    EXPECT_EQ(linhas.at(25).mid(51 + 3, 5), QStringLiteral(",1001"));

    // Under "METODO_C" the block prints the running totals the printer left on the screen.
    metodoC(true);
    tela->preparaTrabalho(kVinteLinhas, 5);
    tela->Campos().DeslocamentoColuna = 0;
    tela->Campos().TotalPeso = 99;
    tela->Campos().PesoAcumulado = 10.25;
    tela->Campos().QuantidadeAcumulada = 4;
    ImprimeRodapeGuiaMarundi(*variavel);
    EXPECT_EQ(tela->Campos().TotalPeso, 10.25);
    linhas = tela->job1().pageLines(1);
    EXPECT_EQ(linhas.at(22).mid(70, 15), QStringLiteral("         10,250"));
    EXPECT_EQ(linhas.at(22).mid(91, 9), QStringLiteral("     4,00"));
    EXPECT_EQ(linhas.at(27).mid(51, 11), QStringLiteral("S.I.F. 1001"));
}

} // namespace
} // namespace kw::certificados::testing
