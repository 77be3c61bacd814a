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
