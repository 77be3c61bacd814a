// The slip preview as a user works it: it opens on the whole page with the slip's title as its
// caption, and closes by key or button.
#include "SlipTestSupport.h"

#include "bankslips/layout/TF_PreviewBoleto.h"
#include "platform/report/ReportViewer.h"
#include "tests/support/ScreenFixture.h"

#include <QTemporaryDir>

namespace kw::boleto::testing {
namespace {

// Tests queue their steps with naPrevia, then call the output that opens the preview. That call
// returns only once the preview is closed, so the last step has to close it.
class SlipPreview : public kw::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Errors raised inside event handlers are collected in errors, which TearDown requires to
        // be empty; otherwise they would not fail the test.
        recordHandlerErrors();
        registerBanks();
    }
    void TearDown() override
    {
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
        DialogTest::TearDown();
    }
    // Runs the steps on the preview that the next output opens.
    void naPrevia(std::deque<std::function<void(TF_Preview&)>> passos)
    {
        // Must be set up before the output is called, since the test's own code does not run while
        // the preview is open.
        kw::testing::whenModal([this, passos = std::move(passos)] {
            // F_Preview points to the form only while it is open. A failed assertion leaves just
            // this lambda, not the test.
            ASSERT_TRUE(F_Preview);
            TF_Preview& form = *F_Preview;
            // Each step holds its own copy of the caller's function, bound to the open form.
            std::deque<std::function<void()>> steps;
            for (const auto& p : passos)
                steps.push_back([&form, p] { p(form); });
            whileShown(form, std::move(steps));
        });
    }
    static void screenshot(QWidget& widget, const QString& name)
    {
        const QImage picture = widget.grab().toImage();
        // Checked on every run, so painting the form is exercised even when no folder is set for
        // the pictures.
        EXPECT_FALSE(picture.isNull());
        const QByteArray dir = qgetenv("KW_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Keeps the date the same whatever day the tests run.
    FixedClock clock_{QDate(2026, 12, 17)};
};

TEST_F(SlipPreview, EachLayoutOpensOnTheWholePageUnderTheSlipsTitleAndEscapeClosesIt)
{
    struct Caso {
        const char* banco;
        int registrada;
        const char* tela;
    };
    const Caso casos[] = {{"341", 1, "boleto_padrao_341"},
                          {"104", 1, "boleto_104"},
                          {"021", 1, "boleto_021"},
                          {"399", 0, "boleto_sem_registro_399"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        auto t = titulo(c.banco);
        t->CobrancaRegistrada = c.registrada;
        t->Instrucoes = QStringList{"Após o vencimento cobrar multa de 2%", "Não receber após 30 dias"};
        t->Cedente.EnderecoCedente = "Rodovia BR 163, km 12 - Distrito Industrial - Campo Grande/MS";
        // From here to the end of the loop body this name hides the titulo helper, which was
        // called above.
        const QString titulo = t->MontarLayout()->ReportTitle;
        // Set by the step itself; without it, a preview that never opened would pass unnoticed.
        bool visto = false;
        naPrevia({[&](TF_Preview& form) {
            visto = true;
            EXPECT_EQ(form.windowTitle(), titulo);
            // The box's text and the viewer's zoom are checked separately, as one could change
            // without the other.
            EXPECT_EQ(form.AdrockComboBox1->currentText(), QStringLiteral("Página Inteira"));
            EXPECT_EQ(form.ppViewer1->zoomSetting(), report::ZoomSetting::WholePage);
            EXPECT_EQ(form.ppViewer1->pageCount(), 1);
            screenshot(form, QString::fromLatin1(c.tela));
            // Closes the preview and so lets Visualizar return.
            kw::testing::press("Escape");
        }});
        t->Visualizar();
        EXPECT_TRUE(visto);
        EXPECT_FALSE(F_Preview);
    }
}

TEST_F(SlipPreview, APdfWithOperationVIsPreviewedAfterItIsWritten)
{
    QTemporaryDir pasta;
    const QByteArray anterior = qgetenv("TMPDIR");
    // This fixture does not redirect the temporary path, so the test does it and restores it after
    // the call.
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    auto t = titulo("748");
    t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    // Stays at -1 if the preview never opens, which fails the check for 1 at the end.
    int arquivosNaPrevia = -1;
    naPrevia({[&](TF_Preview& form) {
                  // Counted while the preview is open: one file already there shows that the PDF
                  // is written first.
                  arquivosNaPrevia = int(QDir(pasta.path()).entryList(QDir::Files).size());
                  EXPECT_EQ(form.ppViewer1->pageCount(), 2);
                  // The page reached is checked in the next step, after the click has been
                  // handled.
                  kw::testing::click(form.B_UltimaPagina);
              },
              [&](TF_Preview& form) {
                  EXPECT_EQ(form.ppViewer1->absolutePageNo(), 2);
                  screenshot(form, QStringLiteral("boleto_748_pagina2"));
                  kw::testing::click(form.B_Sair);
              }});
    QStringList mensagem;
    const QString pdf = t->GerarPDF("V", "A", mensagem);
    qputenv("TMPDIR", anterior);
    EXPECT_EQ(arquivosNaPrevia, 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

} // namespace
} // namespace kw::boleto::testing
