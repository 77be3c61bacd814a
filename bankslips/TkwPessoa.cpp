/*
 * Copies parties field by field: TkwCedente copies its TkwPessoa part first, which in turn copies
 * the address and the account. A field without a line here keeps the target's old value, so a new
 * field has to be added by hand if it should be copied.
 */
#include "bankslips/TkwPessoa.h"

KW_NS_BEGIN
namespace boleto {

void TkwContaBancaria::Assign(const TkwContaBancaria& AContaBancaria) {
    const TkwContaBancaria& a = AContaBancaria;
    Banco.Assign(a.Banco);
    CodigoAgencia = a.CodigoAgencia;
    DigitoAgencia = a.DigitoAgencia;
    PostoAgencia = a.PostoAgencia;
    NumeroConta = a.NumeroConta;
    DigitoConta = a.DigitoConta;
    NomeCliente = a.NomeCliente;
    TipoConta = a.TipoConta;
    UsoBanco = a.UsoBanco;
    TipoContrato = a.TipoContrato;
    NumeroContrato = a.NumeroContrato;
    DigitoContrato = a.DigitoContrato;
}

void TkwPessoa::Assign(const TkwPessoa& APessoa) {
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    // The address is replaced whole, but the account only in part, through its own Assign.
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TkwCedente::Assign(const TkwCedente& ACedente) {
    // The qualifier is needed: a plain Assign would find this method again and recurse without
    // end.
    TkwPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}

}  // namespace boleto
KW_NS_END
