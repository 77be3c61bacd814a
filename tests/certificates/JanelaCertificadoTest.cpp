// The certificate screen's window as a clerk uses it: a load list and the document's values typed,
// an export picked and printed by mouse or by Tab and Enter; the printed grid is the one the same
// values give when set on the screen object, and typed values the screen cannot take are refused.
#include "CertificadoFixture.h"

#include "host/JanelaCertificado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace kw::certificados::testing {
namespace {

using hostapi::Edicao;
using host::JanelaCertificado;

// Puts the window on top of the fixture's screen object. Tests act on the widgets through janela
// and read the effect back from tela, so a value that stays in the window and never reaches the
// screen shows up as a failure.
class JanelaCertificadoTest : public CertificadoTest {
protected:
    void SetUp() override
    {
        // The base goes first: the window is built on *tela and the two export functions, so the
        // screen has to exist by then.
        CertificadoTest::SetUp();
        janela = std::make_unique<JanelaCertificado>(
            *tela, std::vector<JanelaCertificado::Exportacao>{{QStringLiteral("ImprimeGuiaVorlaz"), ImprimeGuiaVorlaz},
                                                              {QStringLiteral("ImprimeCertificadoVorlaz"), ImprimeCertificadoVorlaz}});
        janela->show();
        // Qt reports a focus widget only while one of the application's windows is active; the Tab
        // and Enter test depends on that.
        kw::testing::activate(janela.get());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window refers to tela, so it goes before the base takes its
        // own objects down.
        janela.reset();
        CertificadoTest::TearDown();
    }
    QWidget* edicao(Edicao e) { return janela->edicoes.at(e); }

    std::unique_ptr<JanelaCertificado> janela;
};

using kw::testing::typeInto;

// Fills the window the way a clerk would, prints, and compares the whole text with a stored grid.
// The looser checks at the end name the typed value that is absent, which a mismatch of the whole
// grid does not tell.
TEST_F(JanelaCertificadoTest, TypedValuesPrintTheSameGridAsTheScreenFilledFromCode)
{
    using kw::testing::click;
    kw::testing::expectOnScreen(*janela);
    typeInto(janela->edRomaneio, QString::number(kNaoComestivel));
    typeInto(janela->edDocumento, QStringLiteral("77"));
    typeInto(edicao(Edicao::edit_consignatario), QStringLiteral("COMERCIAL DE ALIMENTOS FRIGORIFICADOS DO CENTRO-OESTE"));
    typeInto(edicao(Edicao::edSerie), QStringLiteral("1"));
    typeInto(edicao(Edicao::edGrau1), QStringLiteral("4"));
    typeInto(edicao(Edicao::EdtSIF), QStringLiteral("4321"));
    typeInto(janela->edVias, QStringLiteral("2"));
    typeInto(janela->edit_data_emissao, QStringLiteral("12/06/2025"));
    typeInto(janela->AdrockDateTimeEdit3, QStringLiteral("14:30"));
    // The document kind only decides how batches are stamped; the window hands it to the screen.
    click(janela->tipos[2]);
    EXPECT_EQ(tela->AdrockRadioGroup1(), 2);
    // One click is expected to leave the box off, so this also relies on it starting ticked.
    click(janela->CheckBox1);
    EXPECT_FALSE(tela->Marcada(hostapi::Caixa::CheckBox1));

    kw::testing::pick(janela->cbExportacao, QStringLiteral("ImprimeCertificadoVorlaz"));
    click(janela->btImprimir);

    // Stops here when nothing was printed, and shows the window's own status text as the reason;
    // the comparisons below would only repeat that failure with an empty or stale text.
    ASSERT_TRUE(janela->ultimoResultado().impresso) << janela->situacao->text().toStdString();
    const QString texto = janela->ultimoResultado().texto;
    EXPECT_EQ(texto, report::testing::golden(QStringLiteral("vorlaz_nao_comestivel.txt"), texto));
    EXPECT_EQ(janela->visualizacao->toPlainText(), texto);
    kw::testing::saveScreenshot(*janela, QStringLiteral("janela_certificado"));
    // "4 GRAUS" comes from the 4 typed in edGrau1. The consignee is looked up by its first words,
    // so a line break later in the long name does not matter to this check.
    for (const char* esperado : {"COMERCIAL DE ALIMENTOS", "4321", "4 GRAUS", "14:30"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado;
}

TEST_F(JanelaCertificadoTest, TabAndEnterReachThePrintButton)
{
    typeInto(janela->edRomaneio, QString::number(kComestivelDiversos));
    typeInto(janela->edit_data_emissao, QStringLiteral("12/06/2025"));
    // Picked by keys, so the focus is on the combo box afterwards and a single Tab has to land on
    // the print button.
    kw::testing::pick(janela->cbExportacao, QStringLiteral("ImprimeGuiaVorlaz"), userinput::PickBy::Keys);
    kw::testing::press(QStringLiteral("Tab"));
    // An assertion that ends the test: with the focus elsewhere, Return would act on another
    // widget and the failure below would mislead.
    ASSERT_EQ(QApplication::focusWidget(), janela->btImprimir);
    kw::testing::press(QStringLiteral("Return"));
    ASSERT_TRUE(janela->ultimoResultado().impresso) << janela->situacao->text().toStdString();
    EXPECT_TRUE(janela->ultimoResultado().texto.contains(QStringLiteral("DIVERSOS")));
}

TEST_F(JanelaCertificadoTest, ValuesTheScreenCannotTakeAreRefusedAndNothingIsPrinted)
{
    // Every row has one reason to be refused, so the message can be tied to it: no load list, a
    // day February does not have, an hour and minute out of range.
    struct Case {
        const char* romaneio;
        const char* data;
        const char* hora;
        const char* motivo;
    } cases[] = {
        {"", "", "", "Informe o número do romaneio."},
        {"9000002", "31/02/2025", "", "Data Emissão inválida: 31/02/2025"},
        {"9000002", "", "25:99", "Hora Lacre inválida: 25:99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motivo);
        // The window is kept between cases, so all three fields are typed again, blanks included.
        // With 31/02/2025 left in place, the third case could be refused for its date instead of
        // its time.
        typeInto(janela->edRomaneio, QString::fromLatin1(c.romaneio));
        typeInto(janela->edit_data_emissao, QString::fromLatin1(c.data));
        typeInto(janela->AdrockDateTimeEdit3, QString::fromLatin1(c.hora));
        kw::testing::click(janela->btImprimir);
        EXPECT_FALSE(janela->ultimoResultado().impresso);
        // The reasons contain accented letters, hence fromUtf8 here and fromLatin1 for the plain
        // ASCII input.
        EXPECT_EQ(janela->situacao->text(), QString::fromUtf8(c.motivo));
        // The refusal has to come before the print job receives its first call, not halfway
        // through a page.
        EXPECT_TRUE(tela->job1().calls().empty());
    }
}

} // namespace
} // namespace kw::certificados::testing
