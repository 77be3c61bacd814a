/*
 * Rounds and cuts prices, then uses those routines to accept or refuse the unit price of an item.
 * DecidePrecoItem checks the FIFO floor first, then takes one of several routes depending on the
 * item and the order, and reaches the ceiling in VerificaAcrescimoMaximo only if no floor refused
 * the price. Each early return leaves the later optional values empty, so the order of the checks
 * also decides which values the item receives.
 */
#include "orders/ItemPedidoPreco.h"

#include "platform/text/FloatFormat.h"

#include <cfenv>
#include <cmath>

KW_NS_BEGIN

double Arredonda(int casas, double valor)
{
    // Any casas other than 4 is treated as 2. Under the default rounding mode 0.125 scales to 12.5
    // and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
    const long double escala = casas == 4 ? 10000.0L : 100.0L;
    // nearbyint follows the current mode: to nearest, halves to even.
    return static_cast<double>(std::nearbyint(escala * static_cast<long double>(valor)) / escala);
}

double Trunca(int casas, double valor)
{
    const double f = std::pow(10.0, casas);
    const double escalado = f * valor;
    // With 4 decimals, 1.23456 scales to 12345.6, is cut to 12345 and returns 1.2345. Multiplying
    // by the reciprocal can leave a tiny binary error, which DecidePrecoItem removes by passing
    // the result through Arredonda.
    return std::trunc(escalado) * (1.0 / f);
}

double Truncar(double valor, bool decimaisLivres)
{
    const double fracao = valor - std::trunc(valor);
    const double inteiro = valor - fracao;
    // The small offset keeps a digit that binary storage holds slightly too low from being cut one
    // short. For 12.345, a is about 34.5001, the third digit is 5 and the result is 12.35, or
    // 12.345 with decimaisLivres. For 12.344 both modes give 12.34. A negative value yields no
    // positive third digit, so it is simply cut toward zero.
    const double a = fracao * 100 + 0.0001;
    const double terceiro = std::trunc((a - std::trunc(a)) * 10);
    if (decimaisLivres && terceiro >= 5) return fracao + inteiro;
    return std::trunc(a) / 100 + inteiro + (terceiro >= 5 ? 0.01 : 0.0);
}

QString TextoPreco4(double valor) { return text::formatFloatFixed(valor, 4); }

namespace {

// Currency with four decimals as the workstation's format settings write it.
QString textoMoeda4(double valor) { return QStringLiteral("R$ ") + text::formatFloat(QStringLiteral(",0.0000"), valor); }

} // namespace

DecisaoPrecoMaximo VerificaAcrescimoMaximo(double valorUnitario, double precoLiberado, double precoMaximo, double idCampanhaFifo,
                                           bool necessitaAprovacao, bool calculoFaturamentoMetodoO)
{
    // A zero price, a price up to the maximum and an item of a FIFO campaign skip the ceiling.
    if (valorUnitario == 0 || precoMaximo >= valorUnitario || idCampanhaFifo != 0) return {};
    // The released price is consulted only once the maximum is exceeded, so it can raise the
    // ceiling but not lower it. With a maximum of 10 and a release of 12, a price of 11 passes and
    // 12.5 is refused.
    const double teto = precoLiberado > 0 ? precoLiberado : precoMaximo;
    if (teto >= valorUnitario) return {};
    const QString texto = QStringLiteral("O valor máximo permitido é de ") + textoMoeda4(teto);
    // Here the message comes without a refusal, so a filled text must not be read as a rejected
    // item.
    if (necessitaAprovacao && calculoFaturamentoMetodoO)
        return {false, texto + QStringLiteral(". O Pedido será enviado para Aprovação!")};
    return {true, texto};
}

DecisaoPrecoItem DecidePrecoItem(const ItemPrecoEntrada& item, const RegraPrecoItem& regra)
{
    DecisaoPrecoItem d;
    const double vu = item.valorUnitario;
    // The two forms differ in the fifth decimal: 10.00006 is cut to 10.0000 but rounds to 10.0001.
    // A floor of 10.0001 therefore refuses vu4 and accepts vuArredondado, so swapping them changes
    // which prices pass.
    const double vu4 = Arredonda(4, Trunca(4, vu));
    const double vuArredondado = Arredonda(4, vu);

    // FIFO campaign floor: the campaign price is the least an item of the campaign can cost.
    if (item.codigoProduto > 0 && item.idCampanhaFifo > 0) d.precoFifo = regra.precoFifo;
    if (d.precoFifo > 0 && vuArredondado < Arredonda(4, d.precoFifo)) {
        d.recusado = true;
        d.limpaQuantidadePreco = true;
        d.mensagem = QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %1 ) !")
                         .arg(TextoPreco4(d.precoFifo));
        return d;
    }

    // A price below P refuses the item, except for an item of a FIFO campaign.
    auto recusaAbaixoDe = [&](double p, double comparado) {
        // The test is strict, so a price equal to the floor passes. On refusal the lambda has
        // already filled the decision, and the caller only has to return.
        if (item.idCampanhaFifo != 0 || !(p > comparado)) return false;
        d.recusado = true;
        d.foco = DecisaoPrecoItem::Foco::PrecoUnitario;
        d.mensagem = QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(TextoPreco4(p));
        return true;
    };

    // Such an item skips the remaining floors and the ceiling, but the FIFO floor above still
    // applied to it.
    if (item.itemAbaixoTabela) {
        d.valorUnitarioTabela = regra.precoMinimoTabela;
        return d;
    }
    if (item.condicaoDescontoAcrescer) {
        // A released price replaces the agreed price as the floor and brings its negotiated weight
        // with it.
        if (regra.precoLiberado <= 0) {
            recusaAbaixoDe(Arredonda(4, regra.precoAcordo), vu4);
        } else {
            d.pesoMinimoNegociado = regra.pesoMinimoNegociado;
            recusaAbaixoDe(Arredonda(4, regra.precoLiberado), vu4);
        }
        return d;
    }
    if (!item.validaTabelaPreco) return d;

    // Set before the checks below, so a refusal from here on still carries it.
    d.precoMinimoTabela = regra.precoMinimoTabela;
    if (regra.tabelaPrecoBase != 0) {
        if (!regra.produtoNaTabelaBase) {
            d.recusado = true;
            d.foco = DecisaoPrecoItem::Foco::CodigoProduto;
            d.mensagem = QStringLiteral("O Produto ") + item.codigoProdutoTexto + QStringLiteral(" não está informado na Tabela Base ") +
                         regra.numeroTabelaBase + QStringLiteral(" .Verifique!");
            return d;
        }
        // A price that reaches the base price needs no further floor. Below it, and without a
        // release, both the promotion and the table price must be met: with base 10, table 9 and
        // no promotion, 9.50 goes on to the ceiling and 8.99 is refused.
        if (Arredonda(4, regra.precoBase) > vu4) {
            if (regra.precoLiberado <= 0) {
                if (regra.precoPromocao > 0 && recusaAbaixoDe(Arredonda(4, regra.precoPromocao), vuArredondado)) return d;
                if (recusaAbaixoDe(Arredonda(4, regra.precoTabela), vu4)) return d;
            } else {
                d.pesoMinimoNegociado = regra.pesoMinimoNegociado;
                if (recusaAbaixoDe(Arredonda(4, Trunca(4, regra.precoLiberado)), vu4)) return d;
            }
        }
    } else if (recusaAbaixoDe(Arredonda(4, regra.precoMinimo), vuArredondado)) {
        return d;
    }
    d.valorUnitarioTabela = regra.precoMinimoTabela;
    d.pesoMinimoNegociado = regra.pesoMinimoNegociado;
    d.valorUnitarioMinimo = regra.precoMinimo;

    // The three prices are rounded to the same four decimals, so differences beyond them cannot
    // decide the ceiling.
    const DecisaoPrecoMaximo maximo = VerificaAcrescimoMaximo(vuArredondado, Arredonda(4, regra.precoLiberado), Arredonda(4, regra.precoMaximo),
                                                              item.idCampanhaFifo, item.necessitaAprovacao, item.calculoFaturamentoMetodoO);
    d.recusado = maximo.recusado;
    d.mensagem = maximo.mensagem;
    return d;
}

KW_NS_END
