/*
 * Turns agent grants, the customer's Suframa registration and the values fixed by conditions into
 * what each discount shows, allows and stores; RegraDescontos takes the registration's validity as
 * a flag and passes each discount through desconto, where a fixed value outranks a refusal.
 */
#include "orders/DescontosPedido.h"

KW_NS_BEGIN

bool SuframaValido(const QString& suframa, const QDate& validade, const QDate& emissao)
{
    return !suframa.trimmed().isEmpty() && validade.isValid() && emissao.isValid() && emissao <= validade;
}

namespace {

// A discount granted or not by the agent (or customer), and fixed by its condition when above 0.
EstadoDesconto desconto(bool concedido, double fixado)
{
    EstadoDesconto e;
    e.visivel = concedido;
    e.habilitado = concedido;
    if (!concedido)
        e.valor = 0;
    // Runs after the refusal so that it wins: not granted with 5 fixed gives visible, locked, 5.
    // Granted with 0 leaves valor empty.
    if (fixado > 0) {
        e.visivel = true;
        e.habilitado = false;
        e.valor = fixado;
    }
    return e;
}

} // namespace

EstadoDescontos RegraDescontos(const DadosDescontos& d)
{
    EstadoDescontos r;
    r.aba = d.agentePromocional || d.promocional > 0 || d.agenteConcedido || d.financeiro > 0 || d.suframaValido || d.especialPermitido;
    if (!r.aba)
        return r;
    if (d.suframaValido) {
        r.notaSuframa = true;
        r.promocional = desconto(true, 0);
        r.promocional.habilitado = false;
        r.promocional.valor = d.aliquotaSuframa;
        // A condition above 0 replaces the rate: rate 7, condition 10 give 10.
        if (d.promocional > 0)
            r.promocional.valor = d.promocional;
    } else {
        r.promocional = desconto(d.agentePromocional, d.promocional);
    }
    r.financeiro = desconto(d.agenteConcedido, d.financeiro);
    r.especial = desconto(d.especialPermitido, d.especial);
    return r;
}

KW_NS_END
