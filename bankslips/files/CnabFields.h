#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/BoletoError.h"
#include "bankslips/TkwCobranca.h"
#include "bankslips/TkwTitulo.h"
#include "bankslips/files/RecordLayout.h"

#include <QString>

#include <initializer_list>
#include <optional>

KW_NS_BEGIN
namespace boleto {

// What the remittance tables read: the collection, the title the record is about (the first title
// for the headers) and its 0-based index.
struct TituloRecord {
    const TkwCobranca& cobranca;
    const TkwTitulo& titulo;
    int indice = 0;
};

inline const TkwContaBancaria& contaCedente(const TituloRecord& r) { return r.titulo.Cedente.ContaBancaria; }
inline const TkwEndereco& enderecoSacado(const TituloRecord& r) { return r.titulo.Sacado.Endereco; }

inline FieldValue texto(const QString& t) { return FieldValue::ofText(t); }
inline FieldValue data(const QDateTime& d) { return FieldValue::ofDate(d); }
inline FieldValue valor(Currency c) { return FieldValue::ofAmount(c); }
inline FieldValue numero(qint64 n) { return FieldValue::ofNumber(n); }

// Rua + " " + Numero + " " + Complemento: the payer's address line of every layout.
QString linhaEndereco(const TkwEndereco& e);
// "01", "02", "03" for an individual, a company, another inscription.
QString codigoInscricao2(TTipoInscricao tipo);
// Reading "01"/"02" (or "1"/"2" for the one-character forms); anything else is another inscription.
TTipoInscricao inscricaoLida(const QString& code);

// Code tables: a bank code per model value, and a model value per code read.
template <class Enum>
struct CodigoEscrito {
    Enum valor;
    const char* codigo;
};
template <class Enum>
struct CodigoLido {
    int codigo;
    Enum valor;
};

template <class Enum>
std::optional<QString> codigoDe(std::initializer_list<CodigoEscrito<Enum>> tabela, Enum valor) {
    for (const auto& row : tabela)
        if (row.valor == valor) return QString::fromLatin1(row.codigo);
    return std::nullopt;
}

template <class Enum>
Enum valorDe(std::initializer_list<CodigoLido<Enum>> tabela, qint64 codigo, Enum outro) {
    for (const auto& row : tabela)
        if (row.codigo == codigo) return row.valor;
    return outro;
}

// The occurrence code of a title in a remittance; a title whose occurrence has none is refused with
// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
QString codigoOcorrenciaRemessa(std::initializer_list<CodigoEscrito<TTipoOcorrencia>> tabela, const TkwTitulo& t);

[[noreturn]] void throwTituloError(const TkwTitulo& t, const BoletoError& e);

// Writes one record about a title; a value that does not fit its field names the title.
template <class Src>
QString registroDoTitulo(std::span<const OutField<Src>> layout, int width, const Src& src, const TkwTitulo& t,
                         qint64 sequence) {
    try {
        return writeRecord(layout, width, src, sequence);
    } catch (const BoletoError& e) {
        throwTituloError(t, e);
    }
}

// "%s" in a message replaced in order by the arguments.
QString formatarMensagem(const char* mensagem, std::initializer_list<QString> args);

}  // namespace boleto
KW_NS_END
