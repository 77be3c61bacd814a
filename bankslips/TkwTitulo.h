#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/Currency.h"
#include "bankslips/TkwCobCodBar.h"
#include "bankslips/TkwPessoa.h"
#include "bankslips/TkwTipos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

KW_NS_BEGIN
namespace boleto {


// One bank slip. Dates: an invalid (null) QDateTime is the zero date (30/12/1899); amounts are
// Currency (ten-thousandths). Titles are copied only through Assign, which leaves some fields out.
class TkwTitulo {
public:
    TkwTitulo() = default;
    TkwTitulo(const TkwTitulo&) = delete;
    TkwTitulo& operator=(const TkwTitulo&) = delete;
    virtual ~TkwTitulo() = default;

    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    TkwCedente Cedente;
    TkwPessoa Sacado;
    TkwPessoa SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    QDateTime DataProcessamento;
    QDateTime DataDocumento;
    QDateTime DataVencimento;
    QDateTime DataOcorrencia;
    QDateTime DataCredito;
    QDateTime DataAbatimento;
    QDateTime DataDesconto;
    QDateTime DataMoraJuros;
    QDateTime DataProtesto;
    QDateTime DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 0 marks bank 399's non-registered slip
    QString DataJuliana;
    QString ChaveASBACE;         // written by CodigoBarra (bank 021's key)
    int GeraObsevacaoPadraoVariaveis = 0;

    // Copies the title's data; DataJuliana, ChaveASBACE and the parts that the parties' Assign
    // leaves out stay as they were.
    void Assign(const TkwTitulo& ATitulo);

    // The nosso número's check digit by the rule of the payee's bank.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    // The 44-digit bar code of the slip; also sets ChaveASBACE (bank 021's key, otherwise empty).
    TkwCobCodBar CodigoBarra();

    // The sum of three decimal texts in the C locale (carried for callers; the set itself does not use it).
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

    // The three-digit code of the payee's bank, as the bank dispatch uses it.
    QString CodigoBanco() const;
};

}  // namespace boleto
KW_NS_END
