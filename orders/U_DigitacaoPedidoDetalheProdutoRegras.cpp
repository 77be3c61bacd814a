/*
 * Computes an item's average, total, proposed price and refusals purely from the values passed in,
 * without shared state or database access. CalculaMedia gives the weight that ValorTotal can
 * multiply by, and its displayed text can be turned back into a number by FatorMedia. The two
 * PropoePrecoAoSair functions decide whether a price is due, and PropoePreco decides which one.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/NumberParse.h"
#include "shell/TextRoutines.h"

#include <cmath>

KW_NS_BEGIN
namespace item_produto {

namespace {
const QString kUnidadeMedia = QStringLiteral("Unidade Média :");
const QString kPesoMedio = QStringLiteral("Peso Médio :");

QString textoPeso(const QString& codigoUnidade, double peso)
{
    return codigoUnidade == QLatin1String("KG") ? text::formatFloat(QStringLiteral(",0.000"), peso) : QStringLiteral("0,000");
}
} // namespace

MediaItem CalculaMedia(const EntradaMedia& e)
{
    MediaItem m;
    const bool emUnidades = e.tipoUnidadeMedida == QLatin1String("U");
    m.xPeso = e.pesoExpedido;
    m.MediaPeso = e.pesoExpedido;
    // A zero weight or count falls through to the product's weight even for a shipped item, which
    // also rules out a division by zero.
    if (e.expedido && m.xPeso != 0 && e.quantidadeExpedida != 0) {
        if (!emUnidades) {
            m.descricao = kUnidadeMedia;
            m.MediaQuantidade = static_cast<int>(e.quantidadeExpedida);
            m.texto = text::formatFloat(QStringLiteral(",0"), m.MediaQuantidade);
        } else {
            m.descricao = kPesoMedio;
            // With 250 kg shipped in 20 units xPeso becomes 12.5, while MediaPeso keeps the
            // undivided 250. For a unit other than KG xPeso also stays whole and the text is the
            // fixed zero.
            if (e.codigoUnidadeMedida == QLatin1String("KG"))
                m.xPeso = m.xPeso / e.quantidadeExpedida;
            m.texto = textoPeso(e.codigoUnidadeMedida, m.xPeso);
        }
        return m;
    }
    if (e.pesoProduto) {
        m.xPeso = *e.pesoProduto;
        m.MediaPeso = m.xPeso;
    }
    if (!emUnidades) {
        m.descricao = kUnidadeMedia;
        if (m.xPeso > 0 && e.quantidade > 0) {
            // 100 kg at 2.5 kg each gives 40 units. A quotient that rounds to 0, such as 1 / 4, is
            // raised to 1; when weight or quantity is not positive the count stays 0.
            const qint64 unidades = ArredondaInteiro(Arredonda(4, e.quantidade / m.xPeso));
            m.MediaQuantidade = unidades == 0 ? 1 : static_cast<int>(unidades);
        }
        m.texto = text::formatFloat(QStringLiteral(",0"), m.MediaQuantidade);
    } else {
        m.descricao = kPesoMedio;
        m.texto = textoPeso(e.codigoUnidadeMedida, m.xPeso);
    }
    return m;
}

std::optional<double> FatorMedia(const QString& textoMedia)
{
    QString limpo = textoMedia.trimmed();
    // Dots are thousands separators in the displayed text and would otherwise be read as part of
    // the number.
    limpo.remove(QLatin1Char('.'));
    bool ok = false;
    const double n = text::parseFloat(limpo, &ok);
    if (!ok)
        return 1.0;
    if (n <= 0)
        return std::nullopt;
    return n;
}

double ValorTotal(const EntradaTotal& e)
{
    double base = e.valorUnitario * e.quantidade;
    // Price 10, quantity 5 and weight 2.5 give a base of 125; a 10% discount, taken after the
    // weight, leaves 112.5.
    if (e.tipoUnidadeMedida != QLatin1String("P") && e.codigoUnidadeMedida == QLatin1String("KG"))
        base *= e.xPeso;
    const double total = base - e.desconto / 100 * base;
    return e.decimaisLivres ? total : Arredonda(2, total);
}

PrecoProposto PropoePreco(const PrecosTabela& p)
{
    PrecoProposto r;
    // Rounding comes before the test, so a minimum of 0.00004 counts as none. A positive minimum
    // replaces the table price, also in the description.
    const double minimo = Arredonda(4, p.minimo);
    r.precoTabela = minimo > 0 ? minimo : Arredonda(4, p.tabela);
    const QString valorTabela = text::formatFloat(QStringLiteral("###,###,##0.0000"), r.precoTabela);
    const double liberado = Arredonda(4, p.liberado);
    const double promocao = Arredonda(4, p.promocao);
    const double acordo = Arredonda(4, p.acordo);
    if (liberado > 0) {
        r.preco = liberado;
        r.descricao = QStringLiteral("(*Preço Liberado*) - Valor Tabela: ") + valorTabela;
        return r;   // a released price is never replaced by an agreement
    }
    if (promocao > 0) {
        r.preco = promocao;
        r.descricao = QStringLiteral("(*Preço Promocional*) - Valor Tabela: ") + valorTabela;
    } else {
        r.preco = r.precoTabela;
    }
    // An agreement overrides a promotion even when it is dearer: promotion 9 and agreement 9.5
    // propose 9.5.
    if (acordo > 0) {
        r.preco = acordo;
        r.descricao = QStringLiteral("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ") + valorTabela;
    }
    return r;
}

bool PropoePrecoAoSairProduto(const SituacaoProposta& s)
{
    if (s.qtdeNegociadaPorItem)
        return true;
    if (s.inserindo)
        return !s.precoLivre;
    // On an existing item a changed product brings a new proposal even where the price is free;
    // otherwise a price already filled in is kept.
    return (!s.precoLivre && s.valorUnitarioNulo) || s.produtoMudou;
}

bool PropoePrecoAoSairQuantidade(const SituacaoProposta& s)
{
    if (s.qtdeNegociadaPorItem)
        return true;
    // On insert the product's exit has already proposed a price, so the quantity repeats it just
    // when the auxiliary quantity is required.
    if (s.inserindo)
        return s.exigeQtdeAuxiliar && !s.precoLivre;
    return !s.precoLivre && s.valorUnitarioNulo;
}

QString RecusaComissao(int permiteVisualizar, int modoAlteracao, double valor, double comissaoProposta)
{
    // The limits bind when permiteVisualizar is 1. With 5 proposed, mode 0 refuses 4 and mode 1
    // refuses 6; 5 itself passes in both, and other modes accept any value.
    if (permiteVisualizar != 1)
        return {};
    if (modoAlteracao == 0 && valor < comissaoProposta)
        return QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!");
    if (modoAlteracao == 1 && valor > comissaoProposta)
        return QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!");
    return {};
}

QString RecusaExpedicao(double expedido, bool origemBoletim, double quantidade)
{
    // With 10 shipped, a quantity of 10 is accepted and 9.5 refused; items that come from a
    // boletim skip the check.
    if (expedido > 0 && !origemBoletim && quantidade < expedido)
        return QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (")
            + text::formatFloat(QStringLiteral("###,###,##0.000"), expedido) + QStringLiteral(") serão aceitas.");
    return {};
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0,3".
QString NumeroGeral(double valor) { return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace item_produto
KW_NS_END
