/*
 * Builds the search part of the order list's query from the chosen field, the operator and the
 * typed text. The field's number picks a row of a table, which gives the SQL fragment, the marker
 * to replace and the way the value is compared. Only fragments from the table and operators from a
 * fixed list enter the SQL text; the typed text travels as a parameter value. Input that does not
 * fit raises an exception before a condition is returned.
 */
#include "orders/PesquisaPedido.h"

#include <QStringList>

#include <cmath>

KW_NS_BEGIN

namespace {

struct CampoLista {
    const char* nome;
    const char* condicao;
    const char* marcador;
    bool comparaTexto;  // "=", "<", ... compare as text rather than as a number
};

// Indexed by the CampoPesquisa value, so the rows must stay in the order of that enum. The
// condition is joined to the operator with a space, which makes a trailing space here harmless.
const CampoLista kCampos[] = {
    {"Número Pedido", " AND PEDIDO.NUMERO_PEDIDO ", "/*FILTRO_PEDIDO*/", true},
    {"Categoria", " AND SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/", false},
    {"Romaneio", " AND ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/", false},
    {"Cliente", " AND CODIGO_CLIENTE", "/*FILTRO*/", false},
    {"CNPJ/CPF Cliente", " AND CGC_CLIENTE ", "/*FILTRO*/", true},
    {"Equipe de Venda", " AND CODIGO_EQUIPE_VENDA", "/*FILTRO*/", false},
    {"Região de Venda", " AND SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/", false},
};

const QStringList kComparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                  QStringLiteral(">="), QStringLiteral("<>")};

[[noreturn]] void numeroInvalido(int campo, const QString& texto)
{
    // Both texts go into a single arg call, so a "%2" typed by the user is quoted as it is and not
    // taken for the second placeholder.
    throw PesquisaInvalida(QStringLiteral("O valor \"%1\" não é um número válido para a pesquisa por %2.")
                               .arg(TextoCurto(texto), QString::fromUtf8(kCampos[campo].nome))
                               .toStdString());
}

data::Variant valorNumerico(int campo, const QString& texto)
{
    bool ok = false;
    // The region takes whole numbers only and has its own message: "12" passes, "12.5" is refused.
    if (campo == cpRegiaoVenda) {
        const int numero = NumeroRegiao(texto);
        return data::Variant(static_cast<double>(numero));
    }
    // "INF" and "NAN" read as numbers but are none a field holds.
    const double numero = texto.toDouble(&ok);
    if (!ok || !std::isfinite(numero))
        numeroInvalido(campo, texto);
    return data::Variant(numero);
}

} // namespace

QString TextoCurto(const QString& texto)
{
    constexpr int kMaximo = 40;
    return texto.size() <= kMaximo ? texto : texto.left(kMaximo) + QStringLiteral("...");
}

QString SoDigitos(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

int NumeroRegiao(const QString& texto)
{
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    if (!ok)
        throw PesquisaInvalida(QStringLiteral("A região de venda \"%1\" não é um número inteiro.").arg(TextoCurto(texto.trimmed())).toStdString());
    return numero;
}

bool PesquisaIgnoraPeriodo(int campo, const QString& texto)
{
    // A text of blanks alone does not count as a search, so the period still applies then.
    return (campo == cpNumeroPedido || campo == cpRomaneio) && !texto.trimmed().isEmpty();
}

std::optional<CondicaoPesquisa> MontaCondicaoPesquisa(int campo, const QString& operador, const QString& texto)
{
    if (campo < 0 || campo >= static_cast<int>(std::size(kCampos)))
        throw std::out_of_range("campo de pesquisa inválido: " + std::to_string(campo));
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The team is its digits ("12.345" is 12345); a text without any is no team, not no filter.
    if (campo == cpEquipeVenda) {
        // The digits replace the text for the LIKE operators too; the message below quotes what
        // was typed, since t is empty by then.
        t = SoDigitos(t);
        if (t.isEmpty())
            numeroInvalido(campo, texto.trimmed());
    }
    const CampoLista& c = kCampos[campo];
    const QString parametro = QLatin1Char(':') + kParametroPesquisa;
    CondicaoPesquisa condicao;
    condicao.marcador = QString::fromLatin1(c.marcador);
    // For the text 12, "Contendo" binds %12%, "Iniciado" 12% and "Finalizado" %12. The value stays
    // text even for numeric fields and skips the number check.
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") || operador == QLatin1String("Finalizado")) {
        const QString inicio = operador == QLatin1String("Iniciado") ? QString() : QStringLiteral("%");
        const QString fim = operador == QLatin1String("Finalizado") ? QString() : QStringLiteral("%");
        condicao.condicao = QString::fromUtf8(c.condicao) + QStringLiteral(" LIKE ") + parametro;
        condicao.valor = data::Variant(inicio + t + fim);
        return condicao;
    }
    // Anything else is one of the comparison operators; an unknown text is refused, never sent.
    if (!kComparacoes.contains(operador))
        throw PesquisaInvalida(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador).toStdString());
    // The field Cliente with ">=" and " 120 " gives " AND CODIGO_CLIENTE >= :PESQUISA" with the
    // number 120 bound; order number and CNPJ/CPF bind the trimmed text instead.
    condicao.condicao = QString::fromUtf8(c.condicao) + QLatin1Char(' ') + operador + QLatin1Char(' ') + parametro;
    condicao.valor = c.comparaTexto ? data::Variant(t) : valorNumerico(campo, t);
    return condicao;
}

KW_NS_END
