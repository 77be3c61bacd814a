#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/Currency.h"
#include "bankslips/TkwCobCodBar.h"
#include "bankslips/TkwPessoa.h"
#include "bankslips/TkwTipos.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

KW_NS_BEGIN
namespace boleto {

class TBoletoLayout;
class TBoleto;
class TBoleto104;
class TBoleto021;
class TBoletoSemRegistro;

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

    // The slip. Each output fills a fresh layout, the one that fits the payee's bank; every error of
    // the filling, the drawing or the file reaches the caller.

    // Shows the slip in the preview; returns when the preview is closed.
    void Visualizar();
    // Prints the slip on the default printer.
    void Imprimir();
    // Writes the slip as a PDF file in the temporary folder and returns its full path; the file is
    // the caller's. MensagemInstrucao receives the slip's instruction lines. Operacao "I..." also
    // prints it, "V..." also previews it; OrigemGeracao other than "A" prints on the first printer
    // whose name holds "PDF", when there is one. On an error the path is not returned.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // The first page of the standard layout, filled, as a one-bit picture at 96 dots per inch.
    QImage ImagemBoleto();
    // The compensation slip cut from that picture, stretched to the page's width.
    QImage ImagemFichaCompensacao();

    // The layout that fits the payee's bank, filled (the outputs above print it); the standard
    // layout whatever the bank when padrao is set.
    std::unique_ptr<TBoletoLayout> MontarLayout(bool padrao = false);

private:
    void MontarBoleto(TBoleto& layout);
    void MontarBoleto104(TBoleto104& layout);
    void MontarBoleto021(TBoleto021& layout);
    void MontarBoletoSemRegistro(TBoletoSemRegistro& layout);
    void Montar(TBoletoLayout& layout);
};

}  // namespace boleto
KW_NS_END
