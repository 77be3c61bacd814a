#pragma once
// Re-invoicing of returned orders: the goods of a returns occurrence bulletin sold again in a new
// order. The re-invoiced orders of one bulletin travel on one load: these routines find that load
// or create it, link bulletin, load and order in KORVO_VEN.BOLETIM_PEDIDO_REFATURADO, close the
// order and put it on the load, and undo the re-invoiced order when that fails. They serve the
// order screen opened from the ERP's returns-bulletin screens, which hand over what they hold as a
// ContextoRefaturamento.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

KW_NS_BEGIN
namespace data {
class DataSet;
}

// What the returns-bulletin screens hold, filled by the calling screen.
struct ContextoRefaturamento {
    // The bulletin record: ID_BOLETIM_OCORRENCIA_DEV, PENDENTE_REFATURAMENTO, DESC_RAFATURAMENTO.
    data::DataSet* boletim = nullptr;
    // The re-invoiced order's record: CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_REGIAO_VENDA.
    data::DataSet* pedido = nullptr;
    // A load record whose vehicle, trailers, seal and carrier a new load copies: UF_PLACA,
    // CODIGO_VEICULO, PLACA_VEICULO, PLACA_CARRETA, PLACA_CARRETA2, NUMERO_LACRE,
    // SEQUENCIAL_TRANSPORTADORA.
    data::DataSet* romaneio = nullptr;
    // Whether undoing also clears the bulletin's pending flag.
    bool LimpaPendenteAoDesfazer = false;
};

// The load of the bulletin's re-invoiced orders that are still open (not invoiced, no output
// invoice in situation "C"), or 0.
double BuscaRomaneioRefaturado(double idBoletim);
// Finds or creates the load, links and closes the order, all of it or nothing. Raises with one of
// the messages "Problemas ao Gerar o Romaneio! ", "Problemas ao Relacionar o Pedido com o
// Romaneio! " or "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", each
// followed by a carriage return and the cause.
void GeraRomaneioRefaturamento(ContextoRefaturamento& contexto, double idBoletim, double sequencialPedido);
// The link row of bulletin, order and load, written once.
void RelacionaPedidoRefaturado(double idBoletim, double sequencialPedido, double sequencialRomaneio);
// Removes the re-invoiced order with its items and links (all or nothing, never a load), then
// reloads the bulletin's state.
void DesfazRefaturamento(ContextoRefaturamento& contexto, double sequencialPedido);
// The bulletin's PENDENTE_REFATURAMENTO and DESC_RAFATURAMENTO copied into the bulletin record
// while it is being edited or inserted.
void ConsultaSituacaoRefaturamento(ContextoRefaturamento& contexto);

// A plate as a load stores it: seven characters (blanks around them not counted) get a blank
// after the third character of the stored text ("ABC1234" → "ABC 1234"); any other stays as it is.
data::Variant PlacaRomaneio(const data::Variant& placa);

KW_NS_END
