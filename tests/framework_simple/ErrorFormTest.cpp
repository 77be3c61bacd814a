// The error form as the library's exception handler: the ERP's user text with the raw message
// kept for support, the online accounting's inconsistency list, and what never reaches it.
#include "tests/support/ScreenFixture.h"

#include "framework/C_Erro.h"
#include "framework/C_ProcessarContabilizacaoInconsistencia.h"
#include "platform/common/Abort.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/U_KORVO.h"

#include <QRegularExpression>

#include <QAction>
#include <QClipboard>
#include <QPlainTextEdit>

#include <memory>
#include <stdexcept>

namespace kw {
namespace {

using namespace kw::testing;

// Errors are thrown inside runGuarded, pass to the handler that InstalaTratamentoErros sets up,
// and are shown by the global F_Erro or, for online accounting, by the inconsistency list. Tests
// script the expected window before they raise the error.
class ErrorFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        nameServer();
        // The form exists before the handler is installed, and TearDown goes the other way round.
        F_Erro = ui::Form::create<TF_Erro>();
        InstalaTratamentoErros();
        // A screen that opens a modal loop nobody scripted is closed again and noted here.
        QTimer::singleShot(0, watchdogContext.get(), [this] {
            // The timer fires on the first pass of an event loop, which is also how it gets to run
            // inside a modal loop.
            if (auto* form = qobject_cast<ui::Form*>(QApplication::activeModalWidget())) {
                unexpectedModal = form->designName();
                form->closeForm();
            }
        });
    }
    void TearDown() override
    {
        // The handler goes first, so no later error can reach the deleted form.
        ui::setExceptionHandler({});
        delete F_Erro;
        F_Erro = nullptr;
        EXPECT_EQ(unexpectedModal.toStdString(), "");
        ScreenTest::TearDown();
    }

    // What a screen's event handler does when the error escapes it.
    static void raise(const std::exception& error)
    {
        // Only the message text is passed on; the thrown object is a new runtime_error whatever
        // type came in.
        ui::runGuarded(nullptr, [&error] { throw std::runtime_error(error.what()); });
    }
    // The key is used twice, so K1 also gives the document DOC-K1. The values are placed between
    // quotes as they are and must not contain one.
    static void registerInconsistency(const QString& key, const QString& species, const QString& description)
    {
        exec(QStringLiteral("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA("
                            "1, TRUNC(SYSDATE), '%1', '%2', 'DOC-%1', '%3'); END;").arg(key, species, description));
    }
    static int inconsistencyRows()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }

    // The timer in SetUp is tied to this object, so resetting it cancels the check.
    std::unique_ptr<QObject> watchdogContext = std::make_unique<QObject>();
    // Design name of the window the timer closed; TearDown fails the test if it is not empty.
    QString unexpectedModal;
};

// The user text is the first line without its ORA-20001 prefix, and the ORA-06512 line is dropped.
// The clipboard gets both the short text and the untouched message.
TEST_F(ErrorFormTest, ShowsTheUserTextAndCopiesBothTexts)
{
    const QString raw = QStringLiteral("ORA-20001: Pedido bloqueado para faturamento\nORA-06512: at line 5");
    QString shown;
    dialogs->answerModal(QStringLiteral("TF_Erro"), [&](ui::Form& form) {
        shown = F_Erro->Memo1->toPlainText();
        // A window with its title bar, as every message is.
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Mensagem"));
        // The copy action is triggered while the form is open, as a user would do it.
        form.component<QAction>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
        return int(ui::mrOk);
    });
    raise(std::runtime_error(raw.toStdString()));

    EXPECT_EQ(shown, "Pedido bloqueado para faturamento");
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\nPedido bloqueado para faturamento\n\n****** Mensagem Técnica ******\n" + raw);
}

// With no database to ask for a user text, the message is shown whole, code included.
TEST_F(ErrorFormTest, AnUntranslatableErrorShowsTheRawMessage)
{
    module->Database1->unbindHandle();  // the database is gone
    QString shown;
    dialogs->answerModal(QStringLiteral("TF_Erro"), [&](ui::Form&) {
        shown = F_Erro->Memo1->toPlainText();
        return int(ui::mrOk);
    });
    raise(std::runtime_error("ORA-03113: end-of-file on communication channel"));
    EXPECT_EQ(shown, "ORA-03113: end-of-file on communication channel");
}

// The same script stays in place for both errors. The second one shows that the count of 0 came
// from the abort and not from a handler that was not working.
TEST_F(ErrorFormTest, ASilentAbortNeverOpensTheErrorForm)
{
    int shown = 0;
    dialogs->answerModal(QStringLiteral("TF_Erro"), [&](ui::Form&) {
        ++shown;
        return int(ui::mrOk);
    });
    ui::runGuarded(nullptr, [] { Abort(); });
    EXPECT_EQ(shown, 0);
    raise(std::runtime_error("ORA-00001: unique constraint violated"));
    EXPECT_EQ(shown, 1);
}

TEST_F(ErrorFormTest, AnErrorWhileTheFormIsUpGoesToAMessageBox)
{
    watchdogContext.reset();  // the error form's own modal loop runs here
    dialogs->expect(QStringLiteral("Segundo erro"));
    // The second error is raised inside the modal loop of the first, where the form is already in
    // use. The button then closes the form.
    whenModal([] {
        raise(std::runtime_error("ORA-20002: Segundo erro"));
        F_Erro->SpeedButton1->click();
    });
    raise(std::runtime_error("ORA-20001: Primeiro erro"));
    // The second error must not overwrite the text of the first.
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), "Primeiro erro");
    EXPECT_FALSE(F_Erro->isModal());
}

// An error text with CTB_ONLINE opens the inconsistency list instead of the error form. Everything
// is read inside the script, because the form no longer exists once the error has been handled.
TEST_F(ErrorFormTest, OnlineAccountingErrorListsTheInconsistenciesAndEmptiesTheTable)
{
    // NFS is registered before DUP, so finding DUP first shows that the list is sorted and not in
    // order of entry.
    registerInconsistency(QStringLiteral("K2"), QStringLiteral("NFS"), QStringLiteral("Conta contábil sem plano"));
    registerInconsistency(QStringLiteral("K1"), QStringLiteral("DUP"), QStringLiteral("Histórico padrão ausente"));
    // Starts at -1, so a list that never opened cannot be taken for an empty one.
    int rows = -1;
    QString footer, firstSpecies, company, period;
    dialogs->answerModal(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"), [&](ui::Form&) {
        auto* form = F_ProcessarContabilizacaoInconsistencia.data();
        rows = form->Q_Inconsistencia->recordCount();
        form->Q_Inconsistencia->first();
        firstSpecies = form->Q_Inconsistencia->fieldByName(QStringLiteral("ESPECIE"))->asString();
        footer = form->cxGrid1->summaryText(QStringLiteral("CODIGO_EMPRESA"));
        company = form->sEmpresaContabil;
        period = form->sPeriodoContabil;
        return int(ui::mrOk);
    });
    raise(std::runtime_error("ORA-20100: CTB_ONLINE - inconsistências na contabilização"));

    EXPECT_EQ(rows, 2);
    EXPECT_EQ(firstSpecies, "DUP");  // same date: ordered by species
    EXPECT_EQ(footer, "Total:2");
    // Company 1 is the one registerInconsistency writes.
    EXPECT_EQ(company, NomeEmpresa(1));
    EXPECT_FALSE(company.isEmpty());
    // The \1 demands the same date on both sides: both rows carry today's date, so the period
    // starts and ends on one day.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4}) a \\1$")).match(period).hasMatch()) << period.toStdString();
    EXPECT_EQ(inconsistencyRows(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// No window is scripted here. If one opened, the timer would close it and TearDown would report
// its name.
TEST_F(ErrorFormTest, OnlineAccountingErrorWithoutInconsistenciesShowsNothing)
{
    raise(std::runtime_error("ORA-20100: CTB_ONLINE"));
    // Gives pending events, the timer among them, a chance to run before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(inconsistencyRows(), 0);
}

} // namespace
} // namespace kw
