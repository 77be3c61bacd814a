#pragma once
// What the order header's field rules share: the refusal a check gives (kind, text, whether the
// focus goes back to the field), the queries they run on the shared database with every value
// bound, and the one way a database number is written into a search text.
#include "platform/common/Namespace.h"
#include "platform/data/Query.h"
#include "platform/data/Variant.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

KW_NS_BEGIN

enum class TipoMensagem { Aviso, Erro };

// A field's value refused: the message shown, and whether the focus goes to the field first.
struct Recusa {
    TipoMensagem tipo = TipoMensagem::Aviso;
    QString mensagem;
    bool focaCampo = true;

    bool operator==(const Recusa&) const = default;
};

// No value when the check passes.
using Verificacao = std::optional<Recusa>;

// The statement's parameters by name (without the ':').
using ParametrosConsulta = std::vector<std::pair<QString, data::Variant>>;

// A query of one use on the shared database with its parameters bound (those the text names); not opened.
std::unique_ptr<data::Query> ConsultaCabecalho(const QString& sql, const ParametrosConsulta& parametros = {});
// The query opened on its first row; null when it gives no row.
std::unique_ptr<data::Query> LinhaDaConsulta(const QString& sql, const ParametrosConsulta& parametros = {});
// Whether the query gives a row.
bool ExisteLinha(const QString& sql, const ParametrosConsulta& parametros = {});
// The first column of every row, as numbers.
std::vector<double> NumerosDaConsulta(const QString& sql, const ParametrosConsulta& parametros = {});
// The first column of the first row; null without a row.
data::Variant PrimeiroValor(const QString& sql, const ParametrosConsulta& parametros = {});

// A code read from the database as the whole number a search text carries ("0" for null or for a
// number that is not whole, which matches no code).
QString NumeroInteiro(const data::Variant& valor);
// A list of database numbers for an IN condition; "NULL" when empty, so the condition matches nothing.
QString ListaNumeros(const std::vector<double>& valores);

// A value as a number: null, empty or not a number give 0.
double ComoNumero(const data::Variant& valor);
// A value the clerk left empty: null or blank text.
bool Vazio(const data::Variant& valor);

KW_NS_END
