#include "framework/ExpressaoPesquisa.h"

#include "framework/SqlMarkers.h"

KW_NS_BEGIN

QString ExpressaoColunaPesquisa(const QString& coluna, CaixaPesquisa caixa, QString& valor)
{
    const QString nome = QuotedName(coluna);
    switch (caixa) {
    case CaixaPesquisa::Maiusculas:
        valor = valor.toUpper();
        return QStringLiteral("Upper(%1)").arg(nome);
    case CaixaPesquisa::Minusculas:
        valor = valor.toLower();
        return QStringLiteral("Lower(%1)").arg(nome);
    case CaixaPesquisa::Identico:
        break;
    }
    return nome;
}

KW_NS_END
