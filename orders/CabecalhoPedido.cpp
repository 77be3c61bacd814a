/*
 * Runs the one-use queries of the header's rules and turns database values into numbers and search
 * text. Each query function gets its statement from ConsultaCabecalho, bound but closed, and
 * differs in how it reads the result. ComoNumero is the base of NumeroInteiro, so both treat null
 * and unreadable text as 0.
 */
#include "orders/CabecalhoPedido.h"

#include "platform/data/Field.h"
#include "shell/LibraryQuery.h"

#include <cmath>

KW_NS_BEGIN

std::unique_ptr<data::Query> ConsultaCabecalho(const QString& sql, const ParametrosConsulta& parametros)
{
    auto query = libraryQuery(sql);
    // A list of categories binds the agent or the customer only when its text names them.
    for (const auto& [nome, valor] : parametros)
        if (data::Param* param = query->params().find(nome)) param->setValue(valor);
    return query;
}

std::unique_ptr<data::Query> LinhaDaConsulta(const QString& sql, const ParametrosConsulta& parametros)
{
    auto query = ConsultaCabecalho(sql, parametros);
    query->open();
    if (query->isEmpty()) return nullptr;
    return query;
}

bool ExisteLinha(const QString& sql, const ParametrosConsulta& parametros)
{
    auto query = ConsultaCabecalho(sql, parametros);
    query->open();
    return !query->isEmpty();
}

std::vector<double> NumerosDaConsulta(const QString& sql, const ParametrosConsulta& parametros)
{
    auto query = ConsultaCabecalho(sql, parametros);
    std::vector<double> numeros;
    for (query->open(); !query->eof(); query->next()) numeros.push_back(query->field(0)->asFloat());
    return numeros;
}

data::Variant PrimeiroValor(const QString& sql, const ParametrosConsulta& parametros)
{
    return firstValue(*ConsultaCabecalho(sql, parametros));
}

QString NumeroInteiro(const data::Variant& valor)
{
    const double numero = ComoNumero(valor);
    // 7.0 gives "7" and 7.5 gives "0": a fraction is not cut to a neighbouring code.
    if (!std::isfinite(numero) || numero != std::trunc(numero)) return QStringLiteral("0");
    return QString::number(static_cast<qlonglong>(numero));
}

QString ListaNumeros(const std::vector<double>& valores)
{
    if (valores.empty()) return QStringLiteral("NULL");
    QStringList texto;
    // Rounds to the nearest whole number, unlike NumeroInteiro: 3 and 7.5 give "3, 8".
    for (double v : valores) texto << QString::number(std::llround(v));
    return texto.join(QStringLiteral(", "));
}

bool Vazio(const data::Variant& valor) { return data::isNull(valor) || valor.toString().trimmed().isEmpty(); }

double ComoNumero(const data::Variant& valor)
{
    if (data::isNull(valor)) return 0;
    bool ok = false;
    // Text is read with a decimal point whatever the locale, so "1,5" gives 0. "inf" and "nan" do
    // parse, hence the isfinite test.
    const double numero = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toDouble(&ok) : valor.toDouble(&ok);
    return ok && std::isfinite(numero) ? numero : 0;
}

KW_NS_END
