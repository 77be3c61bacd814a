#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"
#include "bankslips/files/CnabFields.h"

#include <span>

KW_NS_BEGIN
namespace boleto {

// The frame shared by the 400-character layouts: a header from the first title, one detail per
// title, a trailer; the return file's header checked and read, then every line between it and the
// trailer whose position 1 is "1" read into a title.

inline constexpr int kLargura400 = 400;

// Blocks that the 400-character layouts share, at the same positions.
namespace cnab400 {

using R = TituloRecord;
using W = TkwTitulo;

// Header positions 1-30: record kind, service and the payee's agency.
inline constexpr std::array<OutField<R>, 3> kCabecalhoInicio = {{
    {1, 11, OutKind::Literal, nullptr, "01REMESSA01"},
    {12, 15, OutKind::Alpha, [](const R&) { return texto(QStringLiteral("COBRANCA")); }},
    {27, 4, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).CodigoAgencia); }},
}};

// Header positions 47-79: the payee's name and the bank's code.
inline constexpr std::array<OutField<R>, 2> kCabecalhoCedente = {{
    {47, 30, OutKind::Alpha, [](const R& r) { return texto(r.titulo.Cedente.Nome); }},
    {77, 3, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).Banco.Codigo()); }},
}};

// Detail positions 1-21: record kind, the payee's inscription and taxpayer number, its agency.
inline constexpr std::array<OutField<R>, 4> kDetalheInicio = {{
    {1, 1, OutKind::Literal, nullptr, "1"},
    {2, 2, OutKind::Numeric, [](const R& r) { return texto(codigoInscricao2(r.titulo.Cedente.TipoInscricao)); }},
    {4, 14, OutKind::Numeric, [](const R& r) { return texto(r.titulo.Cedente.NumeroCPFCGC); }},
    {18, 4, OutKind::Numeric, [](const R& r) { return texto(contaCedente(r).CodigoAgencia); }},
}};

// Detail positions 275-351: the payer's address.
inline constexpr std::array<OutField<R>, 5> kEnderecoSacado = {{
    {275, 40, OutKind::Alpha, [](const R& r) { return texto(linhaEndereco(enderecoSacado(r))); }},
    {315, 12, OutKind::Alpha, [](const R& r) { return texto(enderecoSacado(r).Bairro); }},
    {327, 8, OutKind::AlphaZeroFill, [](const R& r) { return texto(enderecoSacado(r).CEP); }},
    {335, 15, OutKind::Alpha, [](const R& r) { return texto(enderecoSacado(r).Cidade); }},
    {350, 2, OutKind::AlphaRight, [](const R& r) { return texto(enderecoSacado(r).Estado); }},
}};

// Return detail fields that every 400-character return carries at the same positions.
inline constexpr std::array<InField<W>, 11> kDetalheRetornoComum = {{
    {2, 2, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.TipoInscricao = inscricaoLida(v.text); }},
    {4, 14, InKind::Text, [](W& w, const FieldValue& v) { w.Cedente.NumeroCPFCGC = v.text; }},
    {38, 25, InKind::Text, [](W& w, const FieldValue& v) { w.SeuNumero = v.text; }},
    {153, 13, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorDocumento = v.amount; }},
    {176, 13, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorDespesaCobranca = v.amount; }},
    {215, 13, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorIOF = v.amount; }},
    {228, 13, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorAbatimento = v.amount; }},
    {241, 13, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorDesconto = v.amount; }},
    {267, 13, InKind::Amount, [](W& w, const FieldValue& v) { w.ValorMoraJuros = v.amount; }},
    {280, 13, InKind::AmountTrimmed, [](W& w, const FieldValue& v) { w.ValorOutrosCreditos = v.amount; }},
    {325, 30, InKind::Text, [](W& w, const FieldValue& v) { w.Sacado.Nome = v.text; }},
}};

}  // namespace cnab400

struct Remessa400 {
    std::span<const OutField<TituloRecord>> cabecalho;
    std::span<const OutField<TituloRecord>> detalhe;
    void (*validarTitulo)(const TkwTitulo&) = nullptr;  // refuses a title the layout cannot carry
};

bool gerarRemessa400(const TkwBancoBase& banco, const Remessa400& layout, const TkwCobranca& cobranca,
                     QStringList& remessa);

// What a return header gives every title and the collection.
struct CabecalhoRetorno400 {
    QString nomeCedente;
    QDateTime data;
    int numero = 0;
};

struct Retorno400 {
    const char* cabecalhoInvalido;  // follows the file name when positions 1-19 are wrong
    bool exigeLargura400;           // the first line's width is checked before anything else
    std::span<const InField<CabecalhoRetorno400>> cabecalho;
    std::span<const InField<TkwTitulo>> detalhe;
    void (*prepararTitulo)(TkwTitulo&) = nullptr;  // fixed values of the titles read
};

bool lerRetorno400(const TkwBancoBase& banco, const Retorno400& layout, TkwCobranca& cobranca,
                   const QStringList& retorno);

// Shared by the return readers of both widths.
[[noreturn]] void throwRetornoVazio();
[[noreturn]] void throwBancoDoRetorno(const TkwBancoBase& banco);

}  // namespace boleto
KW_NS_END
