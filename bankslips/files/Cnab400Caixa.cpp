/*
 * Describes bank 104's 400-character collection files as tables of fixed-width fields and hands
 * those tables to the shared 400-character reader and writer. Each outgoing row pairs a 1-based
 * position and a width with a way of filling them from the collection or the title, and each
 * incoming row pairs them with a function that stores the value read. The tables are joined with
 * common parts from cnab400 and bundled into kRemessa and kRetorno, which the two public functions
 * pass on. All of them are constants, so no state is kept between calls.
 */
#include "bankslips/files/Cnab400Caixa.h"

#include "bankslips/files/Cnab400.h"

KW_NS_BEGIN
namespace boleto {

namespace {

using O = TTipoOcorrencia;
using R = TituloRecord;

// Several codes end in the same occurrence: 6 to 12 and 30 all become toRetornoDadosAlterados, and
// 21 and 22 both become toRetornoLiquidado. TipoOcorrencia alone therefore cannot be turned back
// into the bank's code. A code with no row, such as 13, gives the default that the caller passes
// to valorDe.
constexpr std::initializer_list<CodigoLido<O>> kOcorrenciasRetorno = {
    {1, O::toRetornoRegistroConfirmado},  {2, O::toRetornoBaixado},
    {3, O::toRetornoAbatimentoConcedido}, {4, O::toRetornoAbatimentoCancelado},
    {5, O::toRetornoVencimentoAlterado},  {6, O::toRetornoDadosAlterados},
    {7, O::toRetornoDadosAlterados},      {8, O::toRetornoDadosAlterados},
    {9, O::toRetornoDadosAlterados},      {10, O::toRetornoDadosAlterados},
    {11, O::toRetornoDadosAlterados},     {12, O::toRetornoDadosAlterados},
    {20, O::toRetornoTituloEmSer},        {21, O::toRetornoLiquidado},
    {22, O::toRetornoLiquidado},          {23, O::toRetornoBaixado},
    {24, O::toRetornoBaixado},            {25, O::toRetornoProtestado},
    {26, O::toRetornoEncaminhadoACartorio}, {27, O::toRetornoProtestoSustado},
    {28, O::toRetornoProtestoOuSustacaoEstornado}, {29, O::toRetornoProtestoOuSustacaoEstornado},
    {30, O::toRetornoDadosAlterados},     {31, O::toRetornoDebitoTarifas},
    {32, O::toRetornoDebitoTarifas},      {33, O::toRetornoBaixaOuLiquidacaoEstornada},
    {99, O::toRetornoRegistroRecusado},
};

// The instruction lines joined, the outer blanks and line ends trimmed, each inner line end two blanks.
QString textoInstrucoes(const TkwTitulo& t) {
    // Trimming must come before the replacement, otherwise outer line ends would turn into blanks
    // inside the text. The lines "A", "B" and an empty one join to "A", line end, "B", line end,
    // then lose the last line end and come out as "A  B".
    return t.Instrucoes.join(QStringLiteral("\r\n")).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("  "));
}


// Each row starts where the one before it ends: 31 plus 11 is 42, 42 plus 1 is 43, and 43 plus 4
// is 47, where the cedent part follows. The last row ends at 395 + 6 - 1 = 400. Changing a width
// means moving the rows after it by the same amount.
constexpr auto kCabecalho = joinFields(
    cnab400::kCabecalhoInicio,
    std::to_array<OutField<R>>({
        {31, 11, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).NumeroConta); }},
        {42, 1, OutKind::Alpha, [](const R& r) { return texto(contaCedente(r).DigitoConta); }},
        {43, 4, OutKind::Blanks},
    }),
    cnab400::kCabecalhoCedente,
    std::to_array<OutField<R>>({
        {80, 15, OutKind::Alpha, [](const R&) { return texto(QStringLiteral("C ECON FEDERAL")); }},
        {95, 6, OutKind::DateDDMMYY, [](const R& r) { return data(r.cobranca.DataArquivo); }},
        {101, 289, OutKind::Blanks},
        {390, 5, OutKind::Numeric, [](const R& r) { return numero(r.cobranca.NumeroArquivo); }},
        {395, 6, OutKind::Literal, nullptr, "000001"},
    }));

// The rows before the address part end at 235 + 40 - 1 = 274 and the next ones resume at 352, so
// kEnderecoSacado has 275 to 351 to fill. Positions 109, 148 and 150 are literals here, where the
// table in Cnab400Padrao.cpp takes them from the title. SeuNumero goes out twice, 25 wide at 38
// and 10 wide at 111.
constexpr auto kDetalhe = joinFields(
    cnab400::kDetalheInicio,
    std::to_array<OutField<R>>({
        {22, 11, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).NumeroConta); }},
        {33, 1, OutKind::Alpha, [](const R& r) { return texto(contaCedente(r).DigitoConta); }},
        {34, 2, OutKind::Blanks},
        {36, 2, OutKind::Literal, nullptr, "00"},
        {38, 25, OutKind::Alpha, [](const R& r) { return texto(r.titulo.SeuNumero); }},
        {63, 10, OutKind::Numeric, [](const R& r) { return texto(r.titulo.NossoNumero); }},
        {73, 1, OutKind::Numeric, [](const R& r) { return texto(r.titulo.CalcularDigitoNossoNumero()); }},
        {74, 3, OutKind::Blanks},
        {77, 30, OutKind::Alpha, [](const R& r) { return texto(textoInstrucoes(r.titulo)); }},
        {107, 2, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Carteira); }},
        {109, 2, OutKind::Literal, nullptr, "01"},
        {111, 10, OutKind::Alpha, [](const R& r) { return texto(r.titulo.SeuNumero); }},
        {121, 6, OutKind::DateDDMMYY, [](const R& r) { return data(r.titulo.DataVencimento); }},
        {127, 13, OutKind::Amount, [](const R& r) { return valor(r.titulo.ValorDocumento); }},
        {140, 3, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).Banco.Codigo()); }},
        {143, 5, OutKind::Zeros},
        {148, 2, OutKind::Literal, nullptr, "09"},
        {150, 1, OutKind::Literal, nullptr, "N"},
        {151, 6, OutKind::DateDDMMYY, [](const R& r) { return data(r.titulo.DataDocumento); }},
        {157, 4, OutKind::Blanks},
        {161, 13, OutKind::Zeros},
        {174, 6, OutKind::Zeros},
        {180, 13, OutKind::Zeros},
        {193, 13, OutKind::Zeros},
        {206, 13, OutKind::Zeros},
        {219, 2, OutKind::Numeric, [](const R& r) { return texto(codigoInscricao2(r.titulo.Sacado.TipoInscricao)); }},
        {221, 14, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Sacado.NumeroCPFCGC); }},
        {235, 40, OutKind::Alpha, [](const R& r) { return texto(r.titulo.Sacado.Nome); }},
    }),
    cnab400::kEnderecoSacado,
    std::to_array<OutField<R>>({
        {352, 6, OutKind::Zeros},
        {358, 10, OutKind::Zeros},
        {368, 22, OutKind::Blanks},
        {390, 2, OutKind::Literal, nullptr, "00"},
        {392, 2, OutKind::Literal, nullptr, "00"},
        {394, 1, OutKind::Literal, nullptr, "1"},
        {395, 6, OutKind::Sequence},
    }));

using H = CabecalhoRetorno400;
// The date at 95 and the file number at 390 stand where kCabecalho writes them. The number has
// five digits at most, so narrowing it to int loses nothing.
constexpr InField<H> kCabecalhoRetorno[] = {
    {47, 30, InKind::TextTrimmed, [](H& h, const FieldValue& v) { h.nomeCedente = v.text; }},
    {95, 6, InKind::DateDDMMYY, [](H& h, const FieldValue& v) { h.data = v.when; }},
    {390, 5, InKind::IntegerTrimmed, [](H& h, const FieldValue& v) { h.numero = int(v.number); }},
};

using W = TkwTitulo;
// NossoNumero and the account come from the same positions that kDetalhe writes them to, so a
// change of place in one table has to be weighed against the other.
constexpr auto kDetalheRetorno = joinFields(
    cnab400::kDetalheRetornoComum,
    std::to_array<InField<W>>({
        {63, 10, InKind::Text, [](W& w, const FieldValue& v) { w.NossoNumero = v.text; }},
        {18, 4, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.CodigoAgencia = v.text; }},
        {22, 11, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.NumeroConta = v.text; }},
        {33, 1, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.ContaBancaria.DigitoConta = v.text; }},
        {80, 3, InKind::Integer,
         [](W& w, const FieldValue& v) {
             // The same three characters at 80 are read twice: here as a number for the lookup,
             // and in the next row as text kept in MotivoRejeicaoComando. The second reading
             // preserves the exact code that the lookup merges with others or maps to the default.
             w.TipoOcorrencia = valorDe(kOcorrenciasRetorno, v.number, O::toRetornoOutrasOcorrencias);
         }},
        {80, 3, InKind::Text, [](W& w, const FieldValue& v) { w.MotivoRejeicaoComando = v.text; }},
        {107, 2, InKind::Text, [](W& w, const FieldValue& v) { w.Carteira = v.text; }},
        {294, 6, InKind::DateDDMMYY, [](W& w, const FieldValue& v) { w.DataCredito = v.when; }},
    }));

// The last member is an optional function run on a title. None is given, because the occurrence at
// 109 is a literal and no lookup can fail.
constexpr Remessa400 kRemessa{kCabecalho, kDetalhe, nullptr};
// The message begins with a blank so that it can follow a file name, as the similar wording does
// in CollectionFiles.cpp.
constexpr Retorno400 kRetorno{" não é um arquivo de retorno de cobrança com layout CNAB400", true, kCabecalhoRetorno,
                              kDetalheRetorno, nullptr};

}  // namespace

bool GerarRemessaCNAB400Caixa(const TkwBancoBase& banco, TkwCobranca& ACobranca, QStringList& Remessa) {
    return gerarRemessa400(banco, kRemessa, ACobranca, Remessa);
}

bool LerRetornoCNAB400Caixa(const TkwBancoBase& banco, TkwCobranca& ACobranca, const QStringList& Retorno) {
    return lerRetorno400(banco, kRetorno, ACobranca, Retorno);
}

}  // namespace boleto
KW_NS_END
