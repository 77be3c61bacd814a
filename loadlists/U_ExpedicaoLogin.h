#pragma once
// Unit U_ExpedicaoLogin: TF_ExpedicaoLogin, the password confirmation of the connected user who
// releases a load list with unchecked customers. The user and password must open a second
// connection (Database_Login) to the library database's server; the password is used for that
// connection alone and kept nowhere.
#include "bindings/TF_ExpedicaoLogin.h"
#include "framework/C_Filter.h"

KW_NS_BEGIN

namespace data {
class Database;
}

class TF_ExpedicaoLogin : public TFilter, public Ui_TF_ExpedicaoLogin {
    Q_OBJECT
    KW_FORM_CLASS(TF_ExpedicaoLogin)
public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr);

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    data::Database* Database_Login;

public slots:
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void FormKeyPress(QObject* sender, QChar& key);
    void B_OKClick();
    void B_CancelaClick();
    void UsuarioExit();
    void SenhaExit();
};

extern ui::FormVariable<TF_ExpedicaoLogin> F_ExpedicaoLogin;

KW_NS_END
