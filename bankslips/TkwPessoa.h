#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwContaBancaria.h"
#include "bankslips/TkwEndereco.h"
#include "bankslips/TkwTipos.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// A party of a title: payer, guarantor or (as TkwCedente) payee.
struct TkwPessoa {
    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;
    QString RazaoSocial;
    TkwEndereco Endereco;
    TkwContaBancaria ContaBancaria;

    void Assign(const TkwPessoa& APessoa);
};

// The payee.
struct TkwCedente : TkwPessoa {
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;  // bank 104 uses a seven-digit payee code when set

    // Copies the party and the payee codes; IdentificacaoEmpresa and CodigoEmpresaBanco of this
    // payee stay as they were.
    void Assign(const TkwCedente& ACedente);
};

}  // namespace boleto
KW_NS_END
