/*
 * Builds the derived values of one bank slip title: the check digit of its nosso número and the
 * 44-digit bar code. The rules that differ by bank are reached through ChamarBanco, which gets the
 * payee's three-digit bank code and a lambda that hands this title to the bank's rule object.
 * CodigoBarra joins the parts common to all slips with that bank's free field, and stores
 * ChaveASBACE on the title as it goes. Assign is the one way to copy a title.
 */
#include "bankslips/TkwTitulo.h"

#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/CheckDigits.h"
#include "bankslips/DueDateFactor.h"
#include "bankslips/TkwCobCodBar.h"

#include <QLocale>

#include <algorithm>

KW_NS_BEGIN
namespace boleto {

namespace {

constexpr const char* kSemBoletos = "Os boletos para o banco %s não estão disponíveis";
constexpr qint64 kMaxCentsInBarCode = 9'999'999'999;  // ten digits
constexpr int kBarCodeLength = 44;

// The amount field of the bar code: whole cents in ten digits; anything else would shift the
// free field and give a bar code no bank reads.
QString amountField(Currency valor) {
    // Cents are counted as an integer, so 1234.56 becomes 123456 and then "0000123456". Zero
    // passes as ten zeros, and the largest amount that fits is 99,999,999.99.
    const qint64 cents = valor.roundedCents();
    if (cents < 0 || cents > kMaxCentsInBarCode)
        throw BoletoError(QStringLiteral("O valor do documento %1 não cabe no código de barras")
                              .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(cents) / 100, 'f', 2)));
    return QStringLiteral("%1").arg(cents, 10, 10, QChar(u'0'));
}

bool allDigits(const QString& s) {
    // The range test accepts ASCII digits only, whereas QChar::isDigit would also let digits of
    // other scripts through.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// A new field has to be added here by hand, or the copies made by TkwTituloList::Add will lack it.
void TkwTitulo::Assign(const TkwTitulo& a) {
    OcorrenciaOriginal = a.OcorrenciaOriginal;
    TipoOcorrencia = a.TipoOcorrencia;
    MotivoRejeicaoComando = a.MotivoRejeicaoComando;
    Cedente.Assign(a.Cedente);
    Sacado.Assign(a.Sacado);
    SacadoAvalista.Assign(a.SacadoAvalista);
    LocalPagamento = a.LocalPagamento;
    SeuNumero = a.SeuNumero;
    NossoNumero = a.NossoNumero;
    NumeroDocumento = a.NumeroDocumento;
    Carteira = a.Carteira;
    AceiteDocumento = a.AceiteDocumento;
    ImprimeComprovanteEntrega = a.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = a.ImprimeFichaRegistro;
    EspecieDocumento = a.EspecieDocumento;
    DataProcessamento = a.DataProcessamento;
    DataDocumento = a.DataDocumento;
    DataVencimento = a.DataVencimento;
    DataOcorrencia = a.DataOcorrencia;
    DataCredito = a.DataCredito;
    DataAbatimento = a.DataAbatimento;
    DataDesconto = a.DataDesconto;
    DataMoraJuros = a.DataMoraJuros;
    DataProtesto = a.DataProtesto;
    DataBaixa = a.DataBaixa;
    ValorDocumento = a.ValorDocumento;
    ValorDespesaCobranca = a.ValorDespesaCobranca;
    ValorAbatimento = a.ValorAbatimento;
    ValorDesconto = a.ValorDesconto;
    ValorMoraJuros = a.ValorMoraJuros;
    ValorIOF = a.ValorIOF;
    ValorOutrasDespesas = a.ValorOutrasDespesas;
    ValorOutrosCreditos = a.ValorOutrosCreditos;
    DescontoAbatimento = a.DescontoAbatimento;
    ValorCobrado = a.ValorCobrado;
    Instrucoes = a.Instrucoes;
    EmissaoBoleto = a.EmissaoBoleto;
    Parcela = a.Parcela;
    TipoIdentificadorBoleto = a.TipoIdentificadorBoleto;
    CobrancaRegistrada = a.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = a.GeraObsevacaoPadraoVariaveis;
}

QString TkwTitulo::CodigoBanco() const { return CodigoTresDigitos(Cedente.ContaBancaria.Banco.Codigo()); }

QString TkwTitulo::CalcularDigitoNossoNumero() const {
    return ChamarBanco(CodigoBanco(), kSemBoletos,
                       [this](const TkwBancoBase& banco) { return banco.CalcularDigitoNossoNumero(*this); });
}

TkwCobCodBar TkwTitulo::CodigoBarra() {
    const QString code = CodigoBanco();
    const QString factor = FatorVencimento(DataVencimento);
    const QString amount = amountField(ValorDocumento);
    const QString free = ChamarBanco(code, kSemBoletos,
                                     [this](const TkwBancoBase& banco) { return banco.GetCampoLivreCodigoBarra(*this); });
    const QString c43 = code + u'9' + factor + amount + free;
    // The widths are 3 + 1 + 4 + 10 + 25 = 43. A letter in a field such as Carteira, which the
    // bank rules pad but do not test, is stopped here.
    if (c43.size() != kBarCodeLength - 1 || !allDigits(c43))
        throw BoletoError(QStringLiteral("O código de barras do título %1 não tem 44 dígitos: %2").arg(NossoNumero, c43));
    // Set after the check above, so a rejected bar code leaves the earlier key in place.
    ChaveASBACE = Cedente.ContaBancaria.Banco.Codigo() == u"021" ? free : QString();
    // The digit is taken over the 43 others, before it is put among them; a result of 0 is
    // replaced by 1.
    int d = Modulo11(c43, 9);
    if (d == 0) d = 1;
    // The digit becomes the fifth character: for bank 001 and digit 7 the code starts "00197",
    // followed by the due date factor.
    return TkwCobCodBar(c43.left(4) + QString::number(d) + c43.mid(4));
}

QString TkwTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const {
    const QLocale locale;
    return locale.toString(locale.toDouble(Valor1) + locale.toDouble(Valor2) + locale.toDouble(Valor3));
}

}  // namespace boleto
KW_NS_END
