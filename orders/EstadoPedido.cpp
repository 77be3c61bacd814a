/*
 * Works out what the order screen allows from plain values passed in, with no widget, no query and
 * nothing remembered between calls. RegrasEstadoTela first decides whether the order is editable,
 * fills one of two branches and finally lets the order's origin override the result.
 * PodeAlterarPedido answers a narrower question with its own list of conditions, so a new order
 * state has to be considered in both.
 */
#include "orders/EstadoPedido.h"

KW_NS_BEGIN

namespace {
const QString kFaturado = QStringLiteral("FATURADO");
const QString kCancelado = QStringLiteral("CANCELADO");
} // namespace

EstadoTela RegrasEstadoTela(const EstadoPedido& p)
{
    // Fields no branch assigns keep the struct's defaults: exibeMensagem stays true, and an empty
    // legendaFechar or botaoFechar means no change.
    EstadoTela t;
    const bool faturado = p.condicao == kFaturado;
    const bool cancelado = p.condicao == kCancelado;
    // An order made by a transfer order is only viewed, whatever else its state says.
    t.editavel = !p.fechado && !faturado && !cancelado && !p.refaturado && !p.geradoPorTransferencia;
    if (t.editavel) {
        t.legendaFechar = QStringLiteral("&Fechar");
        t.habilitaEntrada = !p.geradoDeOutroPedido;
        t.secaoHabilitada = p.inserindo;
        t.tabelaHabilitada = !p.temItens;
        t.distribuicaoEditavel = p.distribuicaoRede;
        // Reads habilitaEntrada, so it must come after that assignment.
        t.painelRefaturamento = t.habilitaEntrada && p.boletimRecebido;
    } else {
        if (p.fechado) {
            t.legendaFechar = QStringLiteral("&Reabrir");
            t.navegaItens = true;
        }
        // An order that can no longer be edited is read-only whether or not it was closed: an
        // invoiced or cancelled order never reopens its fields.
        t.bloqueiaEntrada = true;
        // An invoiced order gets no usable close button. A cancelled one keeps it only if it
        // belongs to a network distribution.
        t.botaoFechar = !(cancelado && !p.distribuicaoRede) && !faturado;
        t.exibeMensagem = false;
        if (p.notaDenegadaCorrigivel) {
            t.corrigeObservacao = true;
            t.exibeMensagem = true;
        }
    }
    if (p.geradoPorTransferencia)
        t.botaoFechar = false;
    // These overrides come last because they replace the botaoFechar chosen above. Transferred
    // orders are excluded here, so they never get the delivery-date exception.
    if (p.geradoDeOutroPedido && !p.geradoPorTransferencia) {
        t.botaoFechar = false;
        t.somenteDataEntrega = !faturado;
    }
    return t;
}

bool PodeAlterarPedido(const EstadoPedido& p, bool possuiDistribuidos)
{
    // situacaoPed and condicao are separate fields with different spellings, and the comparison is
    // case-sensitive. A cancelled order gets past this test when other orders were distributed
    // from it.
    if (p.geradoDeOutroPedido || p.geradoPorTransferencia || p.fechado || p.situacaoPed == QLatin1String("Faturado") || p.refaturado || p.condicao == kFaturado ||
        (p.condicao == kCancelado && !possuiDistribuidos))
        return false;
    return !p.comLacre;
}

BotoesItens RegraBotoesItens(const DadosBotoesItens& d)
{
    BotoesItens b;
    const bool bloqueado = d.condicao == kFaturado || d.refaturado;
    const auto comoNaoR = [&] {
        // With alteraMuda false, the altera value is to be ignored.
        if (bloqueado) {
            b.adiciona = false;
            b.exclui = false;
            b.alteraMuda = false;
            return;
        }
        b.adiciona = true;
        b.altera = true;
        b.exclui = !(d.expedidoItem > 0);
    };
    if (d.formaFaturamento != QLatin1String("R")) {
        comoNaoR();
        return b;
    }
    // A sealed order still follows the common rules while it has a shipping mode and is neither
    // "Faturado" nor re-invoiced.
    if (!d.comLacre || (d.modoEmbarque > 0 && d.situacaoPed != QLatin1String("Faturado") && !d.refaturado)) {
        comoNaoR();
        return b;
    }
    b.adiciona = false;
    b.exclui = false;
    b.alteraMuda = false;
    return b;
}

int LarguraGrupoObservacao(int larguraPainel, int exibirCorpo, int exibirFaturamento)
{
    // With both flags at 1, a panel of 800 gives 800 / 4 = 200. The integer division drops any
    // remainder, and the check below avoids dividing by zero.
    const int partes = exibirCorpo + exibirFaturamento + 2;
    return partes > 0 ? larguraPainel / partes : larguraPainel;
}

KW_NS_END
