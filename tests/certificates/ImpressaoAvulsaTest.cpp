// The loose certificate and transit guide printed from the loose-certificate screen's typed rows
// and edits, compared with golden character grids; its line-break rule.
#include "CertificadoFixture.h"

#include "certificates/ImpressaoAvulsa.h"
#include "certificates/ImpressaoCompacta.h"

namespace kw::certificados::testing {
namespace {

using hostapi::EdicaoAvulsa;

class AvulsaTest : public CertificadoHojeTest {
protected:
    // `n` typed product rows.
    void linhas(int n)
    {
        sql(QStringLiteral("DELETE FROM KORVO_VEN.TEMP_CERTIFICADO_AVULSA"));
        for (int i = 1; i <= n; ++i)
            sql(QStringLiteral("INSERT INTO KORVO_VEN.TEMP_CERTIFICADO_AVULSA (ID_TEMP_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, DESCRICAO, "
                               "PESO, VOLUME, NATUREZA) VALUES (%1, 9000001, 'TRASEIRO BOVINO %1', %2, %3, 'PECAS')")
                    .arg(i)
                    .arg(1000 + i * 12.5)
                    .arg(i * 2));
    }
    QString imprime(void (*rotina)(void*), const QString& memo)
    {
        host::TelaCertificadoAvulsa avulsa(session->handle());
        avulsa.preparaTrabalho(1);
        avulsa.setTexto(EdicaoAvulsa::Memo1, memo);
        avulsa.setTexto(EdicaoAvulsa::Edit2, QStringLiteral("MERCADO CENTRAL DE CARNES LTDA"));
        avulsa.setTexto(EdicaoAvulsa::Edit3, QStringLiteral("PLACA: HQX4512"));
        avulsa.setTexto(EdicaoAvulsa::Edit4, QStringLiteral("CUIABA - MT"));
        avulsa.setTexto(EdicaoAvulsa::Edit5, QStringLiteral("15:40"));
        // A seal number pasted with a line break and an escape letter: neither reaches the form.
        avulsa.setTexto(EdicaoAvulsa::Edit6, QStringLiteral("LC-0042\r\n\x1b"));
        avulsa.setTexto(EdicaoAvulsa::Edit8, QStringLiteral("55120"));
        avulsa.setTexto(EdicaoAvulsa::Edit12, QStringLiteral("CAMPO GRANDE - MS"));
        avulsa.setTexto(EdicaoAvulsa::Edit13, QStringLiteral("FRIGORIFICO BOI FORTE LTDA"));
        avulsa.setTexto(EdicaoAvulsa::Edit14, QStringLiteral("SIF 1001"));
        avulsa.setTexto(EdicaoAvulsa::Edit15, QStringLiteral("TRANSPORTES PANTANAL"));
        hostapi::TF_CertificadoInspecaoAvulsa* variavel = &avulsa;
        rotina(&variavel);
        avulsa.job1().Fechar();
        return avulsa.job1().renderText();
    }
};

const QString kMemo = QStringLiteral("MERCADORIA TRANSPORTADA SOB REFRIGERACAO.\r\nDOCUMENTO EMITIDO A PEDIDO DO DESTINATARIO PARA FINS DE "
                                     "TRANSITO INTERESTADUAL DE PRODUTOS DE ORIGEM ANIMAL, CONFORME A LEGISLACAO SANITARIA EM VIGOR.");

TEST_F(AvulsaTest, LooseDocumentsPrintTheirGoldenPages)
{
    const struct {
        const char* golden;
        void (*rotina)(void*);
        int linhas;
        QString memo;
    } cases[] = {
        // Three rows, no memo: the filler, then "X" lines down to line 25.
        {"avulsa_guia_sem_memo.txt", ImprimeGuiaAvulsoHarnox, 3, QString()},
        // 15 rows and a memo: page 1 closes with a block without the city; the observation on page 2.
        {"avulsa_guia_15_memo.txt", ImprimeGuiaAvulsoHarnox, 15, kMemo},
        {"avulsa_guia_quebra.txt", ImprimeGuiaAvulsoHarnox, 20, kMemo},
        // 13 rows: the block with the first 12 rows' totals and "CONTINUA..." on line 22.
        {"avulsa_certificado_quebra.txt", ImprimeCertificadoAvulsoHarnox, 13, kMemo},
        {"avulsa_certificado_curto.txt", ImprimeCertificadoAvulsoHarnox, 2, kMemo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        linhas(c.linhas);
        const QString texto = imprime(c.rotina, c.memo);
        EXPECT_EQ(texto, report::testing::golden(QString::fromLatin1(c.golden), texto));
        EXPECT_TRUE(texto.contains(QStringLiteral("LC-0042    / SIF 1001")));
    }
}

TEST_F(AvulsaTest, LineBreaksBecomeBlanksWithinTheVisibleText)
{
    const struct {
        QString texto, esperado;
    } cases[] = {
        {QStringLiteral("A\r\nB"), QStringLiteral("A  B")},
        {QStringLiteral("A\r\n"), QStringLiteral("A\r\n")},             // after the last visible letter: left
        // Control letters at the ends are not counted, yet the positions start at the first letter:
        // the break at position 4 of three visible letters stays.
        {QStringLiteral("\x01 A\nB \x02"), QStringLiteral("\x01 A\nB \x02")},
        {QStringLiteral("\x01\nA B"), QStringLiteral("\x01 A B")},
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(RetiraQuebraLinhaAvulsa(c.texto), c.esperado);
}

} // namespace
} // namespace kw::certificados::testing
