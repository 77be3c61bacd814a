#pragma once
// The eight situations of an order in the list (SITUACAO_PED), each with its check box and the one
// colour its box text and its rows share.
#include "bindings/TF_DigitacaoPedido.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

KW_NS_BEGIN

struct SituacaoPedido {
    QCheckBox* Ui_TF_DigitacaoPedido::*caixa;  // check box of the filter panel
    const char* situacao;  // value of SITUACAO_PED
    QColor cor;
};

// In the order the search lists them in its IN condition.
const std::array<SituacaoPedido, 8>& SituacoesPedido();

// The colour of a situation's rows; invalid for any other text.
QColor CorSituacao(const QString& situacao);

// The condition that replaces the situation marker: empty when none or all are checked, else
// " AND (SITUACAO_PED IN ( " + " 'A' , 'B' " + " ) ) ". Only constant texts go into it.
QString FiltroSituacoes(const std::vector<QString>& marcadas);

KW_NS_END
