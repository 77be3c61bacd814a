/*
 * Turns a column and a case choice into the left side of a search condition and changes the typed
 * value in step, so both sides compare in the same case.
 */
#include "framework/ExpressaoPesquisa.h"

#include "framework/SqlMarkers.h"

#include <QRadioButton>

KW_NS_BEGIN

QString ExpressaoColunaPesquisa(const QString& coluna, CaixaPesquisa caixa, QString& valor)
{
    // A column Nome with the value "Silva" under Maiusculas gives Upper("Nome") and leaves valor
    // as "SILVA".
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

CaixaPesquisa CaixaEscolhida(const QRadioButton& maiusculas, const QRadioButton& minusculas)
{
    return maiusculas.isChecked() ? CaixaPesquisa::Maiusculas : minusculas.isChecked() ? CaixaPesquisa::Minusculas : CaixaPesquisa::Identico;
}

KW_NS_END
