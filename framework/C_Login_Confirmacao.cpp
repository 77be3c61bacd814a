/*
 * Checks a typed user and password by opening a second connection with them. B_OKClick calls
 * connectTypedLogin, which opens Query1 on the main database and hands that database to
 * ConectaLoginDigitado as the model for the parameters. The outcome comes back as a LoginDigitado,
 * from which the dialog either closes with conectou and current_user set or shows a message and
 * stays open. Closing the form drops the second connection, so the caller gets the answer and not
 * the connection.
 */
#include "framework/C_Login_Confirmacao.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

KW_NS_BEGIN

ui::FormVariable<TF_Login_Confirmacao> F_Login_Confirmacao;

namespace {

constexpr QChar kEnter = u'\r';
// The server's answers to a login it refused: a wrong user or password, a locked account.
constexpr int kLogonRecusado = 1017;
constexpr int kContaBloqueada = 28000;
constexpr QChar kEsc = u'\x1b';

// Replaces the line "NAME=..." (name compared without case) or adds it.
void setParam(QStringList& params, const QString& name, const QString& value)
{
    const QString prefix = name + QLatin1Char('=');
    for (QString& line : params) {
        // The name is compared trimmed and without case, so for USER NAME a line "user name=ANA"
        // is replaced, not doubled. Only the first match is changed.
        if (line.section(QLatin1Char('='), 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            line = prefix + value;
            return;
        }
    }
    params << prefix + value;
}

} // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner)
    : TFilter(owner, QStringLiteral("TF_Login_Confirmacao")), Ui_TF_Login_Confirmacao(this),
      Database_Login(new data::Database(this))
{
    Database_Login->setDatabaseName(QStringLiteral("Database_Senha"));
    addComponent(Database_Login, QStringLiteral("Database_Login"));
}

void TF_Login_Confirmacao::FormActivate() { Usuario->setText(UsuarioAtual()); }

void TF_Login_Confirmacao::FormShow()
{
    // The main connection must be there; a failure reaches the error form.
    Query1->open();
}

void TF_Login_Confirmacao::FormClose(QObject*, int&) { Database_Login->close(); }

LoginDigitado ConectaLoginDigitado(data::Database& login, const data::Database& principal, const QString& usuario, const QString& senha)
{
    LoginDigitado resultado;
    const QString servidor = principal.param(QStringLiteral("SERVER NAME"));
    // With no server name the function returns before touching login, leaving conectou false and
    // the reason in problema.
    if (servidor.trimmed().isEmpty()) {
        resultado.problema = QStringLiteral("Não foi possível conferir a senha: a sessão do sistema não informou o servidor do banco de dados. "
                                            "Avise o suporte.");
        return resultado;
    }
    try {
        // A connection left by an earlier attempt is closed first, so that connected() below
        // speaks of this user and password alone.
        login.close();
        // Starting from a copy of the main connection's parameters keeps its other settings; only
        // server, user and password are written over.
        QStringList params = principal.params();
        setParam(params, QStringLiteral("SERVER NAME"), servidor);
        setParam(params, QStringLiteral("USER NAME"), usuario);
        setParam(params, QStringLiteral("PASSWORD"), senha);
        login.setParams(params);
        login.open();
    } catch (const data::DatabaseError& e) {
        // The server answered: a wrong password or a locked account. Anything else kept it from answering.
        if (e.code() != kLogonRecusado && e.code() != kContaBloqueada)
            resultado.problema = QStringLiteral("Não foi possível conferir a senha: o servidor do banco de dados não respondeu (%1).")
                                     .arg(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        resultado.problema =
            QStringLiteral("Não foi possível conferir a senha: o servidor do banco de dados não respondeu (%1).").arg(QString::fromUtf8(e.what()));
    }
    // The password is not kept once the connection is made (or refused).
    QStringList semSenha = login.params();
    // Neither catch block returns, so this step also runs after a failed open. The line stays in
    // the list as "PASSWORD=" with nothing after it.
    setParam(semSenha, QStringLiteral("PASSWORD"), QString());
    login.setParams(semSenha);
    resultado.conectou = login.connected();
    return resultado;
}

LoginDigitado TF_Login_Confirmacao::connectTypedLogin()
{
    // The main connection must be there; a failure reaches the error form.
    Query1->open();
    return ConectaLoginDigitado(*Database_Login, Query1->database(), Usuario->text(), Senha->text());
}

void TF_Login_Confirmacao::B_OKClick()
{
    const LoginDigitado login = connectTypedLogin();
    if (login.conectou) {
        // Both results are stored before the form closes, because the caller reads them once the
        // modal dialog has ended.
        current_user = Usuario->text();
        conectou = true;
        closeForm();
        return;
    }
    conectou = false;
    ui::messageBox(login.problema.isEmpty() ? QStringLiteral("Senha e usuário não combinam !") : login.problema, ui::MsgIcon::Error,
                   ui::MsgButtons::OK);
    // The dialog stays open after a refusal, with the focus on the password for another try.
    focusControl(Senha);
}

void TF_Login_Confirmacao::B_CancelaClick()
{
    conectou = false;
    closeForm();
}

// The name is upper-cased when the user leaves the edit, which is the form connectTypedLogin then
// reads.
void TF_Login_Confirmacao::UsuarioExit() { Usuario->setText(Usuario->text().toUpper()); }

void TF_Login_Confirmacao::UsuarioKeyPress(QObject*, QChar& key)
{
    if (key != kEsc)
        return;
    // Clearing the key keeps the edit from handling Esc as well.
    key = QChar();
    B_Cancela->click();
}

void TF_Login_Confirmacao::SenhaKeyPress(QObject*, QChar& key)
{
    if (key != kEsc && key != kEnter)
        return;
    // The choice is kept before the key is cleared, since afterwards Enter and Esc could no longer
    // be told apart.
    const bool confirm = key == kEnter;
    key = QChar();
    (confirm ? B_OK : B_Cancela)->click();
}

// Reads the flag for the name now in the Usuario edit, not for current_user. Only the value 1
// gives true; 0 and null give false.
bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    auto query = libraryQuery(QStringLiteral(
        "SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = :USERNAME"));
    query->paramByName(QStringLiteral("USERNAME")).setAsString(Usuario->text());
    const data::Variant value = firstValue(*query);
    return !data::isNull(value) && value.toDouble() == 1.0;
}

KW_NS_END
