#pragma once
// The load lists' reads and writes on the shared database, every value bound. Building a load list
// works in actions: each add or removal either happens whole or not at all (AcaoRomaneio), and
// linking an order takes it only while it is on no load list, so one order never ends up on two.
#include "loadlists/SqlRomaneio.h"
#include "platform/data/Variant.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

KW_NS_BEGIN

namespace data {
class Database;
}

// One all-or-nothing group of writes on the shared database: a savepoint, inside a transaction
// that is already open or in one of its own. Nothing else pending on the connection is committed
// by it. Undone unless confirmed.
class AcaoRomaneio {
public:
    AcaoRomaneio();
    ~AcaoRomaneio();
    AcaoRomaneio(const AcaoRomaneio&) = delete;
    AcaoRomaneio& operator=(const AcaoRomaneio&) = delete;
    void confirma();

private:
    data::Database& database_;
    bool ativa_ = true;
};

// A new row of KORVO_VEN.ROMANEIO for the order (its company, emission date and region), made by the
// connected user with the freight modality and cost object given; its number.
struct NovoRomaneio {
    double codigoEmpresa = 0;
    data::Variant dataSaida;
    data::Variant regiaoVenda;
    data::Variant objetoCusto;
    QString modalidadeFrete;
};
double InsereRomaneio(const NovoRomaneio& romaneio);

// The order's freight modality, else the company's FRETE_PADRAO, else "0".
QString ModalidadeFreteRomaneio(const data::Variant& modalidadePedido, double codigoEmpresa);
// CODIGO_OBJETO_CUSTO of the order's category; empty when none.
QString ObjetoCustoCategoria(double sequencialPedido);
// CODIGO_OBJETO_CUSTO of the load list; empty when none.
QString ObjetoCustoRomaneio(double romaneio);
// The first order whose category's cost object (empty as 0) differs from the load list's (empty as 0).
std::optional<double> PedidoComOutroObjetoCusto(const std::vector<double>& pedidos, const QString& objetoCustoRomaneio);

// Highest loading order of the load list; 0 when it has no numbered order.
int MaiorOrdemCarregamento(double romaneio);
// Marchant orders on the load list.
int QuantidadeMarchant(double romaneio);

struct Roteirizacao {
    bool integrado = false;
    QString roteirizador;
};
Roteirizacao VerificaRoteirizacao(double romaneio);
// The connected employee's PERMITE_ALTERAR_ROM_INTEGRADO is 1.
bool PermiteAlterarRomaneioIntegrado();

// Links the order to the load list (who and when it was approved, and a loading order when given),
// only while the order is on no load list; false when another load list took it first.
bool VinculaPedido(double sequencialPedido, double romaneio, const QString& usuario, const QDateTime& data,
                   std::optional<int> ordemCarregamento, Variante variante);
void GravaOrdemCarregamento(double sequencialPedido, int ordem, Variante variante);
// Takes the orders off the load list they are on (loading order 0).
void DesvinculaPedidos(const std::vector<double>& pedidos, Variante variante);
// Deletes the load list when it has no order, belongs to the connected user and (on the screen
// with loading order) has no load items; whether it went.
bool ExcluiRomaneioVazio(double romaneio, Variante variante);

// The load list's weight: the database's weight of each order (simple screen) or the items'
// weights, of the orders of the company on the load list. Null when it has no order.
data::Variant PesoTotalRomaneio(double romaneio, double codigoEmpresa, Variante variante);
// "###,###,##0.000" followed by " KG".
QString TextoPeso(double peso);

// The connected user has a load list not yet sent.
bool ExisteRomaneioAbertoDoUsuario();

// Sending to shipping: KORVO_VEN.PARAMETROS.UTILIZA_ORDEM_ENTREGA of the company (null: no row).
data::Variant UtilizaOrdemEntrega(double codigoEmpresa);
// Gives the load list's orders the loading orders 1, 2, 3 ... from the last loaded to the first.
void InverteOrdemCarregamento(double romaneio);
// Marks the load list sent with the observations; false when it had been sent already.
bool MarcaRomaneioExpedido(double romaneio, const QString& observacoes, Variante variante);
bool RomaneioExpedido(double romaneio);

KW_NS_END
