#pragma once
// The text, number and file-system helpers of unit U_KORVO (the global routines).
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

KW_NS_BEGIN

// Every occurrence replaced, left to right, case-sensitive, inserted text not scanned again.
QString SubstituiTexto(const QString& texto, const QString& procura, const QString& substituto);
// The lines trimmed of blanks at both ends, each followed by one blank, the whole trimmed.
QString JuntaLinhas(const QString& linhas);
// seVerdadeiro when the condition converts to true, else seFalso. A condition that converts to
// no Boolean (null, a text that is no Boolean word or number) raises std::invalid_argument.
data::Variant IIf(const data::Variant& condicao, const data::Variant& seVerdadeiro, const data::Variant& seFalso);
// Whole number of a currency value (four decimals): half up for positives; negatives are cut
// toward zero (-2.5 and -2.6 give -2).
qint64 ArredondaInteiro(double valor);
// The system's temporary directory with its trailing separator.
QString DiretorioTemporario();

KW_NS_END
