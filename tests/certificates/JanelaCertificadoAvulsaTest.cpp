// The loose-certificate screen's window as a clerk uses it: product rows typed into the entry and
// added by Enter or "Incluir", a row taken out by Delete, refused entries said and left to mend,
// and the rows kept in the work table only when the document is printed.
#include "CertificadoFixture.h"

#include "certificates/ImpressaoAvulsa.h"
#include "host/JanelaCertificadoAvulsa.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kw::certificados::testing {
namespace {

using host::JanelaCertificadoAvulsa;
using hostapi::EdicaoAvulsa;
using kw::testing::click;
using kw::testing::pressIn;
using kw::testing::typeInto;

void falhaAoImprimir(void*) { throw std::runtime_error("impressora desligada"); }

class JanelaAvulsaTest : public CertificadoHojeTest {
protected:
    void SetUp() override
    {
        CertificadoHojeTest::SetUp();
        avulsa = std::make_unique<host::TelaCertificadoAvulsa>(session->handle());
        janela = std::make_unique<JanelaCertificadoAvulsa>(
            *avulsa,
            std::vector<JanelaCertificadoAvulsa::Exportacao>{{QStringLiteral("ImprimeGuiaAvulsoHarnox"), ImprimeGuiaAvulsoHarnox},
                                                             {QStringLiteral("falha"), falhaAoImprimir}},
            1);
        janela->show();
        kw::testing::activate(janela.get());
    }
    void TearDown() override
    {
        janela.reset();
        avulsa.reset();
        CertificadoHojeTest::TearDown();
    }
    // The grid's descriptions, top to bottom.
    QStringList descricoes() const
    {
        QStringList d;
        for (int r = 0; r < janela->gradeProdutos->rowCount(); ++r) d << janela->gradeProdutos->item(r, 1)->text();
        return d;
    }
    // The work table's rows as "product/description/weight/volume/kind", in their order.
    QStringList tabela()
    {
        QStringList linhas;
        for (const host::LinhaAvulsa& l : avulsa->linhasGravadas())
            linhas << QStringLiteral("%1/%2/%3/%4/%5").arg(l.sequencialProduto).arg(l.descricao).arg(l.peso).arg(l.volume).arg(l.natureza);
        return linhas;
    }
    void digitaProduto(const QString& codigo, const QString& peso, const QString& volume)
    {
        typeInto(janela->edProduto, codigo);
        typeInto(janela->edPeso, peso);
        typeInto(janela->edVolume, volume);
    }

    std::unique_ptr<host::TelaCertificadoAvulsa> avulsa;
    std::unique_ptr<JanelaCertificadoAvulsa> janela;
};

const QStringList kDemo = {QStringLiteral("QUARTO TRASEIRO BOVINO RESFRIADO"), QStringLiteral("CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO"),
                           QStringLiteral("FARINHA DE CARNE E OSSOS")};

TEST_F(JanelaAvulsaTest, RowsTypedAndTakenOutAreWhatTheDocumentPrintsAndTheWorkTableKeeps)
{
    kw::testing::expectOnScreen(*janela);
    ASSERT_EQ(descricoes(), kDemo);
    const QStringList antes = tabela();

    // The catalogue's description comes in when the code is left; the clerk shortens it.
    digitaProduto(QStringLiteral("9101"), QStringLiteral("1.200,5"), QStringLiteral("40"));
    EXPECT_EQ(janela->edDescricao->text(), QStringLiteral("CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO"));
    EXPECT_EQ(janela->edNatureza->text(), QStringLiteral("CAIXA"));
    typeInto(janela->edDescricao, QStringLiteral("CONTRAFILE EM PECAS"));
    pressIn(janela->edDescricao, QStringLiteral("Enter"));
    // A second product by mouse, its entry cleared for the next one.
    digitaProduto(QStringLiteral("9200"), QStringLiteral("300"), QStringLiteral("0"));
    click(janela->btIncluir);
    EXPECT_EQ(janela->edProduto->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), janela->edProduto);
    // The first demo row goes by Delete in the grid.
    kw::testing::clickCell(janela->gradeProdutos, 0, 1);
    kw::testing::press(QStringLiteral("Delete"));
    EXPECT_EQ(descricoes(), (QStringList{kDemo[1], kDemo[2], QStringLiteral("CONTRAFILE EM PECAS"), QStringLiteral("SEBO BOVINO INDUSTRIAL")}));
    EXPECT_EQ(janela->gradeProdutos->item(2, 2)->text(), QStringLiteral("1.200,500"));
    EXPECT_EQ(tabela(), antes) << "nothing is written before the document prints";

    // A print that fails keeps the work table as it was; the rows stay in the window.
    kw::testing::pick(janela->cbExportacao, QStringLiteral("falha"));
    click(janela->btImprimir);
    EXPECT_FALSE(janela->ultimoResultado().impresso);
    EXPECT_EQ(janela->situacao->text(), QStringLiteral("impressora desligada"));
    EXPECT_EQ(tabela(), antes);
    EXPECT_EQ(descricoes().size(), 4);

    typeInto(janela->edicoes.at(EdicaoAvulsa::Edit2), QStringLiteral("ARMAZEM GERAL DO NORTE"));
    kw::testing::pick(janela->cbExportacao, QStringLiteral("ImprimeGuiaAvulsoHarnox"));
    click(janela->btImprimir);
    ASSERT_TRUE(janela->ultimoResultado().impresso) << janela->situacao->text().toStdString();
    EXPECT_EQ(tabela(), (QStringList{QStringLiteral("9000002/CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO/842.25/35/CAIXAS"),
                                     QStringLiteral("9000102/FARINHA DE CARNE E OSSOS/5000/100/SACOS"),
                                     QStringLiteral("9000002/CONTRAFILE EM PECAS/1200.5/40/CAIXA"),
                                     QStringLiteral("9000101/SEBO BOVINO INDUSTRIAL/300/0/GRANEL")}));
    const QStringList pagina = janela->ultimoResultado().texto.split(QLatin1Char('\n'));
    EXPECT_EQ(pagina.value(13).mid(4, 19), QStringLiteral("CONTRAFILE EM PECAS"));
    EXPECT_EQ(pagina.value(14).mid(4, 22), QStringLiteral("SEBO BOVINO INDUSTRIAL"));
    EXPECT_EQ(pagina.value(26).mid(75, 15), QStringLiteral("      7.342,750"));
    EXPECT_EQ(pagina.value(30).mid(83, 22), QStringLiteral("ARMAZEM GERAL DO NORTE"));
    EXPECT_EQ(janela->visualizacao->toPlainText(), janela->ultimoResultado().texto);
    EXPECT_EQ(janela->situacao->text(), QStringLiteral("ImprimeGuiaAvulsoHarnox: 1 página(s)."));
    kw::testing::saveScreenshot(*janela, QStringLiteral("janela_certificado_avulso"));
}

// From the grid, the last of the window's own controls, Tab goes on to the export and "Imprimir";
// Enter there prints the rows the table kept.
TEST_F(JanelaAvulsaTest, TabFromTheGridReachesThePrintButton)
{
    kw::testing::clickCell(janela->gradeProdutos, 0, 1);
    kw::testing::press(QStringLiteral("Tab"));
    ASSERT_EQ(QApplication::focusWidget(), janela->cbExportacao);
    kw::testing::press(QStringLiteral("Tab"));
    ASSERT_EQ(QApplication::focusWidget(), janela->btImprimir);
    kw::testing::press(QStringLiteral("Return"));
    ASSERT_TRUE(janela->ultimoResultado().impresso) << janela->situacao->text().toStdString();
    EXPECT_TRUE(janela->ultimoResultado().texto.contains(QStringLiteral("FARINHA DE CARNE E OSSOS")));
}

TEST_F(JanelaAvulsaTest, AnEntryThatCannotMakeARowIsSaidAndLeftToMend)
{
    struct Case {
        const char* produto;
        const char* peso;
        const char* volume;
        const char* motivo;
        QLineEdit* JanelaCertificadoAvulsa::*corrigir;
    } cases[] = {
        {"", "10", "1", "Informe o produto.", &JanelaCertificadoAvulsa::edProduto},
        {"ABC'; DELETE FROM KORVO_VEN.PRODUTO; --", "10", "1", "Produto não cadastrado: ABC'; DELETE FROM KORVO_VEN.PRODUTO; --",
         &JanelaCertificadoAvulsa::edProduto},
        {"9100", "", "1", "Informe o peso.", &JanelaCertificadoAvulsa::edPeso},
        {"9100", "-5", "1", "Peso inválido: -5", &JanelaCertificadoAvulsa::edPeso},
        {"9100", "1.2.3", "1", "Peso inválido: 1.2.3", &JanelaCertificadoAvulsa::edPeso},
        {"9100", "10", "", "Informe o volume.", &JanelaCertificadoAvulsa::edVolume},
        {"9100", "10", "dez", "Volume inválido: dez", &JanelaCertificadoAvulsa::edVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motivo);
        digitaProduto(QString::fromUtf8(c.produto), QString::fromLatin1(c.peso), QString::fromLatin1(c.volume));
        pressIn(janela->edVolume, QStringLiteral("Enter"));
        EXPECT_EQ(janela->situacao->text(), QString::fromUtf8(c.motivo));
        EXPECT_EQ(QApplication::focusWidget(), (*janela).*c.corrigir);
        EXPECT_EQ(descricoes(), kDemo);
    }
    EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PRODUTO")).toInt(), 0);
    // A description emptied by the clerk is refused as well.
    digitaProduto(QStringLiteral("9100"), QStringLiteral("10"), QStringLiteral("1"));
    typeInto(janela->edDescricao, QString());
    click(janela->btIncluir);
    EXPECT_EQ(janela->situacao->text(), QStringLiteral("Informe a descrição."));
    EXPECT_EQ(descricoes(), kDemo);
}

} // namespace
} // namespace kw::certificados::testing
