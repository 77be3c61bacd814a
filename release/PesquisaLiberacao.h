#pragma once
// The searches of the release and credit screens: the global search form (or one of the caller's
// own when the library has none) opened with word search, and F3 in an edit clicking its search
// button.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

class QWidget;

KW_NS_BEGIN

// The chosen row's result column; null when the search is cancelled.
data::Variant AbrePesquisa(QWidget* dono, const QString& sql, int resultado, int padrao, int operador);

// F3 clicks the edit's search button when that button is enabled, and takes the key.
void TeclaPesquisa(int& key, QWidget* botao);

KW_NS_END
