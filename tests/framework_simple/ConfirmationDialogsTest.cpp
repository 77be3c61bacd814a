// The OK/Cancel dialog base, the login confirmation against a second connection and the reason
// dialog, driven inside their modal loops.
#include "tests/support/ScreenFixture.h"

#include "framework/C_Filter.h"
#include "framework/C_Login_Confirmacao.h"
#include "framework/C_MotivoSintegra.h"

#include <QPlainTextEdit>

#include <memory>

namespace kw {
namespace {

using namespace kw::testing;

// Shows the form modally and runs the steps inside its loop; a form the steps left open is
// cancelled, so a failing test cannot hang.
template <class F>
int runModal(F& form, std::function<void()> steps, ui::SpeedButton* cancel)
{
    // Registered first because showModal does not return until the dialog closes. The form may be
    // captured by reference, as it outlives that call; steps and cancel are copied.
    whenModal([&form, steps, cancel] {
        activate(&form);
        steps();
        // A modal result of 0 means that no button has closed the form yet.
        if (form.modalResult() == 0)
            cancel->click();
    });
    return form.showModal();
}

using FilterDialogTest = DialogTest;

// Even B_OK ends with mrCancel here, so callers cannot tell the two buttons apart by the result.
TEST_F(FilterDialogTest, BothButtonsOnlyCloseTheDialog)
{
    for (const char* button : {"B_OK", "B_Cancela"}) {
        ui::FormPtr<TFilter> form(ui::Form::create<TFilter>());
        whenModal([&] { form->component<ui::SpeedButton>(QString::fromLatin1(button))->click(); });
        EXPECT_EQ(form->showModal(), ui::mrCancel) << button;
        EXPECT_EQ(form->windowTitle(), "Filter");
    }
}

// The steps of a test run while the dialog is open, and conectou and current_user are read after
// it has closed. That works because the fixture, not the modal loop, owns the form.
class LoginConfirmationTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        nameServer();
        form.reset(ui::Form::create<TF_Login_Confirmacao>());
    }
    int run(std::function<void()> steps) { return runModal(*form, std::move(steps), form->B_Cancela); }
    // Clears first, since the user field opens already filled. The text is sent as key presses, so
    // the field's own handling of typed letters applies. A failed ASSERT leaves only this helper,
    // not the test.
    void typeInto(ui::Edit* edit, const QString& text)
    {
        ASSERT_TRUE(form->focusControl(edit));
        edit->clear();
        typeChars(text);
    }

    ui::FormPtr<TF_Login_Confirmacao> form;
};

// Capitals typed in the password arrive in small letters, which is what lets "DEMO" match.
TEST_F(LoginConfirmationTest, OpensWithTheConnectedUserAndConfirmsAPasswordTypedInCapitals)
{
    run([this] {
        EXPECT_EQ(form->Usuario->text(), "ADMIN");
        typeInto(form->Senha, QStringLiteral("DEMO"));
        EXPECT_EQ(form->Senha->text(), "demo");
        press(QStringLiteral("Enter"));  // Enter in the password confirms
    });
    EXPECT_TRUE(form->conectou);
    EXPECT_EQ(form->current_user, "ADMIN");
    EXPECT_FALSE(form->Database_Login->connected());  // the second connection ends with the dialog
}

// Both fields are typed over, and the confirmed name comes back in capitals whatever was typed.
TEST_F(LoginConfirmationTest, ConfirmsTheTypedUserNotTheConnectedOne)
{
    run([this] {
        typeInto(form->Usuario, QStringLiteral("vendedor"));
        typeInto(form->Senha, QStringLiteral("demo"));
        form->B_OK->click();
    });
    EXPECT_TRUE(form->conectou);
    EXPECT_EQ(form->current_user, "VENDEDOR");
}

// A server the session does not name, or that does not answer, is said as such, never as a wrong
// password; the dialog stays for another try.
TEST_F(LoginConfirmationTest, AServerThatCannotBeAskedIsNotAWrongPassword)
{
    // The expected text is only the start of the message, because the second one goes on with
    // details after the error code.
    const struct {
        const char* servidor;
        const char* mensagem;
    } casos[] = {
        {"", "Não foi possível conferir a senha: a sessão do sistema não informou o servidor do banco de dados. Avise o suporte."},
        {"/nao/existe/erp.db", "Não foi possível conferir a senha: o servidor do banco de dados não respondeu (ORA-12154: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.servidor);
        // Changes the server name the main connection reports, then binds the running session's
        // handle again. The session goes on working; only the second connection is affected.
        module->Database1->setParams({QStringLiteral("SERVER NAME=") + QString::fromUtf8(c.servidor)});
        module->Database1->bindHandle(session->handle());
        dialogs->answer(ui::mrOk);
        run([this] {
            typeInto(form->Senha, QStringLiteral("demo"));
            press(QStringLiteral("Enter"));
            // The failed try must leave the dialog open with the cursor in the password, ready for
            // another; Escape then ends it.
            EXPECT_EQ(form->modalResult(), 0);
            EXPECT_EQ(QApplication::focusWidget(), form->Senha);
            press(QStringLiteral("Escape"));
        });
        EXPECT_FALSE(form->conectou);
        EXPECT_TRUE(dialogs->lastText().startsWith(QString::fromUtf8(c.mensagem))) << dialogs->lastText().toStdString();
    }
}

// The checks inside the loop show the state after the failed try, the ones after it the state once
// the user gives up.
TEST_F(LoginConfirmationTest, AWrongPasswordKeepsTheDialogOpenUntilEsc)
{
    dialogs->expect(QStringLiteral("Senha e usuário não combinam !"));
    run([this] {
        typeInto(form->Senha, QStringLiteral("errada"));
        form->B_OK->click();
        EXPECT_EQ(form->modalResult(), 0);
        EXPECT_FALSE(form->conectou);
        EXPECT_FALSE(form->Database_Login->connected());
        EXPECT_EQ(QApplication::focusWidget(), form->Senha);
        press(QStringLiteral("Escape"));  // Esc in the password cancels
        EXPECT_NE(form->modalResult(), 0);
    });
    EXPECT_FALSE(form->conectou);
    EXPECT_EQ(dialogs->messages().at(0).icon, ui::MsgIcon::Error);
}

// Three states give two answers: only a stored 1 allows, while a stored 0 and a missing row both
// refuse.
TEST_F(LoginConfirmationTest, CustomerReturnRightIsOnlyAStoredOne)
{
    struct Case {
        const char* stored;  // null: no employee row
        bool allowed;
    } cases[] = {{"1", true}, {"0", false}, {nullptr, false}};
    // The right is asked without showing the dialog, so the user name is set by hand.
    form->Usuario->setText(QStringLiteral("ADMIN"));
    for (const Case& c : cases) {
        // Removes the row of the previous case, so the null case really runs without one.
        exec(QStringLiteral("DELETE FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = 'ADMIN'"));
        if (c.stored)
            exec(QStringLiteral("INSERT INTO KORVO_RH.FUNCIONARIO (USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES ('ADMIN', %1)")
                     .arg(QString::fromLatin1(c.stored)));
        EXPECT_EQ(form->permiteClienteDevRomaneio(), c.allowed) << (c.stored ? c.stored : "no row");
    }
}

// Needs only the dialog base and no second connection; one form serves all showings within a test.
class ReasonDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        form.reset(ui::Form::create<TF_MotivoSintegra>());
    }
    ui::FormPtr<TF_MotivoSintegra> form;
};

// The text is not trimmed, so blanks and a line break pass as a reason. Cancelling gives false
// even when text was entered.
TEST_F(ReasonDialogTest, OnlyAnEmptyReasonIsRefused)
{
    struct Case {
        QString reason;
        bool confirm;    // "&Ok", else "&Cancelar"
        bool ok;
    } cases[] = {
        {QStringLiteral("Cliente liberado pela gerência"), true, true},
        {QStringLiteral(" \n "), true, true},
        {QString(), false, false},
        {QStringLiteral("Desisti"), false, false},
    };
    // The same form is shown again for each case, so the third also shows that ok does not keep
    // the true of the second.
    for (const Case& c : cases) {
        runModal(*form, [&] {
            form->Memo1->setPlainText(c.reason);
            (c.confirm ? form->B_Sair : form->SpeedButton1)->click();
        }, form->SpeedButton1);
        EXPECT_EQ(form->ok, c.ok) << c.reason.toStdString();
        EXPECT_TRUE(dialogs->messages().empty()) << c.reason.toStdString();
    }
}

// The first OK is refused and leaves ok false; the second, with text, closes the same showing of
// the dialog.
TEST_F(ReasonDialogTest, AnEmptyReasonOnOkWarnsAndKeepsTheDialogOpen)
{
    dialogs->expect(QStringLiteral("Informe um Motivo!"));
    runModal(*form, [this] {
        form->B_Sair->click();
        EXPECT_EQ(form->modalResult(), 0);
        EXPECT_FALSE(form->ok);
        form->Memo1->setPlainText(QStringLiteral("Motivo"));
        form->B_Sair->click();
    }, form->SpeedButton1);
    EXPECT_TRUE(form->ok);
    EXPECT_EQ(dialogs->messages().at(0).icon, ui::MsgIcon::Warning);
    // B_Sair is the confirming button of this form, as its caption shows.
    EXPECT_EQ(form->B_Sair->text(), "&Ok");
}

} // namespace
} // namespace kw
