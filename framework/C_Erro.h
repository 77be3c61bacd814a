#pragma once
// TF_Erro: the application's error form. Translate is the library's exception handler: it shows
// the ERP's user text for an error (KORVO.PKG_ERRO.MENSAGEM_ERRO) and keeps the raw message for
// support; an error of the online accounting ("CTB_ONLINE") lists the inconsistencies it recorded
// instead. Translate never raises: when the translation itself fails the raw message is shown.
#include "bindings/TF_Erro.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <exception>

class QLabel;
class QPlainTextEdit;

KW_NS_BEGIN

class TF_Erro : public ui::Form, public Ui_TF_Erro {
    Q_OBJECT
    KW_FORM_CLASS(TF_Erro)
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The exception handler (installed with InstalaTratamentoErros).
    void Translate(QObject* sender, const std::exception& error);

    // The lines copied by "Copiar informações técnicas".
    QString informacoesTecnicas() const;


public slots:
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    void mostraMensagem(const QString& mensagemTecnica);
    void processaInconsistenciasContabeis();

    QString sMensagemTecnica;
};

// The error form of the library (made at start-up, freed by LibExit).
extern ui::FormVariable<TF_Erro> F_Erro;

// Makes F_Erro's Translate the exception handler of the library's screens (a plain error box
// while F_Erro does not exist).
void InstalaTratamentoErros();

KW_NS_END
