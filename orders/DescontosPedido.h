#pragma once
// The order's discounts page without widgets: which of the promotional, special and financial
// discounts the page shows, which the clerk may type and which values the agent, the customer and
// the discount conditions impose on the order.
#include "platform/common/Namespace.h"

#include <QDate>
#include <QString>

#include <optional>

KW_NS_BEGIN

// A Suframa registration is valid for an order issued up to its validity day (a registration
// without a validity day is not).
bool SuframaValido(const QString& suframa, const QDate& validade, const QDate& emissao);

struct DadosDescontos {
    bool agentePromocional = false;  // the agent's desconto_promocional = 1
    bool agenteConcedido = false;    // the agent's desconto_concedido = 1 (financial discount)
    bool especialPermitido = false;  // the customer's permitir_desconto_especial and the agent's desconto_especial = 1
    bool suframaValido = false;
    double aliquotaSuframa = 0;      // the category's Suframa rate for the customer's state
    double promocional = 0;          // the discount conditions' values for the order
    double financeiro = 0;
    double especial = 0;
};

// One discount on the page; `valor`, when present, is what the order's column takes.
struct EstadoDesconto {
    bool visivel = false;
    bool habilitado = false;
    std::optional<double> valor;
};

struct EstadoDescontos {
    bool aba = false;          // the page shows; when not, nothing else applies
    bool notaSuframa = false;  // the note on the Suframa discount
    EstadoDesconto promocional, especial, financeiro;
};

// A discount the conditions fix (a value above 0) is shown, taken and locked; one the agent or
// customer does not grant is hidden and zeroed; one granted and not fixed is shown for typing.
// A valid Suframa registration fixes the promotional discount at the category's rate.
EstadoDescontos RegraDescontos(const DadosDescontos& d);

KW_NS_END
