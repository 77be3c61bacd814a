/*
 * Holds the item rules of the order screen as functions of their arguments, with nothing kept
 * between calls. RegraRolagemItem answers for the buttons and the grid, CorItemGrade for a row's
 * colour, and the remaining functions do quantity and value arithmetic. The whole-number rounding
 * in ArredondaPar is shared by the product mix and the re-invoiced quantities.
 */
#include "orders/ItemPedidoRegras.h"

#include "orders/ItemPedidoPreco.h"
#include "platform/text/NumberParse.h"

#include <cmath>

KW_NS_BEGIN

double ArredondaPar(double valor)
{
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<double>(std::nearbyint(static_cast<long double>(valor)));
}

EstadoBotoesItem RegraRolagemItem(const DadosRolagemItem& d)
{
    // Starts with no request for any control, so each branch sets only what it wants to change.
    EstadoBotoesItem e;
    // A closed order, or one generated from another: its items can only be looked at.
    if (d.fechado || d.temOrigem) {
        e.adiciona = false;
        e.exclui = false;
        e.altera = true;
        e.cortes = false;
        e.grade = false;
        return e;
    }
    // Returning the empty state leaves the controls as they are, including calcular for a product
    // mix.
    if (d.calculoFaturamento == QLatin1String("METODO_C"))
        return e;
    const bool boletim = d.origem == QLatin1String("BO");
    // An item of a returns bulletin is changed or deleted, never added by hand.
    const auto itemDeBoletim = [&e] {
        e.adiciona = false;
        e.altera = true;
        e.exclui = true;
        e.cortes = false;
        e.grade = true;
    };
    // An item with loaded batches can be changed, not deleted nor cut.
    const auto itemExpedido = [&e] {
        e.altera = true;
        e.exclui = false;
        e.cortes = false;
        e.grade = false;
    };
    if (d.formaFaturamento != QLatin1String("R")) {
        // An invoiced condition blocks a bulletin order too, while re-invoicing alone does not.
        // The altera button is not touched here.
        if (d.condicaoPedido == QLatin1String("FATURADO") || (d.refaturado && !boletim)) {
            e.adiciona = false;
            e.exclui = false;
            e.cortes = false;
            e.grade = false;
        } else if (boletim) {
            itemDeBoletim();
        } else if (d.expedidoItem <= 0) {
            e.painel = true;
            e.grade = true;
        } else {
            itemExpedido();
            // itemExpedido has just disabled the grid. The reset withdraws that request, so the
            // grid keeps its state here, unlike in the "R" branch below, where it stays disabled.
            e.grade.reset();
        }
    } else {
        // Both halves must hold. An unsealed order of origin "CA" is never locked, even if
        // re-invoiced, and a sealed one with a shipping mode above 0 is locked only when
        // "Faturado" or re-invoiced.
        const bool travado = (d.comLacre || d.origem != QLatin1String("CA"))
                             && (d.modoEmbarque <= 0 || d.situacaoPed == QLatin1String("Faturado") || d.refaturado);
        if (travado) {
            if (boletim && d.situacaoPed != QLatin1String("Faturado")) {
                itemDeBoletim();
            } else {
                e.altera = true;
                e.cortes = true;
            }
        } else {
            // Set before the split because itemExpedido leaves adiciona alone: a loaded item
            // cannot be deleted, yet new items can still be added.
            e.adiciona = true;
            if (d.expedidoItem <= 0) {
                e.painel = true;
                e.grade = true;
            } else {
                itemExpedido();
            }
        }
    }
    if (d.mixProduto)
        e.calcular = d.temItens;
    return e;
}

CorLinhaItem CorItemGrade(const QString& rotulo, double quantidade, double quantidadeCorte, bool comparaMinimo, const QString& precoMinimoTexto,
                          const QString& unitarioTexto)
{
    CorLinhaItem cor;
    // The cancelled label wins over green, which marks a row with no quantity left and a cut
    // quantity above 0.
    if (rotulo == QLatin1String("CANCELADO"))
        cor.fonte = CorFonteItem::Vermelha;
    else if (quantidade == 0 && quantidadeCorte > 0)
        cor.fonte = CorFonteItem::Verde;
    if (!comparaMinimo)
        return cor;
    bool minimoOk = false;
    bool unitarioOk = false;
    const double minimo = text::parseFloat(precoMinimoTexto, &minimoOk);
    const double unitario = text::parseFloat(unitarioTexto, &unitarioOk);
    // Both texts must parse before they are compared. An equal price is not below the minimum, and
    // a lower one replaces the green chosen above.
    if (minimoOk && unitarioOk && unitario < minimo) {
        cor.fonte = CorFonteItem::Vermelha;
        cor.abaixoDoMinimo = true;
    }
    return cor;
}

double RestanteMixProduto(double quantidadePrevista, double totalQuantidadeItem)
{
    // Only the items' total is rounded, not the forecast: 10 less 7.5 gives 10 - 8 = 2. A total of
    // 12 would give -2 and returns 0.
    const double restante = quantidadePrevista - ArredondaPar(totalQuantidadeItem);
    return restante < 0 ? 0 : restante;
}

double ValorAcrescidoAoPedido(bool inserindo, double valorTotal, double valorTotalGravado)
{
    // A change from 120 to 100 returns -20, so the result can lower the order total.
    return Arredonda(2, inserindo ? valorTotal : valorTotal - valorTotalGravado);
}

QuantidadesRefaturadas QuantidadesItemRefaturado(const QString& tipoUnidadeMedida, double quantidade, double pesoBruto, const QString& codigoUnidadeMedida,
                                                 double quantidadeEmbalagem)
{
    QuantidadesRefaturadas q;
    if (tipoUnidadeMedida == QLatin1String("P")) {
        q.quantidadePeso = quantidade;
        // A quantity of 50 with a gross weight of 20 gives 2.5, which rounds to 2 units.
        q.quantidadeExpedido = pesoBruto != 0 ? ArredondaPar(quantidade / pesoBruto) : 0;
        return q;
    }
    q.quantidadeExpedido = quantidade;
    // This tests the product's unit code, not the item's unit type tested above, although both use
    // "P". Ten units at gross weight 12 in packages of 6 weigh 10 * 12 / 6 = 20, or 120 when the
    // code is "P".
    if (codigoUnidadeMedida == QLatin1String("P"))
        q.quantidadePeso = quantidade * pesoBruto;
    else
        q.quantidadePeso = quantidadeEmbalagem != 0 ? quantidade * pesoBruto / quantidadeEmbalagem : 0;
    return q;
}

KW_NS_END
