/*
 * Builds a plain-text report of a collection as a list of strings: a heading about the file, then
 * one block for each title in list order. GerarRelatorio writes the heading and calls blocoTitulo,
 * which prints the title's values and uses linhasPessoa for the cedent and then the payer. Most
 * values appear only when one of the presente overloads finds something to show, so blocks differ
 * in length. The collection is only read, and saving or showing the result is left to the caller.
 */
#include "bankslips/files/CollectionReport.h"

#include "bankslips/FieldFormat.h"
#include "bankslips/files/CnabFields.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/text/FloatFormat.h"

KW_NS_BEGIN
namespace boleto {

namespace {

using O = TTipoOcorrencia;

// An occurrence without a row here gets the general wording in blocoTitulo.
// toRemessaAlterarNumeroControle, which the layout in Cnab400Padrao.cpp can send, is one of these.
// A new occurrence therefore needs its own row to be named in the report.
constexpr std::initializer_list<CodigoEscrito<O>> kTextosOcorrencia = {
    {O::toRemessaRegistrar, "Registrar o título no banco"},
    {O::toRemessaBaixar, "Baixar o título no banco"},
    {O::toRemessaDebitarEmConta, "Debitar em conta"},
    {O::toRemessaConcederAbatimento, "Conceder abatimento"},
    {O::toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {O::toRemessaConcederDesconto, "Conceder desconto"},
    {O::toRemessaCancelarDesconto, "Cancelar desconto"},
    {O::toRemessaAlterarVencimento, "Alterar vencimento"},
    {O::toRemessaProtestar, "Protestar o título"},
    {O::toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {O::toRemessaDispensarJuros, "Dispensar juros"},
    {O::toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {O::toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {O::toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {O::toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {O::toRetornoComandoRecusado, "Comando recusado"},
    {O::toRetornoLiquidado, "O título foi liquidado"},
    {O::toRetornoBaixado, "O título foi baixado"},
    {O::toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {O::toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {O::toRetornoTituloEmSer, "Título em ser"},
    {O::toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {O::toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {O::toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {O::toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {O::toRetornoDescontoConcedido, "Desconto concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {O::toRetornoDescontoCancelado, "Desconto cancelado"},
    {O::toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {O::toRetornoDadosAlterados, "Dados alterados"},
    {O::toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {O::toRetornoVencimentoAlterado, "Vencimento alterado"},
    {O::toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {O::toRetornoProtestado, "Título protestado"},
    {O::toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {O::toRetornoProtestoSustado, "Protesto sustado"},
    {O::toRetornoDebitoEmConta, "Debitado em conta"},
    {O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {O::toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {O::toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {O::toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {O::toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {O::toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {O::toRetornoJurosDispensados, "Juros dispensados"},
    {O::toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {O::toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {O::toRetornoDespesasProtesto, "Despesas com protesto"},
    {O::toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {O::toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {O::toRetornoDebitoTarifas, "Débito de tarifas"},
    {O::toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
};

// The report uses the printed slip's taxpayer and postal-code masks (FieldFormat.h): the ones of the
// old report had room for 14 CPF digits and 7 postal-code digits and misplaced both.

bool presente(const QString& s) { return !s.trimmed().isEmpty(); }
// Midnight on 30 December 1899 stands for "no date", as does an invalid value. The same day with
// another time would count as a date.
bool presente(const QDateTime& d) { return d.isValid() && d != QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }
// Zero and negative amounts both count as absent, so their optional lines are left out.
bool presente(Currency c) { return c > Currency{}; }

QString dataCurta(const QDateTime& d) { return text::formatDateTime(QStringLiteral("ddddd"), d); }
// The raw value counts ten-thousandths, so 12345600 becomes 1234.56 before it is formatted with
// two decimals. The double is used for display only; the sums are done in Currency.
QString valorTexto(Currency c) { return text::formatFloat(QStringLiteral("#,##0.00"), double(c.raw) / 10000.0); }
// Hides the texto of CnabFields.h within this unnamed namespace. In GerarRelatorio both are
// visible, and a literal still picks this one because it needs no conversion to QString.
QString texto(const char* utf8) { return QString::fromUtf8(utf8); }

// A person gets the CPF mask and a company the CNPJ mask. The other kind leaves the switch and is
// printed unmasked below, since its number has no known shape. The labels are padded to equal
// width so that the values line up.
QString linhaNome(const TkwPessoa& p) {
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        return texto(" Nome / CPF      : ") + p.Nome + " / " + FormatarMascara(texto(kMascaraCPF), p.NumeroCPFCGC);
    case TTipoInscricao::tiPessoaJuridica:
        return texto(" Nome / CNPJ     : ") + p.Nome + " / " + FormatarMascara(texto(kMascaraCNPJ), p.NumeroCPFCGC);
    case TTipoInscricao::tiOutro: break;
    }
    return texto(" Nome / Inscrição: ") + p.Nome + " / " + p.NumeroCPFCGC;
}

// The cedent is passed twice, once as a person and once through the pointer that gives access to
// its code. For a payer the pointer is null and the code line is skipped.
void linhasPessoa(QStringList& out, const TkwPessoa& p, const TkwCedente* cedente) {
    out << linhaNome(p);
    const TkwEndereco& e = p.Endereco;
    // All the parts are joined for a single test, so one filled part is enough to print the line.
    // The separators are always written, so an address holding only a city still shows the dashes
    // around the empty parts.
    if (presente(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.text() + e.CEP.text()))
        out << texto(" Endereço        : ") + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " +
                   e.Cidade + " - " + e.Estado.text() + " - " + FormatarMascara(texto(kMascaraCEP), e.CEP);
    const TkwContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides on this line: an agency or account without a bank is not shown.
    if (presente(c.Banco.Codigo()))
        out << texto(" Banco/Ag./Conta : ") + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() +
                   " / " + c.CodigoAgencia.trimmed() + " / " + c.NumeroConta.trimmed() + "-" + c.DigitoConta.trimmed();
    if (cedente && presente(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        out << texto(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + "-" +
                   cedente->DigitoCodigoCedente.trimmed();
}

// The content is an argument and so is built even when the condition is false. Use it only for
// values that can be computed when absent; anything that must not run in that case needs an if of
// its own, as NossoNumero has below.
void linhaSe(QStringList& out, bool condicao, const char* rotulo, const QString& conteudo) {
    if (condicao) out << texto(rotulo) + conteudo;
}

void blocoTitulo(QStringList& out, const TkwTitulo& t) {
    out << QString();
    out << texto("Tipo ocorrência  : ") +
               QString(codigoDe(kTextosOcorrencia, t.TipoOcorrencia).value_or(texto("Outra ocorrência não identificada")));
    linhaSe(out, presente(t.MotivoRejeicaoComando), "Motivo rejeição  : ", t.MotivoRejeicaoComando);
    linhaSe(out, presente(t.SeuNumero), "Seu número       : ", t.SeuNumero);
    // A real if, so that the check digit is calculated only when there is a number and the account
    // asks for the digit with the value 1. Any other setting prints the number alone.
    if (presente(t.NossoNumero))
        out << texto("Nosso número     : ") + t.NossoNumero +
                   (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.CalcularDigitoNossoNumero() : QString());
    linhaSe(out, presente(t.Carteira), "Carteira         : ", t.Carteira);
    linhaSe(out, presente(t.NumeroDocumento), "Número documento : ", t.NumeroDocumento);
    linhaSe(out, presente(t.DataDocumento), "Data documento   : ", dataCurta(t.DataDocumento));
    linhaSe(out, presente(t.DataVencimento), "Data vencimento  : ", dataCurta(t.DataVencimento));
    linhaSe(out, presente(t.DataOcorrencia), "Data ocorrência  : ", dataCurta(t.DataOcorrencia));
    linhaSe(out, presente(t.DataCredito), "Data crédito     : ", dataCurta(t.DataCredito));
    // Printed unconditionally, so a title with no amount shows zero here instead of lacking the
    // line.
    out << texto("Valor documento  : ") + valorTexto(t.ValorDocumento);
    linhaSe(out, presente(t.ValorDespesaCobranca), "Despesa cobrança : ", valorTexto(t.ValorDespesaCobranca));
    linhaSe(out, presente(t.DataAbatimento), "Abatimento até   : ", dataCurta(t.DataAbatimento));
    linhaSe(out, presente(t.ValorAbatimento), "Valor abatimento : ", valorTexto(t.ValorAbatimento));
    // The amount decides whether the discount appears at all; a date without an amount prints
    // nothing. The date then decides the wording: with one, there is a line for the limit and the
    // amount is labelled per day, and without one, a single line gives the plain amount.
    if (presente(t.ValorDesconto)) {
        linhaSe(out, presente(t.DataDesconto), "Desconto até     : ", dataCurta(t.DataDesconto));
        out << texto(presente(t.DataDesconto) ? "Vr. desconto/dia : " : "Valor desconto   : ") + valorTexto(t.ValorDesconto);
    }
    // Follows the same pattern as the discount: no amount, no lines, and the date chooses between
    // the daily and the plain label.
    if (presente(t.ValorMoraJuros)) {
        linhaSe(out, presente(t.DataMoraJuros), "Juros a partir de: ", dataCurta(t.DataMoraJuros));
        out << texto(presente(t.DataMoraJuros) ? "Valor juros/dia  : " : "Valor mora/juros : ") + valorTexto(t.ValorMoraJuros);
    }
    linhaSe(out, presente(t.ValorOutrosCreditos), "Outros acréscimos: ", valorTexto(t.ValorOutrosCreditos));
    linhaSe(out, presente(t.ValorIOF), "Valor IOF        : ", valorTexto(t.ValorIOF));
    // Depends on the credit date, not on the result, so a zero or negative credit is printed too.
    // A document of 100.00 with a charge of 2.50, a discount of 5.00 and interest of 1.20 gives
    // 100.00 - 2.50 - 5.00 + 1.20 = 93.70. Amounts that are absent count as zero and need no test.
    linhaSe(out, presente(t.DataCredito), "Valor do crédito : ",
            valorTexto(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros +
                  t.ValorOutrosCreditos - t.ValorOutrasDespesas));
    linhaSe(out, presente(t.DataProtesto), "Protestar em     : ", dataCurta(t.DataProtesto));
    linhaSe(out, presente(t.DataBaixa), "Baixar em        : ", dataCurta(t.DataBaixa));
    out << QStringLiteral("CEDENTE");
    // The cedent's code line comes from the second argument; the payer's call below passes null
    // there.
    linhasPessoa(out, t.Cedente, &t.Cedente);
    out << QStringLiteral("SACADO");
    linhasPessoa(out, t.Sacado, nullptr);
    // Joining without separators makes a list of blank lines count as no instructions. When there
    // are some, two entries are added, and the second holds all the lines with line ends inside
    // it, so the number of entries in the report is not its number of lines.
    if (presente(t.Instrucoes.join(QString())))
        out << texto("<INSTRUÇÕES>     :") << t.Instrucoes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // The empty entry and the 80 dashes close the block, at the same width as the rules of the
    // heading.
    out << QString() << QString(80, u'-');
}

// Returns a string literal, which lives as long as the program, so the caller has nothing to
// release. The caller converts it from UTF-8.
const char* textoLayout(TLayoutArquivo l) {
    switch (l) {
    case TLayoutArquivo::laCNAB240: return "Layout do arquivo: CNAB240";
    case TLayoutArquivo::laCNAB400: return "Layout do arquivo: CNAB400";
    case TLayoutArquivo::laOutro: break;
    }
    // Reached by laOutro and by a value outside the listed ones, so the function returns a text in
    // every case.
    return "Layout do arquivo: Outro";
}

const char* textoMovimento(TTipoMovimento m) {
    switch (m) {
    case TTipoMovimento::tmRemessa: return "Tipo de movimento: Remessa";
    case TTipoMovimento::tmRetorno: return "Tipo de movimento: Retorno";
    case TTipoMovimento::tmRemessaTeste: return "Tipo de movimento: Remessa - Teste";
    case TTipoMovimento::tmRetornoTeste: return "Tipo de movimento: Retorno - Teste";
    case TTipoMovimento::tmOutro: break;
    }
    return "Tipo de movimento: Outro";
}

}  // namespace

// Nine entries form the heading, and an empty collection gives just those.
QStringList GerarRelatorio(const TkwCobranca& ACobranca) {
    // An invalid file date is replaced by the same empty date that presente recognises, so the
    // formatter below always receives a valid value. The line itself is printed either way.
    const QDateTime data = ACobranca.DataArquivo.isValid() ? ACobranca.DataArquivo
                                                           : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QStringList out{QString(80, u'='),
                    QString(),
                    texto("Nome do arquivo  : ") + ACobranca.NomeArquivo,
                    texto("Número do arquivo: ") + QString::number(ACobranca.NumeroArquivo),
                    texto("Data do arquivo  : ") + text::formatDateTime(QStringLiteral("c"), data),
                    texto(textoLayout(ACobranca.LayoutArquivo)),
                    texto(textoMovimento(ACobranca.TipoMovimento)),
                    QString(),
                    QString(80, u'=')};
    // The list holds pointers, and each is dereferenced without a test, so it must not contain a
    // null entry.
    for (const auto& titulo : ACobranca.Titulos) blocoTitulo(out, *titulo);
    return out;
}

}  // namespace boleto
KW_NS_END
