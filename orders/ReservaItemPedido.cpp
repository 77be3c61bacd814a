/*
 * Builds the queries that list the free stock of a product and writes the reservations chosen from
 * them. Both lists wrap the same inner query, so boxes and pallets follow the same availability
 * rules. On confirmation DistribuiPallets turns the missing quantity into one amount per pallet,
 * and each insert repeats the reservation test for its pallet or box. An insert that writes no row
 * raises ReservaJaFeita, and EmUmaUnidade then takes back the rows written before it.
 */
#include "orders/ReservaItemPedido.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "shell/LibraryQuery.h"

#include <cmath>

KW_NS_BEGIN
namespace reserva {

namespace {

// Entry batches of the product that may be reserved: a main product past its incubation, on a
// closed or inventoried pallet, at an address (the pallet's, else its own) in a chamber open to
// sales that is not the separation chamber, of a company with sales parameters; neither shipped nor
// cancelled; its pallet without an open separation occurrence; neither the pallet nor the batch
// reserved.
const char* const kLotesDisponiveis = R"(
select l.id_lote_entrada, l.numero_caixa, p.codigo_produto, p.descricao descricao_produto,
       nvl(l.data_impressa, nvl(l.data_etiqueta, l.data_producao)) data_producao, l.data_validade,
       c.id_camara, c.descricao camara_descricao, e.id_endereco_almoxarifado, e.descricao endereco_descricao, l.id_pallet,
       case when p.forma_movimentacao = 'L' then l.quantidade else 1 end quantidade
  from korvo_pcp.lote_entrada l
  join korvo_ven.produto p on p.sequencial_produto = l.sequencial_produto
  join korvo_pcp.pallet pa on pa.id_pallet = l.id_pallet
  join korvo_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = nvl(pa.id_endereco_almoxarifado, l.id_endereco_almoxarifado)
  join korvo_mat.camara c on c.id_camara = e.id_camara
  join korvo_mat.almoxarifado a on a.codigo_almoxarifado = c.codigo_almoxarifado
  join korvo_ven.parametros pv on pv.codigo_empresa = a.codigo_empresa
 where l.sequencial_produto = :sequencial_produto
   and p.principal = 1
   and nvl(l.data_impressa, nvl(l.data_etiqueta, l.data_producao)) <= sysdate - nvl(p.tempo_incubacao, 0) / 24
   and pa.situacao in ('C', 'I')
   and nvl(c.nao_disponivel_venda, 0) = 0
   and c.id_camara <> nvl(pv.id_camara_separacao, -1)
   and nvl(l.expedido, 0) = 0
   and nvl(l.cancelado, 0) = 0
   and not exists (select 1 from korvo_ven.lote_separacao_ocorrencia o where o.id_pallet = l.id_pallet and o.data_estorno is null)
   and not exists (select 1 from korvo_ven.item_reserva_pallet r where r.id_pallet = l.id_pallet and r.data_cancelamento is null)
   and not exists (select 1 from korvo_ven.item_reserva_caixa r where r.id_lote_entrada = l.id_lote_entrada and r.data_cancelamento is null))";

// The same reservation test, for the pallet or box about to be reserved (:id_pallet, :id_lote_entrada).
const char* const kPalletLivre = R"(
   and not exists (select 1 from korvo_ven.item_reserva_pallet r where r.id_pallet = :id_pallet and r.data_cancelamento is null))";
// A box is held either by its own reservation or by one on the pallet it stands on, hence the two
// tests. Cancelled reservations do not count in either.
const char* const kCaixaLivre = R"(
   and not exists (select 1 from korvo_ven.item_reserva_caixa r where r.id_lote_entrada = :id_lote_entrada and r.data_cancelamento is null)
   and not exists (select 1 from korvo_ven.item_reserva_pallet r join korvo_pcp.lote_entrada l on l.id_pallet = r.id_pallet
                    where l.id_lote_entrada = :id_lote_entrada and r.data_cancelamento is null))";

// Drops the fraction towards zero: 10.9 becomes 10 and -1.5 becomes -1. The value must fit a long
// long.
long long inteiro(double v) { return static_cast<long long>(std::trunc(v)); }

// Runs the writes as one unit: inside the session's transaction when one is open (a savepoint, so
// nothing of the caller's work is committed here), else in a transaction of their own.
template <typename F>
int EmUmaUnidade(F&& escreve)
{
    data::Connection& conexao = libraryDatabase().connection();
    static constexpr const char* kPonto = "reserva_item_pedido";
    // Marks the point to return to, so a failure undoes these writes and leaves the caller's
    // earlier ones in place.
    conexao.savepoint(kPonto);
    try {
        const int escritas = escreve();
        conexao.releaseSavepoint(kPonto);
        return escritas;
    } catch (...) {
        // Runs for any exception, database errors included, and rethrows it so that the caller
        // still learns the cause.
        conexao.rollbackToSavepoint(kPonto);
        throw;
    }
}

} // namespace

// The inner query needs the alias d because Oracle does not accept a bare * beside another column.
QString SqlSelecaoCaixa()
{
    return QStringLiteral("select * from (select /*PRG# 271*/ 0 selecionado, d.* from (%1) d) T").arg(QString::fromUtf8(kLotesDisponiveis));
}

// The quantity adds up just the boxes that pass the availability test, so it can be less than the
// pallet holds. Products moved with 'L' add their stored quantity and others count 1 per box, so
// 40 such boxes give 40. The earliest production date stands for the pallet and decides its place
// in the list.
QString SqlSelecaoPallet()
{
    return QStringLiteral("select * from (select /*PRG# 271*/ 0 selecionado, d.id_pallet, d.codigo_produto, d.descricao_produto, d.id_camara,\n"
                          "       d.camara_descricao, d.id_endereco_almoxarifado, d.endereco_descricao, min(d.data_producao) data_producao,\n"
                          "       min(d.data_validade) data_validade, sum(d.quantidade) quantidade\n"
                          "  from (%1) d\n"
                          " group by d.id_pallet, d.codigo_produto, d.descricao_produto, d.id_camara, d.camara_descricao,\n"
                          "          d.id_endereco_almoxarifado, d.endereco_descricao) TMP")
        .arg(QString::fromUtf8(kLotesDisponiveis));
}

// Oldest production first, then address. The leading space lets it be appended directly to the
// query or to a condition after it.
QString OrdemSelecao() { return QStringLiteral(" order by data_producao, endereco_descricao"); }

// With pallets of 10, 10 and 10 and 15 missing, the result is 10 and 5, and the third pallet gets
// no entry. Entry i belongs to pallet i, so a pallet holding 0 still gets an entry of 0 while
// something is missing. Nothing missing gives an empty result.
std::vector<long long> DistribuiPallets(const std::vector<long long>& disponiveis, long long faltam)
{
    std::vector<long long> reservas;
    for (long long quantidade : disponiveis) {
        if (faltam <= 0) break;
        reservas.push_back(quantidade <= faltam ? quantidade : faltam);
        // Subtracts the full amount even when only part was taken; the negative rest ends the loop
        // just as zero does.
        faltam -= quantidade;
    }
    return reservas;
}

// Each number is truncated before subtracting: 10.2 less 3.9 gives 10 - 3 = 7, not 6. The result
// is negative when more was reserved than the item asks.
long long Faltam(double quantidadeItem, double totalReservado) { return inteiro(quantidadeItem) - inteiro(totalReservado); }

QString TextoFaltam(double quantidadeItem, double totalReservado)
{
    const long long faltam = Faltam(quantidadeItem, totalReservado);
    // 7 shows as "07" and 120 as "120", while 0 and negative results both show as "0".
    return faltam < 1 ? QStringLiteral("0") : QStringLiteral("%1").arg(faltam, 2, 10, QLatin1Char('0'));
}

QString TextoQuantidade(double quantidadeItem)
{
    const long long q = inteiro(quantidadeItem);
    // Unlike the missing quantity, zero shows here as "00"; a negative number keeps its sign and
    // gets no padding.
    return q < 0 ? QString::number(q) : QStringLiteral("%1").arg(q, 2, 10, QLatin1Char('0'));
}

// Spreads the quantity before opening the unit, so with nothing missing no row is written and the
// result is 0.
int ReservaPallets(const data::Variant& sequencialItemPedido, const std::vector<PalletEscolhido>& pallets, long long faltam)
{
    std::vector<long long> disponiveis;
    for (const PalletEscolhido& p : pallets)
        disponiveis.push_back(p.quantidade);
    const std::vector<long long> reservas = DistribuiPallets(disponiveis, faltam);
    return EmUmaUnidade([&] {
        // The insert takes its row from a select, so the reservation test and the write are one
        // statement. The query is created once and gets new parameters for each pallet.
        auto q = libraryQuery(QStringLiteral("insert into korvo_ven.item_reserva_pallet (sequencial_item_pedido,id_pallet,data_reserva, usuario_reserva, quantidade_reservada) "
                                             "select :sequencial_item_pedido, pa.id_pallet, sysdate, user, :quantidade_reservada "
                                             "  from korvo_pcp.pallet pa where pa.id_pallet = :id_pallet")
                              + QString::fromUtf8(kPalletLivre));
        // Runs over the reservations, not the pallets, because the list of reservations may be
        // shorter.
        for (std::size_t i = 0; i < reservas.size(); ++i) {
            q->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(sequencialItemPedido);
            q->paramByName(QStringLiteral("id_pallet")).setValue(pallets[i].idPallet);
            q->paramByName(QStringLiteral("quantidade_reservada")).setValue(reservas[i]);
            q->execSQL();
            // Throwing here leaves EmUmaUnidade to undo the pallets already inserted, as the
            // message tells the user.
            if (q->rowsAffected() == 0)
                throw ReservaJaFeita(QStringLiteral("O Pallet %1 já foi reservado. Nenhum Pallet desta seleção foi reservado.")
                                         .arg(pallets[i].idPallet.toString()));
        }
        return static_cast<int>(reservas.size());
    });
}

// A box listed twice fails at its second insert, since the first row already blocks it, and the
// whole selection is undone. An empty list writes nothing and returns 0.
int ReservaCaixas(const data::Variant& sequencialItemPedido, const std::vector<data::Variant>& lotes)
{
    return EmUmaUnidade([&] {
        auto q = libraryQuery(QStringLiteral("insert into korvo_ven.item_reserva_caixa (sequencial_item_pedido,id_lote_Entrada,data_reserva, usuario_reserva) "
                                             "select :sequencial_item_pedido, le.id_lote_entrada, sysdate, user "
                                             "  from korvo_pcp.lote_entrada le where le.id_lote_entrada = :id_lote_entrada")
                              + QString::fromUtf8(kCaixaLivre));
        for (const data::Variant& lote : lotes) {
            q->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(sequencialItemPedido);
            q->paramByName(QStringLiteral("id_lote_entrada")).setValue(lote);
            q->execSQL();
            if (q->rowsAffected() == 0)
                throw ReservaJaFeita(QStringLiteral("A Caixa %1 já foi reservada. Nenhuma Caixa desta seleção foi reservada.").arg(lote.toString()));
        }
        return static_cast<int>(lotes.size());
    });
}

} // namespace reserva
KW_NS_END
