#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBanco.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// A party's bank account; the bank rules read the payee's.
struct TkwContaBancaria {
    TkwBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    // A correspondent bank's code: "229", "320", "422", "637" and "707" change some banks' rules.
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;     // 1 prints the nosso número with its check digit
    int NossoNumeroRegraPadrao = 0;   // 1 selects the default print form of bank 237's nosso número
    QString BoletoResponsabilidade;

    // Copies the bank and the account's own data; the correspondent fields, CIP,
    // BoletoResponsabilidade and the two flags of this account stay as they were.
    void Assign(const TkwContaBancaria& AContaBancaria);
};

}  // namespace boleto
KW_NS_END
