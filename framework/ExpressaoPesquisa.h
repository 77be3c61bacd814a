#pragma once
// The searched column of the search forms as the case choice asks for it: the column's name in
// double quotes inside the database's upper- or lower-casing function (the typed value turned to
// the same case), or the name alone with the value as typed.
#include "platform/common/Namespace.h"

#include <QString>

class QRadioButton;

KW_NS_BEGIN

enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

QString ExpressaoColunaPesquisa(const QString& coluna, CaixaPesquisa caixa, QString& valor);
// The case the search forms' radio buttons choose ("Maiúsculas", "Minúsculas", else "Idêntico").
CaixaPesquisa CaixaEscolhida(const QRadioButton& maiusculas, const QRadioButton& minusculas);

KW_NS_END
