/*
 * Writes and reads collection files of 240-character records, driven by tables that pair a
 * position and width with a getter or a setter. A remittance takes its headers from the first
 * title, then adds a P and a Q record per title and two trailers that carry counts. A return is
 * checked in its file header and lot header before any title is read; one working title then
 * receives the payee from the header and the data of each T and U pair. Changing a layout usually
 * means changing a table, while the record order and the numbering live in the two public
 * functions.
 */
#include "bankslips/files/Cnab240Caixa.h"

#include "bankslips/BoletoError.h"
#include "bankslips/CheckDigits.h"
#include "bankslips/FieldFormat.h"
#include "bankslips/files/Cnab400.h"
#include "bankslips/files/CnabFields.h"
#include "bankslips/files/FileErrors.h"

KW_NS_BEGIN
namespace boleto {

namespace {

using O = TTipoOcorrencia;
using E = TEspecieDocumento;
using R = TituloRecord;

constexpr int kLargura240 = 240;

// Two occurrences share the code 31, so the written code alone does not tell waived interest from
// a changed payer name or address.
constexpr std::initializer_list<CodigoEscrito<O>> kOcorrenciasRemessa = {
    {O::toRemessaRegistrar, "01"},          {O::toRemessaBaixar, "02"},
    {O::toRemessaConcederAbatimento, "04"}, {O::toRemessaCancelarAbatimento, "05"},
    {O::toRemessaAlterarVencimento, "06"},  {O::toRemessaConcederDesconto, "07"},
    {O::toRemessaCancelarDesconto, "08"},   {O::toRemessaProtestar, "09"},
    {O::toRemessaCancelarInstrucaoProtesto, "10"}, {O::toRemessaDispensarJuros, "31"},
    {O::toRemessaAlterarNomeEnderecoSacado, "31"},
};

// An issue mode missing from this table is written as 22, the same code as ebClienteEmite, through
// the fallback in segment P.
constexpr std::initializer_list<CodigoEscrito<TEmissaoBoleto>> kEmissao = {
    {TEmissaoBoleto::ebBancoEmite, "11"}, {TEmissaoBoleto::ebClienteEmite, "22"},
    {TEmissaoBoleto::ebBancoReemite, "41"}, {TEmissaoBoleto::ebBancoNaoReemite, "52"},
};

// A document kind missing from this table goes out as 99, the fallback in segment P.
constexpr std::initializer_list<CodigoEscrito<E>> kEspecies = {
    {E::edCheque, "01"},                {E::edDuplicataMercantil, "02"},
    {E::edDuplicataMercantialIndicacao, "03"}, {E::edDuplicataServico, "04"},
    {E::edDuplicataServicoIndicacao, "05"}, {E::edDuplicataRural, "06"},
    {E::edLetraCambio, "07"},           {E::edNotaCreditoComercial, "08"},
    {E::edNotaCreditoExportacao, "09"}, {E::edNotaCreditoIndustrial, "10"},
    {E::edNotaCreditoRural, "11"},      {E::edNotaPromissoria, "12"},
    {E::edNotaPromissoriaRural, "13"},  {E::edTriplicataMercantil, "14"},
    {E::edTriplicataServico, "15"},     {E::edNotaSeguro, "16"},
    {E::edRecibo, "17"},                {E::edFatura, "18"},
    {E::edNotaDebito, "19"},            {E::edApoliceSeguro, "20"},
    {E::edMensalidadeEscolar, "21"},    {E::edParcelaConsorcio, "22"},
};

// Several codes may lead to one occurrence: 3 and 30 are both refusals, 6 and 17 both settlements.
// The keys are numbers because segment T reads the code as an integer, so "06" matches 6.
constexpr std::initializer_list<CodigoLido<O>> kOcorrenciasRetorno = {
    {2, O::toRetornoRegistroConfirmado}, {3, O::toRetornoRegistroRecusado}, {30, O::toRetornoRegistroRecusado},
    {6, O::toRetornoLiquidado},          {17, O::toRetornoLiquidado},       {9, O::toRetornoBaixado},
    {12, O::toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, O::toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, O::toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, O::toRetornoRecebimentoInstrucaoProtestar},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, O::toRetornoEncaminhadoACartorio}, {24, O::toRetornoRetiradoDeCartorio},
    {25, O::toRetornoProtestado},           {26, O::toRetornoComandoRecusado},
    {27, O::toRetornoRecebimentoInstrucaoAlterarDados}, {28, O::toRetornoDebitoTarifas},
    {36, O::toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, O::toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, O::toRetornoProtestoOuSustacaoEstornado}, {44, O::toRetornoBaixaOuLiquidacaoEstornada},
    {45, O::toRetornoDadosAlterados},
};

// Agency:5, its digit, account:12, its digit and a modulo-11 digit over agency:5 and account:12.
QString blocoConta(const TkwContaBancaria& c) {
    // Agency and account are padded before the last digit is computed, since that digit covers the
    // 17 padded characters and not the raw values. The parts add up to 5+1+12+1+1 = 20, the width
    // of the Exact fields that take this block.
    const QString agencia = FormatarCampo(c.CodigoAgencia, 5, false, u'0');
    const QString numero = FormatarCampo(c.NumeroConta, 12, false, u'0');
    return agencia + FormatarCampo(c.DigitoAgencia, 1, false, u'0') + numero +
           FormatarCampo(c.DigitoConta, 1, false, u'0') + QString::number(Modulo11(agencia + numero, 9));
}

// Whatever is neither a natural nor a legal person becomes 3, so there is no failing case.
QString inscricaoCedente(TTipoInscricao tipo) {
    return tipo == TTipoInscricao::tiPessoaFisica ? QStringLiteral("1")
           : tipo == TTipoInscricao::tiPessoaJuridica ? QStringLiteral("2") : QStringLiteral("3");
}

// The payer differs from the payee only for tiOutro, which is 9 here and 3 there; the other types
// share the payee's codes.
QString inscricaoSacado(TTipoInscricao tipo) {
    return tipo == TTipoInscricao::tiOutro ? QStringLiteral("9") : inscricaoCedente(tipo);
}

// Milliseconds from the zero date, independent of the time zone.
qint64 msDesdeZero(const QDateTime& d) {
    // An unset date counts as the zero date itself, so it never compares as later than a real due
    // date. Segment P relies on this to treat a title without a protest or write-off date as
    // having none.
    if (!d.isValid()) return 0;
    // Built from the calendar date and the time of day separately, so a daylight saving change
    // cannot shorten or lengthen a day. For example, 1 January 1900 at midnight is 2 days, or
    // 172800000.
    return QDate(1899, 12, 30).daysTo(d.date()) * 86400000LL + d.time().msecsSinceStartOfDay();
}

// The comparison is strict and includes the time of day: a date equal to the due date is not after
// it, but a later hour on the same day is.
bool depoisDoVencimento(const TkwTitulo& t, const QDateTime& d) { return msDesdeZero(d) > msDesdeZero(t.DataVencimento); }

QString diasAposVencimento(const TkwTitulo& t, const QDateTime& d) {
    // Integer division drops a partial day. From the 10th at 00:00 to the 15th at 12:00 is 5.5
    // days and gives 5; a later hour on the due day itself gives 0. The sign is lost through qAbs,
    // so callers first test depoisDoVencimento.
    return QString::number(qAbs(msDesdeZero(d) - msDesdeZero(t.DataVencimento)) / 86400000LL);
}

// This test and temDesconto each steer three neighbouring fields of segment P, code, date and
// amount, so that the three always tell the same story. A zero or negative value counts as absent.
bool temJuros(const TkwTitulo& t) { return t.ValorMoraJuros > Currency{}; }
bool temDesconto(const TkwTitulo& t) { return t.ValorDesconto > Currency{}; }
// Used by segments P and Q alike, so both records of a title carry the same occurrence code.
QString ocorrencia(const R& r) { return codigoOcorrenciaRemessa(kOcorrenciasRemessa, r.titulo); }

// Entries give the start position, counted from 1, the width, the kind, the getter and the
// literal. They run without gaps: position 18 with width 1 is followed by 19, and the last one
// starts at 212 with width 29 and ends at 240. Changing one width therefore shifts what follows
// it.
constexpr OutField<R> kCabecalhoArquivo[] = {
    {1, 3, OutKind::Literal, nullptr, "104"},
    {4, 4, OutKind::Literal, nullptr, "0000"},
    {8, 1, OutKind::Literal, nullptr, "0"},
    {9, 9, OutKind::Blanks},
    {18, 1, OutKind::Exact, [](const R& r) { return texto(inscricaoCedente(r.titulo.Cedente.TipoInscricao)); }},
    {19, 14, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Cedente.NumeroCPFCGC); }},
    {33, 16, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Cedente.CodigoCedente); }},
    {49, 4, OutKind::Blanks},
    {53, 20, OutKind::Exact, [](const R& r) { return texto(blocoConta(contaCedente(r))); }},
    {73, 30, OutKind::Alpha, [](const R& r) { return texto(r.titulo.Cedente.Nome); }},
    {103, 30, OutKind::Alpha, [](const R&) { return texto(QStringLiteral("CAIXA ECONOMICA FEDERAL")); }},
    {133, 10, OutKind::Blanks},
    {143, 1, OutKind::Literal, nullptr, "1"},
    {144, 8, OutKind::DateDDMMYYYY, [](const R& r) { return data(r.cobranca.DataArquivo); }},
    {152, 6, OutKind::TimeHHMMSS, [](const R& r) { return data(r.cobranca.DataArquivo); }},
    {158, 6, OutKind::Numeric, [](const R& r) { return numero(r.cobranca.NumeroArquivo); }},
    {164, 3, OutKind::Literal, nullptr, "030"},
    {167, 5, OutKind::Zeros},
    {172, 20, OutKind::Blanks},
    {192, 20, OutKind::Alpha,
     [](const R& r) {
         // Only the test movement type leaves a mark in the file; other types give an empty text.
         return texto(r.cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? "REMESSA-TESTE" : "");
     }},
    {212, 29, OutKind::Blanks},
};

// Close to the file header but not aligned with it: the taxpayer number has 15 positions here
// against 14 there, so the fields after it start one position later, such as the account block at
// 54 instead of 53. The return reader uses the file number and date at 184 and 192 of this record.
constexpr OutField<R> kCabecalhoLote[] = {
    {1, 3, OutKind::Literal, nullptr, "104"},
    {4, 4, OutKind::Literal, nullptr, "0001"},
    {8, 1, OutKind::Literal, nullptr, "1"},
    {9, 1, OutKind::Literal, nullptr, "R"},
    {10, 2, OutKind::Literal, nullptr, "01"},
    {12, 2, OutKind::Literal, nullptr, "00"},
    {14, 3, OutKind::Literal, nullptr, "020"},
    {17, 1, OutKind::Literal, nullptr, " "},
    {18, 1, OutKind::Exact, [](const R& r) { return texto(inscricaoCedente(r.titulo.Cedente.TipoInscricao)); }},
    {19, 15, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Cedente.NumeroCPFCGC); }},
    {34, 16, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Cedente.CodigoCedente); }},
    {50, 4, OutKind::Blanks},
    {54, 20, OutKind::Exact, [](const R& r) { return texto(blocoConta(contaCedente(r))); }},
    {74, 30, OutKind::Alpha, [](const R& r) { return texto(r.titulo.Cedente.Nome); }},
    {104, 40, OutKind::Blanks},
    {144, 40, OutKind::Blanks},
    {184, 8, OutKind::Numeric, [](const R& r) { return numero(r.cobranca.NumeroArquivo); }},
    {192, 8, OutKind::DateDDMMYYYY, [](const R& r) { return data(r.cobranca.DataArquivo); }},
    {200, 8, OutKind::Blanks},
    {208, 33, OutKind::Blanks},
};

// Interest at 118-141 and discount at 142-165 are groups of code, date and amount. Without
// interest the group is 4, an unset date and zero; without a discount it is 0, an unset date and
// zero. Protest and write-off follow as pairs of code and days, at 221-223 and 224-227, where both
// members depend on the same date test.
constexpr OutField<R> kSegmentoP[] = {
    {1, 3, OutKind::Literal, nullptr, "104"},
    {4, 4, OutKind::Literal, nullptr, "0001"},
    {8, 1, OutKind::Literal, nullptr, "3"},
    {9, 5, OutKind::Sequence},
    {14, 1, OutKind::Literal, nullptr, "P"},
    {15, 1, OutKind::Literal, nullptr, " "},
    {16, 2, OutKind::Exact, [](const R& r) { return texto(ocorrencia(r)); }},
    {18, 20, OutKind::Exact, [](const R& r) { return texto(blocoConta(contaCedente(r))); }},
    {38, 9, OutKind::Blanks},
    {47, 11, OutKind::Numeric, [](const R& r) { return texto(r.titulo.NossoNumero); }},
    {58, 1, OutKind::Literal, nullptr, "1"},
    {59, 1, OutKind::Literal, nullptr, "1"},
    {60, 1, OutKind::Literal, nullptr, "1"},
    {61, 2, OutKind::Exact, [](const R& r) { return texto(codigoDe(kEmissao, r.titulo.EmissaoBoleto).value_or("22")); }},
    {63, 11, OutKind::Numeric, [](const R& r) { return texto(r.titulo.SeuNumero); }},
    {74, 4, OutKind::Blanks},
    {78, 8, OutKind::DateDDMMYYYY, [](const R& r) { return data(r.titulo.DataVencimento); }},
    {86, 15, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorDocumento); }},
    {101, 5, OutKind::Zeros},
    {106, 1, OutKind::Literal, nullptr, " "},
    {107, 2, OutKind::Exact, [](const R& r) { return texto(codigoDe(kEspecies, r.titulo.EspecieDocumento).value_or("99")); }},
    {109, 1, OutKind::Exact,
     [](const R& r) { return texto(r.titulo.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N"); }},
    {110, 8, OutKind::DateDDMMYYYY, [](const R& r) { return data(r.titulo.DataDocumento); }},
    {118, 1, OutKind::Exact, [](const R& r) { return texto(temJuros(r.titulo) ? "1" : "4"); }},
    {119, 8, OutKind::DateDDMMYYYYOrZeros,
     [](const R& r) { return data(temJuros(r.titulo) ? r.titulo.DataMoraJuros : QDateTime()); }},
    {127, 15, OutKind::Amount,
     [](const R& r) { return valor(temJuros(r.titulo) ? r.titulo.ValorMoraJuros : Currency{}); }},
    {142, 1, OutKind::Exact, [](const R& r) { return texto(temDesconto(r.titulo) ? "1" : "0"); }},
    {143, 8, OutKind::DateDDMMYYYYOrZeros,
     [](const R& r) { return data(temDesconto(r.titulo) ? r.titulo.DataDesconto : QDateTime()); }},
    {151, 15, OutKind::Amount,
     [](const R& r) { return valor(temDesconto(r.titulo) ? r.titulo.ValorDesconto : Currency{}); }},
    {166, 15, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorIOF); }},
    {181, 15, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorAbatimento); }},
    {196, 25, OutKind::Alpha, [](const R& r) { return texto(r.titulo.SeuNumero); }},
    {221, 1, OutKind::Exact,
     [](const R& r) { return texto(depoisDoVencimento(r.titulo, r.titulo.DataProtesto) ? "1" : "3"); }},
    {222, 2, OutKind::Numeric,
     [](const R& r) {
         // Must use the same test as the code at position 221: code 1 goes with a day count, code
         // 3 with an empty text. A due date of the 10th and a protest date of the 15th, both at
         // midnight, give 1 and 5.
         const TkwTitulo& t = r.titulo;
         return texto(depoisDoVencimento(t, t.DataProtesto) ? diasAposVencimento(t, t.DataProtesto) : QString());
     }},
    {224, 1, OutKind::Exact,
     [](const R& r) { return texto(depoisDoVencimento(r.titulo, r.titulo.DataBaixa) ? "1" : "2"); }},
    {225, 3, OutKind::Numeric,
     [](const R& r) {
         // Follows the code at position 224 in the same way: 1 goes with the days after the due
         // date, 2 with an empty text.
         const TkwTitulo& t = r.titulo;
         return texto(depoisDoVencimento(t, t.DataBaixa) ? diasAposVencimento(t, t.DataBaixa) : QString());
     }},
    {228, 2, OutKind::Literal, nullptr, "09"},
    {230, 10, OutKind::Blanks},
    {240, 1, OutKind::Blanks},
};

// Carries the payer of the title whose P record comes just before it, under the next sequence
// number. The payer's inscription goes through inscricaoSacado, not the payee's version.
constexpr OutField<R> kSegmentoQ[] = {
    {1, 3, OutKind::Literal, nullptr, "104"},
    {4, 4, OutKind::Literal, nullptr, "0001"},
    {8, 1, OutKind::Literal, nullptr, "3"},
    {9, 5, OutKind::Sequence},
    {14, 1, OutKind::Literal, nullptr, "Q"},
    {15, 1, OutKind::Literal, nullptr, " "},
    {16, 2, OutKind::Exact, [](const R& r) { return texto(ocorrencia(r)); }},
    {18, 1, OutKind::Exact, [](const R& r) { return texto(inscricaoSacado(r.titulo.Sacado.TipoInscricao)); }},
    {19, 15, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Sacado.NumeroCPFCGC); }},
    {34, 40, OutKind::Alpha, [](const R& r) { return texto(r.titulo.Sacado.Nome); }},
    {74, 40, OutKind::Alpha, [](const R& r) { return texto(linhaEndereco(enderecoSacado(r))); }},
    {114, 15, OutKind::Alpha, [](const R& r) { return texto(enderecoSacado(r).Bairro); }},
    {129, 8, OutKind::AlphaZeroFill, [](const R& r) { return texto(enderecoSacado(r).CEP); }},
    {137, 15, OutKind::Alpha, [](const R& r) { return texto(enderecoSacado(r).Cidade); }},
    {152, 2, OutKind::AlphaRight, [](const R& r) { return texto(enderecoSacado(r).Estado); }},
    {154, 1, OutKind::Literal, nullptr, "0"},
    {155, 15, OutKind::Zeros},
    {170, 40, OutKind::Blanks},
    {210, 3, OutKind::Blanks},
    {213, 20, OutKind::Blanks},
    {233, 8, OutKind::Blanks},
};

// Positions 18-23 hold the number of records in the lot, passed in as the sequence value; the
// quantity and amount areas after it are written as zeros, not totalled.
constexpr OutField<R> kTrailerLote[] = {
    {1, 3, OutKind::Literal, nullptr, "104"},
    {4, 4, OutKind::Literal, nullptr, "0001"},
    {8, 1, OutKind::Literal, nullptr, "5"},
    {9, 9, OutKind::Blanks},
    {18, 6, OutKind::Sequence},
    {24, 6, OutKind::Zeros},
    {30, 17, OutKind::Zeros},
    {47, 23, OutKind::Blanks},
    {70, 6, OutKind::Zeros},
    {76, 17, OutKind::Zeros},
    {93, 31, OutKind::Blanks},
    {124, 117, OutKind::Blanks},
};

// The lot count is the literal 000001 because the writer produces exactly one lot. The record
// count of the whole file goes to 24-29 as the sequence value.
constexpr OutField<R> kTrailerArquivo[] = {
    {1, 3, OutKind::Literal, nullptr, "104"},
    {4, 4, OutKind::Literal, nullptr, "9999"},
    {8, 1, OutKind::Literal, nullptr, "9"},
    {9, 9, OutKind::Blanks},
    {18, 6, OutKind::Literal, nullptr, "000001"},
    {24, 6, OutKind::Sequence},
    {30, 6, OutKind::Blanks},
    {36, 205, OutKind::Blanks},
};

// Return side.
using W = TkwTitulo;
// Reads back the positions that the remittance file header writes. The 20-character account block
// at 53 is split into agency 53-57, its digit 58, account 59-70 and its digit 71; the combined
// digit at 72 is not read.
constexpr InField<W> kCabecalhoArquivoRetorno[] = {
    {18, 1, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.TipoInscricao = inscricaoLida(v.text); }},
    {19, 14, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.NumeroCPFCGC = v.text; }},
    {33, 16, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.CodigoCedente = v.text; }},
    {53, 5, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.CodigoAgencia = v.text; }},
    {58, 1, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.DigitoAgencia = v.text; }},
    {59, 12, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.NumeroConta = v.text; }},
    {71, 1, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.DigitoConta = v.text; }},
    {73, 30, InKind::TextTrimmed, [](W& w, const FieldValue& v) { w.Cedente.Nome = v.text; }},
};

// Number and date come from the lot header, not from the file header, and go to the collection
// instead of a title.
constexpr InField<TkwCobranca> kCabecalhoLoteRetorno[] = {
    {184, 8, InKind::IntegerTrimmed, [](TkwCobranca& c, const FieldValue& v) { c.NumeroArquivo = int(v.number); }},
    {192, 8, InKind::DateDDMMYYYY, [](TkwCobranca& c, const FieldValue& v) { c.DataArquivo = v.when; }},
};

// Fills the working title with identification, due date, face value, payer and fee. Segment U,
// when present, adds the amounts and the credit date to the same title.
constexpr InField<W> kSegmentoT[] = {
    {16, 2, InKind::Integer,
     [](W& w, const FieldValue& v) {
         // A code outside the table is not an error: the title is kept and marked
         // toRetornoOutrasOcorrencias.
         w.TipoOcorrencia = valorDe(kOcorrenciasRetorno, v.number, O::toRetornoOutrasOcorrencias);
     }},
    {47, 10, InKind::Text, [](W& w, const FieldValue& v) { w.NossoNumero = v.text; }},
    {59, 11, InKind::Text, [](W& w, const FieldValue& v) { w.SeuNumero = v.text; }},
    {74, 8, InKind::DateDDMMYYYY, [](W& w, const FieldValue& v) { w.DataVencimento = v.when; }},
    {82, 15, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorDocumento = v.amount; }},
    {133, 1, InKind::Text, [](W& w, const FieldValue& v) { w.Sacado.TipoInscricao = inscricaoLida(v.text); }},
    {134, 15, InKind::Text, [](W& w, const FieldValue& v) { w.Sacado.NumeroCPFCGC = v.text; }},
    {149, 40, InKind::TextTrimmed, [](W& w, const FieldValue& v) { w.Sacado.Nome = v.text; }},
    {199, 15, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorDespesaCobranca = v.amount; }},
    {214, 10, InKind::Text, [](W& w, const FieldValue& v) { w.MotivoRejeicaoComando = v.text; }},
};

// Read into the title that the preceding T record has just filled, so it has no meaning on its
// own.
constexpr InField<W> kSegmentoU[] = {
    {18, 15, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorMoraJuros = v.amount; }},
    {33, 15, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorDesconto = v.amount; }},
    {48, 15, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorAbatimento = v.amount; }},
    {63, 15, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorIOF = v.amount; }},
    {108, 15, InKind::AmountTrimmed, [](W& w, const FieldValue& v) { w.ValorOutrasDespesas = v.amount; }},
    {123, 15, InKind::AmountTrimmed, [](W& w, const FieldValue& v) { w.ValorOutrosCreditos = v.amount; }},
    {146, 8, InKind::DateDDMMYYYY, [](W& w, const FieldValue& v) { w.DataCredito = v.when; }},
};

// The message names the title's number, so that one wrong title can be found in a large
// collection.
void verificarBanco(const TkwBancoBase& banco, const TkwTitulo& t) {
    if (t.CodigoBanco() != banco.Codigo())
        throw BoletoError(formatarMensagem("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                                           {t.NossoNumero, banco.Codigo(), banco.GetNomeBanco()}));
}

// Offsets count from 0 here and from 1 in the tables: offset 142 is position 143, where a return
// has 2 and the remittance header writes 1. This is tested first, so a remittance loaded by
// mistake is reported as not being a return, whatever its bank.
void verificarCabecalho(const TkwBancoBase& banco, const TkwCobranca& cobranca, const QString& header) {
    if (header.mid(142, 1) != u"2")
        throw BoletoError(cobranca.NomeArquivo +
                          QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (header.left(3) != banco.Codigo()) throwBancoDoRetorno(banco);
    if (header.mid(7, 1) != u"0")
        throw BoletoError(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
}

// The line must have at least 14 characters, because at() does not accept an index past the end;
// callers check the length first.
QChar segmento(const QString& line) { return line.at(13); }

}  // namespace

// The list is emptied at the start and filled as it goes, so an exception on a later title leaves
// the records written up to then. Callers should use the list only after a normal return. The
// tables write 104 as a literal; banco serves to check that the titles belong to it.
bool GerarRemessaCNAB240(const TkwBancoBase& banco, TkwCobranca& ACobranca, QStringList& Remessa) {
    Remessa.clear();
    const TkwTituloList& titulos = ACobranca.Titulos;
    if (titulos.Count() == 0) throw BoletoError(QStringLiteral("Não há títulos para gerar remessa"));
    // Checked before the headers are built, because they take the payee and the account from this
    // title. The payee of later titles does not appear in the headers.
    verificarBanco(banco, titulos[0]);
    const R primeiro{ACobranca, titulos[0], 0};
    // The 0 is a placeholder: neither header table has a Sequence field.
    Remessa.append(registroDoTitulo<R>(kCabecalhoArquivo, kLargura240, primeiro, primeiro.titulo, 0));
    Remessa.append(registroDoTitulo<R>(kCabecalhoLote, kLargura240, primeiro, primeiro.titulo, 0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TkwTitulo& t = titulos[i];
        verificarBanco(banco, t);
        // The result is dropped on purpose; the lookup is the one segments P and Q make, done here
        // before either record of this title is built.
        codigoOcorrenciaRemessa(kOcorrenciasRemessa, t);
        const R record{ACobranca, t, i};
        // Numbering starts at 1 after the lot header and grows by two per title: the first has 1
        // and 2, the second 3 and 4. The field has five positions.
        Remessa.append(registroDoTitulo<R>(kSegmentoP, kLargura240, record, t, 2 * i + 1));
        Remessa.append(registroDoTitulo<R>(kSegmentoQ, kLargura240, record, t, 2 * i + 2));
    }
    const qint64 n = titulos.Count();
    // Counts the lot header, two segments per title and this trailer: 3 titles give 8.
    Remessa.append(writeRecord<R>(kTrailerLote, kLargura240, primeiro, 2 * n + 2));
    // Adds the file header and this record to the lot's count: 3 titles give 10.
    Remessa.append(writeRecord<R>(kTrailerArquivo, kLargura240, primeiro, 2 * n + 4));
    return true;
}

// A single working title serves the whole file: the header puts the payee in it, and the segments
// then fill in the rest before each Add.
bool LerRetornoCNAB240(const TkwBancoBase& banco, TkwCobranca& ACobranca, const QStringList& Retorno) {
    TkwTitulo w;
    // Cleared before the first check, so a refused file does not leave titles of an earlier read
    // in the collection.
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty()) throwRetornoVazio();
    const QString& header = Retorno.first();
    if (header.size() != kLargura240) {
        // Set before the throw, so the caller can still see that the layout was not recognised.
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw BoletoError(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes")
                              .arg(header.size()));
    }
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    verificarCabecalho(banco, ACobranca, header);
    const QString& arquivo = ACobranca.NomeArquivo;
    readRecord<W>(kCabecalhoArquivoRetorno, kLargura240, RecordLine{header, 1, arquivo}, w);
    // The header table has no entry for the bank code, so it is taken here, after
    // verificarCabecalho has matched it to banco.
    w.Cedente.ContaBancaria.Banco.SetCodigo(header.left(3));

    // Positions 9-11 join the operation T and the service 01; the remittance has R and 01 there.
    // The size is tested first because at(1) needs a second line.
    if (Retorno.size() < 2 || Retorno.at(1).mid(8, 3) != u"T01")
        throw BoletoError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    readRecord<TkwCobranca>(kCabecalhoLoteRetorno, kLargura240, RecordLine{Retorno.at(1), 2, arquivo}, ACobranca);

    // Every line between the lot header and the two trailers is a segment T, optionally followed
    // by its segment U; anything else is refused rather than passed over.
    const int fim = int(Retorno.size()) - 2;
    // The last two lines are taken to be the trailers and are not read. With 7 lines the limit is
    // 5, so indexes 2 to 4 are segments, such as T, U, T for two titles. With 2 to 4 lines the
    // loop does not run and the result has no titles.
    for (int i = 2; i < fim;) {
        const RecordLine t{Retorno.at(i), i + 1, arquivo};
        // Has to come before segmento, which needs 14 characters. Line numbers in messages count
        // from 1, hence i + 1.
        checkRecordWidth(t, kLargura240);
        if (segmento(t.text) != u'T')
            throwFileError(QStringLiteral("%1: segmento \"%2\" inesperado; esperado o segmento T")
                               .arg(lineReference(arquivo, t.number), segmento(t.text)));
        readRecord<W>(kSegmentoT, kLargura240, t, w);
        ++i;
        // The limit keeps a trailer from being read as a U. The length is tested before segmento;
        // a line too short to have a segment letter is not taken as a U and meets the width check
        // as the next T.
        if (i < fim && Retorno.at(i).size() > 13 && segmento(Retorno.at(i)) == u'U') {
            readRecord<W>(kSegmentoU, kLargura240, RecordLine{Retorno.at(i), i + 1, arquivo}, w);
            ++i;
        }
        // Added once its optional U has been read, since the amounts of that segment belong to the
        // same title.
        ACobranca.Titulos.Add(w);
    }
    return true;
}

}  // namespace boleto
KW_NS_END
