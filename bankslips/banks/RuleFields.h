#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"
#include "bankslips/TkwTitulo.h"

#include <QString>

KW_NS_BEGIN
namespace boleto::regras {

// The pieces the bank rules join: X:n and its aligned and filled variants.
QString fit(const QString& v, int width);            // right-aligned, "0" fill, rightmost kept
QString fitBlank(const QString& v, int width);       // right-aligned, blank fill
QString fitLeft(const QString& v, int width);        // left-aligned, blank fill
QString fitLeftZero(const QString& v, int width);    // left-aligned, "0" fill
inline QString digit(int d) { return QString::number(d); }

// The title's inputs under the short names of the bank rules.
struct Entradas {
    explicit Entradas(const TkwTitulo& t)
        : titulo(t), conta(t.Cedente.ContaBancaria), cedente(t.Cedente) {}
    const TkwTitulo& titulo;
    const TkwContaBancaria& conta;
    const TkwCedente& cedente;

    const QString& Ag() const { return conta.CodigoAgencia; }
    const QString& DAg() const { return conta.DigitoAgencia; }
    const QString& Posto() const { return conta.PostoAgencia; }
    const QString& Conta() const { return conta.NumeroConta; }
    const QString& DC() const { return conta.DigitoConta; }
    const QString& Uso() const { return conta.UsoBanco; }
    const QString& Corr() const { return conta.BancoCorrespondente; }
    const QString& Ced() const { return cedente.CodigoCedente; }
    const QString& DCC() const { return cedente.DigitoCodigoCedente; }
    const QString& Conv() const { return cedente.CodigoConvenio; }
    const QString& NN() const { return titulo.NossoNumero; }
    const QString& Cart() const { return titulo.Carteira; }
};

// Rules shared by several banks.

// Modulo 11 base 7 remainder r of s: "P" for 1, "0" for 0, otherwise 11 - r.
QString digitoBase7ComP(const QString& s);
// Ag:4 Cart:2 NN:11 X:7 "0", X being the account or the payee code.
QString campoLivreAgenciaCarteira(const Entradas& e, const QString& contaOuCedente);
// The payee code at width 7, or at its own length when longer.
QString cedenteLargura7(const QString& ced);
// Modulo 10 of Ag:4 Cart:3 NN:10.
QString digitoAgenciaCarteira10(const Entradas& e);
// Modulo 10 of NN:15 Ag:4 Conta:7.
QString digitoNossoNumeroAgenciaConta(const Entradas& e);
// Uso:7 when Uso is not blank, otherwise the caller's value.
void usoLargura7(const Entradas& e, CamposBoleto& campos);

}  // namespace boleto::regras
KW_NS_END
