#pragma once
// TF_Login_Confirmacao: the user/password confirmation. The typed user and password must open a
// second connection (Database_Login) to the same server as the library's database; the caller
// shows the dialog modally, then reads conectou and current_user and may ask
// permiteClienteDevRomaneio. The second connection lives from a successful OK to the close.
#include "bindings/TF_Login_Confirmacao.h"
#include "framework/C_Filter.h"

#include <QString>

KW_NS_BEGIN

namespace data {
class Database;
class Query;
}

// What a typed login came to: connected, refused by the server (a wrong password or a locked
// account), or the server not asked at all: then `problema` tells the clerk why.
struct LoginDigitado {
    bool conectou = false;
    QString problema;
};
// Opens `login` with the user and password given on the server of `principal` (its other parameters
// copied). The password goes only into the connection's parameters.
LoginDigitado ConectaLoginDigitado(data::Database& login, const data::Database& principal, const QString& usuario, const QString& senha);

class TF_Login_Confirmacao : public TFilter, public Ui_TF_Login_Confirmacao {
    Q_OBJECT
    KW_FORM_CLASS(TF_Login_Confirmacao)
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);

    // Whether the typed user may take back a customer's goods on a load list (KORVO_RH.FUNCIONARIO).
    bool permiteClienteDevRomaneio();

    bool conectou = false;
    QString current_user;

    data::Database* Database_Login;

public slots:
    void FormActivate();
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void B_OKClick();
    void B_CancelaClick();
    void UsuarioExit();
    void UsuarioKeyPress(QObject* sender, QChar& key);
    void SenhaKeyPress(QObject* sender, QChar& key);

private:
    // Opens Database_Login with the typed user and password on the library database's server.
    LoginDigitado connectTypedLogin();
};

// The dialog made and shown by a caller (null outside that use).
extern ui::FormVariable<TF_Login_Confirmacao> F_Login_Confirmacao;

KW_NS_END
