/*
 * Describes the 400-character collection layout shared by more than one bank, as code tables and
 * fixed-width field tables for the common reader and writer. Going out, a title's occurrence and
 * document kind are translated into bank codes while its record is filled. Coming in, the numeric
 * codes are translated back into model values, with a general value for codes that have no row.
 * The bank's own code and name are taken from the title's account, so nothing in the tables names
 * a bank. kRemessa and kRetorno gather the tables, and the two public functions pass them on with
 * the bank they were given.
 */
#include "bankslips/files/Cnab400Padrao.h"

#include "bankslips/files/Cnab400.h"

KW_NS_BEGIN
namespace boleto {

namespace {

using O = TTipoOcorrencia;
using E = TEspecieDocumento;
using R = TituloRecord;

// An occurrence without a row cannot be sent in this layout: codigoOcorrenciaRemessa throws for it
// instead of writing a default. toRemessaDebitarEmConta is one such case. Adding a row here is
// enough to allow another occurrence, since both the check in kRemessa and the field at 109 use
// this table.
constexpr std::initializer_list<CodigoEscrito<O>> kOcorrenciasRemessa = {
    {O::toRemessaRegistrar, "01"},       {O::toRemessaBaixar, "02"},
    {O::toRemessaConcederAbatimento, "04"}, {O::toRemessaCancelarAbatimento, "05"},
    {O::toRemessaAlterarVencimento, "06"}, {O::toRemessaAlterarNumeroControle, "08"},
    {O::toRemessaProtestar, "09"},       {O::toRemessaCancelarInstrucaoProtesto, "18"},
    {O::toRemessaDispensarJuros, "47"},
};

// Some kinds share a code, so the distinction is lost on the way out:
// edDuplicataMercantialIndicacao is written as "01", and 1 is read back through kEspeciesRetorno
// as edDuplicataMercantil. A kind with no row is not refused but written as "99" by the field at
// 148.
constexpr std::initializer_list<CodigoEscrito<E>> kEspeciesRemessa = {
    {E::edDuplicataMercantil, "01"}, {E::edDuplicataMercantialIndicacao, "01"},
    {E::edNotaPromissoria, "02"},    {E::edNotaPromissoriaRural, "02"},
    {E::edNotaSeguro, "03"},         {E::edMensalidadeEscolar, "04"},
    {E::edRecibo, "05"},             {E::edContrato, "06"},
    {E::edCosseguros, "07"},         {E::edDuplicataServico, "08"},
    {E::edDuplicataServicoIndicacao, "08"}, {E::edLetraCambio, "09"},
    {E::edNotaDebito, "13"},
};

// These codes are not interchangeable with those in Cnab400Caixa.cpp. Here 6 is toRetornoLiquidado
// and 26 is toRetornoDebitoTarifas, while there 6 is toRetornoDadosAlterados and 26 is
// toRetornoEncaminhadoACartorio. The order of the rows does not matter as long as no code appears
// twice, because valorDe returns the first match.
constexpr std::initializer_list<CodigoLido<O>> kOcorrenciasRetorno = {
    {2, O::toRetornoRegistroConfirmado},   {3, O::toRetornoRegistroRecusado},
    {6, O::toRetornoLiquidado},            {8, O::toRetornoLiquidado},
    {9, O::toRetornoBaixado},              {11, O::toRetornoTituloEmSer},
    {12, O::toRetornoAbatimentoConcedido}, {13, O::toRetornoAbatimentoCancelado},
    {14, O::toRetornoVencimentoAlterado},  {16, O::toRetornoComandoRecusado},
    {17, O::toRetornoComandoRecusado},     {19, O::toRetornoRecebimentoInstrucaoProtestar},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto}, {23, O::toRetornoEncaminhadoACartorio},
    {32, O::toRetornoProtestado},          {34, O::toRetornoDespesasProtesto},
    {45, O::toRetornoDespesasProtesto},    {35, O::toRetornoDespesasSustacaoProtesto},
    {46, O::toRetornoDespesasSustacaoProtesto},
    {26, O::toRetornoDebitoTarifas}, {27, O::toRetornoDebitoTarifas}, {28, O::toRetornoDebitoTarifas},
    {29, O::toRetornoDebitoTarifas}, {30, O::toRetornoDebitoTarifas}, {33, O::toRetornoDebitoTarifas},
    {36, O::toRetornoDebitoTarifas}, {37, O::toRetornoDebitoTarifas}, {38, O::toRetornoDebitoTarifas},
    {39, O::toRetornoDebitoTarifas}, {40, O::toRetornoDebitoTarifas}, {41, O::toRetornoDebitoTarifas},
    {42, O::toRetornoDebitoTarifas}, {43, O::toRetornoDebitoTarifas}, {44, O::toRetornoDebitoTarifas},
    {48, O::toRetornoDebitoTarifas}, {51, O::toRetornoDebitoTarifas}, {52, O::toRetornoDebitoTarifas},
    {53, O::toRetornoDebitoTarifas}, {54, O::toRetornoDebitoTarifas}, {55, O::toRetornoDebitoTarifas},
    {56, O::toRetornoDebitoTarifas},
};

// Has one kind for each code, the reverse of the shared codes in kEspeciesRemessa. The "99"
// written for other kinds has no row and so comes back as edOutros through the default.
constexpr std::initializer_list<CodigoLido<E>> kEspeciesRetorno = {
    {1, E::edDuplicataMercantil}, {2, E::edNotaPromissoria}, {3, E::edNotaSeguro},
    {4, E::edMensalidadeEscolar}, {5, E::edRecibo},          {6, E::edContrato},
    {7, E::edCosseguros},         {8, E::edDuplicataServico}, {9, E::edLetraCambio},
    {13, E::edNotaDebito},
};


// The account takes five digits after a literal "00", against eleven digits in bank 104's table.
// The blanks from 101 run for 294 characters up to the closing literal at 395, so this header
// carries no file number.
constexpr auto kCabecalho = joinFields(
    cnab400::kCabecalhoInicio,
    std::to_array<OutField<R>>({
        {31, 2, OutKind::Literal, nullptr, "00"},
        {33, 5, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).NumeroConta); }},
        {38, 1, OutKind::Alpha, [](const R& r) { return texto(contaCedente(r).DigitoConta); }},
        {39, 8, OutKind::Blanks},
    }),
    cnab400::kCabecalhoCedente,
    std::to_array<OutField<R>>({
        {80, 15, OutKind::Alpha, [](const R& r) { return texto(contaCedente(r).Banco.Nome()); }},
        {95, 6, OutKind::DateDDMMYY, [](const R& r) { return data(r.cobranca.DataArquivo); }},
        {101, 294, OutKind::Blanks},
        {395, 6, OutKind::Literal, nullptr, "000001"},
    }));

// Positions 22 to 274 and 352 to 400 are filled here without gaps, and kEnderecoSacado has 275 to
// 351 between them. Two fields have a fallback: a document kind without a code becomes "99", and
// an acceptance other than adSim becomes "N". The occurrence at 109 has none and throws. Unlike
// bank 104's table, interest, discount, IOF and abatement come from the title.
constexpr auto kDetalhe = joinFields(
    cnab400::kDetalheInicio,
    std::to_array<OutField<R>>({
        {22, 2, OutKind::Literal, nullptr, "00"},
        {24, 5, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).NumeroConta); }},
        {29, 1, OutKind::Alpha, [](const R& r) { return texto(contaCedente(r).DigitoConta); }},
        {30, 8, OutKind::Blanks},
        {38, 25, OutKind::Alpha, [](const R& r) { return texto(r.titulo.SeuNumero); }},
        {63, 8, OutKind::Numeric, [](const R& r) { return texto(r.titulo.NossoNumero); }},
        {71, 13, OutKind::Zeros},
        {84, 3, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Carteira); }},
        {87, 21, OutKind::Blanks},
        {108, 1, OutKind::Literal, nullptr, "I"},
        {109, 2, OutKind::Numeric,
         [](const R& r) { return texto(codigoOcorrenciaRemessa(kOcorrenciasRemessa, r.titulo)); }},
        {111, 10, OutKind::Alpha, [](const R& r) { return texto(r.titulo.NumeroDocumento); }},
        {121, 6, OutKind::DateDDMMYY, [](const R& r) { return data(r.titulo.DataVencimento); }},
        {127, 13, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorDocumento); }},
        {140, 3, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).Banco.Codigo()); }},
        {143, 5, OutKind::Zeros},
        {148, 2, OutKind::Numeric,
         [](const R& r) { return texto(codigoDe(kEspeciesRemessa, r.titulo.EspecieDocumento).value_or("99")); }},
        {150, 1, OutKind::Alpha,
         [](const R& r) { return texto(r.titulo.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N"); }},
        {151, 6, OutKind::DateDDMMYY, [](const R& r) { return data(r.titulo.DataDocumento); }},
        {157, 4, OutKind::Blanks},
        {161, 13, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorMoraJuros); }},
        {174, 6, OutKind::DateDDMMYYOrZeros, [](const R& r) { return data(r.titulo.DataDesconto); }},
        {180, 13, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorDesconto); }},
        {193, 13, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorIOF); }},
        {206, 13, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorAbatimento); }},
        {219, 2, OutKind::Numeric, [](const R& r) { return texto(codigoInscricao2(r.titulo.Sacado.TipoInscricao)); }},
        {221, 14, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Sacado.NumeroCPFCGC); }},
        {235, 30, OutKind::Alpha, [](const R& r) { return texto(r.titulo.Sacado.Nome); }},
        {265, 10, OutKind::Blanks},
    }),
    cnab400::kEnderecoSacado,
    std::to_array<OutField<R>>({
        {352, 43, OutKind::Blanks},
        {395, 6, OutKind::Sequence},
    }));

using H = CabecalhoRetorno400;
// The file number is read from 109, not from 390 as in bank 104's return header. Five digits fit
// in an int.
constexpr InField<H> kCabecalhoRetorno[] = {
    {47, 30, InKind::TextTrimmed, [](H& h, const FieldValue& v) { h.nomeCedente = v.text; }},
    {95, 6, InKind::DateDDMMYY, [](H& h, const FieldValue& v) { h.data = v.when; }},
    {109, 5, InKind::IntegerTrimmed, [](H& h, const FieldValue& v) { h.numero = int(v.number); }},
};

using W = TkwTitulo;
// Positions cannot be copied from kDetalhe without checking them: Carteira is read from 83 to 85
// but written at 84 to 86. The account number also fills CodigoCedente, because this layout uses
// one value for both.
constexpr auto kDetalheRetorno = joinFields(
    cnab400::kDetalheRetornoComum,
    std::to_array<InField<W>>({
        {18, 4, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.CodigoAgencia = v.text; }},
        {24, 5, InKind::Text,
         [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.NumeroConta = w.Cedente.CodigoCedente = v.text; }},
        {29, 1, InKind::Text,
         [](W& w, const FieldValue& v) {
             // The check digit belongs to the account and to the cedent code alike, just as the
             // number in the row above does, so both pairs stay consistent.
             w.Cedente.ContaBancaria.DigitoConta = w.Cedente.DigitoCodigoCedente = v.text;
         }},
        {63, 8, InKind::Text, [](W& w, const FieldValue& v) { w.NossoNumero = v.text; }},
        {83, 3, InKind::Text, [](W& w, const FieldValue& v) { w.Carteira = v.text; }},
        {109, 2, InKind::Integer,
         [](W& w, const FieldValue& v) {
             // A code missing from the table, such as 7, still yields a title, marked
             // toRetornoOutrasOcorrencias, so one unknown code does not stop the reading.
             w.TipoOcorrencia = valorDe(kOcorrenciasRetorno, v.number, O::toRetornoOutrasOcorrencias);
         }},
        {174, 2, InKind::IntegerOrBlank,
         [](W& w, const FieldValue& v) {
             // The empty text is tested first, so the number is used only when the field held
             // something. A 1 gives edDuplicataMercantil, while 99 and a blank field both give
             // edOutros.
             w.EspecieDocumento = v.text.isEmpty() ? E::edOutros : valorDe(kEspeciesRetorno, v.number, E::edOutros);
         }},
        {296, 6, InKind::DateDDMMYY, [](W& w, const FieldValue& v) { w.DataCredito = v.when; }},
    }));

// The code returned is dropped on purpose; the call is made for the BoletoError it throws when the
// occurrence has no row. The same lookup fills the field at 109, but an error raised while
// registroDoTitulo writes a record gets wrapped by throwTituloError, which would name the title a
// second time.
constexpr Remessa400 kRemessa{kCabecalho, kDetalhe,
                          [](const TkwTitulo& t) { codigoOcorrenciaRemessa(kOcorrenciasRemessa, t); }};

// The rows in this file read no inscription type for the payer, so it is set to tiOutro. The
// report then prints the payer's number as it stands, without a CPF or CNPJ mask.
constexpr Retorno400 kRetorno{" não é um arquivo de retorno de cobrança", false, kCabecalhoRetorno, kDetalheRetorno,
                          [](TkwTitulo& w) { w.Sacado.TipoInscricao = TTipoInscricao::tiOutro; }};

}  // namespace

bool GerarRemessaCNAB400Padrao(const TkwBancoBase& banco, TkwCobranca& ACobranca, QStringList& Remessa) {
    return gerarRemessa400(banco, kRemessa, ACobranca, Remessa);
}

bool LerRetornoCNAB400Padrao(const TkwBancoBase& banco, TkwCobranca& ACobranca, const QStringList& Retorno) {
    return lerRetorno400(banco, kRetorno, ACobranca, Retorno);
}

}  // namespace boleto
KW_NS_END
