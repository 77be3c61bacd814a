/*
 * Confirms the connected user's password by opening a second database connection with it. The form
 * starts with the current user name filled in and the result set to false; only a successful login
 * turns it true, and the caller reads it after the modal call. Leaving the password field with
 * text in it submits the login as the button does. Closing the form drops the second connection
 * and empties the password field.
 */
#include "loadlists/U_ExpedicaoLogin.h"

#include "framework/C_Login_Confirmacao.h"
#include "platform/data/Database.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

KW_NS_BEGIN

ui::FormVariable<TF_ExpedicaoLogin> F_ExpedicaoLogin;

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner)
    : TFilter(owner, QStringLiteral("TF_ExpedicaoLogin")), Ui_TF_ExpedicaoLogin(this), Database_Login(new data::Database(this))
{
    Database_Login->setDatabaseName(QStringLiteral("Database_Login"));
    addComponent(Database_Login, QStringLiteral("Database_Login"));
}

void TF_ExpedicaoLogin::FormShow()
{
    Usuario->setText(UsuarioAtual());
    focusControl(Senha);
    Conectou = false;
}

void TF_ExpedicaoLogin::FormClose(QObject*, int&)
{
    Database_Login->close();
    Senha->clear();
}

void TF_ExpedicaoLogin::FormKeyPress(QObject* sender, QChar& key)
{
    // The key is consumed before the cancel button is clicked, so the inherited handler does not
    // act on Esc as well.
    if (key == QChar(u'\x1b')) {
        key = QChar();
        B_Cancela->click();
        return;
    }
    TFilter::FormKeyPress(sender, key);
}

void TF_ExpedicaoLogin::UsuarioExit() { Usuario->setText(Usuario->text().toUpper()); }

void TF_ExpedicaoLogin::SenhaExit()
{
    if (!Senha->text().isEmpty() && isVisible())
        B_OK->click();
}

void TF_ExpedicaoLogin::B_OKClick()
{
    // The release is the connected user's: another user's password proves nothing here.
    const bool mesmoUsuario = Usuario->text().trimmed().compare(UsuarioAtual().trimmed(), Qt::CaseInsensitive) == 0;
    // A different user name does not reach the database: the empty result sends it down the
    // failure path below.
    const LoginDigitado login = mesmoUsuario ? ConectaLoginDigitado(*Database_Login, libraryDatabase(), Usuario->text(), Senha->text())
                                             : LoginDigitado{};
    if (login.conectou) {
        Conectou = true;
        Current_User = UsuarioAtual();
        Codigo_User = CodigoUsuarioAtual();
        closeForm();
        return;
    }
    Conectou = false;
    Senha->clear();
    ui::messageBox(login.problema.isEmpty() ? QStringLiteral("Senha e usuário não combinam !") : login.problema, ui::MsgIcon::Error,
                   ui::MsgButtons::OK);
    Current_User.clear();
    focusControl(Senha);
}

void TF_ExpedicaoLogin::B_CancelaClick()
{
    Conectou = false;
    closeForm();
}

KW_NS_END
