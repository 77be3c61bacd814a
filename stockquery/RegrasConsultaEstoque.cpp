/*
 * Turns company parameters, field values and typed text into what the stock screen shows and the
 * report prints. The functions keep no state and can be called in any order, as each answer
 * depends on the arguments alone. The stock base links three of them: BaseDoFuncionario reads it
 * from a stored value, CodigoBase gives its letter back and BandasProduto picks the bands from it.
 */
#include "stockquery/RegrasConsultaEstoque.h"

#include "platform/text/ConvertError.h"

#include <array>

KW_NS_BEGIN

QString CodigoBase(BaseEstoque base) { return base == BaseEstoque::Cota ? QStringLiteral("C") : QStringLiteral("F"); }

BaseEstoque BaseDoFuncionario(const data::Variant& valor)
{
    return !data::isNull(valor) && valor.toString() == QLatin1String("C") ? BaseEstoque::Cota : BaseEstoque::Fisico;
}

FiltroSegmento SegmentoDaCota(const QString& cotaEstoqueSegmentar, double codigo)
{
    FiltroSegmento f;
    const QString valor = cotaEstoqueSegmentar.trimmed();
    if (valor.isEmpty())
        return f;
    f.visivel = valor.startsWith(QLatin1Char('R')) || valor.startsWith(QLatin1Char('S'));
    if (f.visivel)
        f.rotulo = cotaEstoqueSegmentar == QLatin1String("R") ? QStringLiteral("Região Venda") : QStringLiteral("Setor Venda");
    if (cotaEstoqueSegmentar == QLatin1String("R"))
        f.regiao = codigo;
    else if (cotaEstoqueSegmentar == QLatin1String("S"))
        f.setor = codigo;
    return f;
}

std::vector<bool> BandasProduto(BaseEstoque base, bool descontaProducaoDia, bool existeCampanha)
{
    // The index is the band number. Everything starts hidden, so each branch only switches on its
    // own bands: the quota base without campaigns ends with 0, 7, 9, 10 and 11.
    std::vector<bool> v(12, false);
    v[0] = v[11] = true;
    if (base == BaseEstoque::Fisico) {
        v[1] = v[2] = v[3] = v[4] = true;
        v[5] = descontaProducaoDia;
        v[6] = !descontaProducaoDia;
    } else {
        v[7] = v[9] = v[10] = true;
        v[8] = existeCampanha;
    }
    return v;
}

EstiloCelula EstiloCelulaProduto(const QString& campo, const data::Variant& valor)
{
    static const std::array<const char*, 10> saldos = {"ESTOQUE_CAIXA", "ESTOQUE_PESO", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO",
                                                       "DISPONIVEL_CAIXA_PRODUCAO", "DISPONIVEL_PESO_PRODUCAO", "COTA_CAIXA",
                                                       "COTA_PESO", "COTA_CAIXA_DISPONIVEL", "COTA_PESO_DISPONIVEL"};
    static const std::array<const char*, 4> pedidos = {"PEDIDO_CAIXA", "PEDIDO_PESO", "COTA_CAIXA_VENDA", "COTA_PESO_VENDA"};
    if (data::isNull(valor))
        return EstiloCelula::Conteudo;
    const QString nome = campo.toUpper();
    const auto in = [&nome](const auto& lista) {
        for (const char* c : lista)
            if (nome == QLatin1String(c)) return true;
        return false;
    };
    const double numero = valor.toDouble();
    if (in(saldos))
        return numero < 0 ? EstiloCelula::Vermelho : EstiloCelula::Preto;
    // An order of 0 turns white, while a balance of 0 in the list above stays black.
    if (in(pedidos))
        return numero == 0 ? EstiloCelula::Branco : EstiloCelula::Preto;
    return EstiloCelula::Conteudo;
}

std::vector<double> CodigosAlmoxarifado(const QString& texto)
{
    std::vector<double> codigos;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        // Decimals, inner spaces and numbers beyond 64 bits fail here too, and the throw discards
        // the codes read so far.
        const qlonglong codigo = t.toLongLong(&ok);
        if (!ok)
            throw text::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t).toStdString());
        codigos.push_back(static_cast<double>(codigo));
    }
    return codigos;
}

bool MesmoValor(const data::Variant& a, const data::Variant& b)
{
    if (data::isNull(a) || data::isNull(b))
        return data::isNull(a) == data::isNull(b);
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    // Both sides must convert to be compared as numbers: the text "010" equals 10, but "10" and
    // "10 A" are compared as texts.
    if (na && nb)
        return da == db;
    return a.toString() == b.toString();
}

QString ListaAlmoxarifados(const QStringList& linhas)
{
    QString lista;
    for (const QString& linha : linhas) {
        if (linha.trimmed().isEmpty())
            continue;
        // The trim acts on the list so far, so the newest line keeps its outer blanks until
        // another follows: "10 ", " 12 " and "7" give "10, 12,7".
        lista = lista.isEmpty() ? linha : lista.trimmed() + QLatin1Char(',') + linha;
    }
    return lista;
}

KW_NS_END
