/*
 * Decides, without touching the database, which orders an add links and which loading orders they
 * get. DecideLote splits the collected orders into Marchant and common ones and applies the rule
 * of the screen in use. The number of orders that will be linked then goes into OrdensDoLote,
 * which returns one entry for each. Both work on their arguments alone and keep no state.
 */
#include "loadlists/RegrasRomaneio.h"

#include "platform/text/Utf8.h"

KW_NS_BEGIN

namespace {

using text::S;

const QString kUmPorMarchant = S(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

// Builds a refusal: the batch stays empty, so there is nothing to link.
DecisaoLote para(DecisaoLote::Mensagem mensagem, const QString& texto)
{
    DecisaoLote d;
    d.mensagem = mensagem;
    d.texto = texto;
    d.para = true;
    return d;
}

// "Os pedidos: 55, 56, não serão incluidos no romaneio!"
QString marchantDeixados(const std::vector<PedidoLote>& marchant)
{
    // The number is held as a double, and the 'f' format with 0 decimals keeps it whole; the
    // default format would print 1234567 as 1.23457e+06.
    QString lista;
    for (const PedidoLote& p : marchant)
        lista += QString::number(p.sequencialPedido, 'f', 0) + QStringLiteral(", ");
    return S(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: ") + lista +
           S("não serão incluidos no romaneio!");
}

DecisaoLote decideSimples(const std::vector<PedidoLote>& comuns, const std::vector<PedidoLote>& marchant, bool romaneioMostrado,
                          bool romaneioTemMarchant, bool atualMarchant)
{
    DecisaoLote d;
    if (!romaneioMostrado) {
        // Several Marchant orders with no common one cannot share the load list about to be
        // created.
        if (marchant.size() > 1 && comuns.empty())
            return para(DecisaoLote::Mensagem::Erro, kUmPorMarchant);
        // In a mixed batch the common orders go on: with 55 common and 56 Marchant, 55 is linked
        // and the message names 56.
        if (!marchant.empty() && !comuns.empty()) {
            d.mensagem = DecisaoLote::Mensagem::Informacao;
            d.texto = marchantDeixados(marchant);
        }
        // If there are no common orders, exactly one Marchant order is left here, and it gets the
        // new load list to itself.
        d.lote = comuns.empty() ? marchant : comuns;
        return d;
    }
    if (romaneioTemMarchant)
        return para(DecisaoLote::Mensagem::Informacao, S("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
    // The message depends on the focused row, while the batch follows each order's own flag.
    if (atualMarchant) {
        d.mensagem = DecisaoLote::Mensagem::Informacao;
        d.texto = marchantDeixados(marchant);
    }
    // On a load list already shown the Marchant orders are always left out.
    d.lote = comuns;
    d.para = comuns.empty();
    return d;
}

} // namespace

DecisaoLote DecideLote(Variante variante, ModoAdicao modo, const std::vector<PedidoLote>& pedidos, bool romaneioMostrado,
                       bool romaneioTemMarchant, bool atualMarchant, bool atualComposicaoR, int qtdeMarchantAtual)
{
    if (pedidos.empty())
        return para(DecisaoLote::Mensagem::Nenhuma, QString());
    std::vector<PedidoLote> comuns, marchant;
    // The split keeps the grid order within both groups.
    for (const PedidoLote& p : pedidos)
        (p.marchant ? marchant : comuns).push_back(p);

    if (variante == Variante::Simples)
        return decideSimples(comuns, marchant, romaneioMostrado, romaneioTemMarchant, atualMarchant);

    // With loading order: one Marchant order alone, or none at all.
    const bool recusa = modo == ModoAdicao::Todos ? qtdeMarchantAtual > 1
                                                  : !(marchant.empty() || (marchant.size() == 1 && pedidos.size() == 1));
    // When adding all, the count passed for the current row decides. When adding a selection, the
    // selection itself does: one Marchant order with one common order is refused, since 2 orders
    // were selected.
    if (recusa)
        return para(DecisaoLote::Mensagem::Erro, kUmPorMarchant);
    if (romaneioMostrado && modo == ModoAdicao::Selecionados && romaneioTemMarchant && atualComposicaoR)
        return para(DecisaoLote::Mensagem::Informacao, S("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! "));
    // The whole batch is linked in grid order, with no order left out.
    DecisaoLote d;
    d.lote = pedidos;
    return d;
}

OrdensLote OrdensDoLote(Variante variante, ModoAdicao modo, bool romaneioMostrado, bool existeRomaneio, int maiorOrdem,
                        int pedidosAntes, int vinculados)
{
    OrdensLote r;
    // Calls the given rule for k = 1 to vinculados; with 0 linked orders the result stays empty.
    const auto cada = [&](auto ordem) {
        for (int k = 1; k <= vinculados; ++k)
            r.ordens.push_back(ordem(k));
    };
    // With a highest order of 7 and 3 linked orders this gives 8, 9 and 10.
    const auto seguidas = [&] { cada([&](int k) { return std::optional<int>(maiorOrdem + k); }); };

    // Adding every listed order to a load list already shown numbers them on after the highest.
    if (modo == ModoAdicao::Todos && romaneioMostrado) {
        seguidas();
        return r;
    }
    if (variante == Variante::Simples) {
        if (existeRomaneio) {
            seguidas();
        } else {
            // Created here: the whole load list is numbered again by its grid order.
            cada([](int) { return std::optional<int>(); });
            r.renumera = true;
        }
        return r;
    }
    // With loading order the whole batch shares one loading order.
    if (romaneioMostrado && !existeRomaneio) {
        // With 4 orders before and 3 linked, all three get 7.
        cada([&](int) { return std::optional<int>(pedidosAntes + vinculados); });
        return r;
    }
    // With a highest order of 5 and 2 linked orders, both get 7.
    cada([&](int) { return std::optional<int>(maiorOrdem + vinculados); });
    // Only a load list that was neither shown nor chosen is renumbered.
    r.renumera = !romaneioMostrado && !existeRomaneio;
    return r;
}

KW_NS_END
